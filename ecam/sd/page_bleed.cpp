// The bleed air page: per engine the IP and HP valves and ducts, the precooler values, the
// pack valve and the pack with its gauges and temperatures; between them the cross-bleed,
// APU bleed and ram air valves, and above them the mixed outlet duct. It also supplies
// default bleed values, applies the failure overrides and runs the pack temperature model.
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/clock.h"
#include "core/failure_codes.h"
#include "core/sysvar_access.h"
#include "ecam/sd/more_pages.h"
#include "ecam/sd/pack_temperature_model.h"
#include "ecam/sd/sd_page.h"

namespace {

constexpr double kXBleedTravel = 3;  // seconds from the start of travel to open

// The values of one frame that several steps share.
struct BleedFrame {
    // Engine values are system variables truncated to int and combined bitwise with masks of 0 or
    // -1. A mask of -1 keeps the value and 0 clears it.
    int32_t eng1Bleed = 0, eng2Bleed = 0;  // engine bleed selected (system variable value)
    int32_t eng1Fault = 0, eng2Fault = 0;
    int32_t bleed1Avail = 0, bleed2Avail = 0;
    int32_t extAir = 0;
    // xbMode is the cross-bleed variable after the automatic closing in CrossBleedState. xbOpen
    // folds 2 into 1 and means non-zero.
    int16_t xbMode = 0;
    bool xbOpen = false;
    bool supply = false;
};

int32_t Whole(double v) {
    return static_cast<int32_t>(v);
}

bool Is(int32_t code, std::initializer_list<int32_t> codes) {
    for (int32_t c : codes)
        if (code == c) return true;
    return false;
}

bool Eng1Lost() {
    return Is(Ecam.AtaCode, {kFailEng1FailWindmill, kFailEng1FailSeized}) || Ecam.FireStatus == 51;
}
bool Eng2Lost() {
    return Is(Ecam.AtaCode, {kFailEng2FailWindmill, kFailEng2FailSeized}) || Ecam.FireStatus == 52;
}
bool Bleed1Failed() {
    return Is(Ecam.AtaCode, {kFailEng1BleedLeak, kFailLeftWingLeak});
}
bool Bleed2Failed() {
    return Is(Ecam.AtaCode, {kFailEng2BleedLeak, kFailRightWingLeak});
}

void GreenOrAmber(bool green) {
    green ? glGreen() : glamber();
}

// Maps 0 to 70 onto -60 to 60 degrees: 35 gives 0 and 70 gives 60.
double NeedleBearing(double v) {
    return v / 70 * 120 - 60;
}

// More than 3 s since the cross-bleed valve began its travel. Without a timed travel (a
// timer of 0: the valve opened at once, or stands open) the travel counts as done.
bool XBleedTravelled() {
    return Ecam.XBleedTimer == 0 ||
           std::fabs(MonotonicSeconds() - Ecam.XBleedTimer) > kXBleedTravel;
}

// std::round takes halves away from zero: 2.5 gives "3" and -2.5 gives "-3".
std::string Rounded(double v) {
    return std::to_string(static_cast<long>(std::round(v)));
}

// Amber when both bleed pressures are 0 or less, or when Pack1 + Pack2 is 0 (on the ground always,
// in flight only with ramair at 0). The colour holds for the duct line, which is skipped on
// invalid data, and for the three triangles, which are always drawn.
void MixedOutletDuct() {
    Mygllinewidth(1.5);
    bool green = !(Systems.BleedPress1 <= 0 && Systems.BleedPress2 <= 0);
    const bool packsOff = Systems.Pack1 + Systems.Pack2 == 0;
    if (Sim.OnGround != 0 ? packsOff : packsOff && GetVar("ramair") == 0) green = false;
    GreenOrAmber(green);
    if (SimFlags.DataInvalid1 == 0) {
        glMoveTo(-54, 74);
        glLineTo(-54, 80);
        glLineTo(91, 80);
        glLineTo(91, 74);
    }
    for (double dx : {0, 46, 92}) {
        glMoveTo(-25 + dx, 94);
        glLineTo(-29 + dx, 85);
        glLineTo(-21 + dx, 85);
        glLineTo(-25 + dx, 94);
    }
    Mygllinewidth(1);
}

// Drawn at engine 1's coordinates; the caller shifts it 145 units for engine 2. It stops after the
// static frame on DataInvalid1. The arcs then take their colours in turn: the bleed selection,
// refVar turning the next segment green, and avail for the last one unless the engine is lost.
void EngineColumn(int32_t engBleed, const char* refVar, int32_t avail, bool lost) {
    Mygllinewidth(2);
    glColor3f(0.5f, 0.5f, 0.7f);
    glMoveTo(-76, 69);
    glLineTo(-54, 73);
    glLineTo(-32, 69);
    glLineTo(-32, 10);
    glLineTo(-76, 10);
    glLineTo(-76, 69);
    glBox(-65, -39, -43, -65, 0);
    glBlack();
    glCircleFill(-54, 2, 18);
    Mygllinewidth(2);
    glWhite();
    glArc(-54, 2, 18, -60, 60);
    glArcLine(-54, 2, 18, 0, 2);
    glArc(-54, 34, 18, -60, 60);
    glArcLine(-54, 34, 18, 0, 2);
    glTextCenter("C", -81, 42, 0, 9);
    glTextCenter("H", -28.8f, 42, 0, 9);
    glTextCenter("LO", -84, 10, 0, 9);
    glTextCenter("HI", -27, 10, 0, 9);
    if (SimFlags.DataInvalid1 != 0) return;
    Mygllinewidth(2);
    GreenOrAmber(engBleed != 0);
    glArcLine(-54, 2, 21.5, 180, 19);
    if (GetVar(refVar) != 0) glGreen();
    glArcLine(-54, 2, 0, 180, 21.5);
    GreenOrAmber(engBleed != 0);
    glArcLine(-54, 2, 68, 180, 17);
    GreenOrAmber(avail != 0 && !lost);
    glArcLine(-54, 2, 98, 180, 20);
}

void RamAirAndAntiIce() {
    glWhite();
    Mygllinewidth(1.5);
    const double ram = GetSysVar("ramair");
    // ram 1 draws the valve at 0 degrees and ram 0 at 90, the same (1 - value) × 90 rule as the
    // pack valve.
    glCircleOpts(21, 58, 6.5, 1, 90 * (1 - ram), 2);
    if (SimFlags.DataInvalid1 == 0) {
        glArcLine(21, 58, 6.5, 180, 5);
        if (ram != 0) glArcLine(21, 58, 6.5, 0, 15);
    }
    glTextCenter("RAM", 20, 40, 0, 8);
    glTextCenter("AIR", 20, 32, 0, 8);
    if (GetVar("AntiIceEng1") != 0) {
        Mygllinewidth(2);
        glGreen();
        glABTriangle(-58, -25, "r", 0);
        glWhite();
        glTextCenter("ANTI", -74, -20, 0, 8);
        glTextCenter("ICE", -74, -30, 0, 8);
    }
    if (GetVar("AntiIceEng2") != 0) {
        Mygllinewidth(2);
        glGreen();
        glABTriangle(95, -25, "l", 0);
        glWhite();
        glTextCenter("ANTI", 110, -20, 0, 8);
        glTextCenter("ICE", 110, -30, 0, 8);
    }
}

// Packflowvalve 0, 1 or 2 picks the multipliers; any other value leaves them at 0, so the needles
// sink to 0. Each call moves a needle 1/20 of its gap: from 0 toward 1.0 × 33 it reads 1.65 after
// one frame.
void PackGauges() {
    const double n = GetVar("Packflowvalve");
    double bypass = 0, flow = 0;
    if (n == 0) bypass = 1.3, flow = 0.6;
    if (n == 1) bypass = 1.0, flow = 1.0;
    if (n == 2) bypass = 0.7, flow = 1.4;
    Ecam.PackBypassNeedle1 += (bypass * Systems.BleedPress1 - Ecam.PackBypassNeedle1) / 20;
    Ecam.PackBypassNeedle2 += (bypass * Systems.BleedPress2 - Ecam.PackBypassNeedle2) / 20;
    Ecam.PackFlowNeedle1 += (flow * Systems.BleedPress1 - Ecam.PackFlowNeedle1) / 20;
    Ecam.PackFlowNeedle2 += (flow * Systems.BleedPress2 - Ecam.PackFlowNeedle2) / 20;
    // A bleed failure drops the bypass needle at once instead of easing it down.
    if (Bleed1Failed()) Ecam.PackBypassNeedle1 = 0;
    if (Bleed2Failed()) Ecam.PackBypassNeedle2 = 0;
    if (SimFlags.DataInvalid1 == 0) {
        glArcLine(-54, 35, 0, NeedleBearing(Ecam.PackBypassNeedle1), 17);
        if (SimFlags.DataInvalid2 == 0)
            glArcLine(91, 35, 0, NeedleBearing(Ecam.PackBypassNeedle2), 17);
    }
    glBlack();
    // The black hubs are drawn after the needles so they cover the needles' inner ends.
    glCircleFill(-54, 35, 8);
    glCircleFill(91, 35, 8);
}

// The pack flow needle and the pack valve of one pack at (x, 2).
void PackValve(double x, double& press, bool bleedFailed, const char* faultVar, double& bypass,
               double flowNeedle, int32_t engFault, bool lost, int32_t engBleed, int16_t pack,
               bool plainCircle) {
    // press refers to the shared bleed pressure, so a failed bleed reads 0 in every later step,
    // the precooler values among them.
    if (bleedFailed) press = 0;
    GreenOrAmber(press > 0.5);
    const bool packFault = GetVar(faultVar) != 0;
    // A pack fault zeroes the shared bypass needle, which PackGauges eases up again from 0 on the
    // next frame.
    if (packFault) {
        bypass = 0;
        glamber();
    }
    Mygllinewidth(2);
    if (SimFlags.DataInvalid1 == 0 && SimFlags.DataInvalid2 == 0)
        glArcLine(x, 2, 0, NeedleBearing(flowNeedle), 17);
    if (plainCircle) {
        glCircle(x, 2, 6.5);
        return;
    }
    double angle = (1 - pack) * 90;
    int16_t col = packFault ? 1 : 2;
    // An engine bleed fault or a lost engine draws the valve at 90 with code 2. No pressure also
    // draws it at 90, with code 2 only when the engine bleed is selected.
    if (engFault != 0 || lost) {
        angle = 90;
        col = 2;
    } else if (press == 0) {
        angle = 90;
        col = engBleed != 0 ? 2 : 1;
    }
    glCircleOpts(x, 2, 6.5, 1, angle, col);
}

// Example: eng1Bleed 1 with Eng1N2 at 60 gives 1 & -1 = 1; at an N2 of 50 or below the result is
// 0.
void CrossBleedState(BleedFrame& f) {
    double xb = GetSysVar("CrossBleed");
    const int32_t eng1Supplies = f.eng1Bleed & (Engines.Eng1N2 > 50 ? -1 : 0);
    const int32_t eng2Supplies = f.eng2Bleed & (Engines.Eng2N2 > 50 ? -1 : 0);
    // Mode 1 drops to closed when both engines supply and neither external air nor the APU bleed
    // valve does.
    if (xb == 1 && (eng1Supplies & eng2Supplies) != 0 &&
        (f.extAir | (Systems.ApuBleedValve > 0 ? -1 : 0)) == 0)
        xb = 0;
    // The mode is kept before 2 is folded into 1, so later steps can still tell 1 from 2.
    f.xbMode = static_cast<int16_t>(xb);
    if (xb == 2) xb = 1;
    f.xbOpen = xb != 0;
    f.supply = (Whole(Systems.ApuBleedValve) | eng1Supplies | eng2Supplies | f.extAir) != 0;
}

// The timer starts on the first open frame with a supply, and after more than 3 s the valve shows
// 90. Mode 1 fed by the engines alone shows 90 at once. A closed valve, or mode 1 with no supply
// and no APU valve, resets the timer so the next opening is timed again.
void CrossBleedValve(const BleedFrame& f) {
    Mygllinewidth(2);
    double angle = 0;
    if (!f.xbOpen) {
        Ecam.XBleedTimer = 0;
    } else if (f.supply) {
        if (f.xbMode == 1 && Systems.ApuBleedValve == 0 && f.extAir == 0) {
            angle = 90;
        } else {
            if (Ecam.XBleedTimer == 0) Ecam.XBleedTimer = MonotonicSeconds();
            angle = XBleedTravelled() ? 90 : 0;
        }
    } else if (Systems.ApuBleedValve != 0 || f.xbMode != 1) {
        angle = 90;
    } else {
        Ecam.XBleedTimer = 0;
    }
    glCircleOpts(45, -19, 6.5, 1, angle, 2);
}

void CrossBleedDucts(BleedFrame& f) {
    Mygllinewidth(2);
    const bool valid = SimFlags.DataInvalid1 == 0;
    // travelled is read after CrossBleedValve has started or cleared the timer, so both steps
    // agree within the frame.
    const bool travelled = XBleedTravelled();
    if (Systems.ApuBleedValve != 0) {
        glGreen();
        if (valid) {
            glLine(-54, -19, 20, -19);
            glLine(20, -42, 20, -19);
            glLine(38, -19, 20, -19);
            if (f.xbOpen && travelled) glLine(52, -19, 91, -19);
        }
    } else {
        // Mode 1 without external air counts as closed for the rest of this frame only.
        if (f.extAir == 0 && f.xbMode == 1) f.xbOpen = false;
        if (valid) {
            // Example: BleedPress1 7 and BleedPress2 8 sum to 15, below 16, so p is false.
            const bool p =
                Systems.BleedPress2 >= 8 && Systems.BleedPress1 + Systems.BleedPress2 >= 16;
            if (p && f.xbMode != 0) glLine(-54, -19, 20, -19);
            if (Sim.OnGround != 0 && GetVar("apubleed") != 0 && Systems.ApuN > 5)
                glLine(20, -42, 20, -19);
            Mygllinewidth(2);
            if (p) {
                // Mode 0 draws only the stubs on either side of the valve; any other mode draws
                // the segment up to it.
                if (f.xbMode != 0) {
                    glLine(38, -19, 20, -19);
                } else {
                    glLine(38, -19, 34, -19);
                    glLine(56, -19, 52, -19);
                }
            }
            if (f.xbMode != 0 && Systems.BleedPress2 > 8 && travelled) glLine(52, -19, 91, -19);
        }
    }
    Mygllinewidth(2);
    const int32_t open = f.xbOpen ? -1 : 0;
    const int32_t pack1 = Systems.Pack1 == 1 ? -1 : 0;
    const int32_t pack2 = Systems.Pack2 == 1 ? -1 : 0;
    const bool anySource = (f.eng1Bleed | f.eng2Bleed | f.extAir) != 0;
    // Engine 1 counts only through an open cross-bleed with Pack1 at 1. Engine 2 counts with Pack2
    // at 1. External air counts alone.
    const bool feeding = ((open & f.eng1Bleed & pack1) | (f.eng2Bleed & pack2) | f.extAir) != 0;
    bool drawn;
    // With both N1 below 10 and no external air, only the APU valve draws the duct. Otherwise the
    // duct needs the two engine bleed values to differ, external air, or the APU valve.
    if (Engines.Eng1N1 < 10 && Engines.Eng2N1 < 10 && f.extAir == 0)
        drawn = Systems.ApuBleedValve != 0;
    else
        drawn = (f.eng1Bleed ^ f.eng2Bleed) != 0 || f.extAir != 0 || Systems.ApuBleedValve != 0;
    // This block can draw the full duct even where the branches above drew none.
    if (anySource && feeding && drawn && valid) {
        glLine(38, -19, 20, -19);
        if (f.xbOpen) glLine(52, -19, 91, -19);
        glLine(-54, -19, 20, -19);
    }
}

void ApuAndIpValves(BleedFrame& f) {
    if (Systems.ApuN > 50) {
        if (SimFlags.DataInvalid1 == 0) glArcLine(20, -48, 6.5, 180, 5);
        glCircleOpts(20, -48, 6.5, 1, (1 - Systems.ApuBleedValve) * 90,
                     static_cast<int16_t>(std::abs(Systems.ApuStartAvail) + 1));
    }
    glamber();
    // The IP valve shows 90 when the bleed failed or N1 is below 10. Otherwise it shows 90 × (1 -
    // bleed1Avail), which is 0 with the bleed available.
    const double ip1 = Bleed1Failed() || Engines.Eng1N1 < 10 ? 90 : 90 * (1 - f.bleed1Avail);
    glCircleOpts(-54, -90, 6.5, 1, ip1, static_cast<int16_t>(1 + f.eng1Bleed));
    // Clearing bleed2Avail here also sets engine 2's HP line colour in HpValves.
    if (Engines.Eng2N1 < 10 || Eng2Lost() || Bleed2Failed()) f.bleed2Avail = 0;
    const double ip2 = Engines.Eng2N1 < 10 ? 90 : 90 * (1 - f.bleed2Avail);
    glCircleOpts(91, -90, 6.5, 1, ip2, static_cast<int16_t>(1 + f.eng2Bleed));
}

// v sets the valve angle while bleedNAvail sets the line colour, so the two can differ. A pack at
// 0 closes the drawn valve without turning the line amber.
void HpValves(BleedFrame& f) {
    const bool valid = SimFlags.DataInvalid1 == 0;
    int32_t v1 = f.bleed1Avail;
    if (Engines.Eng1N1 < 10) v1 = f.bleed1Avail = 0;
    if (Eng1Lost() || Bleed1Failed() || Systems.Pack1 == 0) v1 = 0;
    glCircleOpts(-40, -105, 6.5, 1, v1 * 90, static_cast<int16_t>(1 + f.eng1Bleed));
    glGreen();
    if (Eng1Lost()) f.bleed1Avail = 0;
    if (f.bleed1Avail == 0) glamber();
    Mygllinewidth(2);
    if (valid) {
        glLine(-26, -115, -26, -105);
        glLine(-26, -105, -33, -105);
        if (v1 != 0) glLine(-54, -105, -46, -105);
    }
    if (Eng2Lost()) f.bleed2Avail = 0;
    int32_t v2 = f.bleed2Avail;
    if (Engines.Eng2N1 < 10) v2 = f.bleed2Avail = 0;
    if (Systems.Pack2 == 0) v2 = 0;
    // A failed engine 2 bleed draws its HP valve at 0 and forces the line green through
    // bleed2Avail = 1.
    if (Bleed2Failed()) {
        glCircleOpts(77, -105, 6.5, 1, 0, static_cast<int16_t>(1 + f.eng2Bleed));
        glGreen();
        f.bleed2Avail = 1;
    } else {
        glCircleOpts(77, -105, 6.5, 1, v2 * 90, static_cast<int16_t>(1 + f.eng2Bleed));
    }
    glGreen();
    Mygllinewidth(2);
    if (f.bleed2Avail == 0) glamber();
    if (valid) {
        glLine(63, -115, 63, -105);
        glLine(63, -105, 70, -105);
        if (v2 != 0) glLine(91, -105, 83, -105);
    }
}

void FixedLabels() {
    glWhite();
    glTextCenter("IP", -54, -120, 0, 9);
    glTextCenter("IP", 91, -120, 0, 9);
    glTextCenter("HP", -26, -120, 0, 9);
    glTextCenter("HP", 63, -120, 0, 9);
    glBlue();
    const std::string celsius = "  " + Program.DegreeSign + "C";
    glText(celsius, -54, 59, 0, 9);
    glText(celsius, 91, 59, 0, 9);
    glText(celsius, -54, 26, 0, 9);
    glText(celsius, 91, 26, 0, 9);
    glText("PSI", -40, -50, 0, 9);
    glText("PSI", 60, -50, 0, 9);
    glText(Program.DegreeSign + "C", -38, -62, 0, 9);
    glText(Program.DegreeSign + "C", 62, -62, 0, 9);
}

// The outlet texts come from the pack model run just before. Compressor temperatures are floored
// (196.9 reads 196) and turn amber above 196.
void PackTemperatures() {
    const int16_t invalid1 = InvalidMark1();
    const int16_t invalid12 = InvalidMark12();
    glGreen();
    glTextCenter(Ecam.PackOutletText1, -54, 63, 0, 11, 0, invalid1);
    GreenOrAmber(Ecam.PackTemp[1] <= 196);
    glTextCenter(std::to_string(static_cast<long>(std::floor(Ecam.PackTemp[1]))), -54, 29, 0, 11, 0,
                 invalid1);
    glGreen();
    glTextCenter(Ecam.PackOutletText2, 91, 63, 0, 11, 0, invalid12);
    GreenOrAmber(Ecam.PackTemp[2] <= 196);
    glTextCenter(std::to_string(static_cast<long>(std::floor(Ecam.PackTemp[2]))), 91, 29, 0, 11, 0,
                 invalid12);
}

// Pressure and temperature at the precooler outlet of one engine at (x, ...).
void PrecoolerValues(double x, double& press, bool overridden, int16_t invalid) {
    glGreen();
    // press is the shared pressure, so an override zeroes it in Systems as well.
    if (overridden) press = 0;
    GreenOrAmber(!(press <= 4 || press >= 57));
    glTextCenter(Rounded(press), static_cast<float>(x), -46, 0, 11, 0, invalid);
    // Example: 33 psi at a total air temperature of 15 gives 33 × 5.5 + 15 = 196.5, shown "197" in
    // green. The colour is chosen before the value is replaced by 0 (at 1 psi or less) or by 10
    // (overridden).
    double t = press * 5.5 + Sim.TotalAirTemp;
    GreenOrAmber(t > 150 && t < 257);
    if (press <= 1) t = 0;
    if (overridden) t = 10;
    glTextCenter(Rounded(t), static_cast<float>(x), -59, 0, 11, 0, invalid);
}

}  // namespace

