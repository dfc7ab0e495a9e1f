/*
 * Draws the upper E/WD engine area from a working copy of the engine values; EngineDrawingValues
 * builds such a copy from the shared Engines record, with every EGT scaled by the type's factor.
 * DrawEwdEngineDisplay draws the annunciations in a fixed order at offsets from AnnunciationX:
 * thrust-limit mode, lever diagnostic, bleed memo, IDLE, thrust-limit value and fuel on board. It
 * then picks the narrow-twin or the wide dial layout. ThrustLimitMode builds the mode text in
 * stages that overwrite each other, and both the mode annunciation and the lever diagnostic use
 * it. The IDLE flash, the flex-change dashes and the engine start frames keep their timers in the
 * shared Ecam record, so they only advance while these drawers are called frame after frame.
 */
#include "ecam/ewd/engine_display.h"

#include <GL/gl.h>

#include <cmath>

#include "core/failure_codes.h"
#include "core/sysvar_access.h"
#include "ecam/ecam_layout.h"
#include "ecam/ewd/engine_dials.h"
#include "gl/display_room.h"

namespace {

// True when there are not four engines and the twin layout flag is off; this picks the compact
// two-engine arrangement, and AnnunciationX then uses -75 instead of -140.
bool NarrowTwin() {
    return EcamEngineCount() != 4 && !EcamTwinLayout();
}

bool FourEngines() {
    return EcamEngineCount() == 4;
}

// Any non-zero flex temperature, negative ones included, counts as a flex take-off being set.
bool FlexSet() {
    return CduData.FlexTemp != 0;
}

// The autothrust companion's thrust-limit mode code as the mode logic reads it: low (100 ft
// or below) without an autothrust mode the take-off modes stand and the code counts as 0.
int ThrustModeCode() {
    // Example: at 80 ft with FmaModeA 0 the code reads 0 whatever fsThrustOut3 holds; at 80 ft
    // with an autothrust mode the raw value is used.
    if (Sim.RadioAltSmooth <= 100 && AutoFlight.FmaModeA == 0) return 0;
    return Engines.fsThrustOut3;
}

// A negative mode code with a negative detent leaves the mode text out.
bool ThrustModeShown() {
    // Example: code -1 with detent -1 hides the text, while code -1 with detent 0 shows it.
    return !(ThrustModeCode() < 0 && AutoFlight.ThrustDetent < 0);
}

double AnnunciationX() {
    return NarrowTwin() ? -75 : -140;
}

// Right-aligned in n characters.
// A picture of "#" only shows nothing for 0.
std::string Significant(double v) {
    // A value that rounds half-even to zero, such as 0.5 or -0.4, returns an empty string without
    // calling FormatNumber.
    return RoundHalfEven(v) == 0 ? "" : FormatNumber(v, "######");
}

std::string RightAligned(const std::string& s, size_t n) {
    // Pads on the left with n spaces and then keeps the last n characters, so a longer string
    // loses its leading characters: "12345" in 3 gives "345".
    const std::string padded = std::string(n, ' ') + s;
    return padded.substr(padded.size() - n);
}

}  // namespace

EngineData EngineDrawingValues() {
    // A full copy of the record: only the four EGT fields are scaled, and every other field keeps
    // the shared value.
    EngineData e = Engines;
    const double f = TypeData.egtfactor;
    e.Eng1EGT *= f, e.Eng2EGT *= f, e.Eng3EGT *= f, e.Eng4EGT *= f;
    return e;
}

void EngineSectionOrigin() {
    // Translates the current matrix without pushing it, so the caller has to restore it; the
    // condition holds exactly when NarrowTwin is false.
    if (EcamEngineCount() == 4 || EcamTwinLayout()) glTranslated(120, 0, 0);
    Mygllinewidth(1);
}

