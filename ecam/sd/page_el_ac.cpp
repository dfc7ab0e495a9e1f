// The AC electrical page of the wide-body types: a fixed diagram of the four generators
// and their buses, external power, the APU generator and the AC ESS bus; only the
// "acessfeed" variable changes it.
#include <string>
#include <utility>

#include "core/sysvar_access.h"
#include "ecam/sd/sd_page.h"

namespace {

void Grey() {
    glColor3f(0.5f, 0.5f, 0.5f);
}

void EngineGenerators() {
    // Feed line ends, per generator, so that all four reach the AC ESS bus.
    static constexpr double kFeedEnd[] = {9, -51, -181, -241};
    // Push and pop undo the shifts that build up over the four passes.
    glPushMatrix();
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        Grey();
        Mygllinewidth(1.2);
        glRectf(-141, 28, -94, 14);
        glBox(-141, -1, -94, -57);
        glGreen();
        glTextCenter("AC1-" + n, -117, 20, 0, 12);
        Mygllinewidth(1.2);
        glLine(-118, 29, -118, 82);
        // Each feed ends at page x 9, the AC ESS line: with pass offsets 0, 60, 190 and 250, the
        // ends 9, -51, -181 and -241 all add up to 9.
        glLine(-118, 82, kFeedEnd[i - 1], 82);
        glABTriangle(-118, 8, "u", 1);
        glLine(-118, 0, -118, 8);
        glWhite();
        glTextCenter("GEN" + n, -118, -9, 0, 12);
        glTextCenter("IDG" + n, -118, -65, 0, 12);
        glGreen();
        glTextCenter("75", -117, -80, 0, 12);
        glBlue();
        glText("%", -109, -27, 0, 10);
        glText("V", -109, -41, 0, 10);
        glText("HZ", -109, -52, 0, 10);
        glTranslatef(60, 0, 0);
        // Passes are 60 apart, with 70 more after the second, which opens the gap in the middle
        // for the other sources.
        if (i == 2) glTranslatef(70, 0, 0);
    }
    glPopMatrix();
}

void OtherSources() {
    static const char* const kNames[] = {"EXT B", "APU GEN", "EXT A"};
    for (int i = 1; i <= 3; ++i) {
        glPushMatrix();
        // The three sources sit at x offsets 96, 127 and 158; APU GEN is raised 70 to y -5.
        glTranslatef(65 + 31.0f * i, -75, 0);
        if (i == 2) glTranslatef(0, 70, 0);
        Grey();
        Mygllinewidth(1.2);
        if (i == 2)
            glBox(-143, -1, -92, -57);
        else
            glBox(-139, -1, -96, -42);
        glWhite();
        glABTriangle(-118, 3, "u", 1);
        glTextCenter(kNames[i - 1], -118, -9, 0, 12);
        glBlue();
        if (i == 2)
            glText("%", -109, -27, 0, 10);
        else
            glTranslatef(0, 15, 0);
        glText("V", -109, -41, 0, 10);
        glText("HZ", -109, -52, 0, 10);
        glPopMatrix();
    }
}

}  // namespace

void DrawElAcPage() {
    glWhite();
    glText("ELEC", -96, 92, 0, 14);
    glText("AC", -89, 80, 0, 14);
    Mygllinewidth(2);
    glLine(-96, 90, -67, 90);
    glLine(-90, 78, -75, 78);
    Mygllinewidth(1);
    glPushMatrix();
    // Scale then translate: each body coordinate is shifted by (10, -10) and then divided by 1.1.
    glScalef(1 / 1.1f, 1 / 1.1f, 1);
    glTranslatef(10, -10, 0);
    glColor3f(0.6f, 0.6f, 0.6f);
    glRectf(-12, 76, 29, 62);
    glWhite();
    Mygllinewidth(1.5);
    glABTriangle(9, 105, "u", 0);
    glABTriangle(-12, 98, "l", 0);
    glABTriangle(30, 98, "r", 0);
    for (auto [x, y] : {std::pair{-39, 32}, {54, 32}, {149, 32}, {131, 20}, {-23, -73}, {40, -73}})
        glABTriangle(x, y, "u", 0);
    Mygllinewidth(2);
    EngineGenerators();
    OtherSources();
    glBlue();
    glTextCenter(Program.DegreeSign + "C", -87, -80, 0, 11);
    glTextCenter(Program.DegreeSign + "C", 105, -80, 0, 11);
    glGreen();
    glTextCenter("AC ESS", 8, 69, 0, 12);
    glLine(9, 76, 9, 105);
    glWhite();
    glTextCenter("EMER GEN", -56, 98, 0, 12);
    glTextCenter("STAT INV", 69, 98, 0, 12);
    // "ESS TR" shows only when acessfeed is exactly 0.
    if (GetVar("acessfeed") == 0) glTextCenter("ESS TR", 8, 121, 0, 12);
    glTextCenter("TR 1", -39, 44, 0, 10);
    glTextCenter("TR 2", 54, 44, 0, 10);
    glTextCenter("APU", 149, 52, 0, 10);
    glTextCenter("TR", 149, 44, 0, 10);
    glPopMatrix();
}
