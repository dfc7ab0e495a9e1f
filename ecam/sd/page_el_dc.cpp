// The DC electrical page: a fixed diagram of the three batteries, the four transformer-
// rectifiers with their AC feeds and the two DC bus bars. It reads no data.
#include <string>

#include "ecam/sd/more_pages.h"
#include "ecam/sd/sd_page.h"

namespace {

void Grey() {
    glColor3f(0.5f, 0.5f, 0.5f);
}

void Batteries() {
    glPushMatrix();
    for (int i = 1; i <= 3; ++i) {
        Grey();
        Mygllinewidth(1.2);
        glBox(-103, 67, -52, 26, 0);
        glWhite();
        glTextCenter(i < 3 ? "BAT" + std::to_string(i) : std::string("APU BAT"), -77, 60, 0, 12);
        glBlue();
        glText("V", -67, 42, 0, 10);
        glText("A", -67, 31, 0, 10);
        glTranslatef(84, 0, 0);
    }
    glPopMatrix();
}

void TransformerRectifiers() {
    static const char* const kNames[] = {"TR 1", "ESS TR", "TR 2", "APU TR"};
    glPushMatrix();
    for (int i = 1; i <= 4; ++i) {
        Grey();
        Mygllinewidth(1.2);
        glBox(-132, -37, -82, -79, 0);
        glWhite();
        glTextCenter(kNames[i - 1], -107, -43, 0, 12);
        glBlue();
        glText("V", -95, -61, 0, 10);
        glText("A", -95, -72, 0, 10);
        glWhite();
        glABTriangle(-107, -89, "u", 1);
        glTextCenter((i <= 2 ? "AC1-" : "AC2-") + std::to_string(i), -107, -99, 0, 12);
        Mygllinewidth(1.5);
        glGreen();
        // The APU TR feeds the DC APU bar above the batteries.
        glLine(-107, -36, -107, i < 4 ? -7 : 85);
        glTranslatef(76, 0, 0);
    }
    glPopMatrix();
}

}  // namespace

void DrawElDcPage() {
    glWhite();
    glText("ELEC", -96, 92, 0, 14);
    glText("DC", -89, 80, 0, 14);
    Mygllinewidth(2);
    glLine(-96, 90, -67, 90);
    glLine(-90, 78, -75, 78);
    Mygllinewidth(1);
    // The body is drawn at scale 1 from the display origin.
    glPushMatrix();
    glScalef(static_cast<float>(1 / 1.1), static_cast<float>(1 / 1.1), 0);
    glTranslatef(10, -10, 0);
    Batteries();
    TransformerRectifiers();
    Grey();
    glRectf(-69, 97, 0, 85);
    glRectf(92, 97, 145, 85);
    glWhite();
    glTextCenter("STAT", -8, -22, 0, 11);
    glTextCenter("INV", -8, -31, 0, 11);
    glGreen();
    glTextCenter("DC BAT", -33, 91, 0, 12);
    glTextCenter("DC APU", 120, 91, 0, 12);
    glPopMatrix();
}