// Stages run in order and later ones overwrite earlier ones: a base text chosen by altitude, then
// a reverse or mode-code text, then detent overrides, then a final low-N1 check in flight. Each
// set call stores the text together with its underline length.
ThrustModeText ThrustLimitMode(double n1Eng1, double n1Eng2) {
    ThrustModeText m;
    auto set = [&m](const char* text, int line) { m = {text, line}; };
    const int detent = AutoFlight.ThrustDetent;
    const int thrustOut3 = ThrustModeCode();
    const bool flex = FlexSet();
    // Above 100 ft, detents 0, 1 and 2 or 3 give TOGA, MCT and CL; any other detent leaves the
    // empty default ({"", 0}) for the later stages to fill.
    if (Sim.RadioAltSmooth > 100) {
        if (detent == 0) set("TOGA", 18);
        if (detent == 1) set("MCT", 18);
        if (detent == 2 || detent == 3) set("CL", 0);
    } else if (AutoFlight.FmaModeA != 0) {
        // Low and with an autothrust mode, the base text is set only for detent 2 or 3 or with the
        // flight director on; otherwise it stays empty.
        if (detent == 2 || detent == 3 || AutoFlight.FDOn) flex ? set("FLX", 18) : set("TOGA", 23);
    } else {
        flex ? set("FLX", 18) : set("TOGA", 23);
    }
    // When the text is hidden, the caller gets only the first-stage result, and the overrides
    // below are skipped.
    if (!ThrustModeShown()) return m;
    if (detent > 3) {
        set("MREV", 23);
    } else {
        // Example: code 0 with no flex and both N1 at 12 or below gives "CL" with underline 10;
        // code 1 with detent 1 and flex set gives "FLX". Codes outside 0..5 keep the earlier text.
        switch (thrustOut3) {
            case 0:
                if (flex)
                    set("FLX", 18);
                else if (n1Eng1 <= 12 && n1Eng2 <= 12)
                    set("CL", 10);
                else
                    set("TOGA", 24);
                break;
            case 1:
                if (detent == 0) set("TOGA", 24);
                if (detent == 1) flex ? set("FLX", 18) : set("MCT", 18);
                break;
            case 2:
                set("CL", 17);
                break;
            case 3:
                set("CL", 0);
                break;
            case 4:
            case 5:
                flex ? set("FLX", 18) : set("MCT", 18);
                break;
            default:
                break;
        }
    }
    // Detent 0 always ends as TOGA here, and the final check keeps it, because that check skips
    // TOGA. Detent 2 becomes FLX on the ground with flex set, TOGA on the ground when both N1 are
    // above 10 and an autothrust mode is active, and CL 10 in every other case.
    if (detent == 0) set("TOGA", 23);
    if (detent == 2) {
        if (flex && Sim.OnGround)
            set("FLX", 18);
        else if (n1Eng1 > 10 && n1Eng2 > 10 && Sim.OnGround && AutoFlight.FmaModeA != 0)
            set("TOGA", 23);
        else
            set("CL", 10);
    }
    // Example: above 100 ft with engine 2 N1 at 5 and text "CL", the result becomes "THR MCT" with
    // underline 38.
    if (Sim.RadioAltSmooth > 100 && (n1Eng1 < 8 || n1Eng2 < 8) && m.text != "TOGA")
        set("THR MCT", 38);
    return m;
}

std::string BleedDemandMemo(double n1Eng1, double n2Eng1) {
    // The memo is due with engine 1 N1+N2 above 10 on the ground. A 5 in either extra value, or a
    // radio altitude below the thrust reduction altitude, forces it due. A 4 in either value
    // cancels it, because that check comes last.
    const int low = AutoFlight.AirbusExtra5Low, high = AutoFlight.AirbusExtra5High;
    bool due = n1Eng1 + n2Eng1 > 10 && Sim.OnGround;
    if (low == 5 || high == 5 || Sim.RadioAlt < CduData.ThrustReductionAlt) due = true;
    if (low == 4 || high == 4) due = false;
    if (!due) return "";
    std::string text;
    // The first part goes in without a separator; each later part gets "/" before it, so packs and
    // wing anti-ice on give "PACKS/WAI".
    auto add = [&text](const char* part) { text += text.empty() ? part : std::string("/") + part; };
    if (GetVar("Pack1") != 0 || GetVar("Pack2") != 0) add("PACKS");
    if (GetVar("antiiceeng1") != 0 || GetVar("antiiceeng2") != 0) add("NAI");
    if (GetVar("antiicewing") != 0) add("WAI");
    return text;
}

