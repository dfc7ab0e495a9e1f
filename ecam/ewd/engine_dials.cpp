/*
 * Draws the engine display's N1, EPR and EGT dials for engines 1 to 4, with the APU as engine 5,
 * each in a pushed transform at its position. Values come from the EngineData passed in, and the
 * APU's from Systems. Smoothing state is kept per engine in Ecam between frames: the trend target
 * and value, the lever, command and detent N1 that close fixed fractions of their gaps each frame,
 * the reverser and AVAIL timers and the last pointer angle. crtN1Dial stores PointerAngle, which
 * WindmillReference reads on the other engine's dial, so each reads whatever that dial last
 * stored.
 */
#include "ecam/ewd/engine_dials.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "core/failure_codes.h"
#include "core/state/throttle_detents.h"
#include "core/sysvar_access.h"
#include "ecam/ewd/ewd_lists.h"
#include "gl/display_room.h"
#include "gl/list_shapes.h"

// Degrees past the dial zero: -20 at 0, 0 at 25, 80 at 50, 180 at 100, then 10 per 20 above; e.g.
// 90 gives 80 + 80 = 160.
double N1Deflection(double n) {
    if (n <= 25) return n * 20 / 25 - 20;
    if (n <= 50) return (n - 25) * 80 / 25;
    if (n <= 100) return (n - 50) * 100 / 50 + 80;
    return (n - 100) * 10 / 20 + 180;
}

namespace {

double ThreeSegmentUnlimited(double n) {
    // Below 50 the 25-to-50 slope is extended, so 0 gives -80 rather than -20; ThrustLimitMark
    // uses this unclamped form.
    if (n <= 50) return (n - 25) * 80 / 25;
    return N1Deflection(n);
}

}  // namespace

double ThreeSegmentDeflection(double n) {
    // Clamped at zero, so lever, command and trend symbols never point below the 25 mark; e.g. 10
    // gives 0, not -48.
    return std::max(0.0, ThreeSegmentUnlimited(n));
}

double ScaleEPR(double e) {
    // EPR in thousandths above 1.0, as degrees: under 0 it stays at 250, 0 to 200 runs to 320, 200
    // to 400 to 360, and above 400 it starts again from 0; e.g. 300 gives 340.
    if (e < 0) return 250;
    if (e < 200) return 250 + e / 200 * 70;
    if (e < 400) return 320 + (e - 200) / 200 * 40;
    return (e - 400) / 400 * 120;
}

N1Readout N1ReadoutText(double v) {
    // Truncated to tenths before formatting, so 85.29 gives "085.2", whole " 85" and tenth ".2"; a
    // result under five characters gives empty text.
    const std::string t = FormatNumber(std::floor(v * 10) / 10, "000.0");
    if (t.size() < 5) return {"", ""};
    std::string whole;
    if (v >= 100)
        whole = t.substr(0, 3);
    else if (v >= 10)
        whole = " " + t.substr(1, 2);
    else
        whole = "  " + t.substr(2, 1);
    return {whole, t.substr(3, 2)};
}

double EngineN1(const EngineData& e, int eng) {
    switch (eng) {
        case 1:
            return e.Eng1N1;
        case 2:
            return e.Eng2N1;
        case 3:
            return e.Eng3N1;
        case 4:
            return e.Eng4N1;
        default:
            return Systems.ApuN;
    }
}

double EngineN2(const EngineData& e, int eng) {
    switch (eng) {
        case 1:
            return e.Eng1N2;
        case 2:
            return e.Eng2N2;
        case 3:
            return e.Eng3N2;
        case 4:
            return e.Eng4N2;
        default:
            return 0;
    }
}

double EngineEgt(const EngineData& e, int eng) {
    switch (eng) {
        case 1:
            return e.Eng1EGT;
        case 2:
            return e.Eng2EGT;
        case 3:
            return e.Eng3EGT;
        case 4:
            return e.Eng4EGT;
        default:
            return Systems.ApuEgt;
    }
}

double EngineFf(const EngineData& e, int eng) {
    switch (eng) {
        case 1:
            return e.Eng1FF;
        case 2:
            return e.Eng2FF;
        case 3:
            return e.Eng3FF;
        default:
            // Any number other than 1 to 3 reads engine 4's fuel flow.
            return e.Eng4FF;
    }
}

