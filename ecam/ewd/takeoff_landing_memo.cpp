/*
 * Keeps the T.O/LDG memo mode in Ecam.ToConfigResult across frames, where 1 picks T.O, 2 picks LDG
 * and 0 shows nothing. UpdateMemoMode steps the mode by the ground or air rules. BuildMemo then
 * builds the matching picture, which may itself change the mode and the confirm state, and
 * DrawMemo renders it.
 */
#include "ecam/ewd/takeoff_landing_memo.h"

#include <GL/gl.h>

#include "core/clock.h"
#include "core/failure_codes.h"
#include "core/state/auto_flight.h"
#include "core/state/cdu_data.h"
#include "core/state/ecam_state.h"
#include "core/state/engine_data.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/systems_state.h"
#include "core/text_fields.h"
#include "ecam/ecam_layout.h"
#include "gl/kit.h"
#include "gl/pushed_matrix.h"

namespace {

constexpr double kToMemoDelaySec = 120;
constexpr size_t kTargetColumn = 25;
constexpr double kColumnWidth = 5.25;  // the character pitch of the E/WD texts at size 10

// Memo rows start at x = -150, every text of a row there, one character to a column: dots and
// targets are padded with leading blanks to their column.
void MemoText(const std::string& text, double y) {
    glTextCells(text, -150, static_cast<float>(y), 0, 10, kColumnWidth);
}

bool OnGround() {
    return Sim.OnGround != 0;
}

bool EngineBelow40() {
    return Engines.Eng1N2 < 40 || Engines.Eng2N2 < 40;
}

void GroundMemoMode() {
    auto& e = Ecam;
    const double now = MonotonicSeconds();
    const bool toThrust = AutoFlight.ThrustDetent >= 2;
    // Thrust detent 2 or more with the test started shows the T.O memo.
    if (toThrust && e.ToConfigTestOn) {
        e.ToConfigResult = 1;
    } else {
        if (!toThrust && Settings.ApVariant != 0) e.ToConfigTestOn = 0;
        // Two minutes after the stored time the T.O memo comes on by itself: the result becomes 1,
        // the test flag becomes -1 (non-zero, so it counts as on below) and the timer restarts.
        if (e.ToMemoTime != 0 && now - e.ToMemoTime > kToMemoDelaySec) {
            e.ToConfigResult = 1, e.ToConfigTestOn = -1, e.ToMemoTime = now;
        }
    }
    if (!e.ToConfigTestOn) e.ToConfigResult = 0;
    // Any engine under 40 % N2 clears the memo and keeps resetting the timer, so the 120 s count
    // starts only once both engines pass 40.
    if (EngineBelow40()) e.ToConfigResult = 0, e.ToMemoTime = now;
    // Above 50 kt the test flag drops, and on the next frame the check above clears the memo.
    if (e.ToConfigResult == 1 && e.ToConfigTestOn && Sim.GroundSpeed > 50) e.ToConfigTestOn = 0;
}

void AirborneMemoMode() {
    auto& e = Ecam;
    const int16_t phase = CduData.FmsPhase;
    // In FMS phases 3 and 4 with throttle 1 below 50, the LDG memo appears below 2000 ft radio
    // altitude and is cleared again below 200 ft.
    if ((phase == 3 || phase == 4) && Sim.Throttle1 < 50) {
        if (Sim.RadioAltSmooth < 2000) e.ToConfigResult = 2;
        if (Sim.RadioAltSmooth < 200) e.ToConfigResult = 0;
    }
    if (phase == 5) e.ToConfigResult = 0;
}

bool SignsOn() {
    return Systems.SeatBeltSign != 0 && Systems.NoSmokingSign != 0;
}

bool SpoilersNotArmed() {
    return !Systems.SpoilersArmed && (Sim.fsControlsOut2 < 400 || Sim.fsControlsOut2 > 4800);
}

MemoPicture TakeoffMemo() {
    auto& e = Ecam;
    MemoPicture m;
    m.title = "T.O";
    // Selector 1 is off, 2 and 3 are LO and MED; 0, 4 and 5 are MAX.
    const double brake = Sim.AutoBrake;
    m.rows[0] = {"AUTO BRK", "MAX", brake == 1 || brake == 2 || brake == 3};
    m.rows[1] = {"SIGNS", "ON", !SignsOn()};
    m.rows[2] = {"CABIN", "READY", false};
    m.rows[3] = {"SPLRS", "ARM", SpoilersNotArmed()};
    m.rows[4] = {"FLAPS", "T.O", Sim.fsControlsOut1 == 0};
    // Rows 1 and 2 never block the configuration test; fsControlsOut2 above 4800 or fsControlsOut6
    // beyond ±5000 does.
    bool notReady = m.rows[0].pending || m.rows[3].pending || m.rows[4].pending;
    notReady = notReady || Sim.fsControlsOut2 > 4800 || Sim.fsControlsOut6 < -5000 ||
               Sim.fsControlsOut6 > 5000;
    MemoRow& config = m.rows[5];
    if (notReady) {
        config = {"T.O. CONFIG", "TEST", true};
        // ToConfigConfirm is reset to 0 by any not-ready condition and set to -1 while CONFIRM
        // waits; only a positive value yields NORMAL.
        e.ToConfigConfirm = 0;
    } else if (e.ToConfigConfirm > 0) {
        config = {"T.O CONFIG", "NORMAL", false};
    } else {
        config = {"T.O CONFIG", "CONFIRM", true};
        e.ToConfigConfirm = -1;
    }
    config.targetBlue = m.rows[4].pending;
    return m;
}

MemoPicture LandingMemo() {
    MemoPicture m;
    m.title = "LDG";
    m.rows[0] = {"LDG GEAR", "DOWN", Sim.fsControlsOut7 != 16383};
    m.rows[1] = {"SIGNS", "ON", !SignsOn()};
    m.rows[2] = {"CABIN", "READY", false};
    m.rows[3] = {"SPLRS", "ARM", SpoilersNotArmed()};
    const bool conf3 = TrimBlanks(CduData.LandingConf) == "3";
    const std::string shown(TrimBlanks(Ecam.FlapConfigShown));
    // The expected shown configuration is "3" when the landing configuration is 3, otherwise
    // "FULL".
    m.rows[4] = {"FLAPS", conf3 ? "CONF3" : "FULL", shown != (conf3 ? "3" : "FULL")};
    m.rows[5] = {" ", "", false};
    m.rows[5].targetBlue = m.rows[4].pending;
    // Below 80 kt the result drops to 0, and BuildMemo's final check then clears the title of this
    // same frame.
    if (Sim.IAS < 80) Ecam.ToConfigResult = 0;
    return m;
}

}  // namespace

