// The lists of the second builder: the PFD bank scale, the classic standby airspeed
// indicator, the "_" glyph and the N1 and EPR dial faces of the E/WD.
#include <GL/gl.h>

#include <array>
#include <string>

#include "gl/kit.h"
#include "gl/list_numbers.h"
#include "gl/list_shapes.h"
#include "gl/relist.h"
#include "gl/static_lists.h"

namespace {

// One tick from radius r1 out to r2 at angle a.
void Tick(double a, double r1, double r2) {
    glArcLine(0, 0, r1, a, r2 - r1);
}

// The ring of the N1 and EPR faces and their black readout box with a double frame.
void DialRingAndReadout() {
    glColor3f(1, 1, 1);
    Mygllinewidth(1.5);
    DialArcStrip(30, 230, 460, 5);
    glBlack();
    glRectf(-20, -17, 17, 0);
    glColor3f(1, 1, 1);
    Mygllinewidth(1);
    DialReadoutFrames();
}

// Labels of the standby airspeed dial: left baseline point moved so the text sits on
// the point at radius r and angle d.
void SpeedLabel(const std::string& text, double r, double d, double dx) {
    glText2(text, static_cast<float>(r * MySin(d) - dx), static_cast<float>(r * MyCos(d) - 5), 0,
            14);
}

}  // namespace

// Ticks at +-10, +-20, +-30 and +-45 degrees; all but the 45-degree ones closed into a
// narrow U open towards the centre.
void BuildPfdBankScale() {
    struct Mark {
        int i, a, length;
        bool hollow;
    };
    constexpr std::array<Mark, 4> marks{
        {{10, 10, 7, true}, {15, 20, 7, true}, {25, 30, 12, true}, {40, 45, 14, false}}};
    glWhite();
    Mygllinewidth(2);
    glBegin(GL_LINES);
    for (int i = -40; i <= 40; i += 5)
        for (const Mark& m : marks) {
            if (i != m.i && i != -m.i) continue;
            const double a = i > 0 ? m.a : -m.a;
            const double outer = 120 + m.length;
            DialVertex(120, a);
            DialVertex(outer, a);
            if (!m.hollow) continue;
            const double e = a > 0 ? -2 : 2;
            DialVertex(outer, a);
            DialVertex(outer, a + e);
            DialVertex(outer, a + e);
            DialVertex(120, a + e);
        }
    glEnd();
}

// The white body is drawn over its black outline.
void BuildStbySpeedPointer() {
    glBlack();
    glBox(11, 2, 63, -2);
    glTriangle(60, 8, 60, -8, 86, 0, 2);  // open strip (86, 0), (60, 8), (60, -8)
    glWhite();
    glRectf(9, -2, 63, 2);
    glBegin(GL_TRIANGLES);
    PlainVertex(86, 0);
    PlainVertex(60, 8);
    PlainVertex(60, -8);
    glEnd();
}

void BuildStbySpeedHub() {
    glWhite();
    DialHubDisc(9);
    glBlack();
    DialHubDisc(6);
    glWhite();
    DialHubOutline(9);
    DialHubOutline(6);
}

// 30-80 kt on 0-25 degrees, 80-250 kt on 25-244.58 degrees, 250-450 kt on 244.59-320.
void BuildStbySpeedDial() {
    glWhite();
    for (int d = 0; d <= 25; d += 5) Tick(d, 95, 100);
    glText("30", static_cast<float>(80 * MySin(0) - 5), static_cast<float>(80 * MyCos(0) - 5), 0,
           14);
    glText("80", static_cast<float>(80 * MySin(25) - 5), static_cast<float>(80 * MyCos(25) - 5), 0,
           14);
    const double k = 155.0 / 120.0;
    for (int s = 80; s <= 240; s += 20) {
        const double d = 25 + (s - 80) * k;
        if (s > 80) SpeedLabel(std::to_string(s), 80, d, 10);
        Mygllinewidth(1);
        Tick(d, 90, 100);
        Tick(d + 10 * k, 90, 100);
        Mygllinewidth(1);
        Tick(d + 5 * k, 95, 100);
        if (s < 240) Tick(d + 15 * k, 95, 100);
    }
    const double k2 = 75.41 / 200.0;
    for (int s = 250; s < 450; s += 50) {
        const double d = 244.59 + (s - 250) * k2;
        SpeedLabel(std::to_string(s), 78, d, 10);
        Mygllinewidth(1);
        Tick(d, 90, 100);
        Mygllinewidth(1);
        for (int j = 1; j <= 4; ++j) Tick(d + 10 * k2 * j, 95, 100);
    }
    glText2("KNOTS", -30, -30, 0, 18);
}