void DrawBleedPage() {
    // With no systems companion both packs are 1, so the pack-off drop below cannot apply.
    if (SimFlags.SystemsPeerValue == 0) {
        // Shared writes: without the systems companion both bleeds and packs are normal.
        Systems.BleedPress1 = Systems.BleedPress2 = 33;
        Systems.Pack1 = Systems.Pack2 = 1;
    }
    BleedFrame f;
    f.eng1Bleed = Whole(GetSysVar("eng1bleed"));
    f.eng2Bleed = Whole(GetSysVar("eng2bleed"));
    f.eng1Fault = Whole(GetSysVar("eng1bleedfault"));
    f.eng2Fault = Whole(GetSysVar("eng2bleedfault"));
    // Available means selected with no fault. A bleed failure restores the selection whatever the
    // fault flag says.
    f.bleed1Avail = f.eng1Bleed & (f.eng1Fault == 0 ? -1 : 0);
    f.bleed2Avail = f.eng2Bleed & (f.eng2Fault == 0 ? -1 : 0);
    if (Bleed1Failed()) f.bleed1Avail = f.eng1Bleed;
    if (Bleed2Failed()) f.bleed2Avail = f.eng2Bleed;
    // Shared writes (read by the pressurisation page): a pack off lowers its bleed pressure.
    if (Systems.BleedPress1 > 30 && Systems.Pack1 == 0) Systems.BleedPress1 -= 3;
    if (Systems.BleedPress2 > 30 && Systems.Pack2 == 0) Systems.BleedPress2 -= 3;
    f.extAir = Whole(GetVar("extairinstructor"));

    glWhite();
    glText("BLEED", -96, 92, 0, 14);
    glPushMatrix();
    glTranslatef(10, -10, 0);
    // All engine and pack drawing is shifted by (10, -10) and scaled down by 1.1 until the pop
    // near the end.
    glScalef(static_cast<float>(1 / 1.1), static_cast<float>(1 / 1.1), 0);
    MixedOutletDuct();
    // This is done before the engine columns, so their last segment turns amber for an engine
    // below 10 N1.
    if (Engines.Eng1N1 < 10) f.bleed1Avail = 0;
    if (Engines.Eng2N1 < 10) f.bleed2Avail = 0;
    EngineColumn(f.eng1Bleed, "bleed1ref", f.bleed1Avail, Eng1Lost());
    glPushMatrix();
    glTranslatef(145, 0, 0);
    EngineColumn(f.eng2Bleed, "bleed2ref", f.bleed2Avail, Eng2Lost());
    glPopMatrix();
    GreenOrAmber(Engines.Eng1N1 >= 10);
    glText("1", -83.1f, -94, 0, 14);
    GreenOrAmber(Engines.Eng2N1 >= 10);
    glText("2", 116.3f, -94, 0, 14);
    RamAirAndAntiIce();
    Mygllinewidth(2);
    glGreen();
    // Shared writes: a lost engine has no bleed pressure.
    if (Eng1Lost()) Systems.BleedPress1 = 0;
    if (Eng2Lost()) Systems.BleedPress2 = 0;
    PackGauges();
    PackValve(-54, Systems.BleedPress1, Bleed1Failed(), "pack1fault", Ecam.PackBypassNeedle1,
              Ecam.PackFlowNeedle1, f.eng1Fault, Eng1Lost(), f.eng1Bleed, Systems.Pack1, false);
    // Engine 2's pack valve shows only its outline while DataInvalid2 is set; the XX marks below
    // stand in its values' places.
    PackValve(91, Systems.BleedPress2, Bleed2Failed(), "pack2fault", Ecam.PackBypassNeedle2,
              Ecam.PackFlowNeedle2, f.eng2Fault, Eng2Lost(), f.eng2Bleed, Systems.Pack2,
              SimFlags.DataInvalid2 != 0);
    // The GND arrow needs ExtAirInstructor non-zero and a smoothed radio altitude below 50.
    if (GetVar("ExtAirInstructor") != 0 && Sim.RadioAltSmooth < 50) {
        glGreen();
        glABTriangle(-3, -25, "u", 0);
        glTextCenter("GND", -3, -31, 0, 8);
    }
    if (SimFlags.DataInvalid2 != 0) {
        glamber();
        for (auto [x, y] : {std::pair{91, 39}, {91, 14}, {91, 2}, {-54, 14}})
            glTextCenter("XX", static_cast<float>(x), static_cast<float>(y), 0, 9);
    }
    if (Systems.ApuN > 0 || Sim.OnGround != 0) {
        glWhite();
        glTextCenter("APU", 20, -65, 0, 8);
    }
    // CrossBleedState fills the mode and supply. CrossBleedValve starts or clears the timer that
    // the ducts then read. ApuAndIpValves clears bleed2Avail before HpValves uses it.
    CrossBleedState(f);
    CrossBleedValve(f);
    CrossBleedDucts(f);
    ApuAndIpValves(f);
    HpValves(f);
    FixedLabels();
    // The model runs before PackTemperatures, so the texts and temperatures shown are this
    // frame's.
    AdvancePackTemperatures();
    PackTemperatures();
    // Runs after PackValve, which may already have zeroed a failed bleed's pressure; lost engines
    // are overridden here too.
    PrecoolerValues(-54, Systems.BleedPress1, Bleed1Failed() || Eng1Lost(), InvalidMark1());
    PrecoolerValues(91, Systems.BleedPress2, Bleed2Failed() || Eng2Lost(), InvalidMark12());
    glPopMatrix();
    // The title underline is drawn after the pop, in unscaled coordinates.
    Mygllinewidth(2);
    glWhite();
    glLine(-96, 90, -59, 90);
}
