// The hydraulic page of the wide-body types: four supply columns with valve and engine
// pump, and pressure and reservoir for the first three.
#include "core/sysvar_access.h"
#include "ecam/sd/sd_page.h"

namespace {

// Shifts of the four columns. The fourth sits 55 past the third, closer than the 65 between the
// others.
constexpr double kColumnShift[4] = {0, 65, 130, 185};

// Columns 0 to 2 get the ELEC label, pressure number, reservoir and level; the fourth gets only
// the supply line, valve and pump. The line colour reads index i of the pressure array for all
// four, and the pump box is raised 30 by its own matrix.
void Column(int i, bool elec, bool pumpOn) {
    const int32_t psi = Systems.MessageAnalyzeVar1[i];
    if (i <= 2) {
        elec ? glGreen() : glWhite();
        glTextCenter("ELEC", -99, 18, 0, 10);
        glWhite();
        glABTriangle(-85, 18, "l", 1);
    }
    Mygllinewidth(2);
    psi < 1400 ? glamber() : glGreen();
    glLine(-70, 50, -70, -70);
    if (i < 3) {
        glMoveTo(-70, -125);
        glLineTo(-75, -125);
        glLineTo(-75, -75);
        glLineTo(-70, -70);
        glLineTo(-73, -69);
        glTextCenter(NumberText(psi), -86, 60, 0, 13);
        glLineWidth(2.0f);
        glWhite();
        glMoveTo(-70, -125);
        glLineTo(-70, -65);
        glLineTo(-67, -65);
        glLineTo(-67, -85);
        glLineTo(-70, -85);
        glamber();
        glMoveTo(-70, -125);
        glLineTo(-70, -110);
        glLineTo(-67, -110);
        glLineTo(-67, -125);
        glLineTo(-70, -125);
    }
    glBlack();
    glCircleFill(-70, -35, 8);
    glGreen();
    glCircled(-70, -35, 8);
    PushedMatrix pump;
    glTranslatef(0, 30, 0);
    glBlack();
    glRectf(-80, -38, -60, -20);
    if (pumpOn) {
        glGreen();
        glLine(-70, -20, -70, -38);
    } else {
        glRed();
        glLine(-60, -29, -80, -29);
    }
    glBox(-60, -20, -80, -38);
}

}  // namespace

// Everything under the title is shifted and scaled by 1/1.1. The fourth label is always green,
// while the first three turn amber below 1400.
void DrawHyd340Page() {
    glWhite();
    glText("HYD", -40, 90, 0, 14);
    Mygllinewidth(2);
    glLine(-40, 88, -17, 88);
    PushedMatrix inner;
    glTranslatef(10, -10, 0);
    glScalef(1 / 1.1f, 1 / 1.1f, 0);
    const auto& p = Systems.MessageAnalyzeVar1;
    const char* names[3] = {"GREEN", "BLUE", "YELLOW"};
    const float xs[3] = {-89, -25, 40};
    const float ys[3] = {83, 82, 82};
    for (int i = 0; i < 3; ++i) {
        p[i] < 1400 ? glamber() : glWhite();
        glTextCenter(names[i], xs[i], ys[i], 0, 12);
    }
    glGreen();
    glTextCenter("GREEN", 98, 82, 0, 12);
    glBlue();
    glText("PSI", -8, 68, 0, 11);
    // One electric flag and one pump flag are read once and passed to every column, so all four
    // share them.
    const bool elec = GetSysVar("HydElec2") != 0;
    const bool pumpOn = GetSysVar("HydEng1") != 0;
    glTranslatef(-20, 0, 0);
    for (int i = 0; i < 4; ++i) {
        PushedMatrix column;
        glTranslatef(static_cast<float>(kColumnShift[i]), 0, 0);
        Column(i, elec, pumpOn);
    }
    Mygllinewidth(2);
}