namespace {

constexpr int kApu = 5;

double Lever(int eng) {
    switch (eng) {
        case 1:
            return Sim.Throttle1;
        case 2:
            return Sim.Throttle2;
        case 3:
            return Sim.Throttle3;
        case 4:
            return Sim.Throttle4;
        default:
            return 0;
    }
}

// Detent of an engine's lever: 6 minus its lever code; engines 3 and 4 have none.
int Detent(int eng) {
    if (eng == 1) return 6 - AutoFlight.AirbusExtra5Low;
    if (eng == 2) return 6 - AutoFlight.AirbusExtra5High;
    // Engines 3 and 4 get -100, which CommandedN1 counts as below 2, so with ApVariant set they
    // are commanded the thrust limit.
    return -100;
}

int LeverCode(int eng) {
    if (eng == 1) return AutoFlight.AirbusExtra5Low;
    if (eng == 2) return AutoFlight.AirbusExtra5High;
    return 0;
}

double N2Sum(const EngineData& e) {
    return e.Eng1N2 + e.Eng2N2 + e.Eng3N2 + e.Eng4N2;
}

bool ApuDataMissing() {
    return Systems.ApuN < 1 || SimFlags.DataInvalid1 || SimFlags.DataInvalid2;
}

// A lever value as an index of the detent table, kept inside it.
double DetentN1At(double index) {
    // The index is rounded, then clamped to the table, and the entry's sign is dropped.
    const int i = std::clamp(static_cast<int>(RoundHalfEven(index)), 0,
                             ThrottleCalibrationState::Entries - 1);
    return std::fabs(ThrottleCalibration.ThrottleDetents[i]);
}

void RadialLine(double r, double angle) {
    glBegin(GL_LINES);
    PlainVertex(0, 0);
    DialVertex(r, angle);
    glEnd();
}

// A strip at radius r from angle `from` towards `to` in 2-degree steps, never past `to`.
void ArcTowards(double r, double from, double to) {
    // Steps of 2 degrees from `from`, so the last vertex can fall up to 2 degrees short of `to`.
    const double dir = to >= from ? 2 : -2;
    glBegin(GL_LINE_STRIP);
    for (double a = from; dir > 0 ? a <= to : a >= to; a += dir) DialVertex(r, a);
    glEnd();
}

void Trend(int eng, double v) {
    // The first call only starts the clock; with TrendPrev still 0, the first sample sets no
    // target.
    const int64_t m = MonotonicMillis();
    if (Ecam.TrendTime[eng] == 0) Ecam.TrendTime[eng] = m;
    // At 500 ms or more, the target becomes the value plus five times the change, truncated to
    // tenths, within 20 to 90; e.g. 60 after 58 gives 70.
    if (std::llabs(Ecam.TrendTime[eng] - m) > 500) {
        if (Ecam.TrendPrev[eng] != 0)
            Ecam.TrendTarget[eng] =
                std::clamp(std::floor((v - Ecam.TrendPrev[eng]) * 50) / 10 + v, 20.0, 90.0);
        Ecam.TrendPrev[eng] = v;
        Ecam.TrendTime[eng] = m;
    }
    // Between samples the trend value moves a tenth of the remaining gap per call.
    Ecam.TrendValue[eng] += (Ecam.TrendTarget[eng] - Ecam.TrendValue[eng]) / 10;
}

double CommandedN1(int eng, double thrustLimit, bool eprRule) {
    double cv;
    // FMA modes 3, 8, 9 and 11 command the thrust limit and mode 4 a fixed 24.3; others follow the
    // lever N1, raised to 24.3 below 20 in mode 0.
    const int mode = AutoFlight.FmaModeA;
    if (mode == 3 || mode == 8 || mode == 9 || mode == 11)
        cv = thrustLimit;
    else if (mode == 4)
        cv = 24.3;
    else {
        cv = Ecam.LeverN1[eng];
        if (mode == 0 && cv < 20) cv = 24.3;
    }
    // With ApVariant set, a detent below 2 gives the thrust limit, and on the N1 dial detents 2
    // and 3 give the lever N1; the EPR dial reads ThrustDetent instead.
    if (Settings.ApVariant != 0) {
        const int detent = eprRule ? AutoFlight.ThrustDetent : Detent(eng);
        if (detent < 2)
            cv = thrustLimit;
        else if (!eprRule && (detent == 2 || detent == 3))
            cv = Ecam.LeverN1[eng];
    }
    return cv;
}

void LeverSymbols(const EngineData& e, int eng, double a, double thrustLimit) {
    const double n1 = EngineN1(e, eng);
    const double cv = CommandedN1(eng, thrustLimit, false);
    // The command closes a tenth of its gap per frame and the detent circle a twentieth; both are
    // capped at the thrust limit.
    Ecam.CommandN1[eng] += (cv - Ecam.CommandN1[eng]) / 10;
    Ecam.CommandN1[eng] = std::min(Ecam.CommandN1[eng], thrustLimit);
    double dv = cv;
    if (eng <= 2) {
        const int code = LeverCode(eng);
        // Lever codes 4, 5 and 6 put the blue detent circle at N1 85, 89 and 94 on engines 1 and
        // 2.
        if (code == 4) dv = 85;
        if (code == 5) dv = 89;
        if (code == 6) dv = 94;
    }
    Ecam.DetentN1[eng] += (dv - Ecam.DetentN1[eng]) / 20;
    Ecam.DetentN1[eng] = std::min(Ecam.DetentN1[eng], thrustLimit);
    // The smoothing above still runs at 15 N1 or less; only the drawing is skipped.
    if (n1 <= 15) return;
    glBlue();
    const double dAngle = ThreeSegmentDeflection(Ecam.DetentN1[eng]) + 250;
    glCircle(34 * MySin(dAngle), 34 * MyCos(dAngle), 2);
    glGreen();
    Mygllinewidth(2);
    const double pa = ThreeSegmentDeflection(n1);
    const double c = ThreeSegmentDeflection(Ecam.CommandN1[eng]);
    // When the command differs from the needle, a radial at the command and three arcs from the
    // needle to it show the gap.
    if (c != a) {
        glBegin(GL_LINES);
        DialVertex(25, c + 250);
        PlainVertex(0, 0);
        glEnd();
        for (double r : {25.0, 15.0, 10.0}) ArcTowards(r, a + 250, c + 250);
    }
    const double s = ThreeSegmentDeflection(Ecam.TrendValue[eng]);
    // A radius-20 arc joins the trend value to the needle when they differ.
    if (s != pa) {
        glBegin(GL_LINES);
        DialVertex(20, s + 250);
        PlainVertex(0, 0);
        glEnd();
        ArcTowards(20, s + 250, pa + 250);
    }
}

// The other engine's N1 shown on a windmilling engine's dial.
void WindmillReference(const EngineData& e, int eng) {
    // Shown only for engines 1 and 2 in a nonzero FMA mode, with this engine's N1 above 20 and N2
    // below 50, and the other engine's stored pointer angle above 40.
    if (eng > 2 || AutoFlight.FmaModeA == 0) return;
    const int other = eng == 1 ? 2 : 1;
    if (EngineN1(e, eng) <= 20 || EngineN2(e, eng) >= 50 || Ecam.PointerAngle[other] <= 40) return;
    glGreen();
    Mygllinewidth(2);
    const double to = Ecam.PointerAngle[other] + 250;
    for (double r : {26.0, 19.5, 13.0, 6.5}) glArc(0, 0, r, 232, to);
    glArcLine(0, 0, 0, to, 26);
}

bool ReverserFlag(int eng) {
    // Engine eng reads bit eng-1, so engine 1 reads bit 0 and engine 3 bit 2.
    return (static_cast<int64_t>(Ecam.fsEnginesFlagsOut1) >> (eng - 1) & 1) != 0;
}

void Rev(int eng, double v, bool failureCases) {
    const double now = MonotonicSeconds();
    bool flag = ReverserFlag(eng);
    // Above 80 N1 or in the air, the flag is cleared and the timer stopped.
    if (v > 80 || !Sim.OnGround) {
        flag = false;
        Ecam.RevTimer[eng] = 0;
    }
    // On the N1 dial, a matching reverser failure forces REV on with the timer backdated a second,
    // so it draws amber.
    if (failureCases && Ecam.SysStateTag == "rev" &&
        ((eng == 1 && Ecam.AtaCode == kFailEng1Reverser) ||
         (eng == 2 && Ecam.AtaCode == kFailEng2Reverser))) {
        flag = true;
        Ecam.RevTimer[eng] = now - 1;
    }
    if (Ecam.RevTimer[eng] == 0 && !flag) return;
    if (Ecam.RevTimer[eng] == 0) Ecam.RevTimer[eng] = now;
    // With the flag off, REV stays amber until 3 s after the timer, then draws green once as the
    // timer clears; a timer older than 7 s restarts first.
    if (!flag && now - Ecam.RevTimer[eng] > 7) Ecam.RevTimer[eng] = now;
    glWhite();
    Mygllinewidth(2);
    glBox(-11, 2, 11, 14);
    const double since = now - Ecam.RevTimer[eng];
    if (flag) {
        // REV turns green 2 s after the flag rises.
        since < 2 ? glamber() : glGreen();
    } else if (since < 3) {
        glamber();
    } else {
        Ecam.RevTimer[eng] = 0;
        glGreen();
    }
    glText("REV", -8, 5, 0, 10);
}

void ThrustLimitMark(double u) {
    glamber();
    Mygllinewidth(2);
    glBegin(GL_QUADS);
    // Two amber quads: a 1-degree tick from radius 27 to 31 and a 3-degree mark from 31 to 36,
    // starting at angle u.
    DialVertex(27, u);
    DialVertex(31, u);
    DialVertex(31, u + 1);
    DialVertex(27, u + 1);
    DialVertex(31, u);
    DialVertex(36, u);
    DialVertex(36, u + 3);
    DialVertex(31, u + 3);
    glEnd();
}

void Avail(int eng, double n1) {
    // AVAIL shows on the ground only, for 10 s after N1 rises through 18; falling under 12 cancels
    // it.
    if (!Sim.OnGround) return;
    const double now = MonotonicSeconds();
    if (Ecam.AvailTime[eng] != 0) {
        if (now - Ecam.AvailTime[eng] < 10) {
            PushedMatrix m;
            glTranslated(25, -7, 0);
            glBlack();
            glRectf(-15, 4, 14, 12);
            glGreen();
            glText("AVAIL", -14, 5, 0, 10);
        } else {
            Ecam.AvailTime[eng] = 0;
        }
    }
    if (n1 > 18 && Ecam.PrevN1[eng] < 18) {
        if (Ecam.AvailTime[eng] == 0) Ecam.AvailTime[eng] = now;
    } else if (n1 < 12) {
        Ecam.AvailTime[eng] = 0;
    }
    Ecam.PrevN1[eng] = n1;
}

bool EnginesStoppedWithoutStart(const EngineData& e) {
    // The N2 of all four engines summed below 1, with the start selector not at 2.
    return N2Sum(e) < 1 && GetVar("startselect") != 2;
}

void InvalidDial(GLuint list, const char* text, float x) {
    glCallList(list);
    glamber();
    glText(text, x, -13, 0, 14);
}

// The lever's N1 through the detent table, from the lever or, in CL with the external
// axis, from the axis.
double LeverTableIndex(int eng, double t, int detent) {
    // In detent 2 with ApVariant set and AirbusExtra5 zero, the axis scaled by 163.84 replaces the
    // lever; e.g. 16384 gives index 100, then clamped.
    if (detent == 2 && Settings.ApVariant != 0 && AutoFlight.AirbusExtra5 == 0)
        return Ecam.fsAxisOut5 / 163.84;
    (void)eng;
    return t;
}

void DrawN1Readout(int eng, double v) {
    // A zero engine N1 draws no readout, while a zero APU N1 draws amber XX.
    if (eng == kApu && GetVar("apumasteron") == 0 && v < 7) v = 0;
    if (v <= 0) {
        if (eng == kApu) {
            glamber();
            glText(" XX", -11, -13, 0, 14);
        }
        return;
    }
    // The colour tests the value before scatter is added.
    v > Ecam.N1Limit ? glRed() : glGreen();
    v += Systems.EngScatter[eng] / 10;
    if (eng == kApu && ApuDataMissing()) {
        glamber();
        glText(" XX", -18, -13, 0, 14);
        return;
    }
    const N1Readout r = N1ReadoutText(v);
    glText(r.whole, -18, -13, 0, 14);
    glText(r.tenth, 4, -13, 0, 10);
}

}  // namespace

