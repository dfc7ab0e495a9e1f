// The steering, anti-skid and braking-mode texts of the wheel page. Nothing shows in normal
// operation; each block answers the steering switch, a braking fault, invalid data or one
// failure code, and several may draw on one frame.
#include "core/failure_codes.h"
#include "core/sysvar_access.h"
#include "ecam/sd/sd_page.h"
#include "ecam/sd/wheel_page.h"

namespace {

// Amber and Green set the colour first, so the text after them inherits it.
void Amber(const char* text, float x, float y) {
    glamber();
    glTextCenter(text, x, y, 0, 9);
}

void Green(const char* text, float x, float y) {
    glGreen();
    glTextCenter(text, x, y, 0, 9);
}

// A hydraulic supply letter: col 0 green, 1 amber, on a dark grey box.
void Supply(const char* letter, float x, float y, int16_t col) {
    glTextCenterH(letter, x, y, 0, 10, col);
}

// The accumulator symbol in the colour in force.
void Accumulator() {
    // Drawn in the current colour, so callers set it first. For example, AcBus1EssFault sets green
    // just before drawing this symbol.
    glLine(-17, -6, -17, -13);
    glLine(-17, -13, -14, -13);
    glABTriangle(-14, -13, "l", 0);
    glTextCenter("ACCU PRESS", 16, -13, 0, 9);
}

// Lower texts stand 20 lower while the gear is not up.
void LowerWithGear() {
    // Callers push the matrix before this call, so the shift lasts only until their pop.
    if (Sim.fsControlsOut7 != 0) glTranslatef(0, -20, 0);
}

// On the ground, only the steering and brake texts show and the function returns early. In flight,
// the full set appears with the supply letters and accumulator symbol.
void GreenYellowLoPress() {
    if (Sim.OnGround != 0) {
        Amber("N/W STEERING", 16, 45);
        Green("ALTN BRK", 12, 0);
        Amber("AUTO BRK", 12, -10);
        return;
    }
    Green("  ANTI SKID 1 2", 12, 20);
    Supply("G", -16, 10, 1);
    Supply("Y", -16, 0, 0);
    Accumulator();
    Amber("NORM BRK", 12, 10);
    Amber("AUTO BRK", 12, -30);
    Green("ALTN BRK", 12, 0);
}

void GreenBlueLoPress() {
    glPushMatrix();
    LowerWithGear();
    // Below 1500, the anti-skid numbers, the supply letters and the accumulator symbol are added.
    const bool blueLow = Systems.MessageAnalyzeVar1[1] < 1500;
    Green(blueLow ? "  ANTI SKID 1 2" : "  ANTI SKID  ", 12, 20);
    if (blueLow) {
        Supply("G", -16, 10, 1);
        Supply("Y", -16, 0, 0);
        Accumulator();
    }
    Amber("NORM BRK", 12, 10);
    Amber("AUTO BRK", 12, -30);
    Green("ALTN BRK", 12, 0);
    glPopMatrix();
}

void AccuOnly() {
    glPushMatrix();
    Amber("N/W STEERING", 16, 45);
    LowerWithGear();
    Green("NORM BRK", 12, 10);
    Green("ALTN BRK", 12, 0);
    Green("  ANTI SKID 1 2", 12, 20);
    Green("   ACCU ONLY", 16, -10);
    Mygllinewidth(2);
    glABTriangle(-8, -13, "u", 0.3);
    Supply("G", -16, 10, 0);
    Supply("Y", -16, 0, 1);
    glPopMatrix();
}

void AcBus1EssFault() {
    glPushMatrix();
    Supply("G", -16, 45, 0);
    Amber("N/W STEERING", 19, 45);
    LowerWithGear();
    Green("NORM BRK", 12, 10);
    Green("ALTN BRK", 12, 0);
    // Both strings are 15 characters long, so at one centre the amber 1 lands in the three-space
    // gap before the green 2.
    Green("  ANTI SKID   2", 12, 20);
    Amber("            1  ", 12, 20);
    glGreen();
    Mygllinewidth(2);
    Accumulator();
    Supply("G", -16, 10, 0);
    Supply("Y", -16, 0, 0);
    glPopMatrix();
}

void BrakingFault() {
    // With DataInvalid2 set, the block shows amber 1 2, the accumulator and green supplies,
    // without AUTO BRK. Otherwise it shows ACCU ONLY with three amber supply letters.
    const bool invalid2 = SimFlags.DataInvalid2 != 0;
    glPushMatrix();
    glTranslatef(0, -10, 0);
    Amber("ANTI SKID", 12, 20);
    Amber("NORM BRK", 12, 10);
    if (!invalid2) Amber("AUTO BRK", 12, -30);
    invalid2 ? Amber("1 2", 46, 20) : Green("1 2", 46, 20);
    Green("ALTN BRK", 12, 0);
    if (invalid2) {
        Mygllinewidth(2);
        Accumulator();
        Supply("G", -16, 10, 0);
        Supply("Y", -16, 0, 0);
    } else {
        Green("   ACCU ONLY", 16, -10);
        Supply("Y", -18, 55, 1);
        Supply("G", -16, 10, 1);
        Supply("Y", -16, 0, 1);
    }
    glPopMatrix();
}

}  // namespace

// The blocks are not exclusive. A nonzero state[0] draws the steering block and BrakingFault on
// the same frame, and at most one of the four code checks can match, since each compares against a
// single code.
void DrawBrakingModes(const SpoilerStates& state) {
    const int32_t code = Ecam.AtaCode;
    if (GetVar("nwstrgoff") != 0 || state[0] != 0) {
        Amber("N/W STEERING", 16, 45);
        Amber("  ANTI SKID 1 2", 12, 10);
    }
    // The green and yellow low-pressure texts show only while EcamPageStep is below 7.
    if (code == kFailHydGreenYellowLoPress && Ecam.EcamPageStep < 7) GreenYellowLoPress();
    if (code == kFailHydGreenBlueLoPress) GreenBlueLoPress();
    if (code == kFailHydYellowRsvrOvht) AccuOnly();
    if (code == kFailAcBus2Fault) AcBus1EssFault();
    if (state[0] != 0 || SimFlags.DataInvalid2 != 0) BrakingFault();
}
