// The flight-control page: ailerons, elevators, rudder and spoilers with their inputs, the
// pitch trim, the flight-control computers and the hydraulic systems of each surface.
#include "ecam/sd/page_fctl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/failure_codes.h"
#include "ecam/sd/fctl_logic.h"
#include "ecam/sd/sd_page.h"

namespace {

// Display-list names that CompileIndexLists recompiles on every frame and the index helpers place
// with glPlacelist; the surface list carries no colour of its own, while the input list sets white
// inside it.
constexpr GLuint kSurfaceIndex = ListId::SdFlightControlPointers;  // 807
constexpr GLuint kInputIndex = ListId::SdFlightControlPointers2;   // 808

// What one frame of the page works from: local copies of the shared inputs.
struct Frame {
    // True only when Press(0), Press(1) and Press(2) are all below 1400; it zeroes the elevator
    // and aileron inputs and turns several symbols amber.
    bool hydAllLow = false;
    double elevator = 0;  // control inputs, forced to 0 with all hydraulics low
    double aileron = 0;
    double rudder = 0;  // rudder input, full scale 16384
    bool rudderAlternate = false;
    int32_t pitchInput = 0;  // signed link words
    int32_t rollInput = 0;
    bool invalid2 = false;
    int32_t ata = 0;
};

// Reads pressure word i from the shared analyzer array; this page reads 0, 1 and 2, which
// HydraulicLetters labels G, B and Y.
int32_t Press(int i) {
    return Systems.MessageAnalyzeVar1[i];
}

void Strip(std::initializer_list<std::pair<float, float>> points) {
    glBegin(GL_LINE_STRIP);
    for (const auto& p : points) glVertex2f(p.first, p.second);
    glEnd();
}

// The rudder words and control axes as the data cycle read them.
void ReadRudder(Frame& f) {
    // Three fields of the choice reach the page: the input value, the alternate flag shown as "A"
    // on the dial, and usesFbw, which latches the shared source below.
    const RudderChoice c = ChooseRudder({Sim.fsControlsOut5, Sim.fsRudderExOut1, Sim.fsRudderExOut2,
                                         Sim.fsRudderExOut3, SimFlags.FbwValue != 0,
                                         Ecam.RudderFromFbw != 0 || Settings.UseqoRudder != 0});
    f.rudder = c.input;
    f.rudderAlternate = c.alternate;
    // Shared write: the rudder source is latched for the run once the companion's word was used.
    if (c.usesFbw) Ecam.RudderFromFbw = -1;
}

void ReadAxis(Frame& f) {
    f.pitchInput = SignedLinkWord(Sim.fsAxisOut1);
    f.rollInput = SignedLinkWord(Sim.fsAxisOut2);
}

// Grey strips frame the surface areas; each computer bracket turns amber when its state word is 0
// or the ata code names it, and the ELAC 2, SEC 2 and SEC 3 brackets also turn amber on invalid
// data 2.
void Outline(const Frame& f) {
    glColor3f(0.6f, 0.6f, 0.6f);
    Mygllinewidth(1.5);
    Strip({{-60, 76}, {-60, 81}, {-1, 89}, {-1, 86}});
    Strip({{45, 86}, {45, 89}, {102, 81}, {102, 76}});
    Strip({{90, 54}, {90, 49}, {44, 54}, {44, 58}});
    Strip({{0, 58}, {0, 54}, {-46, 49}, {-46, 54}});
    const auto& elac = Systems.ElacState;
    const auto& sec = Systems.SecState;
    const int32_t a = f.ata;
    // The colour is set before every strip because the previous bracket may have left amber
    // current.
    auto computer = [](bool amber, std::initializer_list<std::pair<float, float>> points) {
        amber ? glamber() : glColor3f(0.6f, 0.6f, 0.6f);
        Strip(points);
    };
    computer(elac[1] == 0 || a == kFailElac1Fault || a == kFailElac12Fault,
             {{-1, 25}, {2, 25}, {2, 13}, {-34, 13}});
    computer(elac[2] == 0 || a == kFailElac2Fault || a == kFailElac12Fault || f.invalid2,
             {{8, 19}, {11, 19}, {11, 7}, {-22, 7}});
    computer(sec[1] == 0 || a == kFailSec123Fault, {{63, 24}, {66, 24}, {66, 13}, {34, 13}});
    computer(f.invalid2 || sec[2] == 0 || a == kFailSec123Fault,
             {{73, 17}, {76, 17}, {76, 5}, {44, 5}});
    computer(sec[3] == 0 || f.invalid2 || a == kFailSec123Fault,
             {{84, 10}, {87, 10}, {87, -2}, {56, -2}});
    glColor3f(0.8f, 0.8f, 0.8f);
    Strip({{-7, -41}, {-19, -49}, {-19, -60}, {5, -57}});
    Strip({{36, -57}, {60, -60}, {60, -49}, {48, -41}});
}

void Scales() {
    glWhite();
    Mygllinewidth(1.5);
    glBox(-34, -50, -36, -55);
    glBox(-34, -84, -36, -86);
    glBox(-34, -100, -36, -95);
    glLine(-34, -50, -34, -100);
    glBox(75, -84, 77, -86);
    glBox(75, -50, 77, -55);
    glBox(75, -100, 77, -95);
    glLine(75, -50, 75, -100);
    glBox(113, 50, 115, 42);
    glBox(113, 0, 115, 4);
    glLine(113, 26, 115, 26);
    glLine(113, 24, 115, 24);
    glBox(113, 21, 115, 19);
    glLine(113, 50, 113, 0);
    glLine(-74, 50, -74, 0);
    glBox(-74, 50, -76, 42);
    glBox(-74, 0, -76, 4);
    glLine(-74, 26, -76, 26);
    glLine(-74, 24, -76, 24);
    glBox(-74, 21, -76, 19);
}

// Runs on every frame and must come before the first glPlacelist of either list; because the input
// list sets white inside it, the current colour is white after each input index is placed.
void CompileIndexLists() {
    glNewList(kSurfaceIndex, GL_COMPILE);
    glBegin(GL_LINE_LOOP);
    glVertex2f(-1, 0);
    glVertex2f(-6, 4);
    glVertex2f(-6, -4);
    glEnd();
    glEndList();
    glNewList(kInputIndex, GL_COMPILE);
    glWhite();
    glBegin(GL_LINE_LOOP);
    glVertex2f(-1, 0);
    glVertex2f(-4, 2);
    glVertex2f(-4, -2);
    glEnd();
    glEndList();
}

// The list placed mirrored: it lies at (-x, y) and points in -x.
void PlaceMirrored(GLuint list, double x, double y) {
    glScalef(-1, 1, 1);
    glPlacelist(list, x, y, 1);
    glScalef(-1, 1, 1);
}

// Aileron index heights of the right and the (mirrored) left index.
std::pair<double, double> AileronY(double v) {
    // With fsControlsOut1 nonzero the value is clamped to ±12500 and centred on 20, otherwise it
    // is centred on 25; v = 8192 with centre 25 gives 37.5 and 12.5, and v = 16384 clamps to
    // 12500, giving about 39.07 and 0.93 with centre 20.
    if (Sim.fsControlsOut1 != 0) {
        v = std::clamp(v, -12500.0, 12500.0);
        return {v / 16384 * 25 + 20, v / 16384 * -25 + 20};
    }
    return {v / 16384 * 25 + 25, v / 16384 * -25 + 25};
}

// Piecewise scale around y -75, with 35 units per full input upward and 15 downward: 16384 gives
// -40 and -16384 gives -90, before the caller's 10-unit shift down.
double ElevatorY(double v) {
    return v >= 0 ? v / 16384 * 35 - 75 : v / 16384 * 15 - 75;
}

// The mirrored placements at 74 and 34 land on the left rails at -74 and -34, so each input index
// sits on the same rail as its surface index.
void InputIndices(const Frame& f) {
    if (SimFlags.FbwValue != 0) return;
    const auto [right, left] = AileronY(f.rollInput);
    glPlacelist(kInputIndex, 113, right, 1);
    PlaceMirrored(kInputIndex, 74, left);
    // The guard limits the 10-unit shift to the elevator indices and removes it when the function
    // returns.
    PushedMatrix shifted;
    glTranslatef(0, -10, 0);
    const double y = ElevatorY(f.pitchInput);
    glPlacelist(kInputIndex, 75, y, 1);
    PlaceMirrored(kInputIndex, 34, y);
}

void SurfaceIndices(const Frame& f) {
    glGreen();
    double& ail = Ecam.AileronSmooth;
    double& elev = Ecam.ElevatorSmooth;
    // The smoothing state lives in Ecam and persists across frames; each frame closes one sixth of
    // the gap, so a step from 0 to 6000 shows 1000, then about 1833.
    ail = ail + (f.aileron - ail) / 6;
    elev = elev + (f.elevator - elev) / 6;
    // The blue fault needs both a blue pressure below 1500 and exactly this ata code.
    const bool blueFault = Press(1) < 1500 && f.ata == kFailHydGreenBlueLoPress;
    if (f.hydAllLow) glamber();
    if (blueFault) glamber();
    if (Sim.fsControlsOut1 == 0 && f.ata == kFailElac12Fault) {
        glamber();
        glText("XX", 100, 22, 0, 10);
        glText("XX", -72, 22, 0, 10);
    } else {
        const auto [right, left] = AileronY(ail);
        glPlacelist(kSurfaceIndex, 113, right, 1);
        PlaceMirrored(kSurfaceIndex, 74, left);
    }
    PushedMatrix shifted;
    glTranslatef(0, -10, 0);
    const double y = ElevatorY(elev);
    // Under the blue fault the right elevator index at x 75 is drawn green, and the mirrored left
    // one goes back to amber.
    if (blueFault) glGreen();
    glPlacelist(kSurfaceIndex, 75, y, 1);
    if (blueFault) glamber();
    PlaceMirrored(kSurfaceIndex, 34, y);
}

// The rudder dial in its own frame R; angles are deviations from straight down.
void DialArc(double r, double from, double to) {
    // DialArc adds the deviations to 180 while DialTick subtracts them, so the same deviation
    // falls on opposite sides in the two helpers.
    glArcD(0, 7, r, 180 + from, 180 + to);
}
void DialTick(double r, double dev, double length) {
    glArcLine(0, 7, r, 180 - dev, length);
}

// The translation comes before this function's own guard, so the caller's PushedMatrix must undo
// it; the inner guard restores the 0.8 scale and the rotation, and it does so on the early return
// as well.
void Rudder(const Frame& f) {
    glTranslatef(20, -88, 0);
    PushedMatrix dial;
    glScalef(0.8f, 0.8f, 0.8f);
    glWhite();
    DialArc(38, -50.4, 49.6);
    DialArc(40, -44, -38);
    DialArc(40, 36, 40);
    DialArc(40, -3, 1);
    for (double dev : {36, 44, -36, -44, -2, 2}) DialTick(40, dev, -2);
    const double limit = RudderTravelLimit(Sim.TAS);
    // facs holds when the two FAC state words do not sum to 0; the green limit marks need it
    // together with an ata code other than kFailFac12Fault, and the XX and TLU texts below appear
    // in exactly the opposite case.
    const bool facs = Systems.FacState[1] + Systems.FacState[2] != 0;
    const bool tlu = facs && f.ata != kFailFac12Fault;
    if (tlu) {
        glGreen();
        DialTick(40, -limit, 7);
        DialTick(40, limit, 7);
        DialArc(47, -limit, -limit + 5);
        DialArc(47, limit - 5, limit);
    }
    glWhite();
    // Full input maps to the travel limit plus 4 degrees: a rudder value of 8192 with a limit of
    // 25 turns the pointer 14.5 degrees.
    const double angle = f.rudder / 16384 * (limit + 4);
    if (f.rudderAlternate) glTextCenter("A", 0, -36, 0, 6);
    glGreen();
    Mygllinewidth(2);
    glTranslatef(0, 5, 0);
    glRotatef(static_cast<float>(angle), 0, 0, 1);
    if (f.hydAllLow) glamber();
    // This return leaves the trim mark and the TLU texts undrawn.
    if (SimFlags.DataInvalid1 != 0 || f.invalid2 || f.ata == kFailAcBus2Fault) {
        glamber();
        glTextCenter("XX", 0, -17, 0, 12);
        return;
    }
    Mygllinewidth(1.5);
    glArcD(0, -13, 3, 0, 110);
    glArcD(0, -13, 3, 250, 360);
    Strip({{-3, -13}, {0, -35}, {3, -13}});
    glRotatef(static_cast<float>(-angle), 0, 0, 1);
    glBlue();
    {
        PushedMatrix trim;
        double& smooth = Ecam.RudderTrimSmooth;
        // The smoothed trim closes a quarter of the gap each frame and is drawn at 200 degrees per
        // unit, so 0.1 turns the mark 20 degrees.
        smooth = smooth + (Sim.TrimData1 - smooth) / 4;
        glRotatef(static_cast<float>(smooth * 200), 0, 0, 1);
        glBox(-1, -43, 1, -38);
    }
    if (!facs || f.ata == kFailFac12Fault) {
        glamber();
        glTextCenter("XX", 0, -47, 0, 12);
        glTextCenter("TLU", -40, -43, 0, 14);
        glTextCenter("TLU", 40, -43, 0, 14);
    }
}

void PitchTrimReadout(const Frame& f) {
    glWhite();
    glText("PITCH TRIM", -18, -27, 0, 10);
    glGreen();
    const PitchTrimText p = PitchTrim(Sim.fsControlsOut6);
    // This test is wider than hydAllLow, which also needs Press(1) below 1400.
    if (Press(0) < 1400 && Press(2) < 1400) glamber();
    if (f.hydAllLow) glamber();
    glText(p.large, -2, -42, 0, 10);
    glText(p.small, p.smallX, -42, 0, 8);
    glBlue();
    glText(Program.DegreeSign, p.degreeX, -42, 0, 12);
}

// SEC 2 and SEC 3 react only to their own failure codes and not to kFailSec123Fault, unlike their
// brackets in Outline.
void Computers(const Frame& f) {
    glWhite();
    glText("ELAC", -30.625f, 16, 0, 10);
    glText("SEC", 38.125f, 16, 0, 10);
    const auto& elac = Systems.ElacState;
    const auto& sec = Systems.SecState;
    const int32_t a = f.ata;
    auto number = [](bool amber, const char* text, float x, float y) {
        amber ? glamber() : glGreen();
        glText(text, x, y, 0, 10);
    };
    number(elac[1] == 0 || a == kFailElac1Fault || a == kFailElac12Fault, "1", -5.625f, 15.8643f);
    number(f.invalid2 || elac[2] == 0 || a == kFailElac2Fault || a == kFailElac12Fault, "2", 3.125f,
           8.9799f);
    number(a == kFailSec123Fault || a == kFailSec1Fault || sec[1] == 0, "1", 59.375f, 15.1759f);
    number(f.invalid2 || sec[2] == 0 || a == kFailSec2Fault, "2", 69.375f, 7.6030f);
    number(a == kFailSec3Fault || sec[3] == 0 || f.invalid2, "3", 80, 1.4070f);
}

// Each letter state is built from terms: 1 for a pressure below 1400, 2 for an ELAC state of 0 and
// -2 for invalid data 2; B is also 1 on either AC bus failure code.
void HydraulicLetters(const Frame& f) {
    const int16_t g = Press(0) < 1400 ? 1 : 0;
    const int16_t b =
        (Press(1) < 1400 || f.ata == kFailAcBus1Fault || f.ata == kFailAcBus2Fault) ? 1 : 0;
    const int16_t y = Press(2) < 1400 ? 1 : 0;
    const int16_t e1 = Systems.ElacState[1] == 0 ? 2 : 0;
    const int16_t e2 = Systems.ElacState[2] == 0 ? 2 : 0;
    // The invalid-data term is negative, so a letter that carries it is amber on its box.
    const int16_t i2 = f.invalid2 ? -2 : 0;
    struct Letter {
        const char* text;
        float x, y;
        int16_t state;
    };
    // With i2 at -2, e2|i2|g is -1 when g is set and -2 otherwise, whatever e2 is, because -2
    // already has bit 1 set; e2|g reaches 3, and i2+g gives -1 or -2.
    const Letter letters[] = {{"G", 13, 90, g},
                              {"G", -87, 14, static_cast<int16_t>(e2 | i2 | g)},
                              {"G", 124, 14, static_cast<int16_t>(e1 | g)},
                              {"G", -53, -94, static_cast<int16_t>(i2 + g)},
                              {"G", 45, -25, g},
                              {"G", 12, -70, g},
                              {"B", 21, 90, b},
                              {"B", -96, 14, static_cast<int16_t>(e1 | b)},
                              {"B", 133, 14, static_cast<int16_t>(e2 | i2 | b)},
                              {"B", -62, -94, b},
                              {"B", 97, -94, b},
                              {"B", 21, -70, b},
                              {"Y", 30, 90, y},
                              {"Y", 54, -25, y},
                              {"Y", 30, -70, y},
                              {"Y", 88, -94, static_cast<int16_t>(i2 + y)}};
    for (const Letter& l : letters) glTextCenterH(l.text, l.x, l.y, 0, 10, l.state);
}

void SurfaceLabels() {
    glWhite();
    glTextCenter("L", -57.5f, -66.0603f, 0, 10);
    glTextCenter("ELEV", -57.25f, -79.1407f, 0, 10);
    glTextCenter("R", 93.125f, -66.7487f, 0, 10);
    glTextCenter("ELEV", 93, -79.1407f, 0, 10);
    glTextCenter("L", -91, 36, 0, 10);
    glTextCenter("AIL", -91, 27, 0, 10);
    glTextCenter("R", 127, 36, 0, 10);
    glTextCenter("AIL", 127, 27, 0, 10);
    glTextCenter("SPD BRK", 22, 55, 0, 10);
    glTextCenter("RUD", 21.5f, -58, 0, 10);
}

// Draws a shaft from (x+3, y) of height h and a triangular head with its base at y + h and its
// apex always 6 units higher.
void Arrow(double x, double y, double h) {
    glLine(x, y + h, x + 6, y + h);
    glLine(x, y + h, x + 3, y + h + 6);
    glLine(x + 3, y, x + 3, y + h);
    glLine(x + 6, y + h, x + 3, y + h + 6);
}

// SpoilerStates yields one word per index: index 0 only feeds the drive as a flag, and indices 1
// to 5 are spoiler pairs; a nonzero state turns the pair amber with its number, and state 2 shows
// X and drops the bar and the arrows.
void Spoilers(const Frame& f) {
    PushedMatrix spoilers;
    glGreen();
    SpoilerInputs in;
    in.ataCode = f.ata;
    in.pageStep = Ecam.EcamPageStep;
    in.enginesStopped = Engines.Eng1N1 + Engines.Eng2N1 < 5;
    in.elac = Systems.ElacState;
    in.sec = Systems.SecState;
    in.bluePress = Press(1);
    in.dataInvalid2 = f.invalid2;
    in.hydAllLow = f.hydAllLow;
    const std::array<int16_t, 6> state = SpoilerStates(in);
    const double brake = Sim.fsControlsOut2;
    const bool driven = std::fabs(f.aileron) > 4000 || brake > 4800;
    const SpoilerDrive drive{brake, f.aileron, Sim.OnGround != 0, state[0] != 0};
    for (int i = 1; i <= 5; ++i) {
        // The pairs step 15 units outward and 1.9 units down: i = 3 gives xl -25, xr 63.7 and y
        // 61.2.
        const double xl = 5 - (i - 1) * 15.0, xr = 33.7 + (i - 1) * 15.0;
        const double y = 65 - (i - 1) * 1.9;
        // Spoiler 1 also needs the aircraft on the ground and a nonzero speed-brake input.
        bool moves = driven && (i != 1 || (Sim.OnGround != 0 && brake != 0));
        glGreen();
        if (state[i] != 0) {
            glamber();
            const std::string mark = state[i] == 2 ? "X" : std::to_string(i);
            glTextCenter(mark, static_cast<float>(xl + 2.5), static_cast<float>(y + 4.5), 0, 10);
            glTextCenter(mark, static_cast<float>(xr + 2.5), static_cast<float>(y + 4.5), 0, 10);
        }
        if (state[i] == 2) continue;
        // The width is set on each pass because the arrows of the previous pair leave it at 2.
        glLineWidth(3);
        glLine(xl, y, xl + 6, y);
        glLine(xr, y, xr + 6, y);
        if (!moves) continue;
        const double hl = SpoilerArrow(i, true, drive);
        Mygllinewidth(2);
        if (hl != 0) Arrow(xl, y, hl);
        const double hr = SpoilerArrow(i, false, drive);
        if (hr != 0) Arrow(xr, y, hr);
    }
}

}  // namespace

