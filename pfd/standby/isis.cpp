// The integrated standby instrument: attitude in the middle, speed tape left, altitude tape
// right, heading strip below, readouts with rolling last digits, setting, Mach, deviation
// scales on approach, and the companion's dimmer.
#include <GL/gl.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/link_calls.h"
#include "core/state/panel_state.h"
#include "gl/display_room.h"
#include "pfd/standby/drum_text.h"
#include "pfd/standby/standby.h"
#include "pfd/standby/standby_lists.h"

namespace {

// Narrows values for the text calls, which take float coordinates.
float F(double v) {
    return static_cast<float>(v);
}

// The instrument's origin on the standby page, for the clip rectangles.
struct Origin {
    double x, y;
    // Clip rectangles take page coordinates, so each rectangle given relative to the instrument is
    // offset by the same origin that crtISIS translates to.
    void clip(double l, double b, double w, double h) const { ScissorSet10(x + l, y + b, w, h); }
};

void Grey() {
    glColor3d(0.5, 0.5, 0.5);
}

// Whole-number remainder of a rounded value.
int RoundedRem(double v, int n) {
    // The value is rounded before the remainder is taken. For example, 12.5 rounds to 12, so the
    // remainder by 10 is 2 and by 5 is 2. The remainder keeps the sign of the value: -20 by 10
    // gives 0.
    return static_cast<int>(std::fmod(RoundHalfEven(v), n));
}

void BuildHeadingScale() {
    glWhite();
    Mygllinewidth2(3);
    glBegin(GL_LINES);
    // Scale of 2.32 units per degree, compiled only for 0 to 360. Every tenth degree gets the
    // longer tick, down to -81; the fives stop at -78.
    for (int h = 0; h <= 360; h += 5) {
        glVertex2d(2.32 * h, -75);
        glVertex2d(2.32 * h, h % 10 == 0 ? -81 : -78);
    }
    glEnd();
}

void BuildSkyGroundAndPitchScale() {
    CompileList(StbyList::IsisSkyGround, [] {
        glSkyColor();
        glRectd(-200, 0, 200, 200);
        glGroundColor();
        glRectd(-200, 0, 200, -200);
    });
    CompileList(StbyList::IsisPitchScale, [] {
        glWhite();
        // Labels go on both sides at 2.5 units per degree, the same factor Attitude uses to shift
        // the scale by pitch. The zero line has no label.
        for (int p = -40; p <= 40; p += 10) {
            if (p == 0) continue;
            glTextCenter(std::abs(p), -33, F(2.5 * p), 0, 10);
            glTextCenter(std::abs(p), 33, F(2.5 * p), 0, 10);
        }
        Mygllinewidth2(3);
        glBegin(GL_LINES);
        for (double p = -40; p <= 40; p += 2.5) {
            const int r = RoundedRem(p, 10), r5 = RoundedRem(p, 5);
            // The zero line spans the whole 400-unit width. Tens get 22, fives 11 and the
            // 2.5-degree steps 5. For example, p = 15 gives remainders 5 and 0, so its line is 11.
            const double w = p == 0 ? 200 : r == 0 ? 22 : r5 == 0 ? 11 : 5;
            glVertex2d(-w, 2.5 * p);
            glVertex2d(w, 2.5 * p);
        }
        glEnd();
    });
}

void BuildAltitudeScale() {
    glWhite();
    Mygllinewidth2(3);
    // Each unit is 5 ft. Labels go every 40 units (200 ft) and ticks between them. The text is the
    // last three digits of 2000 + 5y: y = -200 gives 1000, shown as "000", and y = 40 gives "200".
    // The 2000 keeps every value positive, so the position is the altitude modulo 1000.
    for (int y = -200; y <= 400; y += 20) {
        if (y % 40 == 0) {
            const std::string s = PaddedWhole(y / 0.2 + 2000, 3);
            glTextCenter(s.substr(s.size() - 3), 85, F(y), 0, 15);
        } else {
            glLine(70, y, 80, y);
        }
    }
}

void BuildSpeedScale() {
    glWhite();
    Mygllinewidth2(3);
    // At 2 units per knot, ticks fall at 20 + 40k units, i.e. 10 kt past each 20-kt label that
    // SpeedTape places.
    for (int y = -100; y <= 300; y += 10)
        if (y % 20 == 0 && y % 40 != 0) glLine(-70, y, -80, y);
}

void CompileMissingLists() {
    CompileListIfMissing(StbyList::IsisHeadingScale, BuildHeadingScale);
    CompileListIfMissing(StbyList::IsisAltitudeScale, BuildAltitudeScale);
    CompileListIfMissing(StbyList::IsisSpeedScale, BuildSpeedScale);
    // The sky/ground and pitch-scale lists are compiled together, so both are rebuilt if either is
    // missing.
    if (!glIsList(StbyList::IsisSkyGround) || !glIsList(StbyList::IsisPitchScale))
        BuildSkyGroundAndPitchScale();
}

// While the companion asks for it, the speed eases from 0 towards V1 - 20 kt for the first
// ten seconds.
void SpeedOverride() {
    // The IAS is reloaded every frame, so when the override ends or its ten seconds run out, the
    // readout goes back to IAS. Leaving the override clears its start and value, so the next use
    // eases from 0 again.
    Standby.IsisSpeed = Sim.IAS;
    if (!Display.IsisSpeedOverride) {
        Standby.IsisOverrideActive = 0;
        Standby.IsisOverrideStart = 0;
        Standby.IsisOverrideValue = 0;
        return;
    }
    if (Standby.IsisOverrideActive == 0) Standby.IsisOverrideActive = 1;
    const auto now = static_cast<float>(TimeOfDaySeconds());
    // On the first frame the start time and target are only recorded, so that frame still shows
    // IAS. A target of 0, i.e. a V1 of 20, becomes 120.
    if (Standby.IsisOverrideStart == 0) {
        Standby.IsisOverrideStart = now;
        Standby.IsisOverrideTarget = TypeData.V1Speed - 20;
        if (Standby.IsisOverrideTarget == 0) Standby.IsisOverrideTarget = 120;
    } else if (std::fabs(now - Standby.IsisOverrideStart) < 10) {
        // Closes 1/20 of the gap per frame. With a target of 120 the value goes 6, then 11.7, and
        // so on.
        Standby.IsisOverrideValue += (Standby.IsisOverrideTarget - Standby.IsisOverrideValue) / 20;
        Standby.IsisSpeed = Standby.IsisOverrideValue;
    }
}

// The override's mark, in the instrument's frame so that it moves with the instrument.
void OverrideMark() {
    if (!Display.IsisSpeedOverride) return;
    glWhite();
    glText("V", -67, 71, 0, 14);
}

// Grey boxes for the outer frame, the two tape columns, the heading strip and the attitude window,
// then the fixed heading pointer.
void Frame() {
    Grey();
    glBox(-100, -95, 100, 84);
    glBox(-100, -95, -70, 84);
    glBox(100, -95, 70, 84);
    glBox(-100, -75, 100, -95);
    glBox(-100, -75, 100, -95);
    glBox(-70, -70, 70, 70);
    glWhite();
    glTriangle(0, -76, -4, -69, 4, -69, 0);
}

void HeadingStrip(const Origin& o) {
    o.clip(-70, -95, 140, 20);
    Grey();
    glRectd(-70, -75, 70, -95);
    const double heading = Sim.Heading;
    // Shifting by 90 degrees keeps the five- and ten-degree tick pattern in phase while keeping
    // the visible span of about ±30 degrees inside the compiled 0-360 range. For example, heading
    // 350 is drawn at 260 and heading 5 at 95.
    double hd = heading;
    if (heading > 270) hd -= 90;
    if (heading < 100) hd += 90;
    glTranslated(-2.32 * hd, 0, 0);
    glCallList(StbyList::IsisHeadingScale);
    glTranslated(2.32 * hd, 0, 0);
    glWhite();
    // The labels are placed from the true heading, at 23.2 units per ten degrees, covering ten
    // consecutive tens around it. A result of 36 is shown as 0.
    const int b = static_cast<int>(std::floor(heading / 10));
    for (int n = b - 4; n <= b + 5; ++n) {
        const int tens = static_cast<int>(Norm360(10.0 * n)) / 10;
        glTextCenter(tens == 36 ? 0 : tens, F(23.2 * n - 2.32 * heading), -89, 0, 10);
    }
    ScissorReSet();
}

void Attitude(const Origin& o) {
    o.clip(-70, -70, 140, 140);
    glPushMatrix();
    // The order matters. The scene is rotated by bank first and then shifted by pitch at 2.5 units
    // per degree, so pitch moves the scene along the rotated axis.
    glRotated(Sim.Bank, 0, 0, 1);
    glTranslated(0, -2.5 * Sim.Pitch, 0);
    glCallList(StbyList::IsisSkyGround);
    // The pitch scale gets a narrower, lower clip than the sky and ground, from -60 to 40.
    o.clip(-70, -60, 140, 100);
    glCallList(StbyList::IsisPitchScale);
    glPopMatrix();
    ScissorReSet();
}

void BankScale() {
    glWhite();
    Mygllinewidth2(3);
    glArc(0, 0, 60, 315, 405);
    for (auto [a, len] : {std::pair{45, 5}, {-45, 5}, {20, 3}, {10, 3}, {-10, 3}, {-20, 3}})
        glArcLine(0, 0, 60, a, len);
    glTriangle(0, 60, -5, 67, 5, 67, 0);
    for (int turn : {30, -30}) {
        glRotated(turn, 0, 0, 1);
        glTriangle(0, 60, -5, 67, 5, 67, 1);
        glRotated(-turn, 0, 0, 1);
    }
    // Only this pointer turns with bank. The fixed triangles above it stay upright, and each
    // temporary rotation is undone.
    glRotated(Sim.Bank, 0, 0, 1);
    glTriangle(0, 60, -5, 53, 5, 53, 0);
    glRotated(-Sim.Bank, 0, 0, 1);
}

void Outline(std::initializer_list<std::pair<double, double>> points) {
    glBegin(GL_LINE_LOOP);
    for (auto [px, py] : points) glVertex2d(px, py);
    glEnd();
}

void AircraftSymbol() {
    glBlack();
    glRectd(-2, -2, 2, 2);
    glRectd(-20, -2, -40, 2);
    glRectd(20, -2, 40, 2);
    glRectd(20, -2, 24, -8);
    glRectd(-20, -2, -24, -8);
    glWhite();
    Mygllinewidth2(2);
    glBox(-2, -2, 2, 2);
    Outline({{-20, 2}, {-20, -8}, {-24, -8}, {-24, -2}, {-40, -2}, {-40, 2}});
    Outline({{20, 2}, {20, -8}, {24, -8}, {24, -2}, {40, -2}, {40, 2}});
}

void AltitudeTape(const Origin& o) {
    Grey();
    glRectd(70, 84, 100, -95);
    o.clip(70, -95, 30, 179);
    // One unit is 5 ft with a period of 1000 ft. For example, altitude 2350 gives a shift of -70,
    // so the 350-ft position of the scale (y = 70) lands at the centre.
    const double shift = -std::fmod(RoundHalfEven(Standby.IsisAltitude), 1000) / 5;
    glTranslated(0, shift, 0);
    glCallList(StbyList::IsisAltitudeScale);
    glTranslated(0, -shift, 0);
    ScissorReSet();  // else the altitude clip would hide the speed tape's background
}

void TakeOffMarks(double speed) {
    const auto& t = TypeData;
    for (int16_t outline : {1, 0}) {
        if (outline == 0) glBlue();
        glTextCenter("1", -74, F((t.V1Speed - speed) * 2), 0, 10, outline);
        glTextCenter("2", -74, F((t.V2Speed - speed) * 2), 0, 10, outline);
        glTextCenter("VR", -78, F((t.VRSpeed - speed) * 2), 0, 10, outline);
    }
}

void SpeedTape(const Origin& o) {
    const double speed = Standby.IsisSpeed;
    Grey();
    glRectd(-70, 84, -100, -95);
    o.clip(-100, -95, 30, 179);
    // At 2 units per knot, 10 × speed modulo 1000, divided by 5, gives 2 × (speed mod 100). The
    // scale repeats every 100 kt.
    const double shift = -std::fmod(RoundHalfEven(10 * speed), 1000) / 5;
    glTranslated(0, shift, 0);
    glCallList(StbyList::IsisSpeedScale);
    glTranslated(0, -shift, 0);
    glWhite();
    for (int m = -80; m <= 80; m += 20) {
        // Gives nine successive multiples of 20 around the speed, each drawn 2 units per knot from
        // the centre. Values below MinIAS are not labelled.
        const double v = std::floor((speed + m) / 20) * 20;
        if (v >= Settings.MinIAS) glTextCenter(PaddedWhole(v, 3), -85, F((v - speed) * 2), 0, 16);
    }
    if (Display.IsisSpeedOverride) TakeOffMarks(speed);
    ScissorReSet();
}

void Readouts() {
    glBlack();
    glLine(70, -95, 70, 84);
    glLine(-70, -95, -70, 84);
    glRectd(100, -10, 48, 10);
    glRectd(-100, -10, -65, 10);
    glWhite();
    glBox(100, -10, 48, 10);
    glBox(-100, -10, -65, 10);
    glTextCenter(myFormat(Standby.IsisSpeed, "000"), -82, 0, 0, 20);
    // Only the first three characters of the formatted altitude appear in the box; AltitudeDrum
    // draws the last two digits beside it.
    glTextCenter(myFormat(Standby.IsisAltitude + 11, "  000").substr(0, 3), 64, 0, 0, 20);
}

void SettingAndMach() {
    const double S = StandbySetting();
    if (Settings.StbyUsesCaptQNH)
        Standby.IsisBaroUnit = static_cast<int16_t>(std::abs(Panel.BaroHpa));
    // With the captain's QNH option, the unit follows the sign-free panel setting each frame. Unit
    // 1 forces hPa, and unit 0 takes hPa whenever the panel's hPa flag is set.
    const bool hpa = Standby.IsisBaroUnit == 1 || (Standby.IsisBaroUnit == 0 && Panel.BaroHpa != 0);
    glWhite();
    if (hpa)
        glText(myFormat(S * 33.8569518716577, " 000") + " HPA", 13, 73, 0, 13);
    else
        glText(myFormat(S, "00.00") + " IN", 18, 73, 0, 12);
    if (Sim.Mach > 0.5) glText("M" + myFormat(Sim.Mach, ".000"), -67, 73, 0, 12);
}

void DrumWindows() {
    glBlack();
    glRectd(101, -15, 80, 15);
    glRectd(-64, -15, -77, 15);
    glWhite();
    Mygllinewidth(1);
    // The side towards the readout box stays open between -10 and 10.
    for (auto [a, b, c, d] : {std::array{-64, -15, -77, -15},
                              {-64, 15, -77, 15},
                              {-64, 15, -64, -15},
                              {-77, 15, -77, 10},
                              {-77, -15, -77, -10},
                              {100, -15, 80, -15},
                              {100, 15, 100, -15},
                              {100, 15, 80, 15},
                              {80, -10, 80, -15},
                              {80, 10, 80, 15}})
        glLine(a, b, c, d);
}

void AltitudeDrum(const Origin& o) {
    o.clip(80, -15, 20, 30);
    const double alt = Standby.IsisAltitude;
    // B is the 20-ft step at or below the altitude, and d, in the range (-14, 0], rolls the rows,
    // which sit 14 units apart. For example, 2347 gives B = 2340 and d = -4.9, so "40" sits at
    // -9.9 and "60" at 4.1.
    const double B = std::floor(alt / 20) * 20, d = (B - alt) / 20 * 14;
    // In the lower half of a step, four rows are drawn, all zero-led. Otherwise three rows are
    // drawn, with the upper two untrimmed.
    if (std::fmod(RoundHalfEven(alt), 20) <= 10) {
        glText(DrumZeroLed(B + 40), 81, F(23 + d), 0, 16);
        glText(DrumZeroLed(B + 20), 81, F(9 + d), 0, 16);
        glText(DrumZeroLed(B), 81, F(-5 + d), 0, 16);
        glText(DrumZeroLed(B - 20), 81, F(-19 + d), 0, 16);
    } else {
        glText(DrumUntrimmed(B + 20), 81, F(9 + d), 0, 16);
        glText(DrumUntrimmed(B + 40), 81, F(23 + d), 0, 16);
        glText(DrumZeroLed(B), 81, F(-5 + d), 0, 16);
    }
    ScissorReSet();
}

void SpeedDrum(const Origin& o) {
    o.clip(-80, -15, 20, 30);
    // The rows sit 16 units apart and show the last digit of b-1 to b+2. For example, 123.25 gives
    // d = -4, putting "3" at -9 and "4" at 7.
    const double b = std::floor(Standby.IsisSpeed), d = (b - Standby.IsisSpeed) * 16;
    auto last = [](double v) {
        const std::string s = NumberText(v);
        return s.substr(s.size() - 1);
    };
    glText(last(b + 2), -76, F(27 + d), 0, 20);
    glText(last(b + 1), -76, F(11 + d), 0, 20);
    glText(last(b), -76, F(-5 + d), 0, 20);
    glText(last(b - 1), -76, F(-21 + d), 0, 20);
    ScissorReSet();
}

// A needle byte as a signed deflection: 255 is 0, 129 is -126, 128 is full scale.
int NeedleDeflection(int byte) {
    return byte >= 129 ? byte - 255 : byte;
}

// Bar, centre mark and four dots of one deviation scale, with the diamond at shift.
void DeviationScale(bool diamond, double shift) {
    glBlack();
    glRectd(42, -35, 48, 35);
    if (diamond) {
        glMagenta();
        glTriangle(42.5, shift, 45, shift + 4, 47.5, shift, 0);
        glTriangle(42.5, shift, 45, shift - 4, 47.5, shift, 0);
        Outline({{42.5, shift}, {45, shift + 4}, {47.5, shift}, {45, shift - 4}});
    }
    glDWhite();
    glRectd(42, -0.2, 48, 0.2);
    glWhite();
    Mygllinewidth(2);
    for (int y : {-30, -10, 10, 30}) glCircle(45, y, 2);
}

// Localiser and glide-slope scales; the glide slope's flag counts as off while inhibited.
void DeviationScales() {
    if (Sim.RadioAltSmooth >= 8000 || !Display.IsisLsOn) return;
    glMagenta();
    glText("APP", -27, 71, 0, 14);
    // The high byte holds the glide-slope needle and the low byte the localiser.
    const auto needles = static_cast<int64_t>(RoundHalfEven(Sim.fsNavsOut7));
    const int g = NeedleDeflection(static_cast<int>((needles & 0xFF00) / 256));
    const int l = NeedleDeflection(static_cast<int>(needles & 255));
    const bool glideSlope = SimFlags.GsInhibited == 0 && Sim.fsNavsOut8 != 0;
    glPushMatrix();
    glScaled(1.4, 1.4, 1);
    glTranslated(-12, 0, 0);
    // A full-scale deflection of 128 moves the diamond 33 units, just beyond the outer dots at
    // ±30. The glide-slope diamond is drawn only when its flag is set and not inhibited.
    DeviationScale(glideSlope, -g / 128.0 * 33);
    glTranslated(12, 0, 0);
    // The same scale, turned a quarter turn clockwise about the centre, becomes a horizontal bar
    // below the attitude. Its diamond is always drawn.
    glRotated(90, 0, 0, -1);
    DeviationScale(true, l / 128.0 * 31);
    glPopMatrix();
}

void Dimming(int32_t brightness) {
    // Zero means no dimming rather than black. Otherwise the overlay's opacity is 1 -
    // brightness/100, so 75 gives a quarter-black veil.
    if (brightness == 0) return;
    glColor4d(0, 0, 0, 1 - brightness / 100.0);
    glRectd(-110, -110, 110, 110);
}

}  // namespace

// Leaves the matrix stack as it found it.
void crtISIS(double x, double y) {
    if (Display.CtrlPFlag) return;
    int32_t dimmer[6] = {};
    // The array starts zeroed, so if the dimmer entry stays 0, no overlay is drawn.
    LinkSeam().Dimmer2(dimmer);
    SpeedOverride();
    // The altitude closes an eighth of the gap each frame. It must be updated before the tapes,
    // readouts and drum read it.
    Standby.IsisAltitude += (StandbyAltitude() - Standby.IsisAltitude) / 8;
    const Origin o{x + Layout.StbyX[0], y + Layout.StbyY[0]};
    glPushMatrix();
    glTranslated(o.x, o.y, 0);
    CompileMissingLists();
    Frame();
    OverrideMark();
    HeadingStrip(o);
    Attitude(o);
    BankScale();
    AircraftSymbol();
    AltitudeTape(o);
    SpeedTape(o);
    Readouts();
    SettingAndMach();
    DrumWindows();
    AltitudeDrum(o);
    SpeedDrum(o);
    DeviationScales();
    // Drawn last so that the veil covers every other part of the instrument.
    Dimming(dimmer[4]);
    glPopMatrix();
}
