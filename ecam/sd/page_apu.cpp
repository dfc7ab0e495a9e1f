// The APU page: generator load, voltage and frequency, bleed valve and pressure, AVAIL,
// the speed and EGT dials and the APU failure messages.
#include "core/failure_codes.h"
#include "ecam/ewd/engine_dials.h"
#include "ecam/ewd/engine_display.h"
#include "ecam/sd/sd_page.h"

namespace {

void Grey() {
    glColor3f(0.5f, 0.5f, 0.5f);
}

// Load is 18 only with ApuN above 50 and apugen set, and 0 whenever external power is on. The
// result is stored in Ecam.ApuGenLoad. A frequency of 0 shows an amber XX instead of the number.
void GeneratorValues() {
    const int16_t invalid = InvalidMark12();
    glGreen();
    double load = (Systems.ApuN > 50 && SimFlags.apugen != 0) ? 18 : 0;
    if (SimFlags.extpwron != 0) load = 0;
    Ecam.ApuGenLoad = load;
    glText(myFormat(load, "  0"), -66, 40, 0, 10, 0, invalid);
    Systems.ApuGenVolt == 0 ? glamber() : glGreen();
    glText(myFormat(Systems.ApuGenVolt, "  0"), -66, 30, 0, 10, 0, invalid);
    if (Systems.ApuGenHz == 0) {
        glamber();
        glText("XX", -60, 20, 0, 10);
    } else {
        glGreen();
        glText(myFormat(Systems.ApuGenHz, "  0"), -66, 20, 0, 10, 0, invalid);
    }
    glBlue();
    glText("%", -44, 40, 0, 10);
    glText("V", -44, 30, 0, 10);
    glText("HZ", -44, 20, 0, 10);
}

void FailureMessages() {
    if (Ecam.AtaCode == kFailApuAutoShutdown) {
        glamber();
        glText("FUEL LO PR", 40, -29, 0, 11);
        // Shared write: the air-intake flap stays open after the automatic shutdown.
        Systems.ApuFlap = -1;
    }
    // This check runs after the shutdown branch, so the flap value forced there shows FLAP OPEN in
    // the same frame.
    if (Systems.ApuFlap != 0) {
        glGreen();
        glText("FLAP OPEN", 40, -59, 0, 11);
    }
    if (Ecam.AtaCode == kFailApuLowOil) {
        glamber();
        glText("LOW OIL", 40, -89, 0, 11);
        glText("LEVEL", 40, -99, 0, 11);
    }
}

// The valve circle is always drawn; with DataInvalid1 set nothing else is. An open valve draws a
// line with an arrow head through the circle, and a closed one a bar across it.
void BleedValveAndFeed() {
    glGreen();
    Mygllinewidth(2);
    glCircled(92, 55, 5);
    if (SimFlags.DataInvalid1 != 0) return;
    glLine(92, 50, 92, 40);
    if (Systems.ApuBleedValve != 0) {
        glLine(92, 70, 92, 45);
        glLine(88, 70, 92, 75);
        glLine(96, 70, 92, 75);
        glLine(96, 70, 88, 70);
    } else {
        glLine(87, 55, 97, 55);
    }
    // The generator arrow uses the same test as the 18 load but ignores external power.
    if (Systems.ApuN > 50 && SimFlags.apugen != 0) {
        glLine(-52, 65, -52, 60);
        glLine(-56, 65, -48, 65);
        glLine(-56, 65, -52, 70);
        glLine(-48, 65, -52, 70);
    }
}

}  // namespace

void DrawApuPage() {
    glWhite();
    glText("APU", 6, 85, 0, 14);
    Mygllinewidth(3);
    glLine(6, 83, 30, 83);
    Mygllinewidth(2);
    Grey();
    glLine(-80, 10, 120, 10);
    glLine(-80, 10, -80, 2);
    glLine(120, 10, 120, 2);
    glBoxR(-72, 60, 40, 45);
    glBoxR(72, 40, 40, 25);
    glWhite();
    glText("BLEED", 79, 30, 0, 10);
    glBlue();
    glText("PSI", 91, 20, 0, 10);
    glGreen();
    // Shared write: a bleed pressure below 3 psi reads as none (the systems model's value).
    if (Systems.ApuBleedPress < 3) Systems.ApuBleedPress = 0;
    // The pressure is flagged invalid below an ApuN of 1 as well as with the shared invalid mark.
    const int16_t bleedInvalid = (Systems.ApuN < 1 || InvalidMark12()) ? 1 : 0;
    glText(myFormat(Systems.ApuBleedPress, " 0"), 78, 20, 0, 10, 0, bleedInvalid);
    (Systems.ApuN >= 1 && Systems.ApuN < 50) ? glamber() : glWhite();
    glText("APU GEN", -69, 50, 0, 9);
    // The values appear from an ApuN above 0.1, or whenever DataInvalid2 is set.
    if (Systems.ApuN > 0.1 || SimFlags.DataInvalid2 != 0) GeneratorValues();
    if (Systems.ApuStartAvail != 0) {
        glGreen();
        glText("AVAIL", 1, 62, 0, 14);
    }
    const EngineData engines = EngineDrawingValues();
    crtN1Dial(engines, 5, -30, -30, 0);
    crtEGTDial(engines, 5, -30, -90);
    glWhite();
    glText("N", 7, -18, 0, 11);
    glBlue();
    glText("%", 7, -28, 0, 11);
    glWhite();
    glTextCenter("EGT", 7, -58, 0, 11);
    glBlue();
    glTextCenter(Program.DegreeSign + "C", 7, -68, 0, 11);
    // BleedValveAndFeed goes last because it returns early on invalid data.
    FailureMessages();
    BleedValveAndFeed();
}
