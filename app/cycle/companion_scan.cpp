/*
 * Runs once per data cycle and turns the companion programs' words into simulator state in three
 * passes: PartA (only while the link is connected), then PartB, then PartC. PartA reads the speed,
 * panel, CDU and autopilot words through LinkSeam into Sim, AutoFlight, FD and SimFlags. It clears
 * the engine count and the power word at its start and rebuilds them, and each later step may
 * overwrite the power word, so the last writer wins. PartB compares the CDU words with Program's
 * previous values to start reloads. PartC decodes the first autopilot mode word into
 * flight-director and auto-thrust state. ScanState keeps the values the steps compare against
 * between scans.
 */
#include "app/cycle/companion_scan.h"

#include <cmath>
#include <string>

#include "app/base/frame_clock.h"
#include "core/convert.h"
#include "core/failure_codes.h"
#include "core/link_calls.h"
#include "core/sim_folders.h"
#include "core/state/auto_flight.h"
#include "core/state/display_state.h"
#include "core/state/ecam_state.h"
#include "core/state/flight_director.h"
#include "core/state/layout.h"
#include "core/state/nav_state.h"
#include "core/state/panel_state.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/type_data.h"
#include "core/sysvar_access.h"
#include "gl/relist.h"
#include "nd/navaid_database.h"
#include "nd/weather_radar.h"
#include "plan/load_plan.h"