void crtN1Dial(const EngineData& e, int eng, float x, float y, int flag) {
    double v = EngineN1(e, eng);
    double t = Lever(eng);
    Trend(eng, v);
    // With a nonzero FMA mode and ExtThrottle1 set, lever code 3 takes engine 1's lever from
    // ExtThrottle2 and engine 2's from ExtThrottle3, both scaled by 163.83.
    if (eng <= 2 && AutoFlight.FmaModeA != 0 && Sim.ExtThrottle1 != 0) {
        if (eng == 1 && AutoFlight.AirbusExtra5Low == 3) t = Sim.ExtThrottle2 / 163.83;
        if (eng == 2 && AutoFlight.AirbusExtra5High == 3) t = Sim.ExtThrottle3 / 163.83;
    }
    // Readings above 170 are drawn as zero.
    if (v > 170) v = 0;
    Ecam.DialValue = v;
    const double a = N1Deflection(v);
    const double thrustLimit = e.ThrustLimit;
    PushedMatrix m;
    glTranslated(x, y, 0);
    // XX replaces the whole dial when all engines are stopped without start, or when a
    // seized-engine failure matches engine 1 or 2 with its N1 under 8.
    if (eng < kApu && (EnginesStoppedWithoutStart(e) ||
                       (eng == 1 && Ecam.AtaCode == kFailEng1FailSeized && e.Eng1N1 < 8) ||
                       (eng == 2 && Ecam.AtaCode == kFailEng2FailSeized && e.Eng2N1 < 8))) {
        InvalidDial(ListId::AmberDialArc, "XX", -7);
        return;
    }
    glGreen();
    // Amber above the thrust limit plus 2 while any failure code is set; red above N1Limit
    // overrides it.
    if (eng < kApu && v > thrustLimit + 2 && Ecam.AtaCode != 0) glamber();
    if (v > Ecam.N1Limit) glRed();
    Mygllinewidth(3);
    if (eng != kApu || !ApuDataMissing()) RadialLine(35, a + 250);
    // Stored for WindmillReference on the other engine's dial.
    if (eng < kApu) Ecam.PointerAngle[eng] = a;
    // A lever above 100 after rounding skips the lever smoothing and every lever symbol.
    if (eng < kApu && RoundHalfEven(t) <= 100) {
        t = std::min(t, 99.0);
        const double index = LeverTableIndex(eng, t, Detent(eng));
        // Lever N1 closes a fifth of its gap to the detent table per frame, never below 1.
        Ecam.LeverN1[eng] += (DetentN1At(index) - Ecam.LeverN1[eng]) / 5;
        Ecam.LeverN1[eng] = std::max(Ecam.LeverN1[eng], 1.0);
        // A nonzero flag hides the lever symbols and windmill reference.
        if (flag == 0) {
            LeverSymbols(e, eng, a, thrustLimit);
            WindmillReference(e, eng);
            glGreen();
        }
    }
    Mygllinewidth(3);
    glCallList(ListId::N1DialFace);
    glRed();
    Mygllinewidth(2);
    glBegin(GL_LINE_LOOP);
    // The red limit band is one closed loop between radius 28 and 30, from 2*N1Limit+230 to 465 in
    // 5-degree steps.
    for (double d = 2 * Ecam.N1Limit + 230; d <= 465; d += 5) DialVertex(30, d);
    for (double d = 465; d >= 2 * Ecam.N1Limit + 230; d -= 5) DialVertex(28, d);
    glEnd();
    DrawN1Readout(eng, v);
    // The APU gets no REV, thrust mark or AVAIL.
    if (eng == kApu) return;
    Rev(eng, v, true);
    const double limit = thrustLimit == 0 ? kDefaultThrustLimit : thrustLimit;  // a working copy
    // The unclamped scale lets a limit below 25 land below the 25 mark.
    ThrustLimitMark(250 + ThreeSegmentUnlimited(limit));
    // AVAIL reads the raw engine N1, not the value zeroed above 170.
    Avail(eng, EngineN1(e, eng));
}

