/*
 * Reads the words the companion programs exchange with the link through LinkSeam once per data
 * cycle, and acts on them. The remote key word is decoded into a RemoteKey and applied: a layout
 * adjustment, an ECAM panel action, or a key passed to Form_KeyDown. A word that is still the same
 * as the last one handled is skipped, so a word left in place acts once. The systems companion's
 * state triggers a reload of the message set, and the stand-alone words drive the own navaid
 * search, fuel and weights. The Remote state is shared by all of these; ResetRemoteKeys clears it
 * but keeps the test wait hook.
 */
#include "app/input/remote_keys.h"

#include <chrono>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/base/frame_clock.h"
#include "app/input/key_delivery.h"
#include "app/startup/shutdown.h"
#include "core/build_number.h"
#include "core/convert.h"
#include "core/failure_codes.h"
#include "core/file_helpers.h"
#include "core/link_calls.h"
#include "core/log.h"
#include "core/state/display_state.h"
#include "core/state/ecam_state.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/type_data.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/ecam_keys.h"
#include "ecam/warnings/message_list.h"
#include "nd/tuned_navaids.h"

namespace {

struct RemoteState {
    // The value of the last key word handled; an equal word on a later cycle is ignored.
    double RemoteKeyPrev = 0;
    // The systems state from the last cycle, used to catch the change into 50 or 51.
    double SystemsStatePrev = 0;
    double WeightWriteTime = 0;  // monotonic seconds of the last weight write
    // Texts already logged; LogOnce writes each text only once.
    std::set<std::string> logged;
    // An optional replacement for the sleep before the message set is reloaded; when empty, Wait
    // sleeps on the calling thread.
    std::function<void(int)> wait;
};

RemoteState Remote;

// When the remote command word equals this value, the program exits.
constexpr double kQuitCommand = 61594;
// Target bits sit in the high byte of a key word; a word with no target bits reaches every
// display.
constexpr int16_t kTargetCaptain = 16;
constexpr int16_t kTargetFirstOfficer = 32;
constexpr int16_t kTargetEngineDisplay = 64;

void LogOnce(const std::string& text) {
    if (Remote.logged.insert(text).second) LogMsg(text);
}

// e is the last decimal digit of the adjustment: digits 2 and 3 step by 2, digits 4 and 5 by 6,
// and the others (0, 1, 6 to 9) by 0.5.
double AdjustmentStep(int e) {
    switch (e / 2) {
        case 1:
            return 2;
        case 2:
            return 6;
        default:
            return 0.5;
    }
}

// Index of the second display's offsets on pages 4, 5 and 7; -1 on other pages.
int SecondDisplayIndex(int page) {
    switch (page) {
        case 4:
            return 0;
        case 5:
            return 1;
        case 7:
            return 2;
        default:
            return -1;
    }
}

// Groups 1, 6 and 3 adjust the first display on pages 4, 5 and 7 respectively; SecondDisplayGroup
// pairs groups 2, 5 and 4 with the same pages.
bool FirstDisplayGroup(int g, int page) {
    return (g == 1 && page == 4) || (g == 6 && page == 5) || (g == 3 && page == 7);
}

bool SecondDisplayGroup(int g, int page) {
    return (g == 2 && page == 4) || (g == 5 && page == 5) || (g == 4 && page == 7);
}

void AdjustFirstDisplay(int page, int d, double step) {
    // Direction 1 raises Y and 2 lowers it, 3 and 9 move X down and up, and 5 and 6 change the
    // zoom; any other direction changes nothing.
    switch (d) {
        case 1:
            Layout.Y1[page] += step;
            break;
        case 2:
            Layout.Y1[page] -= step;
            break;
        case 3:
            Layout.X1[page] -= step;
            break;
        case 9:
            Layout.X1[page] += step;
            break;
        case 5:
            Layout.Zoom1[page] += step;
            break;
        case 6:
            Layout.Zoom1[page] -= step;
            break;
        default:
            break;
    }
}

// The second display's offsets are whole numbers; a result beyond their range keeps them.
void Shift16(int16_t& field, double by) {
    // The overflow is logged once, with the same text for every page.
    try {
        field = ToInt16(field + by);
    } catch (const std::overflow_error&) {
        LogOnce("remote layout adjustment beyond the range of the second display's offsets");
    }
}

void AdjustSecondDisplay(int page, int d, double step) {
    // AdjustLayout calls this only for pages 4, 5 and 7, so i is never -1 here.
    const int i = SecondDisplayIndex(page);
    switch (d) {
        case 1:
            Shift16(Layout.ItemTableB[i], step);
            break;
        case 2:
            Shift16(Layout.ItemTableB[i], -step);
            break;
        case 3:
            Shift16(Layout.ItemTableA[i], -step);
            break;
        case 9:
            Shift16(Layout.ItemTableA[i], step);
            break;
        case 5:
            // Zoom moves by twice the step on the second display, while its X and Y move by the
            // step.
            Layout.NDZoomAdjust[page] += static_cast<float>(2 * step);
            break;
        case 6:
            Layout.NDZoomAdjust[page] -= static_cast<float>(2 * step);
            break;
        default:
            break;
    }
}

void AdjustLayout(const RemoteKey& key) {
    const int page = Layout.Page;
    // The text includes the page number, so each bad page is logged once. A group that does not
    // match the current page changes nothing.
    if (page < 1 || page > 10) {
        LogOnce("remote layout adjustment ignored on page " + std::to_string(page));
    } else if (FirstDisplayGroup(key.group, page)) {
        AdjustFirstDisplay(page, key.direction, key.step);
    } else if (SecondDisplayGroup(key.group, page)) {
        AdjustSecondDisplay(page, key.direction, key.step);
    }
    // The zero is written after every layout word, whether or not it changed anything.
    SimWriteI(0x542A, 0);
}

bool KeyTargetsThisDisplay(int16_t targets) {
    // Example: targets 16 acts only when CaptainSide is set, and targets 64 acts only on pages 3
    // and 7.
    if (targets == 0) return true;
    const int page = Layout.Page;
    return ((targets & kTargetCaptain) && Settings.CaptainSide) ||
           ((targets & kTargetFirstOfficer) && !Settings.CaptainSide) ||
           ((targets & kTargetEngineDisplay) && (page == 3 || page == 7));
}

void ToggleStatusPage() {
    // The request flips between 0 and -1. The fault code checked below holds it at 0 whatever its
    // previous value.
    Ecam.StatusPageRequested = Ecam.StatusPageRequested ? 0 : -1;
    Ecam.EcamClearFlag2 = 0;
    if (Ecam.AtaCode == kFailFwc12Fault) Ecam.StatusPageRequested = 0;
}

void Apply(const RemoteKey& key) {
    switch (key.kind) {
        case RemoteKey::Kind::Layout:
            AdjustLayout(key);
            break;
        case RemoteKey::Kind::Recall:
            EcamRecall();
            break;
        case RemoteKey::Kind::Clear:
            EcamClear(2);
            break;
        case RemoteKey::Kind::Status:
            ToggleStatusPage();
            break;
        case RemoteKey::Kind::LowerEcam:
            SimFlags.LowerEcamReq = 0;
            break;
        case RemoteKey::Kind::Key:
            if (KeyTargetsThisDisplay(key.targets)) {
                Form_KeyDown(key.key, key.shift, KeyOrigin::Remote);
            }
            break;
        case RemoteKey::Kind::None:
            break;
    }
}

void AnnounceBuildNumber() {
    double v[3] = {SimFlags.PeerVersion1, SimFlags.PeerVersion2, SimFlags.PeerVersion3};
    // The three version words go out and the link's values are copied back. The build number is
    // written only while the first peer version reads 0.
    LinkSeam().Versions(v);
    SimFlags.PeerVersion1 = v[0];
    SimFlags.PeerVersion2 = v[1];
    SimFlags.PeerVersion3 = v[2];
    if (SimFlags.PeerVersion1 == 0) SimWriteI(0x5400, BuildNumber);
}

void HandleRemoteKey(double k) {
    if (k == 81) k = 0;  // the letter Q alone never quits from a companion
    // The comparison uses key.value from the last decoded word, so a key word held across cycles
    // is applied only once.
    if (k == Remote.RemoteKeyPrev) return;
    const RemoteKey key = DecodeRemoteKey(k);
    Remote.RemoteKeyPrev = key.value;
    Apply(key);
}

void Wait(int milliseconds) {
    if (Remote.wait) {
        Remote.wait(milliseconds);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

// The companion writes a new message set into the network folder and announces it with the
// state 50 or 51; the copy is reloaded once per announcement.
void MessageSetCopy() {
    // Without a systems peer or a network folder the check is skipped, and the previous state
    // stays as it was.
    if (std::nearbyint(SimFlags.SystemsPeerValue) == 0 || Program.NetDir.empty()) return;
    const double state = SimFlags.SystemsState;
    // The copy runs only when the state changes into 50 or 51, so a state that stays at 50 does
    // not reload again.
    if (state != Remote.SystemsStatePrev && (state == 50 || state == 51)) {
        // The file is copied with a size limit, then the program waits a second and clears the
        // loaded messages.
        SafeFileCopy(Program.NetDir + "messages.bin", "messages.txt", kMessageFileMaxBytes);
        Wait(1000);
        ResetSysMessages();
    }
    Remote.SystemsStatePrev = state;
}

// Writes fixed fuel values to the listed offsets; StandAloneWeights calls this only while the
// right-hand fuel reads 0.
void StandAloneFuel() {
    SimWriteI(0x0AF4, 1357);
    for (int32_t offset : {0x0B74, 0x0B78}) LinkSeam().WriteL(offset, 4194304);
    for (int32_t offset : {0x0B7C, 0x0B80, 0x0B94, 0x0B98}) LinkSeam().WriteL(offset, 1677722);
    SimWriteI(0x11BA, 625);
}

void StandAloneWeights() {
    if (Sim.FuelRight == 0) StandAloneFuel();
    // The net weight is written as a whole number scaled by 256, and only while the simulator's
    // weight word reads 0.
    if (Sim.fsWeightsOut2 == 0) LinkSeam().WriteL(0x3BFC, ToInt32(TypeData.netweight * 256));
    // The total of the weight and the five fuel values is written at most once every 10 seconds of
    // the monotonic clock.
    if (SecondsSince(Remote.WeightWriteTime) > 10) {
        Remote.WeightWriteTime = MonotonicSeconds();
        LinkSeam().WriteD(0x30C0, Sim.fsWeightsOut2 + Sim.FuelLeft + Sim.FuelRight + Sim.FuelTank1 +
                                      Sim.FuelTank3 + Sim.FuelTank5);
    }
}

}  // namespace

RemoteKey DecodeRemoteKey(double word) {
    RemoteKey key;
    const double k = word == 81 ? 0 : word;
    key.value = k;
    // Words above 32000 are layout adjustments. Their magnitude m = |word - 65536| gives hundreds
    // = group, tens = direction, units = step digit. Example: word 65384 gives m = 152, so group
    // 1, direction 5 and step digit 2, which means a step of 2 and a zoom increase on page 4.
    if (k > 32000) {
        const double m = std::fabs(k - 65536);
        const int mr = static_cast<int>(RoundHalfEven(m));
        key.kind = RemoteKey::Kind::Layout;
        key.group = mr / 100;
        key.direction = static_cast<int>(RoundHalfEven(m - 100.0 * key.group)) / 10;
        key.step = AdjustmentStep(mr % 10);
        key.value = m;
        return key;
    }
    // The low byte selects an ECAM panel code (211, 212, 213 or 219), no key (0), or a key code.
    const int32_t w = static_cast<int32_t>(RoundHalfEven(k));
    switch (w & 255) {
        case 211:
            key.kind = RemoteKey::Kind::Recall;
            return key;
        case 212:
            key.kind = RemoteKey::Kind::Clear;
            return key;
        case 213:
            key.kind = RemoteKey::Kind::Status;
            return key;
        case 219:
            key.kind = RemoteKey::Kind::LowerEcam;
            return key;
        case 0:
            return key;  // no key
        default:
            break;
    }
    // The high byte carries the modifier bits (bits 0 to 2) and the target bits. Example: word
    // 4464 gives key 112, shift 1 and targets 16.
    const int32_t h = w / 256;
    key.kind = RemoteKey::Kind::Key;
    key.key = static_cast<int16_t>(w & 255);
    key.shift = static_cast<int16_t>(h & 7);
    key.targets =
        static_cast<int16_t>(h & (kTargetCaptain | kTargetFirstOfficer | kTargetEngineDisplay));
    return key;
}

void ResetRemoteKeys() {
    // Keeps the test wait hook while every other field returns to its default.
    auto wait = std::move(Remote.wait);
    Remote = {};
    Remote.wait = std::move(wait);
}

void SetMessageSetWait(std::function<void(int)> wait) {
    Remote.wait = std::move(wait);
}

void ShowDataRemoteKeys() {
    // The build number is announced before the key words are read, on every call.
    AnnounceBuildNumber();
    double k[3] = {SimFlags.RemoteKeyWord, 0, SimFlags.RemoteCommandWord};
    // The middle slot goes out as 0 and comes back unused.
    LinkSeam().KeyIn(k);
    SimFlags.RemoteKeyWord = k[0];
    SimFlags.RemoteCommandWord = k[2];
    // The quit command exits at once, and the key word of the same cycle is not handled.
    if (SimFlags.RemoteCommandWord == kQuitCommand) {
        LogMsg("quit by the remote command word");
        ExitProgram();
        return;
    }
    HandleRemoteKey(SimFlags.RemoteKeyWord);
}

void ShowDataSystemsCompanion() {
    double s[3] = {SimFlags.SystemsData1, SimFlags.SystemsState, 0};
    LinkSeam().SystemsData(s);
    SimFlags.SystemsData1 = s[0];
    SimFlags.SystemsState = s[1];
    double i[3] = {0, Sim.qoInstDataOut2, 0};
    LinkSeam().InstData(i);
    Sim.qoInstDataOut2 = i[1];
    // MessageSetCopy reads SystemsPeerValue before it is updated below, so it sees the previous
    // cycle's value.
    MessageSetCopy();
    SimFlags.SystemsPeerValue = SimFlags.SystemsData1;
}

void ShowDataStandAlone() {
    double s[4] = {SimFlags.StandAlone1, 0, SimFlags.StandAlone3, SimFlags.StandAlone4};
    LinkSeam().StandAlone(s);
    SimFlags.StandAlone1 = s[0];
    SimFlags.StandAlone3 = s[2];
    SimFlags.StandAlone4 = s[3];
    // In stand-alone mode, ND pointer sources that read -1 are set to 0, and the navaid search is
    // turned on; nothing here turns the search off again.
    if (SimFlags.StandAlone1 != 0) {
        if (Display.NDPointer1Source == -1) Display.NDPointer1Source = 0;
        if (Display.NDPointer2Source == -1) Display.NDPointer2Source = 0;
        SimFlags.NavSearchEnabled = -1;
    }
    if (SimFlags.NavSearchEnabled) FindNavaids(3);
    // Fuel and weights are written only while the link is connected.
    if (Program.LinkConnected && SimFlags.StandAlone1 != 0) StandAloneWeights();
    if (SimFlags.StandAlone3 != 0) FindNavaids(5);
}

void ShowDataQuitByPosition() {
    // Each coordinate is rounded to a whole degree: for example, a latitude of -59.6 counts as
    // -60.
    if (RoundHalfEven(Sim.Latitude) == -60 && RoundHalfEven(Sim.Longitude) == 7) {
        LogMsg("quit: the aircraft was placed at 60 S 7 E");
        Form_Unload();
    }
}
