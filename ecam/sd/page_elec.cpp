// The electrical page, first half: component frames, bus bars, the generators with their
// loads and drive-generator indications, and the external power indication.
#include <cmath>
#include <string>

#include "core/failure_codes.h"
#include "core/sysvar_access.h"
#include "ecam/sd/elec_page.h"
#include "ecam/sd/sd_page.h"

namespace {

void ComponentFrames() {
    glColor3f(0.6f, 0.6f, 0.6f);
    Mygllinewidth(2);
    glBoxR(-55, 109, 35, 35);
    glBoxR(45, 109, 35, 35);
    glBoxR(-97, 46, 33, 38);
    glBoxR(86, 46, 33, 38);
    glBoxR(-111, -38, 45, 52);
    glBoxR(91, -38, 45, 52);
    // The APU frame needs ApuN above 1 and the external power frame needs extpwravail; the rest
    // are always drawn.
    if (Systems.ApuN > 1) glBoxR(-21, -49, 41, 51);
    if (SimFlags.extpwravail != 0) glBox(34, -48, 78, -82);
    Mygllinewidth(1);
}

void BusBars() {
    glColor3f(0.5f, 0.5f, 0.5f);
    glRectf(-6, 96, 31, 84);
    glRectf(-6, 59, 31, 47);
    glRectf(-101, 70, -61, 58);
    glRectf(84, 70, 121, 58);
    glRectf(-108, -10, -51, -22);
    glRectf(-15, -14, 41, -26);
    glRectf(74, -10, 128, -22);
    glWhite();
}

// "OFF" and the amber label again while the generator is off or its engine is not running.
void GeneratorOff(const char* label, float x, int16_t gen, bool engineDown) {
    // Returns when the generator is on and its engine runs; "OFF" appears only for a zero switch,
    // while the amber label is redrawn over the first one in both other cases.
    if (gen != 0 && !engineDown) return;
    glWhite();
    if (gen == 0) glTextCenter("OFF", x, -67.2f, 0, 10);
    glamber();
    glTextCenter(label, x, -45.2f, 0, 10);
    glWhite();
}

void Gen1Label(ElecSwitches& sw) {
    // The fault colour is set before the label, so GEN 1 is amber and GeneratorOff may draw it
    // again.
    if (GetVar("gen1fault") != 0) glamber();
    glTextCenter("GEN 1", -89.3f, -45.2f, 0, 10);
    // A disconnected drive or a GEN 1 fault takes GEN 1 off for this frame.
    if (GetVar("idg1disconnect") != 0) sw.gen1 = 0;
    // The engine counts as down when its bit in EngFailMask is set or N1 is below 10.
    GeneratorOff("GEN 1", -89.3f, sw.gen1, (Engines.EngFailMask & 1) != 0 || Engines.Eng1N1 < 10);
    // Cleared after the OFF test, so this failure code draws no "OFF" yet still shows GEN 1 as off
    // to the parameters and bus network.
    if (Ecam.AtaCode == kFailGen1Fault) sw.gen1 = 0;
    glWhite();
}

int16_t Gen2Label(ElecSwitches& sw) {
    if (GetVar("gen2fault") != 0) glamber();
    // A disconnected drive or a GEN 2 fault takes GEN 2 off for this frame.
    if (GetVar("idg2disconnect") != 0) sw.gen2 = 0;
    // Read here and handed back so that DrawElecBusNetwork gets it.
    const int16_t ratManOn = SaturateToInt16(GetVar("ratmanon"));
    glTextCenter("GEN 2", 111.6f, -45.2f, 0, 10);
    GeneratorOff("GEN 2", 111.6f, sw.gen2, (Engines.EngFailMask & 2) != 0 || Engines.Eng2N1 < 10);
    if (Ecam.AtaCode == kFailGen2Fault) sw.gen2 = 0;
    return ratManOn;
}

void ApuGenLabel() {
    (Systems.ApuN > 50 && SimFlags.apugen != 0) ? glWhite() : glamber();
    if (Systems.ApuN < 1) glWhite();
    glTextCenter("APU GEN", -1.4f, -54.8f, 0, 10);
    if (SimFlags.apugen == 0) {
        glWhite();
        glTextCenter("OFF", -1.4f, -77.2f, 0, 10);
    }
}

int Sign(double v) {
    // Returns -1, 0 or 1.
    return (v > 0) - (v < 0);
}

// A failure code whose generator variable is exactly 1 shows it on line without output.
bool FaultOnLine(int k) {
    // k is 0 for GEN 1, 1 for GEN 2 and 2 for the APU generator; no other value may be passed.
    static const int32_t kCodes[] = {kFailGen1Fault, kFailGen2Fault, kFailApuGenFault};
    static const char* const kNames[] = {"gen1", "gen2", "apugen"};
    return Ecam.AtaCode == kCodes[k] && GetVar(kNames[k]) == 1;
}

void Idg(int k) {
    const size_t m = static_cast<size_t>(k) + 1;
    glWhite();
    // Shared write: the clamped temperature is where the next cycle's easing starts.
    double& idg = Engines.IdgTemp[m];
    // Clamped to -40 through 304 before use, and the clamp is stored back.
    if (idg > 304) idg = 304;
    if (idg < -40) idg = -40;
    const float labelX = k == 0 ? -102 : -97;
    // The label turns amber above 190 but the value above 185, so 188 gives a white label with an
    // amber value.
    if (idg > 190) glamber();
    glText("IDG ", labelX, -102, 0, 10);
    glWhite();
    glText("    " + std::to_string(m), labelX, -102, 0, 10);
    glBlue();
    glText(Program.DegreeSign + "C", k == 0 ? -54 : -112, -101, 0, 8);
    idg > 185 ? glamber() : glGreen();
    const float valueX = k == 0 ? -70 : -128;
    // A zero generator variable replaces the temperature with amber "XX".
    if (GetVar(k == 0 ? "gen1" : "gen2") == 0) {
        glamber();
        glText("XX", valueX, -102, 0, 10, 0, InvalidMark12());
    } else {
        // The temperature is floored: 87.9 shows 87 and -3.2 shows -4.
        glText(KitText(static_cast<int64_t>(std::floor(idg))), valueX, -102, 0, 12, 0,
               InvalidMark12());
    }
    if (GetVar(k == 0 ? "idg1disconnect" : "idg2disconnect") != 0) {
        glamber();
        glText("DISC", labelX, -112, 0, 10);
    }
}

void GeneratorParameters(int k, const ElecSwitches& sw) {
    const int16_t invalid = InvalidMark12();
    bool online = false;
    double f = 0;
    if (k == 0) {
        online = sw.gen1 != 0;
        // N1 over 11, capped at 1: N1 5.5 gives 0.5, and any N1 of 11 or more gives full output.
        f = (Engines.EngFailMask & 1) ? 0 : Engines.Eng1N1 / 11;
    } else if (k == 1) {
        online = sw.gen2 != 0;
        f = (Engines.EngFailMask & 2) ? 0 : Engines.Eng2N1 / 11;
    } else {
        // The APU generator is online only with its switch on and ApuN above 1.
        online = SimFlags.apugen != 0 && Systems.ApuN > 1;
        f = Systems.ApuN / 11;
    }
    if (f > 1) f = 1;
    const bool faultOnLine = FaultOnLine(k);
    // A fault on line forces the readings to show, all at zero.
    if (faultOnLine) {
        online = true;
        f = 0;
    }
    if (online) {
        glBlue();
        glText("%", -77, -60, 0, 8);
        glText("V", -77, -71, 0, 8);
        glText("HZ", -77, -82, 0, 8);
        glGreen();
        // Each source counts when its switch times its speed is positive, using the switches
        // already cleared by the label functions.
        const int n = Sign(sw.gen1 * Engines.Eng1N1) + Sign(SimFlags.apugen * Systems.ApuN) +
                      Sign(sw.gen2 * Engines.Eng2N1);
        // Load split: one source 35, two 25, three 18, or 0 with external power on; two sources at
        // f 1 show 25.
        double share = 35;
        if (n == 3) share = SimFlags.extpwron != 0 ? 0 : 18;
        if (n == 2) share = 25;
        // A fault on AC bus 2 zeroes only GEN 2's load; f is restored before the voltage, while
        // gen1fault and gen2fault keep f at 0 for voltage too.
        const double kept = f;
        if (k == 1 && Ecam.FailureCode == kFailNumAcBus2Fault) f = 0;
        if (k == 0 && GetVar("gen1fault") != 0) f = 0;
        if (k == 1 && GetVar("gen2fault") != 0) f = 0;
        if (k == 0 && Ac1Fault()) {
            share = 0;
            glamber();
        }
        glText(myFormat(share * f, "  0"), -97, -60, 0, 10, 0, invalid);
        if (k == 1 && Ecam.FailureCode == kFailNumAcBus2Fault) f = kept;
        f < 0.3 ? glamber() : glGreen();
        // Below 0.3 the value turns amber: f 0.2 on an engine generator shows 23 V.
        const double volts = k == 2 ? Systems.ApuGenVolt * f : 115 * f;
        glText(myFormat(volts, "  0"), -97, -71, 0, 10, 0, invalid);
        // Frequency uses N1 over 48 for the engine generators: N1 24 gives 0.5 and 200 HZ; the APU
        // keeps its earlier f.
        if (k == 0) f = (Engines.EngFailMask & 1) ? 0 : Engines.Eng1N1 / 48;
        if (k == 1) f = (Engines.EngFailMask & 2) ? 0 : Engines.Eng2N1 / 48;
        // For the APU generator a fault on line already set f to 0 above.
        if (k < 2 && faultOnLine) f = 0;
        if (f > 1) f = 1;
        f < 0.3 ? glamber() : glGreen();
        glText(myFormat(400 * f, "  0"), -97, -82, 0, 10, 0, invalid);
    }
    // Only the engine generators have a drive temperature.
    if (k < 2) Idg(k);
}

void ExternalPower() {
    glWhite();
    // Nothing but the colour change happens without external power available.
    if (SimFlags.extpwravail == 0) return;
    const int16_t invalid = InvalidMark12();
    glTextCenter("EXT PWR", 54.8f, -53.6f, 0, 10);
    glGreen();
    glText("115", 45, -68, 0, 10, 0, invalid);
    glText("400", 45, -79, 0, 10, 0, invalid);
    glBlue();
    glText("V", 65, -68, 0, 8, 0, invalid);
    glText("HZ", 65, -79, 0, 8, 0, invalid);
}

}  // namespace