void crtEPRDial(const EngineData& e, int eng, float x, float y) {
    double v = EngineN1(e, eng);
    double t = Lever(eng);
    if (v > 170) v = 0;
    Ecam.DialValue = v;
    const double thrustLimit = e.ThrustLimit;
    PushedMatrix m;
    glTranslated(x, y, 0);
    if (EnginesStoppedWithoutStart(e)) {
        InvalidDial(ListId::AmberDialArc, "XX", -7);
        return;
    }
    glGreen();
    Mygllinewidth(3);
    // Needle from N1 through makeEPR in thousandths above 1.0; e.g. EPR 1.300 gives 300, pointing
    // at 340.
    RadialLine(35, ScaleEPR((makeEPR(v) - 1) * 1000));
    if (RoundHalfEven(t) <= 100) {
        t = std::min(t, 99.0);
        // In detent 2 with ApVariant set, lever N1 follows the axis a fifth per frame; otherwise
        // it follows the lever by half.
        if (AutoFlight.ThrustDetent == 2 && Settings.ApVariant != 0)
            Ecam.LeverN1[eng] += (DetentN1At(Ecam.fsAxisOut5 / 163.84) - Ecam.LeverN1[eng]) / 5;
        else
            Ecam.LeverN1[eng] += (DetentN1At(t) - Ecam.LeverN1[eng]) / 2;
        Mygllinewidth(1.5);
        const double cv = CommandedN1(eng, thrustLimit, true);
        // EprCommandN1 is one value for all engines, closing a twentieth of its gap and capped at
        // the thrust limit.
        Ecam.EprCommandN1 += (cv - Ecam.EprCommandN1) / 20;
        Ecam.EprCommandN1 = std::min(Ecam.EprCommandN1, thrustLimit);
        glBlue();
        const double c = ScaleEPR((makeEPR(Ecam.EprCommandN1) - 1) * 1000);
        glCircle(34 * MySin(c), 34 * MyCos(c), 2);
    }
    Mygllinewidth(3);
    glCallList(ListId::EprDialFace);
    const double n1 = EngineN1(e, eng);
    // The readout uses the raw N1, not the value zeroed above 170.
    if (n1 > 0) {
        glGreen();
        glText(FormatNumber(makeEPR(n1), "0.000"), -17, -13, 0, 12);
    }
    // The EPR dial never forces REV from a failure.
    Rev(eng, v, false);
    const double limit = thrustLimit == 0 ? kDefaultThrustLimit : thrustLimit;  // a working copy
    ThrustLimitMark(ScaleEPR((makeEPR(limit) - 1) * 1000));
}