namespace {

void DrawThrustMode(const EngineData& e, double ax) {
    if (!ThrustModeShown()) return;
    const ThrustModeText m = ThrustLimitMode(e.Eng1N1, e.Eng2N1);
    glBlue();
    // Only the narrow-twin layout without controls shown draws the underline, m.underline units
    // long at y 66 under the text.
    if (NarrowTwin() && !Settings.ShowControls) {
        glText(m.text, static_cast<float>(ax + 119), 68, 0, 10);
        glLine(ax + 119, 66, ax + 119 + m.underline, 66);
    } else if (TypeData.IsA330b) {
        glTextCenter(m.text, static_cast<float>(ax + 145), 120, 0, 10);
    } else {
        glText(m.text, static_cast<float>(ax - 5), 110, 0, 10);
    }
}

void DrawLeverDiagnostic(double ax) {
    if (Settings.ShowThrottleGate && Settings.ApVariant != 0) {
        // Indexed by detent 0..5; a detent outside that range keeps the ThrustLimitMode text.
        static const char* kNames[] = {"TOGA", "FLX", "CL", "IDLE", "REV IDLE", "MAX REV"};
        const int detent = AutoFlight.ThrustDetent;
        std::string text = ThrustLimitMode(Engines.Eng1N1, Engines.Eng2N1).text;
        if (detent >= 0 && detent <= 5) text = kNames[detent];
        // Non-negative values get a leading space and negative ones keep their minus sign: 3 gives
        // " 3" and -1 gives "-1".
        auto number = [](int v) { return (v >= 0 ? " " : "") + std::to_string(v); };
        if (AutoFlight.AirbusExtra5 != 0)
            text += number(detent) + number(AutoFlight.AirbusExtra5Low) +
                    number(AutoFlight.AirbusExtra5High);
        glTextCenter(text, static_cast<float>(ax + 25), 80, 0, 6);
        glTextCenter("PP" + number(Ecam.FlightPhase), static_cast<float>(ax + 25), 60, 0, 6);
    }
    // Runs whether or not the diagnostic was drawn, so the drawers that follow start in green.
    glGreen();
}

void DrawIdle(double ax) {
    // IDLE is drawn only above 100 ft with both throttles below 3. Below 100 ft the timer state is
    // left as it is.
    if (Sim.RadioAltSmooth <= 100) return;
    if (Sim.Throttle1 >= 3 || Sim.Throttle2 >= 3) {
        // Resetting to 0 makes the next idle frame start a new 10 s flash.
        Ecam.IdleFlashStart = 0;
        return;
    }
    const double now = MonotonicSeconds();
    // Timer states: 0 means not started, -99 means the flash is over and the text stays bright
    // (IdleBright -1). Any other value is the start time, and IdleBright toggles every 0.5 s until
    // 10 s have passed.
    if (Ecam.IdleFlashStart == -99) {
        Ecam.IdleBright = -1;
    } else if (Ecam.IdleFlashStart == 0) {
        Ecam.IdleFlashStart = now;
    } else if (std::fabs(Ecam.IdleFlashStart - now) < 10) {
        if (std::fabs(Ecam.IdleFlashToggle - now) > 0.5) {
            Ecam.IdleBright = Ecam.IdleBright ? 0 : -1;
            Ecam.IdleFlashToggle = now;
        }
    } else {
        Ecam.IdleFlashStart = -99;
    }
    // Bright green when IdleBright is non-zero, dim green at 0.4 otherwise.
    glColor3d(0, Ecam.IdleBright ? 1 : 0.4, 0);
    if (Settings.ShowControls)
        glText("IDLE", static_cast<float>(ax + 14), 100, 0, 10);
    else
        glText("IDLE", static_cast<float>(ax + 16), 113, 0, 10);
    glGreen();
}

bool FlexShown() {
    // At exactly 100 ft neither branch holds, so the flex temperature is not shown.
    return FlexSet() && (Sim.RadioAltSmooth < 100 ||
                         (Sim.RadioAltSmooth > 100 && AutoFlight.ApModesReadFlag10 != 0));
}

// The integer part, then the point and tenth, then "%".
void DrawLimitFigure(double limit, double ax, float x0, float y, double bigSize, float xTenth,
                     float xPercent) {
    // Example: a limit of 86.3 draws "86" at bigSize, then the last two characters of its
    // one-decimal text, ".3", at size 9.
    glText(myFormat(std::floor(limit), "  0"), static_cast<float>(ax + x0), y, 0, bigSize);
    const std::string tenths = myFormat(limit, " 00.0");
    glText(tenths.substr(tenths.size() - 2), static_cast<float>(ax + xTenth), y, 0, 9);
    glBlue();
    glText("%", static_cast<float>(ax + xPercent), y, 0, 9);
    glGreen();
}

void DrawThrustLimitValue(double ax) {
    double limit = Engines.ThrustLimit;  // a working copy
    // Nothing is drawn unless the mode code is positive or the detent is at least 0, and the limit
    // is above 40.
    if (!((ThrustModeCode() > 0 || AutoFlight.ThrustDetent >= 0) && limit > 40)) return;
    const std::string flexText = FormatPattern(CduData.FlexTemp, "00");
    if (NarrowTwin() && !Settings.ShowControls) {
        // The ground check comes after the reverse check, so on the ground the CDU take-off limit
        // wins even in reverse.
        if (AutoFlight.ThrustDetent > 3) limit = 65;
        if (Sim.OnGround) limit = CduData.TakeoffThrustLimit;
        const double now = MonotonicSeconds();
        // A change of flex temperature starts a 2 s window in which " ---" replaces the figure.
        // FlexChangeTime 0 means no change has been seen.
        if (Ecam.FlexLast != CduData.FlexTemp) {
            Ecam.FlexChangeTime = now;
            Ecam.FlexLast = CduData.FlexTemp;
        }
        if (Ecam.FlexChangeTime != 0 && std::fabs(Ecam.FlexChangeTime - now) < 2) {
            glText(" ---", static_cast<float>(ax + 174), 67, 0, 16);
        } else if (Settings.EPR) {
            glText(FormatNumber(makeEPR(limit), "0.000"), static_cast<float>(ax + 179), 67, 0, 12);
        } else {
            DrawLimitFigure(limit, ax, 174, 67, 16, 199, 209);
        }
        if (FlexShown()) {
            glBlue();
            glText(flexText + Program.DegreeSign, static_cast<float>(ax + 152), 67, 0, 12);
            glGreen();
        }
        return;
    }
    // Wide layouts draw the percentage figure only without EPR; PushedMatrix keeps the A330b shift
    // inside this block.
    if (!Settings.EPR) {
        PushedMatrix m;
        if (TypeData.IsA330b) glTranslated(93, -3, 0);
        DrawLimitFigure(limit, ax, 33, 110, 12, 52, 62);
    }
    if (!FlexShown()) return;
    if (TypeData.IsA330b) {
        glGreen();
        glTextCenter(flexText + "  ", static_cast<float>(ax + 145), 100, 0, 10);
        glBlue();
        glTextCenter(Program.DegreeSign + "C", static_cast<float>(ax + 145), 100, 0, 10);
    } else {
        glBlue();
        glText(flexText + Program.DegreeSign, static_cast<float>(ax + 18), 110, 0, 10);
    }
    glGreen();
}

void DrawFuelOnBoard() {
    PushedMatrix m;
    if (NarrowTwin())
        glTranslated(155, 190, 0);
    else
        glTranslated(-155, 80, 0);
    const float px = -95;
    // The fuel line sits lower, at -178, only in the narrow twin with controls shown.
    const float py = NarrowTwin() && Settings.ShowControls ? -178 : -158;
    glBlue();
    glText(Settings.Kgs ? "KG" : "LB", px + 73, py, 0, 8);
    // The figure is taken as pounds: the kilogram branch converts it with 0.4536.
    const double fob = Sim.GrossWeight - Sim.fsWeightsOut2;
    if (Ecam.AtaCode == kFailElecEmerConfig) {
        glamber();
        glText("     XX", px, py, 0, 12);
    } else if (Settings.Kgs) {
        // Floored to 20 kg steps: 10000 lb gives 4536 kg, floor(226.8) × 20 = 4520.
        const double kg = std::floor(fob * 0.4536 / 20) * 20;
        // While the low-level alert is set, the text is amber and is drawn only on frames where
        // BlinkFast is set.
        const bool drawn = Ecam.FuelLowLevelAlert == 0 || Display.BlinkFast;
        Ecam.FuelLowLevelAlert != 0 ? glamber() : glGreen();
        if (drawn) glText("FOB: " + Significant(kg), px, py, 0, 12);
    } else {
        glGreen();
        glText("FOB: " + Significant(fob), px, py, 0, 12);
    }
    if (Ecam.AtaCode == kFailAthrOff) {
        glamber();
        Mygllinewidth(3);
        glLine(px - 2, py - 2, px + 20, py - 2);
        glLine(px - 2, py - 2, px - 2, py + 9);
    }
    // The label is drawn last, in white, over the start of the value line, so "FOB:" stays white
    // whatever colour the value has.
    glColor3d(1, 1, 1);
    glText("FOB:", px, py, 0, 12);
}

std::string FuelFlowText(double ff) {
    // Values beyond ±29999 show as 0. Kilograms are rounded half-even and pounds are floored: 2500
    // lb/h shows as 1134 in KG.
    if (std::fabs(ff) > 29999) ff = 0;  // a working copy
    const double v = Settings.Kgs ? RoundHalfEven(ff * 0.4536) : std::floor(ff);
    return RightAligned(FormatNumber(v, "####0"), 5);
}

void DrawN2(double n2, float x, float y) {
    // N2 at 105 or more is drawn red.
    n2 >= 105 ? glRed() : glGreen();
    glText(RightAligned(FormatNumber(n2, "0.0"), 5), x, y, 0, 12);
}

void NarrowTwinDials(const EngineData& e) {
    const char* unit = Settings.Kgs ? "KG/H" : "LB/H";
    // With EPR, the EPR dials go on top, flag-1 N1 dials below them, and fuel flow in small text
    // on the right; EngWarmedUp non-zero replaces both flows with amber "XX".
    if (Settings.EPR) {
        crtEPRDial(e, 1, -100, 80);
        crtEPRDial(e, 2, 0, 80);
        crtN1Dial(e, 1, -100, -35, 1);
        crtN1Dial(e, 2, 0, -35, 1);
        DrawN2(e.Eng1N2, -120, -75);
        DrawN2(e.Eng2N2, -8, -75);
        glGreen();
        if (Ecam.EngWarmedUp) {
            glamber();
            glText("XX", 54, 45, 0, 10);
            glText("XX", 108, 45, 0, 10);
        } else {
            glText(FuelFlowText(e.Eng1FF), 54, 45, 0, 10);
            glText(FuelFlowText(e.Eng2FF), 108, 45, 0, 10);
        }
        glWhite();
        glText("F.F.", 77, 55, 0, 8);
        glBlue();
        glText(unit, 97, 55, 0, 8);
    } else {
        glCallList(ListId::EwdCaptionColumn);
        crtN1Dial(e, 1, -100, 80, 0);
        crtN1Dial(e, 2, 0, 80, 0);
        glBlue();
        glText(unit, -57, -63, 0, 8);
        DrawN2(e.Eng1N2, -120, -28);
        DrawN2(e.Eng2N2, -8, -28);
        glGreen();
        glText(FuelFlowText(e.Eng1FF), -120, -58, 0, 12);
        glText(FuelFlowText(e.Eng2FF), -8, -58, 0, 12);
    }
    crtEGTDial(e, 1, -100, 20);
    crtEGTDial(e, 2, 0, 20);
}

void WideLegend() {
    PushedMatrix m;
    glTranslated(-75, 0, 0);
    glCallList(ListId::EwdCaptionColumn);
    glWhite();
    if (Settings.EPR) {
        glText("EPR", -59, 80, 0, 10);
    } else {
        glText("N", -55, 80, 0, 10);
        glText("1", -49, 80, 0, 8);
        glBlue();
        glText("%", -53, 73, 0, 8);
    }
    glBlue();
    glText(Settings.Kgs ? "KG/H" : "LB/H", -57, -61, 0, 8);
    if (FourEngines()) {
        glWhite();
        // Each of the two rows is drawn twice, 1 unit apart, on both sides, giving thicker
        // dividers for four engines.
        for (double y : {-25.0, -55.0}) {
            for (double d : {0.0, 1.0}) {
                glLine(30, y - d, 50, y - d);
                glLine(-130, y - d, -150, y - d);
            }
        }
    }
}

// The start frame behind an engine's N2 for 10 s after its start condition last held.
void StartFrame(double& startTime, bool condition, double x1, double x2) {
    // startTime is stamped on every frame the condition holds. The frame is still drawn on the
    // frame in which the 10 s expiry clears it back to 0.
    const double now = MonotonicSeconds();
    if (condition) startTime = now;
    if (startTime == 0) return;
    glDarkGrey();
    glRectd(x1, -32, x2, -20);
    if (std::fabs(startTime - now) > 10) startTime = 0;
}

void WideTwinN2(const EngineData& e) {
    // The start condition for engine 1 is cutoffl equal to 1, N1 below 18 and N2 above 1.
    StartFrame(Ecam.EngStartTime1, GetVar("cutoffl") == 1 && e.Eng1N1 < 18 && e.Eng1N2 > 1, -195,
               -165);
    if (Ecam.AtaCode == kFailEng1FailSeized) {
        glamber();
        glTextCenter("XX", -180, -26, 0, 12);
    } else {
        glGreen();
        // The scatter offset is added in tenths: EngScatter 3 adds 0.3 to the shown N2.
        glTextCenter(FormatNumber(e.Eng1N2 + Systems.EngScatter[1] / 10, "0.0"), -180, -26, 0, 12,
                     0, 0, 1);
    }
    StartFrame(Ecam.EngStartTime2, GetVar("cutoffr") == 1 && e.Eng2N1 < 18 && e.Eng2N2 > 1, -85,
               -55);
    if (Ecam.AtaCode == kFailEng2FailSeized) {
        glamber();
        glTextCenter("XX", -70, -26, 0, 12);
    } else {
        glGreen();
        glTextCenter(FormatNumber(e.Eng2N2 + Systems.EngScatter[2] / 10, "0.0"), -70, -26, 0, 12, 0,
                     0, 1);
    }
    // EngStartActive is set to -1 while either start frame is running, and to 0 otherwise; it is
    // kept in the shared Ecam record.
    Ecam.EngStartActive = (Ecam.EngStartTime1 != 0 || Ecam.EngStartTime2 != 0) ? -1 : 0;
    glGreen();
}

void WideFigures(const EngineData& e) {
    const double factor = Settings.Kgs ? 0.4536 : 1;
    // With all N2 summing below 1 and startselect not 2, amber "XX" replaces both the N2 and
    // fuel-flow rows, and nothing else is drawn.
    if (e.Eng1N2 + e.Eng2N2 + e.Eng3N2 + e.Eng4N2 < 1 && GetVar("startselect") != 2) {
        glamber();
        const std::initializer_list<float> twin{-80, -190}, four{-260, -190, -80, -10};
        for (float x : FourEngines() ? four : twin) {
            glText("XX", x, -28, 0, 13);
            glText("XX", x, -58, 0, 13);
        }
        return;
    }
    glGreen();
    if (FourEngines()) {
        const float xs[] = {-260, -190, -80, -10};
        for (int n = 1; n <= 4; ++n) {
            glText(FormatNumber(EngineN2(e, n) + Systems.EngScatter[n] / 10, "0.0"), xs[n - 1], -28,
                   0, 12);
            const int k = 5 - n;  // the offsets go to the engines in reverse order
            glText(
                FormatNumber(
                    RoundHalfEven(EngineFf(e, n) * (1 + Systems.EngScatter[k] / 40) * factor), "0"),
                xs[n - 1], -58, 0, 12);
        }
        return;
    }
    WideTwinN2(e);
    const float xs[] = {-190, -80};
    for (int n = 1; n <= 2; ++n) {
        // Rounded half-even, then floored to tens: 1234.6 becomes 1235, then 1230. Here each
        // engine uses its own scatter index.
        const double ff =
            std::floor(RoundHalfEven(EngineFf(e, n) * (1 + Systems.EngScatter[n] / 40) * factor) /
                       10) *
            10;
        glText(FormatNumber(ff, "0"), xs[n - 1], -58, 0, 12);
    }
}

void WideDials(const EngineData& e) {
    PushedMatrix m;
    // The scale, the twin shift and the legend and figures drawn below all stay inside this pushed
    // matrix.
    glScalef(0.9f, 0.9f, 0);
    if (FourEngines()) {
        crtN1Dial(e, 4, 0, 80, 0);
        crtN1Dial(e, 3, -70, 80, 0);
        crtN1Dial(e, 2, -180, 80, 0);
        crtN1Dial(e, 1, -250, 80, 0);
        crtEGTDial(e, 4, 0, 20);
        crtEGTDial(e, 3, -70, 20);
        crtEGTDial(e, 2, -180, 20);
        crtEGTDial(e, 1, -250, 20);
    } else {
        // Outside the A330b, twin dials are raised by 25 units; the legend and figures drawn
        // afterwards get the same shift.
        if (!TypeData.IsA330b) glTranslated(0, 25, 0);
        if (Settings.EPR) {
            crtEPRDial(e, 1, -180, 80);
            crtEPRDial(e, 2, -70, 80);
        } else {
            crtN1Dial(e, 2, -70, 80, 0);
            crtN1Dial(e, 1, -180, 80, 0);
        }
        crtEGTDial(e, 2, -70, 20);
        crtEGTDial(e, 1, -180, 20);
    }
    WideLegend();
    glGreen();
    WideFigures(e);
}

}  // namespace

bool DrawEwdEngineDisplay(EngineData& e) {
    // With PfdSide 3 only "INVALID DATA" is drawn, and the false result tells the caller to skip
    // the rest of the frame.
    if (SimFlags.PfdSide == 3) {
        glamber();
        glTextCenter("INVALID DATA", -120, 0, 0, 12);
        return false;
    }
    const double ax = AnnunciationX();
    DrawThrustMode(e, ax);
    DrawLeverDiagnostic(ax);
    // The bleed memo looks only at engine 1's N1 and N2.
    const std::string bleed = BleedDemandMemo(e.Eng1N1, e.Eng1N2);
    if (!bleed.empty()) {
        glGreen();
        glTextCenter(bleed, static_cast<float>(ax + 27), 130, 0, 8);
    }
    DrawIdle(ax);
    DrawThrustLimitValue(ax);
    DrawFuelOnBoard();
    if (NarrowTwin())
        NarrowTwinDials(e);
    else
        WideDials(e);
    return true;
}