// Draws the underline and advances the pen like the glyph it replaces.
void BuildGlyphUnder() {
    glLine(0, -0.1, 0.53, -0.1);
    glTranslatef(0.53f, 0, 0);
}

void BuildGlyphUnderLines() {
    glCallList(ListId::GlyphUnderFilled);
}

void BuildAmberDialArc() {
    glamber();
    Mygllinewidth(1.5);
    DialArcStrip(30, 230, 460, 10);
}

void BuildN1DialFace() {
    DialRingAndReadout();
    glColor3f(1, 1, 1);
    Mygllinewidth(2);
    glBegin(GL_LINES);
    for (int d = 230; d <= 430; d += 20) {
        if (d > 250 && d < 320) continue;
        DialVertex(27, d);
        DialVertex(29, d);
    }
    glEnd();
    Mygllinewidth(1);
    glColor3f(1, 1, 1);
    glText("5", static_cast<float>(20 * MySin(320)), static_cast<float>(20 * MyCos(320)), 0, 10);
    glText("10", static_cast<float>(16 * MySin(430)), static_cast<float>(16 * MyCos(430)), 0, 10);
    Mygllinewidth(1);
}

// Ticks at 1.0 to 1.6, a red band from 80 to 105 degrees and the scale labels.
void BuildEprDialFace() {
    DialRingAndReadout();
    glColor3f(1, 1, 1);
    Mygllinewidth(2);
    for (int d : {230, 250, 285, 320, 0, 30, 60}) glArcLine(0, 0, 30, d, -3);
    glColor3f(1, 0, 0);
    Mygllinewidth(2);
    glBegin(GL_LINE_LOOP);
    for (int d = 440; d <= 465; d += 5) DialVertex(30, d);
    for (int d = 465; d >= 440; d -= 5) DialVertex(28, d);
    glEnd();
    Mygllinewidth(1);
    glColor3f(1, 1, 1);
    const auto label = [](const char* text, double r, double a) {
        glTextCenter(text, static_cast<float>(r * MySin(a)), static_cast<float>(r * MyCos(a)), 0,
                     7);
    };
    label("1", 23, 255);
    label("1.2", 22, 320);
    label("1.4", 23, 0);
    label("1.6", 22, 430);
    Mygllinewidth(1);
}

namespace {
// The order in which RelistPlus compiles.
struct PlusEntry {
    GLuint id;
    void (*build)();
};
constexpr PlusEntry kPlusLists[] = {
    {ListId::PfdBankScale, BuildPfdBankScale},   {ListId::StbySpeedPointer, BuildStbySpeedPointer},
    {ListId::StbySpeedHub, BuildStbySpeedHub},   {ListId::StbySpeedDial, BuildStbySpeedDial},
    {ListId::GlyphUnderFilled, BuildGlyphUnder}, {ListId::GlyphUnderLines, BuildGlyphUnderLines},
    {ListId::AmberDialArc, BuildAmberDialArc},   {ListId::N1DialFace, BuildN1DialFace},
    {ListId::EprDialFace, BuildEprDialFace},
};
constexpr std::array<GLuint, std::size(kPlusLists)> kPlusIds = [] {
    std::array<GLuint, std::size(kPlusLists)> ids{};
    for (size_t i = 0; i < ids.size(); ++i) ids[i] = kPlusLists[i].id;
    return ids;
}();
}  // namespace

void RelistPlus() {
    for (const PlusEntry& entry : kPlusLists)
        CompileList(entry.id, ListBuilderFor(entry.id, entry.build));
}

std::span<const GLuint> RelistPlusIds() {
    return kPlusIds;
}