void UpdateMemoMode() {
    if (OnGround()) {
        GroundMemoMode();
    } else {
        AirborneMemoMode();
    }
}

MemoPicture BuildMemo() {
    auto& e = Ecam;
    MemoPicture m;
    if (e.ToConfigResult != 0 && TrimBlanks(e.EcamMsgText).empty()) {
        if (e.ToConfigResult == 1 && EngineBelow40()) e.ToConfigResult = 0;
        if (!OnGround() && e.ToConfigResult == 1) e.ToConfigResult = 2;
        if (e.ToConfigResult == 1) m = TakeoffMemo();
        if (e.ToConfigResult == 2) m = LandingMemo();
    }
    if (e.AtaCode == kFailFwc12Fault) e.ToConfigResult = 0;
    if (e.ToConfigResult == 0 || e.AtaCode == kFailFwc12Fault) m.title.clear();
    return m;
}

std::string PendingDots(const MemoRow& row) {
    const size_t used = row.label.size() + row.target.size();
    // Example: label FLAPS (5 characters) and target T.O (3) use 8 columns, so 17 dots follow the
    // five blanks that skip the label. A combined length of 25 or more gives no dots.
    const size_t dots = used < kTargetColumn ? kTargetColumn - used : 0;
    return std::string(row.label.size(), ' ') + std::string(dots, '.');
}

std::string PendingTarget(const MemoRow& row) {
    // Right-aligns the target to end at column 25; for example, T.O gets 22 leading blanks. A
    // longer target starts at column 0.
    const size_t lead = row.target.size() < kTargetColumn ? kTargetColumn - row.target.size() : 0;
    return std::string(lead, ' ') + row.target;
}

void DrawMemo(const MemoPicture& memo) {
    if (memo.title.empty()) return;
    PushedMatrix m;
    if (EcamWideLayout()) glTranslated(10, 0, 0);
    glGreen();
    glText(memo.title, -200, -35, 0, 10);
    Mygllinewidth(2);
    glLine(-200, -37, 5.5 * static_cast<double>(memo.title.size()) - 200, -37);
    glTranslated(-20, 0, 0);
    for (size_t i = 0; i < memo.rows.size(); ++i) {
        const MemoRow& row = memo.rows[i];
        // Rows sit at y = -35, -45, and so on down to -85.
        const double y = -25.0 - 10.0 * static_cast<double>(i + 1);
        glGreen();
        MemoText(row.label, y);
        if (row.pending) {
            glBlue();
            MemoText(PendingDots(row), y);
            MemoText(PendingTarget(row), y);
        } else if (!row.target.empty()) {
            if (row.targetBlue) glBlue();
            MemoText(std::string(row.label.size() + 1, ' ') + row.target, y);
        }
    }
}
