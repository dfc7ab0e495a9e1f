// Mode and text selection of the flight mode annunciator, in the order of one frame.
#include "pfd/fma_selection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "core/aural_queue.h"
#include "core/convert.h"
#include "core/failure_codes.h"
#include "core/state/auto_flight.h"
#include "core/state/cdu_data.h"
#include "core/state/ecam_state.h"
#include "core/state/fma_state.h"
#include "core/state/fma_text.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/systems_state.h"
#include "core/state/type_data.h"
#include "core/sysvar_access.h"

namespace {

// Flags written into the shared state use -1 for true and 0 for false; Flag turns a bool into that
// form, so a set flag reads as nonzero wherever the other code tests it.
constexpr int16_t kTrue = -1;

int16_t Flag(bool b) {
    return b ? kTrue : 0;
}

// A linear search over a short brace list; an empty list gives false.
bool OneOf(int value, std::initializer_list<int> set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

// Both sides are cut to three characters. A text shorter than three is compared whole, so "OP"
// does not match "OP ", while "OP CLB" does.
bool StartsWith3(const std::string& text, const char* prefix) {
    return text.substr(0, 3) == std::string(prefix).substr(0, 3);
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// find_last_not_of gives npos for an empty or all-blank text, and npos + 1 wraps to 0, so such a
// text trims to "". Example: "ALT  " becomes "ALT".
std::string TrimRight(const std::string& text) {
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Column numbers as the callers use them: 1 thrust, 2 lateral, 3 vertical, 4 engagement, 5 armed
// thrust, 6 armed lateral, 7 armed vertical.
const std::string& Cell(int column, int mode) {
    return FmaText(column, mode).Text;
}

// Whole number with at least `digits` digits, zero-padded.
std::string ZeroPadded(long long v, int digits) {
    // The sign is dropped. ZeroPadded(7, 2) gives "07", and ZeroPadded(123, 2) gives "123", since
    // the text is never cut.
    std::string s = std::to_string(v < 0 ? -v : v);
    if (static_cast<int>(s.size()) < digits) s.insert(0, digits - s.size(), '0');
    return s;
}

// |v| with one decimal, halves away from zero.
std::string OneDecimal(double v) {
    // The sign is dropped and the caller adds its own. Example: 2.25 gives 22.5 + 0.5 = 23 tenths,
    // so the text is "2.3".
    const long long tenths = FmaBits(std::floor(std::fabs(v) * 10 + 0.5));
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// Time since a stored time; a stored 0 means none and is never recent.
bool Within(double stored, double now, double seconds) {
    return stored != 0 && std::fabs(now - stored) < seconds;
}

// Unlike Within, a stored 0 is not special: with a clock above `seconds` it counts as long ago, so
// the first event passes at once.
bool SinceMoreThan(double stored, double now, double seconds) {
    return std::fabs(stored - now) > seconds;
}

// The result is in [0, 1) for negative values too; Frac(-0.3) is 0.7.
double Frac(double v) {
    return v - std::floor(v);
}

// A failure forces the lever chimes on for the rest of the run, without changing the
// operator's setting.
void LatchLeverSound() {
    // Nothing shown clears the latch, so one nonzero failure code keeps the lever chimes forced
    // on.
    if (Ecam.AtaCode != 0) FmaState.LeverSoundForced = true;
}

bool LeverSoundOn() {
    return Settings.LeverSound || FmaState.LeverSoundForced;
}

// An engine below 15 % N1 whose fuel cut-off is still open (engine 2 decides when both
// are low).
bool EngineCutOffOpen() {
    // Engine 2 is checked first, so with both engines low only its cut-off counts.
    if (Sim.Eng2N1Raw < 15) return GetVar("cutoffr") == 0;
    if (Sim.Eng1N1Raw < 15) return GetVar("cutoffl") == 0;
    return false;
}

bool EngineFailureCode(int32_t ata) {
    return OneOf(ata, {kFailEng1FailWindmill, kFailEng1FailSeized, kFailEng2FailWindmill,
                       kFailEng2FailSeized});
}

// One Selection is built for each frame by SelectFma. It reads and writes the shared AutoFlight
// and FmaState records and fills a fresh FmaFrame. Its steps run in a fixed order, and a later
// step may overwrite a text an earlier one chose.
class Selection {
  public:
    explicit Selection(double now) : now_(now) {}

    // LandingLayout must run first because it clears FmaModeB and the lever request flags that
    // both variants then set again.
    FmaFrame Run() {
        LatchLeverSound();
        LandingLayout();
        if (Settings.ApVariant != 0)
            CompanionVariant();
        else
            SimulatorVariant();
        // Mode-change times are taken before the SPEED-to-MACH swap below. LastAthrText therefore
        // holds "SPEED" on both frames, and a speed/Mach change does not restart the new-mode box.
        NewModeTimes();
        if (f_.AthrText == "SPEED" && a_.ApMachMode != 0) f_.AthrText = "MACH";
        if (!a_.FDOn) f_.LeverMsgWanted = false;
        const bool asym = LeverAsymmetry();
        LeverMessages(asym);
        ThrustLock();
        f_.LeverMsgAmber = f_.LeverMsgText == "LVR ASYM" || f_.LeverMsgText == "THR LK";
        if (a_.AirbusExtra2 & 256) f_.AthrText = "A.FLOOR";
        ForcedAlternateLaw();
        LawsAndPitchTrim();
        if (a_.AirbusExtra2 & 2048) f_.AthrText = "TOGA LK";
        ThrustBoxes();
        FlaggedPfd();
        AlphaFloor();
        ThrustColumnLines();
        LateralTexts();
        // SrsActive is taken before VerticalTexts may clear "SRS". AthrColour and ManualThrust
        // read it earlier in the next frame.
        a_.SrsActive = Flag(f_.VertText == "SRS");
        VerticalTexts();
        ArmedVertical();
        return f_;
    }

  private:
    // Below, detent 0 leads to the TOGA texts and detent 1 to the FLX or MCT texts.
    int Levers() const { return a_.ThrustDetent; }
    double Ras() const { return Sim.RadioAltSmooth; }
    int ThrRedAlt() const { return CduData.ThrustReductionAlt; }
    int Flex() const { return a_.AirbusExtra3Int; }
    bool EngineOut() const { return SimFlags.EngineOut != 0; }
    bool Peer() const { return SimFlags.PeerVersion3 != 0; }

    // Lateral modes 13, 12 and 9, or approach mode 10, merge the vertical and lateral columns, so
    // the vertical mode is cleared. LandModeActive uses the same lateral set without the approach
    // case.
    void LandingLayout() {
        f_.LandingLayout = OneOf(a_.FmaModeD, {13, 12, 9}) || a_.ApproachMode == 10;
        if (f_.LandingLayout) a_.FmaModeB = 0;
        f_.LandModeActive = OneOf(a_.FmaModeD, {9, 13, 12});
        f_.LeverMsgWanted = f_.LeverClimbWanted = false;
    }

    void CompanionVariant() {
        a_.GaTrackMode = Flag(a_.FmaModeD == 14);
        if (Levers() == 2) {
            a_.FmaTakeoffState = 0;
            if (Ras() < 50 && Sim.IAS < 60) f_.LeverMsgWanted = true;
        }
        // Set when there is neither a vertical nor a lateral mode; further down it also needs a
        // thrust mode below 2.
        a_.FmaNoModes = Flag(a_.FmaModeB + a_.FmaModeD == 0);
        GroundArming();
        // With engagement mode 5 this step is skipped, so ShowEngage and ShowAthrLabel stay false
        // and no engagement text is drawn.
        if (a_.FmaModeC != 5) ThrustAndEngagement();
        if (EngineOut() && Sim.RadioAlt > 400 && Levers() == 2) f_.LeverMsgWanted = true;
        if (a_.FmaNoModes) a_.FmaNoModes = Flag(a_.FmaModeA < 2);
        ArmedAltitude();
        // A selected V/S or FPA text is formed only above 50 ft radio height; below that the
        // vertical text stays empty.
        if (a_.FmaModeB == 4) {
            if (Ras() > 50) SelectedVertical();
        } else {
            OtherVertical();
        }
        LeverClimb();
        if ((Ras() < 50 || a_.FmaTakeoffState != 0) && a_.FmaModeD == 1 && a_.EfisOptionBit64)
            a_.FmaModeF = 5;
        // With a vertical mode but no engagement and the director off, the vertical mode and its
        // text are dropped.
        if (a_.FmaModeB != 0 && a_.FmaModeC == 0 && !a_.FDOn) {
            a_.FmaModeB = 0;
            f_.VertText.clear();
        }
        ThrustText();
        f_.LatText = Cell(2, a_.FmaModeD);
        f_.AthrArmText = Cell(5, a_.FmaModeE);
        f_.LatArmText = Cell(6, a_.FmaModeF);
        if (a_.ApproachMode == 4) a_.ApproachMode = 0;
        f_.VertArmText = Cell(7, a_.ApproachMode);
    }

    // Applies only with the director on, no landing mode and no thrust mode. On the ground it arms
    // approach mode 6 unless mode 2 is armed. Above 50 ft the lateral arm set from the option bit
    // is cleared again.
    void GroundArming() {
        if (!a_.FDOn || f_.LandModeActive || a_.FmaModeA != 0) return;
        if (a_.ApproachMode != 2 && (a_.ApModesReadFlag10 || Sim.OnGround)) a_.ApproachMode = 6;
        if (a_.EfisOptionBit64) a_.FmaModeF = 5;
        if (Ras() > 50 && a_.ApproachMode != 2) a_.FmaModeF = 0;
    }

    // ApTextTime restarts on each change of the engagement text; the drawing shows a white box for
    // 5 s after it. With no thrust mode the step returns before the A/THR label is enabled.
    void ThrustAndEngagement() {
        f_.EngageText = Cell(4, a_.FmaModeC);
        f_.ShowEngage = f_.EngageBoxes = true;
        if (f_.EngageText != s_.LastApText) {
            s_.ApTextTime = now_;
            s_.LastApText = f_.EngageText;
        }
        if (a_.FmaModeA == 0) {
            a_.FmaTakeoffState = 0;
            if (Levers() == 2 && Ras() < 100) f_.LeverMsgWanted = true;
            return;
        }
        AthrColour();
        f_.ShowAthrLabel = true;
        // Detent 0 or 1 calls for take-off thrust. It does not with vertical mode 4 and thrust
        // mode 3, or with an engine out while FbwValue is zero.
        bool togaFlx = Levers() == 0 || Levers() == 1;
        if (a_.FmaModeB == 4 && a_.FmaModeA == 3) togaFlx = false;
        if (SimFlags.FbwValue == 0 && EngineOut()) togaFlx = false;
        if (togaFlx || (!f_.LandModeActive && OneOf(a_.FmaModeA, {1, 2, 5, 11}))) {
            TakeoffThrust(togaFlx);
        } else {
            a_.FmaTakeoffState = 0;
            if (Levers() == 2 && Ras() < 100 && a_.FmaModeD != 15) f_.LeverMsgWanted = true;
        }
    }

    // The label is blue below 400 ft above the thrust reduction altitude while climbing outside a
    // landing mode, or during SRS. Example: 1000 ft reduction and 800 ft radio height gives 800 <
    // 1400. Detent below 2 with all engines running also gives blue, and thrust mode 3 always
    // white. A colour change stamps AthrColourTime for a 10 s box.
    void AthrColour() {
        bool blue = false;
        if (Ras() < ThrRedAlt() + 400)
            blue = (Sim.VerticalSpeed >= 0 && !f_.LandModeActive) || a_.SrsActive;
        if (Levers() < 2 && !EngineOut() && !a_.ApModesReadFlag10) blue = true;
        if (a_.FmaModeA == 3) blue = false;
        f_.AthrBlue = blue;
        if (Flag(blue) != s_.LastAthrBlue) {
            s_.LastAthrBlue = Flag(blue);
            s_.AthrColourTime = now_;
        }
    }

    bool ThrustProtection() const { return a_.AlphaFloorOrTogaLk || a_.AthrState != 0; }

    // Runs only with the director on, and only below 50 ft or while a take-off state persists. A
    // higher thrust mode is forced to 1 with state 2 and approach arm 6.
    void TakeoffThrust(bool togaFlx) {
        const int levers = Levers();
        if ((Ras() < 50 || a_.FmaTakeoffState != 0) && a_.FDOn) {
            if (a_.FmaModeA > 1) {
                a_.FmaTakeoffState = 2;
                a_.FmaModeA = 1;
                a_.ApproachMode = 6;
            } else {
                a_.FmaTakeoffState = 1;
            }
            // A time exactly 10 s back makes Within(..., 10) false, so no new-mode box.
            // NewModeTimes, running later this frame, can still restamp it for a changed text.
            s_.AthrTextTime = now_ - 10;
            if (!ThrustProtection()) TakeoffColumn();
            // Below 100 ft, detent 2 ends the take-off state and asks for the lever message. Any
            // other detent shows the MAN box, except detent 1 with no flex temperature.
            if (Ras() < 100) {
                if (levers == 2) {
                    a_.FmaTakeoffState = 0;
                    f_.LeverMsgWanted = true;
                } else if (!(levers == 1 && Flex() == 0)) {
                    f_.ManBox = true;
                }
            }
            // FlexText is four blanks and two digits; a flex of 5 gives "    05". The strip draws
            // FLX over its fourth character onward, so it reads "FLX 05".
            if (!ThrustProtection() && levers != 0) {
                if (Peer() && Flex() != 0)
                    f_.FlexText = "    " + ZeroPadded(Flex(), 2);
                else if (!Peer())
                    f_.FlexText = "    47";
            }
        } else {
            a_.FmaTakeoffState = 0;
        }
        if (EngineOut() && togaFlx) a_.FmaTakeoffState = 1;
        if (a_.FmaTakeoffState == 0 && !a_.AlphaFloorOrTogaLk && a_.AthrState == 0 &&
            (OneOf(a_.FmaModeA, {2, 11, 5}) || togaFlx))
            ManualThrust();
    }

    void TakeoffColumn() {
        const int levers = Levers();
        // "FLX" carries three trailing blanks. The temperature comes from FlexText, not from this
        // text.
        if (levers < 2 && !(Peer() && levers == 1 && Flex() == 0)) f_.AthrColLine1 = "MAN";
        const char* toga = levers == 0 ? "TOGA" : "FLX   ";
        if (Peer() && !EngineOut()) {
            if (Flex() != 0)
                f_.AthrColLine2 = toga;
            else if (levers == 1)
                a_.FmaModeA = 16;
            else if (levers == 0)
                f_.AthrColLine2 = "TOGA";
        } else if (!Peer()) {
            f_.AthrColLine2 = toga;
        }
    }

    // Runs once the take-off state has ended while TOGA/FLX thrust or thrust mode 2, 5 or 11
    // applies.
    void ManualThrust() {
        const int levers = Levers();
        if (a_.FmaModeA != 11) s_.AthrTextTime = now_ - 10;
        if (levers < 2) f_.ManBox = true;
        if (!a_.ApModesReadFlag10 && !a_.SrsActive) {
            if (levers == 0) {
                if (a_.FmaModeA == 5) f_.AthrColLine1 = "MAN";
                a_.FmaModeA = 0;
                f_.AthrColLine2 = "TOGA";
                // LVR CLB is requested only at or above the thrust reduction altitude.
                f_.LeverClimbWanted = Sim.RadioAlt >= ThrRedAlt();
            } else if (EngineOut()) {
                f_.ManBox = false;
            } else if (levers == 1) {
                f_.ManBox = false;
                a_.FmaModeA = 0;
                f_.AthrColLine1 = "THR MCT";
            }
        } else if (levers <= 1) {
            f_.AthrColLine1 = "MAN";
            f_.AthrColLine2 = levers == 0 ? "TOGA" : "FLX   ";
        } else {
            a_.FmaTakeoffState = 0;
        }
        // Below 100 ft the MAN box is shown whatever the branches above decided.
        if (Ras() < 100) f_.ManBox = true;
    }

    // With vertical mode 4, ALT is armed (5) when moving toward the selected altitude at over 200
    // fpm. Example: at 10000 ft, descending at 1000 fpm to 8000, 10075 > 8000. An armed approach
    // mode 2 becomes 11 instead.
    void ArmedAltitude() {
        if (a_.FmaModeB != 4) return;
        if (a_.ApproachMode == 2) {
            a_.ApproachMode = 11;
            return;
        }
        const double vs = Sim.VerticalSpeed;
        if ((vs < -200 && Sim.Altitude + 75 > Sim.ApAltitude) ||
            (vs > 200 && Sim.Altitude + 75 < Sim.ApAltitude))
            a_.ApproachMode = 5;
    }

    void SelectedVertical() {
        f_.VertText = SelectedVerticalText(Sim.fsMCPModesOut2, a_.TrkFpaMode != 0);
        // FPA mode with a zero value clears the approach arm.
        if (a_.TrkFpaMode && Sim.fsMCPModesOut2 == 0) a_.ApproachMode = 0;
    }

    // An armed approach mode 2 is kept as 11; otherwise ALT (5) is armed.
    int16_t OpenModeArm() const { return a_.ApproachMode == 2 ? 11 : 5; }

    // The table's "OP CLB" is turned by the selected altitude's side: below gives a descent text
    // and thrust mode 4, above keeps a climb text and gives mode 11. The expedite bit then
    // replaces any open, CLB or DES text.
    void OtherVertical() {
        if (a_.FmaModeB == 0) {
            f_.VertText = Cell(3, 0);
            return;
        }
        if (a_.FmaModeB == 1 && SimFlags.DeviationExceeded && Sim.VerticalSpeed < -500)
            a_.FmaModeB = 6;
        f_.VertText = Cell(3, a_.FmaModeB);
        const bool below = Sim.ApAltitude < Sim.Altitude;
        if (f_.VertText == "OP CLB") {
            if (a_.ApproachMode == 6) a_.ApproachMode = 0;
            if (below) {
                f_.VertText = a_.McpFlagBit13 ? "   DES" : "OP DES";
                if (Levers() > 1 && a_.FmaModeA != 15) a_.FmaModeA = 4;
                a_.ApproachMode = OpenModeArm();
            } else if (Sim.ApAltitude > Sim.Altitude) {
                if (a_.McpFlagBit13) f_.VertText = "  CLB";
                a_.ApproachMode = OpenModeArm();
                if (Levers() > 1 && !OneOf(a_.FmaModeA, {0, 15})) a_.FmaModeA = 11;
            }
        }
        const std::string& v = f_.VertText;
        if ((StartsWith3(v, "OP ") || v == "  CLB" || v == "DES") && a_.FoPanelBit14)
            f_.VertText = below ? "EXP DES" : "EXP CLB";
    }

    // Applies only above the thrust reduction altitude with a thrust mode active.
    void LeverClimb() {
        if (!(Ras() > ThrRedAlt() && a_.FmaModeA != 0)) return;
        const int levers = Levers();
        if (a_.FmaModeA == 15 && levers != 2) f_.LeverClimbWanted = !EngineOut() || levers == 0;
        if (ThrRedAlt() != 0 && ((levers < 2 && !EngineOut()) || (levers < 1 && EngineOut())))
            f_.LeverClimbWanted = true;
    }

    // While the MAN box is set, AthrText is left empty here.
    void ThrustText() {
        if (a_.FmaModeA == 16) {
            f_.AthrText = Flex() == 0 && !EngineOut() ? "MAN MCT" : "THR MCT";
        } else if (!f_.ManBox) {
            if (a_.FmaModeA == 11 && EngineOut() && Sim.ApAltitude < Sim.Altitude) a_.FmaModeA = 4;
            f_.AthrText = Cell(1, a_.FmaModeA);
        }
    }

    // The simulator's autopilot words are decoded into the same mode numbers the companion uses,
    // so the rest of the selection runs unchanged. Example: altitude bit set at 4300 ft with 5000
    // selected is 700 ft off, which gives vertical mode 5.
    void SimulatorVariant() {
        const auto flags = FmaBits(Sim.ApFlags);
        const auto flags2 = FmaBits(Sim.ApFlags2);
        // FDOn is read before this function refreshes it further down, so this uses the previous
        // frame's value.
        a_.FmaModeC = Sim.ApMaster != 0 ? 1 : a_.FDOn ? 2 : 0;
        a_.FmaModeA = 0;
        if (flags2 & 1) a_.FmaModeA = 1;
        if (!Sim.OnGround) {
            if (flags2 & 2) {
                a_.FmaModeA = 3;
                a_.ApMachMode = 0;
            }
            if (flags2 & 4) {
                a_.FmaModeA = 3;
                a_.ApMachMode = -1;
            }
        }
        // Bit 8 is tested last, so mode 2 overrides the speed modes.
        if (flags2 & 8) a_.FmaModeA = 2;
        a_.FDOn = Flag((flags & 128) && Ecam.AtaCode != kFailElecEmerConfig);
        a_.FmaModeB = 0;
        if (flags & 2) {
            const double off = std::fabs(Sim.ApAltitude - Sim.Altitude);
            a_.FmaModeB = off < 75 ? 2 : off < 1000 ? 5 : 4;
        }
        a_.SimApproachHold = a_.SimNavHold = 0;
        if (flags & (8 | 16)) {
            a_.SimApproachHold = kTrue;
            a_.FmaModeB = (flags & 2) ? 6 : 1;
        }
        a_.FmaModeD = 0;
        if (flags & 1) a_.FmaModeD = 1;
        if (flags & 4) {
            a_.FmaModeD = 3;
            a_.SimNavHold = kTrue;
        }
        if (flags & (8 | 16)) a_.FmaModeD = (flags & 1) ? 2 : 4;
        if (a_.FmaModeB == 4) a_.ApproachMode = 5;
        f_.AthrText = Cell(1, a_.FmaModeA);
        f_.VertText = Cell(3, a_.FmaModeB);
        f_.LatText = Cell(2, a_.FmaModeD);
        f_.AthrArmText = Cell(5, a_.FmaModeE);
        f_.LatArmText = Cell(6, a_.FmaModeF);
        f_.VertArmText = Cell(7, a_.ApproachMode);
        f_.ShowAthrLabel = a_.FmaModeA != 0;
        f_.EngageText = Cell(4, a_.FmaModeC);
        f_.ShowEngage = true;
    }

    // A blank text clears the time. A changed text with a nonzero mode restarts it. The last text
    // is stored in every case, so a change made while the mode is 0 never starts the box.
    void NewModeTime(const std::string& text, int mode, std::string& last, double& time) {
        if (FmaBlank(text))
            time = 0;
        else if (mode != 0 && text != last)
            time = now_;
        last = text;
    }

    void NewModeTimes() {
        NewModeTime(f_.AthrText, a_.FmaModeA, s_.LastAthrText, s_.AthrTextTime);
        NewModeTime(f_.VertText, a_.FmaModeB, s_.LastVertText, s_.VertTextTime);
        NewModeTime(f_.LatText, a_.FmaModeD, s_.LastLatText, s_.LatTextTime);
    }

    // Disagreeing levers, one above IDLE, for more than 3 s.
    bool LeverAsymmetry() {
        // The timer starts at the first frame with differing levers, and the result turns true
        // after 3 s. Equal levers reset it. When both are at 3 or below the result is false, but
        // the timer keeps running.
        const int l1 = a_.AirbusExtra5Low, l2 = a_.AirbusExtra5High;
        if (l1 == l2) {
            s_.LeverAsymTime = 0;
            return false;
        }
        if (l1 <= 3 && l2 <= 3) return false;
        if (s_.LeverAsymTime == 0) {
            s_.LeverAsymTime = now_;
            return false;
        }
        return SinceMoreThan(s_.LeverAsymTime, now_, 3) && !EngineOut();
    }

    // All lever chimes share Ecam.LastChimeTime, so any chime blocks the others for the interval.
    // The time advances even when the lever sound is off.
    void Chime(int32_t sound, double interval, bool needsLeverSound) {
        double& last = Ecam.LastChimeTime;
        if (!SinceMoreThan(last, now_, interval)) return;
        if (!needsLeverSound || LeverSoundOn()) AddSound(sound);
        last = now_;
    }

    // LVR ASYM wins and skips the rest. The other messages blink at 1 Hz, timed from the first
    // call: in the off half the text stays clear and no chime runs.
    void LeverMessages(bool asym) {
        f_.LeverMsgText.clear();
        if (asym && !EngineOut()) {
            Chime(1303, 5, false);
            f_.LeverMsgText = "LVR ASYM";
            return;
        }
        if (a_.FmaModeD == 15) f_.LeverMsgWanted = false;
        if (!s_.BlinkStartTaken) {
            s_.BlinkStart = now_;
            s_.BlinkStartTaken = true;
        }
        if (Frac(s_.BlinkStart - now_) >= 0.5) return;
        if (f_.LeverMsgWanted && f_.LandModeActive && Ras() < 50 && a_.FmaModeA != 0)
            f_.LeverMsgText = "THR IDLE";
        if (f_.LeverMsgWanted && !f_.LandModeActive && EngineOut() &&
            (EngineCutOffOpen() || EngineFailureCode(Ecam.AtaCode))) {
            f_.LeverMsgText = "LVR MCT";
            Chime(1301, 5, true);
        }
        if (!f_.LeverClimbWanted) return;
        if (!a_.AlphaFloorOrTogaLk && !EngineOut() && a_.AthrState == 0) {
            f_.LeverMsgText = "LVR CLB";
            // A zero chime time becomes now, so the first LVR CLB chime sounds 60 s after the
            // message appears, not at once.
            if (Ecam.LastChimeTime == 0) Ecam.LastChimeTime = now_;
            Chime(1302, 60, true);
        } else {
            // While thrust protection or an engine out holds off LVR CLB, the chime time is
            // refreshed each frame so no chime builds up.
            Ecam.LastChimeTime = now_;
            if (EngineOut() && EngineCutOffOpen() && Ras() > 2050) f_.LeverMsgText = "LVR MCT";
        }
    }

    // Only the listed failure codes run the lock. State 1 flashes THR LK with a chime every 3 s,
    // and state 2 ends it. A thrust mode, or a lever move between frames (the lever is stored at
    // the end), sets state 2. For 6 s after the start the state is held at 1.
    void ThrustLock() {
        static constexpr std::initializer_list<int> kLockCodes = {
            kFailAthrOffThrustLocked1, kFailFcu12Fault,
            kFailAthrOffThrustLocked2, kFailAthrOff,
            kFailAcBus1Fault,          kFailAcBus2Fault,
            kFailElecEmerConfig,       kFailFac12Fault};
        if (!OneOf(Ecam.AtaCode, kLockCodes)) {
            s_.ThrLkLever = 0;
            s_.ThrLkState = 0;
            return;
        }
        // The throttle in steps of 5; 23 gives 4.
        const double lever = std::floor(Sim.Throttle1 / 5);
        if (s_.ThrLkLever == 0) {
            s_.ThrLkLever = lever == 0 ? 1 : lever;
            if (s_.ThrLkState == 0) {
                s_.ThrLkState = 1;
                s_.ThrLkStart = now_;
            } else if (a_.FmaModeA != 0) {
                s_.ThrLkState = 2;
            }
        } else if (a_.FmaModeA != 0 || lever != s_.ThrLkLever) {
            s_.ThrLkState = 2;
        }
        if (Within(s_.ThrLkStart, now_, 6)) s_.ThrLkState = 1;
        if (s_.ThrLkState == 1) {
            if (Frac(now_) < 0.5) f_.LeverMsgText = "THR LK";
            if (SinceMoreThan(s_.ThrLkChimeTime, now_, 3)) {
                AddSound(1010);
                s_.ThrLkChimeTime = now_;
            }
        }
        s_.ThrLkLever = lever;
    }

    // These failures set bit 32 of FbwValue with a bit-or that keeps the other bits, so
    // LawsAndPitchTrim, which runs next, sees alternate law. The two hydraulic cases need both
    // named pressures below 1500.
    void ForcedAlternateLaw() {
        const int32_t ata = Ecam.AtaCode;
        const auto& hyd = Systems.MessageAnalyzeVar1;
        const double gear = Sim.fsControlsOut7;
        const bool forced = OneOf(ata, {kFailFac12Fault, kFailElecEmerConfig, kFailAdr13Fault}) ||
                            (ata == kFailHydGreenBlueLoPress && hyd[0] < 1500 && hyd[1] < 1500) ||
                            (ata == kFailHydGreenYellowLoPress && hyd[0] < 1500 && hyd[2] < 1500) ||
                            (ata == kFailSec123Fault && gear > 1000 && Sim.ApMaster == 0) ||
                            (ata == kFailRa12Fault && gear > 1000);
        if (!forced) return;
        const auto withForcedBit = static_cast<double>(FmaBits(SimFlags.FbwValue) | 32);
        SimFlags.FbwValue = withForcedBit;  // shared: the laws below, F/CTL page and warnings
    }

    // Bits 32 and 64 together give direct and mechanical backup law, 32 alone alternate, 64 alone
    // direct. Example with bit 64: gear value 20000 shows MAN PITCH TRIM ONLY, 5000 shows USE MAN
    // PITCH TRIM. Without FbwValue, AirbusExtra2 bits 512 and 1024 choose the message.
    void LawsAndPitchTrim() {
        const double gear = Sim.fsControlsOut7;
        if (SimFlags.FbwValue != 0) {
            const auto fbw = FmaBits(SimFlags.FbwValue);
            a_.FbwLawDegraded = Flag(fbw & 128);
            if (fbw & 64) {
                if (gear > 1000 || a_.FbwLawDegraded)
                    f_.PitchTrimMsg = gear < 16000 ? "USE MAN PITCH TRIM" : "MAN PITCH TRIM ONLY";
            } else if ((fbw & 32) && gear > 1000) {
                f_.PitchTrimMsg = "USE MAN PITCH TRIM";
            }
            a_.NormalLaw = kTrue;
            a_.AltnLaw = a_.DirectLaw = a_.MechBackupLaw = 0;
            if ((fbw & 96) == 96) {
                a_.DirectLaw = a_.MechBackupLaw = kTrue;
                a_.NormalLaw = 0;
            } else if (fbw & 32) {
                a_.AltnLaw = kTrue;
                a_.NormalLaw = 0;
            } else if (fbw & 64) {
                a_.DirectLaw = kTrue;
                a_.NormalLaw = 0;
            }
        } else if (a_.AirbusExtra2 & 512) {
            f_.PitchTrimMsg = "MAN PITCH TRIM ONLY";
        } else if (a_.AirbusExtra2 & 1024) {
            f_.PitchTrimMsg = "USE MAN PITCH TRIM";
        }
        f_.PitchTrimMsgShown = !f_.PitchTrimMsg.empty();
    }

    void ThrustBoxes() {
        // FLX with no temperature text cancels the MAN box.
        if (Contains(f_.AthrColLine2, "FLX") && f_.FlexText.empty()) f_.ManBox = false;
        f_.MctBox = f_.AthrText == "MAN MCT";
        f_.AthrNewBox =
            !a_.AlphaFloorOrTogaLk && Within(s_.AthrTextTime, now_, 10) && a_.FmaModeA != 0;
    }

    // A nonzero flag mask clears six texts and both director switches in the shared state. The
    // engagement text and the thrust-column lines are kept.
    void FlaggedPfd() {
        if (a_.PfdFlagMask == 0) return;
        for (std::string* text : {&f_.VertArmText, &f_.AthrText, &f_.VertText, &f_.LatText,
                                  &f_.AthrArmText, &f_.LatArmText})
            text->clear();
        a_.FD1On = a_.FD2On = 0;
    }

    // The flag is taken from the text before the override below. A TOGA LK that comes only from
    // AthrState therefore sets the flag on the next frame.
    void AlphaFloor() {
        a_.AlphaFloorOrTogaLk = Flag(f_.AthrText == "A.FLOOR" || f_.AthrText == "TOGA LK");
        if (a_.AthrState != 0 && !a_.AlphaFloorOrTogaLk) f_.AthrText = "TOGA LK";
    }

    void ThrustColumnLines() {
        if (f_.AthrColLine2 == "TOGA" && f_.AthrColLine1.empty()) f_.AthrColLine1 = "MAN";
        if (Contains(f_.AthrColLine2, "FLX") && f_.FlexText.empty()) {
            f_.AthrColLine1 = "THR MCT";
            f_.AthrColLine2.clear();
        }
    }

    // Without the landing layout, "RWY" survives only with a nav bit, flaps out, a V2 speed and a
    // needle under 34. Otherwise it is cleared with its box time. The needle's low byte of 129 to
    // 255 counts down from 255, so 200 gives -55, and -55 * 40 / 127 is about -17.3.
    void LateralTexts() {
        if (f_.LandingLayout) {
            if (a_.ApproachMode == 10) {
                f_.LatText = "FINAL APP";
                f_.VertArmText.clear();
                s_.VertTextTime = 0;
            }
            return;
        }
        if (f_.LatText != "RWY") return;
        const auto navs = FmaBits(Sim.fsNavsOut1);
        if ((navs & 3) && Sim.fsControlsOut1 > 0 && TypeData.V2Speed != 0) {
            int needle = static_cast<int>(FmaBits(Sim.fsNavsOut7) & 0xFF);
            if (needle >= 129) needle -= 255;
            const double d = needle * 40.0 / 127;
            if (std::fabs(d) < 34) {
                if (Ras() > 30) f_.LatText = "RWY TRK";
                return;
            }
        }
        f_.LatText.clear();
        s_.LatTextTime = 0;
    }

    void VerticalTexts() {
        std::string& v = f_.VertText;
        // A selected V/S or FPA text is left as it is.
        if (StartsWith3(v, "V/S") || StartsWith3(v, "FPA")) return;
        if (v == "SRS" &&
            !(Sim.fsControlsOut1 > 0 && (TypeData.V2Speed != 0 || TypeData.CduVSpeed4 != 0)))
            v.clear();
        const int phase = CduData.FmsPhase;
        // Example: 50 and 600 give 5000 <= 6000, so this is true.
        const bool belowConstraint = Sim.fsMCPModesOut1 * 100 <= Sim.fsCDUModesOut2 * 10;
        if ((v == "ALT" || v == "DES") && a_.McpFlagBit13 && (phase == 3 || phase == 4)) {
            if (a_.ApproachMode == 2 && v == "DES")
                f_.VertArmText = "ALT G/S";
            else if (a_.ApproachMode == 9)
                f_.VertArmText = "ALT FINAL";
            else if (a_.ApproachMode != 2 && belowConstraint)
                f_.VertArmText = "DES";
        }
        if (a_.McpFlagBit13 && phase >= 3 && phase <= 5 && belowConstraint) {
            if (v == "ALT")
                v = "ALT CST";
            else if (v == "ALT*")
                v = "ALT CST*";
        }
    }

    // PreselText is set only when neither the flag-10 mode nor LVR CLB applies. A preselection of
    // 160 gives "SPEED  SEL:160", and the armed vertical text is hidden either way.
    void Preselected(bool onAltLine) {
        f_.VertArmShown = false;
        f_.PreselOnAltLine = onAltLine;
        if (!a_.ApModesReadFlag10 && !f_.LeverClimbWanted)
            f_.PreselText = "SPEED  SEL:" + ZeroPadded(CduData.FmaValue, 3);
    }

    // The ALT and CLB tests use the trimmed armed text; the DES tests use it untrimmed. ALT CRZ
    // needs the selected altitude, the cruise altitude and fsCDUModesOut2 * 10 all equal. An armed
    // DES is drawn at the left position.
    void ArmedVertical() {
        const std::string armed = TrimRight(f_.VertArmText);
        const std::string& v = f_.VertText;
        const bool presel = CduData.FmaValue > 100;
        if (armed == "ALT") {
            if (presel) {
                Preselected(true);
            } else if (v == "ALT" || v == "ALT*" || v == "ALT CRZ") {
                f_.VertArmShown = false;
            } else if (Sim.ApAltitude == TypeData.CduCruiseAlt && TypeData.CduCruiseAlt > 0 &&
                       Sim.fsCDUModesOut2 * 10 == TypeData.CduCruiseAlt) {
                f_.VertArmText = "ALT CRZ";
            }
        } else if (armed == "CLB" && Levers() < 2 && presel) {
            Preselected(false);
        } else if (f_.VertArmText == "DES" && v == "DES") {
            f_.VertArmText = "ALT";
            f_.VertArmLeft = true;
        } else if (f_.VertArmText == "DES") {
            f_.VertArmLeft = true;
        }
    }

    double now_;
    // References to the shared records, so these writes last into the next frame and reach other
    // readers. f_ starts fresh for each Selection.
    AutoFlightState& a_ = AutoFlight;
    FmaStateRecord& s_ = FmaState;
    FmaFrame f_;
};

}  // namespace

// Truncates toward zero: 3.9 gives 3 and -2.5 gives -2. NaN, infinities and magnitudes of 9e18 or
// more give 0 rather than an out-of-range conversion.
int64_t FmaBits(double word) {
    return std::isfinite(word) && std::fabs(word) < 9e18 ? static_cast<int64_t>(word) : 0;
}

bool FmaBlank(const std::string& text) {
    return TrimRight(text).empty();
}

// A non-finite value counts as 0. FPA shows the value divided by 100 with its sign: -250 gives
// "FPA-2.5". V/S is rounded to whole hundreds and zero-padded to three digits: -1500 gives
// "V/S-1500", and 0 gives "V/S+0".
std::string SelectedVerticalText(double mcpValue, bool trackFpa) {
    if (!std::isfinite(mcpValue)) mcpValue = 0;
    if (trackFpa)
        return "FPA" + std::string(mcpValue >= 0 ? "+" : "-") + OneDecimal(mcpValue / 100);
    const double v = std::fabs(RoundHalfEven(mcpValue / 100) * 100);
    const long long hundreds = FmaBits(v);
    if (std::fabs(mcpValue) < 100) return "V/S+" + std::to_string(hundreds);
    return std::string("V/S") + (mcpValue < 0 ? "-" : "+") + ZeroPadded(hundreds, 3);
}

FmaFrame SelectFma(double now) {
    return Selection(now).Run();
}