void crtEGTDial(const EngineData& e, int eng, float x, float y) {
    PushedMatrix m;
    glTranslated(x, y, 0);
    glDarkGrey();
    // Engine EGT is capped at 1000; APU EGT is taken uncapped.
    const double egt = eng == kApu ? Systems.ApuEgt : std::min(EngineEgt(e, eng), 1000.0);
    const double n = eng == kApu ? 0 : EngineN1(e, eng);
    // Decides the readout below: above 10 the figure, above 1 amber XXX; e.g. EGT 300 gives about
    // 63.
    Ecam.DialValue = egt / 4.761905;
    const bool starting = GetVar("startselect") == 2;
    if (eng < kApu) {
        if (EnginesStoppedWithoutStart(e)) {
            InvalidDial(ListId::EgtDialFrameAmber, "XX", -7);
            return;
        }
        // The seized test here reads the sim's raw N1, not EngineData.
        if ((eng == 1 && Ecam.AtaCode == kFailEng1FailSeized && Sim.Eng1N1Raw < 8) ||
            (eng == 2 && Ecam.AtaCode == kFailEng2FailSeized && Sim.Eng2N1Raw < 8)) {
            InvalidDial(ListId::EgtDialFrameAmber, "XXX", -10);
            return;
        }
    }
    // Scatter adds scatter/20 as a fraction, then rounds; e.g. 600 with scatter 1 shows 630.
    const double shown = RoundHalfEven(egt * (1 + Systems.EngScatter[eng] / 20));
    glGreen();
    if (starting && shown > 700) glamber();
    Mygllinewidth(3);
    if (eng != kApu || !ApuDataMissing()) RadialLine(33, 230 + egt / 5);
    double l = 0;
    glCallList(ListId::EgtDialFrame);
    if (eng == kApu) {
        glCallList(ListId::EgtDialBand);
    } else {
        // The amber limit mark spans 8 degrees, from 362 below 18 N1 and from 390 otherwise.
        l = n < 18 ? 132 : 160;
        glamber();
        glBegin(GL_QUADS);
        DialVertex(29, 230 + l);
        DialVertex(30, 230 + l);
        DialVertex(30, 238 + l);
        DialVertex(29, 238 + l);
        glEnd();
    }
    if (eng == kApu && ApuDataMissing()) {
        glamber();
        glText(" XX", -10, -13, 0, 14);
    } else if (Ecam.DialValue > 10 || starting) {
        glGreen();
        // At the low mark, a shown EGT over 700 turns the figure amber.
        if (l == 132 && shown > 700) glamber();
        glText(FormatPattern(shown, "000"), -10, -13, 0, 14);
    } else if (Ecam.DialValue > 1) {
        glamber();
        glText("XXX", -10, -13, 0, 14);
    }
}