namespace {

// Values kept from one scan to the next, so that steps act only when something changes;
// ResetCompanionScan sets them all back to their initial values.
struct ScanState {
    int16_t EngineCountPrev = 0;
    int16_t PowerUpPrev = 0;
    int16_t ApModesFlag10Prev = 0;
    std::string ControlLawPrev;
    // Selected altitude at the last plan reload; PartB reloads the plan only when the altitude
    // differs from this value.
    double PlanApAltitude = 0;
    double PlanCheckTime = 0;  // monotonic seconds of the last plan check
};

ScanState Scan;

// State flags here use -1 for on and 0 for off.
int16_t Flag(bool on) {
    return on ? -1 : 0;
}

int32_t Word(double v) {
    return static_cast<int32_t>(RoundHalfEven(v));
}

// Writes the aircraft type's V2 to 0x5514 only when the version-3 peer flag is set, V2 is non-zero
// and the companion reports a different value. Once the companion echoes the value, the writes
// stop.
void V2ToCompanion(int32_t companionV2) {
    const double v2 = TypeData.V2Speed;
    if (SimFlags.PeerVersion3 != 0 && v2 != 0 && v2 != companionV2) {
        SimWriteI(0x5514, ToInt32(std::fabs(v2)));
    }
}

// Only the fifth and sixth CDU values are kept; the fifth is narrowed to 16 bits.
void SpeedWords() {
    int32_t s[6] = {}, c[6] = {};
    LinkSeam().QOSpeeds(s);
    LinkSeam().CDUValues(c);
    Sim.qoCDUValuesOut5 = static_cast<int16_t>(c[4]);
    Sim.qoCDUValuesOut6 = c[5];
    V2ToCompanion(s[2]);
}

// Targets of the autopilot panel; the flight director follows last cycle's values.
void PanelTargets() {
    // The array starts with last cycle's values, so any entry the link leaves untouched keeps its
    // previous value.
    double m[5] = {Sim.fsMCPModesOut1, Sim.fsMCPModesOut2, Sim.fsMCPModesOut3, Sim.fsMCPModesOut4,
                   Sim.fsMCPModesOut5};
    LinkSeam().MCPModes(m);
    Sim.fsMCPModesOut1 = m[0];
    // The word arrives as 0 to 65535; every reader of the selected V/S or FPA sees it signed.
    Sim.fsMCPModesOut2 = FoldVerticalSpeedWord(m[1]);
    Sim.fsMCPModesOut3 = m[2];
    Sim.fsMCPModesOut4 = m[3];
    Sim.fsMCPModesOut5 = m[4];
    // Taken after folding, so that -99 and the signed range apply to the target set below.
    const double v = Sim.fsMCPModesOut2;
    // The word carries the marker as 10000 added; the heading tape and the ND read degrees.
    double& h = Sim.fsMCPModesOut5;
    // For example, 10270 turns the marker on and leaves the heading at 270.
    AutoFlight.McpHdgMarkerOn = Flag(h > 9999);
    if (h > 9999) h -= 10000;
    // These copies must stay ahead of the writes to Sim.Ap* below; moving them after would make
    // the flight director follow this cycle's values.
    FD.FDTargetHeading = Sim.ApHeading;
    FD.FDTargetAltitude = Sim.ApAltitude;
    FD.FDTargetVS = Sim.ApVerticalSpeed;
    // A raw Mach word is scaled to two decimals: 52298 / 65381 * 100 = 79.99, which rounds to 80
    // and gives 0.80.
    if (Sim.ApMach < 65381) Sim.ApMach = RoundHalfEven(Sim.ApMach / 65381 * 100) / 100;
    FD.FDTargetMach = Sim.ApMach;
    FD.FDTargetSpeed = Sim.ApSpeed;
    // Without an autopilot companion, the Sim.Ap* targets stay as the simulator delivered them.
    if (Settings.ApVariant == 0) return;
    Sim.ApHeading = h;
    // The word counts hundreds of feet: 350 becomes 35000.
    Sim.ApAltitude = Sim.fsMCPModesOut1 * 100;
    // A folded V/S of -99 stands for no selection and becomes 0.
    Sim.ApVerticalSpeed = v == -99 ? 0 : v;
    Sim.ApSpeed = std::max(Sim.fsMCPModesOut3, static_cast<double>(Settings.MinIAS));
    // Hundredths: 78 becomes 0.78.
    Sim.ApMach = Sim.fsMCPModesOut4 / 100;
}

// check[0] is the power word and check[1] the engine count; bit 13 (8192) of the power word is
// also kept as its own flag.
void PowerAndEngines() {
    int32_t check[3] = {};
    LinkSeam().Check(check);
    SimFlags.PowerUpState = static_cast<int16_t>(check[0]);
    SimFlags.EngineCount = static_cast<int16_t>(check[1]);
    AutoFlight.PowerStateBit13 = Flag(SimFlags.PowerUpState & 8192);
}

// Emergency electrical configuration: the RAT fault shows for the first 8 s, and the
// displays that the airspeed leaves unpowered go dark.
void EmergencyElectrical() {
    const int32_t ata = Ecam.AtaCode;
    if (ata != kFailAcBus2Fault && ata != kFailElecEmerConfig) return;
    // Time since the failure's step start, which FailureTiming stamps.
    const double t = SecondsSince(Ecam.FailureStepStart);
    // The power word is rebuilt from 240, or from 244 during the first 8 s of the emergency
    // configuration; IAS below 125 adds 4 and IAS below 50 adds 10 more. For example, emergency
    // configuration after 9 s at IAS 40 gives 240 + 4 + 10 = 254.
    int16_t state = ata == kFailElecEmerConfig && t < 8 ? 244 : 240;
    SetVar("RatEmerFault", t < 8 ? 1 : 0);
    if (Sim.IAS < 125) state += 4;
    if (Sim.IAS < 50) state += 2 + 8;
    SimFlags.PowerUpState = state;
}

// An ADR fault takes effect only while the air-data switch is not on the matching source. A
// single-ADR fault flags the PFD only on its own side; a double fault replaces the power word with
// 2 or 32.
void AirDataSwitching() {
    const int32_t ata = Ecam.AtaCode;
    const double sw = GetVar("airdataswitch");
    const bool captain = Settings.CaptainSide;
    if (ata == kFailAdr1Fault && sw != 1 && captain) AutoFlight.PfdFlagMask = 6;
    if (ata == kFailAdr13Fault && sw != 1) SimFlags.PowerUpState = 2;
    if (ata == kFailAdr2Fault && sw != 2 && !captain) AutoFlight.PfdFlagMask = 6;
    if (ata == kFailAdr23Fault && sw != 2) SimFlags.PowerUpState = 32;
}

// The step start is stamped once, when a failure becomes active. When the failure clears, the
// stamp and the control law are reset, so the next failure starts timing from zero.
void FailureTiming() {
    if (Ecam.AtaCode != 0) {
        if (Ecam.FailureStepStart == 0) Ecam.FailureStepStart = MonotonicSeconds();
    } else {
        AutoFlight.ControlLaw.clear();
        Ecam.FailureStepStart = 0;
    }
}

// The degraded law goes to the simulator as two bits of the byte at 0x48FD, the other bits
// as mirrored.
void ControlLawToSimulator() {
    const std::string& law = AutoFlight.ControlLaw;
    // The byte is touched only when the law text changes; a law other than ALTN, DIRECT or empty
    // leaves the byte as read.
    if (law == Scan.ControlLawPrev) return;
    const int b = static_cast<int>(ReadOffset(0x48FD, 1));
    int byte = b;
    // For example, byte 53 (110101b) becomes (53 | 16) & ~32 = 21.
    if (law == "ALTN") byte = (b | 16) & ~32;
    if (law == "DIRECT") byte = (b | 32) & ~16;
    if (law.empty()) byte = b & ~48;
    // Written only if one of the two bits actually changed.
    if (byte != b) LinkSeam().WriteB(0x48FD, static_cast<uint8_t>(byte));
    // Recorded even when nothing was written, so the same law is not looked at again.
    Scan.ControlLawPrev = law;
}

// The word the electrical start-up leaves at 0x0510 while the displays wait for power: with
// StartElecSingle every display's own bit, otherwise the power-off bit.
constexpr int16_t kPowerOffBit = 1;
constexpr int16_t kEveryDisplayOff = 510;

int16_t StartUpPowerWord() {
    return Settings.StartElecSingle ? kEveryDisplayOff : kPowerOffBit;
}

// Displays that wait for power, in either form of the start-up word.
bool WaitingForPower(int16_t state) {
    // Any word with bit 0 set counts as waiting, and so does exactly 510 under StartElecSingle.
    return (state & kPowerOffBit) || (Settings.StartElecSingle && state == kEveryDisplayOff);
}

// Power comes on after the displays waited for it (a companion clears the word): the timed
// start-up sequence takes over.
void PowerOffEdge() {
    // Fires on the scan where the previous word was waiting and the current one is not. It clears
    // 0x0510 and moves to step 10, which ElectricalStartUp then runs. The previous word is stored
    // on every call, so one transition fires only once.
    const int16_t state = SimFlags.PowerUpState;
    if (state != Scan.PowerUpPrev && SimFlags.PowerUpStep != 10 &&
        WaitingForPower(Scan.PowerUpPrev) && !WaitingForPower(state)) {
        SimWriteI(0x0510, 0);
        SimRequest();
        SimFlags.PowerUpStep = 10;
    }
    Scan.PowerUpPrev = state;
}

void LeverAndExtras() {
    int32_t e[5] = {};
    LinkSeam().AirbusExtraEx(e);
    // e5 is split into bits 0-2, bit 3 and bits 8-11: 0x30D gives 5, -1 and 3.
    const int32_t e1 = e[0], e2 = e[1], e3 = e[2], e4 = e[3], e5 = e[4];
    AutoFlight.AirbusExtra2 = e2;
    AutoFlight.AirbusExtra4 = e4;
    AutoFlight.AirbusExtra5 = e5;
    AutoFlight.AirbusExtra5Low = static_cast<int16_t>(e5 & 7);
    AutoFlight.AirbusExtra5Bit3 = Flag(e5 & 8);
    AutoFlight.AirbusExtra5High = static_cast<int16_t>((e5 & 0xF00) / 256);
    AutoFlight.AirbusExtra3Int = static_cast<int16_t>(e3);
    // A non-zero e1 replaces the power word with its low byte.
    if (e1 != 0) SimFlags.PowerUpState = static_cast<int16_t>(e1 & 255);
}

// The display mask that counts the displays up after an electrical start: every half
// second one more display lights, after 4 s all are on.
int16_t PowerUpMask(double e, int16_t current) {
    static constexpr int16_t kMasks[] = {508, 504, 496, 480, 448, 384, 256, 0};
    if (e >= 4) return current;
    // The index is the count of whole half-seconds: at e = 1.2 the index is 2, giving 496. From
    // 3.5 s the index is 7, giving 0; from 4 s the current word stays.
    return kMasks[static_cast<int>(e / 0.5)];
}

void WritePowerWord() {
    SimWriteI(0x0510, SimFlags.PowerUpState);
    SimRequest();
}

// Works only while StartElecOff is set. Before step 10 it either jumps to step 10 (avionics option
// with kAoaPowerBit set in both the AoA word and the power word) or, on an empty power word,
// relists and writes the start-up word. In step 10 it counts the displays up from the first stamp.
void ElectricalStartUp() {
    if (!Settings.StartElecOff) return;
    const int32_t aoa = Word(Sim.AoARaw);
    if (SimFlags.PowerUpStep != 10) {
        if (Settings.StartElecAvionics &&
            ((aoa & static_cast<int32_t>(SimFlags.PowerUpState)) & kAoaPowerBit)) {
            SimWriteI(0x0510, 0);
            SimRequest();
            SimFlags.PowerUpStep = 10;
        }
        if (SimFlags.PowerUpState == 0) {
            Relist();
            SimFlags.PowerUpState = StartUpPowerWord();
            WritePowerWord();
        }
    }
    if (SimFlags.PowerUpStep != 10) return;
    if (SimFlags.PowerUpStart == 0) SimFlags.PowerUpStart = MonotonicSeconds();
    // An empty word at this point is neither counted nor written.
    if (SimFlags.PowerUpState == 0) return;
    const double e = SecondsSince(SimFlags.PowerUpStart);
    SimFlags.PowerUpState = PowerUpMask(e, SimFlags.PowerUpState);
    // The mask is 0 in this window, so the sequence ends with every display on, and StartElecOff
    // stops later scans from repeating it.
    if (e >= 3.5 && e < 4) Settings.StartElecOff = false;
    WritePowerWord();
}

void EngineCountLimits() {
    int16_t& n = SimFlags.EngineCount;
    // A count above 4 falls back to the last accepted count, and anything below 2 becomes 2. The
    // stored count therefore stays within 2 to 4; for example, 7 after 2 gives 2.
    if (n > 4) n = Scan.EngineCountPrev;
    if (n < 2) n = 2;
    Scan.EngineCountPrev = n;
}

void CduWords() {
    int32_t cdu[2] = {Sim.CduNavGen, Sim.CduCommand};
    LinkSeam().CDUData(cdu);
    Sim.CduNavGen = cdu[0];
    Sim.CduCommand = cdu[1];
    // Bit 10 of the command word is kept as a flag before the word is cut to its low byte.
    SimFlags.CduDataBit10 = Flag((Sim.CduCommand >> 8) & 4);
    Sim.CduCommand &= 255;
    int32_t w = 0;
    LinkSeam().CDUPath(w);
    Sim.fsCDUPathOut1 = w;
    // Three encodings of the path deviation: 20015 gives -150, 10015 gives 150, and 2050 gives 50.
    if (w > 20000) {
        Sim.PathDeviation = (w - 20000) * -10.0;
    } else if (w > 10000) {
        Sim.PathDeviation = (w - 10000) * 10.0;
    } else {
        Sim.PathDeviation = w - 2000.0;
    }
}

void BearingPointerSource(int32_t f, int32_t bit0, int32_t bit1, int16_t& source) {
    // Both bits give source 2, only the first gives 0 and only the second gives 1; with neither
    // bit set, the source keeps its value.
    if ((f & bit0) && (f & bit1)) {
        source = 2;
    } else if (f & bit0) {
        source = 0;
    } else if (f & bit1) {
        source = 1;
    }
}

// The autopilot panel's flag word: units, bearing pointers, track mode and the ILS key.
void PanelFlags() {
    const bool variant = Settings.ApVariant != 0;
    const bool captain = Settings.CaptainSide;
    int32_t f = 0;
    // Without an autopilot companion, f stays 0, so the captain's pointers keep their sources and
    // TrkFpaMode becomes 0.
    if (variant) {
        LinkSeam().MCPFlags(f);
        if (captain && (f & 4)) Panel.BaroHpa = -1;
        // When both bits are set, the hPa test runs last and BaroHpa ends at 0.
        if (captain && (f & 8)) Panel.BaroHpa = 0;
        Layout.MetricAltitude = Flag(f & 16);
        AutoFlight.McpFlagBit14 = Flag(f & 16384);
    }
    if (captain) {
        BearingPointerSource(f, 0x20, 0x40, Display.NDPointer1Source);
        BearingPointerSource(f, 0x80, 0x100, Display.NDPointer2Source);
    }
    AutoFlight.TrkFpaMode = (f & 0x200) ? 1 : 0;
    if (!variant) return;
    if (captain) Panel.LsOn = Flag(f & 0x400);
    AutoFlight.BaroStdCapt = Flag(f & 0x800);
    AutoFlight.McpFlagBit12 = Flag(f & 0x1000);
    AutoFlight.McpFlagBit13 = Flag(f & 0x2000);
}

// The selected altitude in whole tens of feet; out of range reads as none.
void SelectedAltitudeTens() {
    // Adding 1 before dividing brings 34999 to 3500, and so to 35000. A magnitude above 100000
    // tens is treated as no selection.
    double a = (Sim.ApAltitude + 1) / 10;
    if (std::fabs(a) > 100000) a = 0;
    Sim.ApAltitude = ToInt16(a) * 10.0;
}

void ModeNumbers() {
    const int32_t w3 = Word(Sim.ApModesReadOut3);
    // Word 3 is split into nibbles: 0x2345 gives C = 2, A = 3, B = 4 and D = 5.
    AutoFlight.FmaModeC = static_cast<int16_t>((w3 & 0xFFFFF000) / 4096);
    AutoFlight.FmaModeA = static_cast<int16_t>((w3 & 0xF00) / 256);
    AutoFlight.FmaModeB = static_cast<int16_t>((w3 & 0xF0) / 16);
    AutoFlight.FmaModeD = static_cast<int16_t>(w3 & 0xF);
    const int16_t d = AutoFlight.FmaModeD;
    SimFlags.Scan500Var6 = Flag(d == 6 || d == 1 || d == 7);
    AutoFlight.FmaVertMode6 = Flag(AutoFlight.FmaModeB == 6);
    const int32_t w2 = Word(Sim.fsAPModesReadOut2);
    AutoFlight.ApproachMode = static_cast<int16_t>((w2 & 0xF00) / 256);
    AutoFlight.FmaModeF = (w2 & 0xF0) / 16;
    AutoFlight.FmaModeE = static_cast<int16_t>(w2 & 0xF);
    // Approach mode 8 is kept only as this flag; the mode number itself becomes 0.
    AutoFlight.ApproachModeWas8 = Flag(AutoFlight.ApproachMode == 8);
    if (AutoFlight.ApproachMode == 8) AutoFlight.ApproachMode = 0;
}

// The three autopilot mode words; the link's result.
int32_t ReadApModeWords() {
    // Seeded with the current words, so entries the link does not fill keep their values.
    double w[3] = {Sim.fsAPModesReadOut1, Sim.fsAPModesReadOut2, Sim.ApModesReadOut3};
    const int32_t result = LinkSeam().APModesRead(w);
    Sim.fsAPModesReadOut1 = w[0];
    Sim.fsAPModesReadOut2 = w[1];
    Sim.ApModesReadOut3 = w[2];
    return result;
}

double ModeWordSum() {
    return Sim.fsAPModesReadOut1 + Sim.fsAPModesReadOut2 + Sim.ApModesReadOut3;
}

void ReadModeWords() {
    Program.LinkResult = ReadApModeWords();
}

// Autopilot modes: an autopilot companion announces itself by non-zero mode words.
void AutopilotModes() {
    // The first read discards the link's result; only the second read stores it in
    // Program.LinkResult. ApVariant turns non-zero when the mode words first sum above 0, then
    // follows their rounded sum on each scan, and it returns to 0 when they sum to 0.
    ReadApModeWords();
    SimFlags.ApModeBits = Word(Sim.fsAPModesReadOut2);
    if (Settings.ApVariant == 0) {
        if (ModeWordSum() > 0) Settings.ApVariant = -1;
        if (Settings.ApVariant == 0) return;
    }
    ReadModeWords();
    Settings.ApVariant = Word(ModeWordSum());
    ModeNumbers();
}

// The order matters for the power word: PowerOffEdge sees it before LeverAndExtras and
// ElectricalStartUp change it, and the avionics option below overrides everything before it.
void PartA() {
    SpeedWords();
    PanelTargets();
    SimFlags.EngineCount = 0;
    SimFlags.PowerUpState = 0;
    PowerAndEngines();
    EmergencyElectrical();
    AirDataSwitching();
    FailureTiming();
    ControlLawToSimulator();
    // Only the last decimal digit counts: 14 becomes 4.
    SimFlags.EngineCount = static_cast<int16_t>(SimFlags.EngineCount % 10);
    if (SimFlags.SystemsPeerValue == 0 && Ecam.AtaCode == kFailAcBus1Fault &&
        SimFlags.acessfeed == 0) {
        SimFlags.PowerUpState |= 6;
    }
    PowerOffEdge();
    LeverAndExtras();
    ElectricalStartUp();
    if (Settings.StartElecAvionics)
        SimFlags.PowerUpState = (Word(Sim.AoARaw) & kAoaPowerBit) ? 0 : 1;
    EngineCountLimits();
    CduWords();
    PanelFlags();
    if (SimFlags.EngineCount == 0) SimFlags.EngineCount = 2;
    SelectedAltitudeTens();
    AutopilotModes();
}

// Reloads that the companions ask for: navaids, flight plan, simulator folder, weather.
void PartB() {
    // A new navigation generation resets NavaidBoxLat to -99 before LoadNavaids runs.
    if (Sim.CduNavGen != Program.CduNavGenPrev) {
        Program.CduNavGenPrev = static_cast<int16_t>(Sim.CduNavGen);
        Nav.NavaidBoxLat = -99;
        LoadNavaids();
    }
    // The plan is reloaded at most once per 5 s, and only when the selected altitude differs from
    // the one at the last reload.
    if (SecondsSince(Scan.PlanCheckTime) > 5 && Sim.ApAltitude != Scan.PlanApAltitude) {
        LoadPlan();
        Scan.PlanApAltitude = Sim.ApAltitude;
        Scan.PlanCheckTime = MonotonicSeconds();
    }
    // CDU commands act only on change: 99 re-reads the simulator folder and reloads the plan, 76
    // and 77 reload the weather image, and any change asks for a type reload.
    if (Sim.CduCommand == Program.CduCommandPrev) return;
    if (Sim.CduCommand == 99) {
        Program.FsPath.clear();
        getFSPath();
        LoadPlan();
    }
    if (Sim.CduCommand == 77 || Sim.CduCommand == 76) LoadWxImage();
    Program.CduCommandPrev = static_cast<int16_t>(Sim.CduCommand);
    TypeData.TypeReload = true;
}

// Flight-director switches and auto-thrust state from the first autopilot mode word.
void PartC() {
    const double out1 = Sim.fsAPModesReadOut1;
    // A zero word leaves all flight-director and auto-thrust state from earlier cycles in place.
    if (out1 == 0) return;
    AutoFlight.ThrustDetent = static_cast<int16_t>(Word(out1) % 10);
    // The last digit is the thrust detent and the rest a bit field. For example, 5143 gives detent
    // 3 and m = 514, so FD1 is on, auto-thrust state is 1 and Mach mode is off.
    const int32_t m = Word(std::floor(out1 / 10));
    if (Settings.ApVariant != 0) {
        AutoFlight.ApMachMode = m & 1;
        AutoFlight.FD1On = Flag(m & 2);
        AutoFlight.FD2On = Flag(m & 8);
    } else {
        // Without an autopilot companion, FD1On keeps its previous value.
        AutoFlight.FD2On = 0;
    }
    AutoFlight.AthrState = 0;
    if (m & 512) AutoFlight.AthrState = 1;
    if (m & 1024) AutoFlight.AthrState = 2;
    AutoFlight.FDOn =
        Flag((AutoFlight.FD1On || AutoFlight.FD2On) && Ecam.AtaCode != kFailElecEmerConfig);
    AutoFlight.ApModesReadFlag10 = Flag(m & 4);
    // The speed is captured on every change of the flag, in either direction.
    if (AutoFlight.ApModesReadFlag10 != Scan.ApModesFlag10Prev) {
        AutoFlight.ApSpeedAtFlag10 = Word(Sim.ApSpeed);
        Scan.ApModesFlag10Prev = AutoFlight.ApModesReadFlag10;
    }
    if (!AutoFlight.FDOn) FD.FDRollCmd = FD.FDPitchCmd = FD.FDRollBar = FD.FDPitchBar = 0;
}

}  // namespace

// For example, 64536 becomes -1000. A word of 20000 folds to -45536, unfolds back to 20000 and is
// then capped at 9900.
double FoldVerticalSpeedWord(double v) {
    if (v > 10000) v -= 65536;
    if (v < -10000) v += 65536;
    if (std::fabs(v) > 10000) v = v < 0 ? -9900 : 9900;
    return v;
}

void ResetCompanionScan() {
    Scan = {};
}

// PartB and PartC run even without a link, on whatever Sim holds.
void Scan500_Timer() {
    if (Program.LinkConnected) PartA();
    PartB();
    PartC();
    if (SimFlags.EngineCount == 0) SimFlags.EngineCount = 2;
    // The ECAM and the page-7 separators draw every two-engine aircraft in the wide-twin
    // layout; the aircraft type's own flags stay as the type file set them.
    SimFlags.IsA330 = Flag(SimFlags.EngineCount == 2);
}