// All frame inputs are gathered before any drawing; the matrix pushed below is not popped here,
// which leaves the one open level the header describes, and SdPageDrawn is set last.
void DrawFctlPage(double x, double y) {
    Frame f;
    f.ata = Ecam.AtaCode;
    f.invalid2 = SimFlags.DataInvalid2 != 0;
    f.hydAllLow = Press(0) < 1400 && Press(1) < 1400 && Press(2) < 1400;
    // With all hydraulics low the targets become 0, so the smoothed surface indices drift back to
    // the centre instead of jumping there.
    f.elevator = f.hydAllLow ? 0 : Sim.fsControlsOut3;
    f.aileron = f.hydAllLow ? 0 : Sim.fsControlsOut4;
    ReadRudder(f);

    glPushMatrix();
    // This is the same origin as OpenPageFrame: x = 100 and y = 50 put the page origin at (90,
    // 60), with everything then scaled by 1.1.
    glTranslatef(static_cast<float>(x) - 10, static_cast<float>(y) + 10, 0);
    glScalef(1.1f, 1.1f, 0);
    Outline(f);
    Scales();
    CompileIndexLists();
    ReadAxis(f);
    glWhite();
    InputIndices(f);
    SurfaceIndices(f);
    {
        // This guard undoes the translation that Rudder applies before its own guard.
        PushedMatrix dialFrame;
        Rudder(f);
    }
    PitchTrimReadout(f);
    Computers(f);
    HydraulicLetters(f);
    SurfaceLabels();
    Spoilers(f);
    glWhite();
    glText("F/CTL", -96, 92, 0, 14);
    glLineWidth(2);
    Strip({{-96, 90}, {-59, 90}});
    Ecam.SdPageDrawn = -1;
}