void DrawElecPage() {
    glWhite();
    glText("ELEC", -96, 92, 0, 14);
    Mygllinewidth(2);
    glLine(-96, 90, -65, 90);
    Mygllinewidth(1);
    // Body frame: the SD origin at scale 1; the bus network half restores it.
    glPushMatrix();
    glScalef(1 / 1.1f, 1 / 1.1f, 0);
    glTranslatef(10, -10, 0);
    ComponentFrames();
    BusBars();
    // A per-frame copy of the switches: the label functions may clear gen bits in it, and the
    // parameters and bus network read the result.
    ElecSwitches sw{SimFlags.gen1, SimFlags.gen2, SimFlags.bustie};
    // The labels must run before the parameters, since they clear switch bits that the readings
    // depend on.
    Gen1Label(sw);
    const int16_t ratManOn = Gen2Label(sw);
    ApuGenLabel();
    // Parameter passes for GEN 1, GEN 2 and the APU generator: text at x -97 lands at -97, 103 and
    // -12, with the APU pass 12 lower.
    static constexpr float kPassOffsets[3][2] = {{0, 0}, {200, 0}, {85, -12}};
    for (int k = 0; k < 3; ++k) {
        glPushMatrix();
        glTranslatef(kPassOffsets[k][0], kPassOffsets[k][1], 0);
        GeneratorParameters(k, sw);
        glPopMatrix();
    }
    ExternalPower();
    DrawElecBusNetwork(ratManOn, sw);
}
