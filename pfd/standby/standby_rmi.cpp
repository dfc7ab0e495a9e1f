// The standby RMI: compass card turned with the heading, two bearing needles (ADF or VOR)
// and the two DME distance windows above it.
#include <GL/gl.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/number_parse.h"
#include "core/state/radio_nav_data.h"
#include "core/text_fields.h"
#include "gl/display_room.h"
#include "pfd/standby/standby.h"

namespace {

// Text a DME window shows when there is no usable distance; DmeWindows also uses it outright for a
// pointer whose source is 1.
constexpr const char* kNoDistance = "----";

std::string Trimmed(const std::string& s) {
    return std::string(TrimBlanks(s));
}

// UnpackDmeText writes a NUL for a missing leading character; this removes at most one of them, so
// Dme1Text calls it twice.
void DropLeadingNul(std::string& t) {
    if (!t.empty() && t[0] == '\0') t.erase(0, 1);
}

// Dashes replace any text whose first character is ';' or whose value, as Val reads it, is zero or
// less.
std::string NoDistanceIfEmpty(const std::string& t) {
    if ((!t.empty() && t[0] == ';') || Val(t) <= 0) return kNoDistance;
    return t;
}

// Needle 1: dashes drawn as pairs of short lines along the shaft and a filled arrowhead.
void BuildNeedle1() {
    // Dashes start at x = -73, -53, …, 47 (seven of them, each 10 long, doubled at y = ±1), so the
    // last one ends at 57, just short of the arrowhead that spans x = 60 to the tip at 76.
    glBegin(GL_LINES);
    for (int i = -73; i <= 60; i += 20) {
        glVertex2d(i, 1), glVertex2d(i + 10, 1);
        glVertex2d(i, -1), glVertex2d(i + 10, -1);
    }
    glEnd();
    glTriangle(76, 0, 60, 10, 60, -10, 0);
}

// Needle 2: a double shaft with pointed ends and an open arrowhead.
void BuildNeedle2() {
    glBegin(GL_LINES);
    // Seven segments: two parallel shafts at y = ±6 from -50 to 50, each end closing to a point at
    // x = ±60, and a tail from -60 to -73.
    for (auto [a, b, c, d] : {std::array{-50, 6, 50, 6},
                              {-50, -6, 50, -6},
                              {50, -6, 60, 0},
                              {-50, -6, -60, 0},
                              {50, 6, 60, 0},
                              {-50, 6, -60, 0},
                              {-60, 0, -73, 0}})
        glVertex2d(a, b), glVertex2d(c, d);
    glEnd();
    // The arrowhead is a line loop, so it stays open, reaching the tip at 78.
    glBegin(GL_LINE_LOOP);
    glVertex2d(78, 0), glVertex2d(60, 12), glVertex2d(60, -12);
    glEnd();
}

// A needle at θ degrees counterclockwise from +x: black halo, then white.
void Needle(unsigned list, double theta) {
    // The 2-wide black pass under the 1-wide white pass keeps the needle visible over the white
    // card. The rotation is undone by its inverse rather than a push and pop. Callers pass 90 -
    // bearing: a bearing of 0 gives 90 degrees (straight up), a bearing of 90 gives 0 (to the
    // right).
    glRotated(theta, 0, 0, 1);
    glBlack();
    Mygllinewidth(2);
    glCallList(list);
    glWhite();
    Mygllinewidth(1);
    glCallList(list);
    glRotated(-theta, 0, 0, 1);
}

// Source 1 is the ADF bearing in Needles, and its window shows dashes instead of a DME text.
void DmeWindows() {
    std::string t1 = Display.NDPointer1Source == 1 ? kNoDistance : Dme1Text();
    std::string t2 = Display.NDPointer2Source == 1 ? kNoDistance : Dme2Text();
    glWhite();
    glPushMatrix();
    // RmiDmeZ is a percentage (100 keeps the size). Raising RmiDmeX moves the two windows toward
    // each other, because DME-1 sits at dx - 70 and DME-2 at 63 - dx.
    glScaled(Settings.RmiDmeZ / 100, Settings.RmiDmeZ / 100, 1);
    const auto dx = static_cast<float>(Settings.RmiDmeX), dy = static_cast<float>(Settings.RmiDmeY);
    glTextCenter("DME-1", dx - 70, dy + 110, 0, 14);
    glTextCenter("DME-2", 63 - dx, dy + 110, 0, 14);
    glTextCenter(t1, dx - 68, dy + 140, 0, 38);
    glTextCenter(t2, 65 - dx, dy + 140, 0, 38);
    glPopMatrix();
}

// The index marks stay fixed while only the card turns with the heading. The 0.65 scale is divided
// out again, so the needles drawn afterwards are at full size.
void Card() {
    glColor3d(1, 1, 1);
    glScaled(0.65, 0.65, 1);
    glCallList(ListId::RmiIndexMarks);
    glRotated(Sim.Heading, 0, 0, 1);
    glCallList(ListId::RmiCard);
    glRotated(-Sim.Heading, 0, 0, 1);
    glScaled(1 / 0.65, 1 / 0.65, 1);
    Mygllinewidth(1);
}

// A source of 0 hides the needle. Otherwise needle 1 takes the VOR value: Vor0Out4 = 90 at heading
// 30 gives (90 + 180) - 30 = 240.
void Needles() {
    CompileListIfMissing(ListId::RmiNeedle1, BuildNeedle1);
    CompileListIfMissing(ListId::RmiNeedle2, BuildNeedle2);
    const auto& r = Radio;
    if (Display.NDPointer1Source != 0) {
        const double bearing =
            Display.NDPointer1Source == 1 ? r.AdfBearing : (r.Vor0Out4 + 180) - Sim.Heading;
        Needle(ListId::RmiNeedle1, 90 - bearing);
    }
    if (Display.NDPointer2Source != 0) {
        double bearing = (r.fsNavsOut14 + 180) - Sim.Heading;
        if (Display.NDPointer2Source == 1)
            bearing = SimFlags.StandAlone3 != 0 ? r.ShowDataAngle1 : r.AdfBearing;
        Needle(ListId::RmiNeedle2, 90 - bearing);
    }
}

}  // namespace

// NaN, and values outside the int32 to uint32 span, fail the test and give an empty text. Negative
// values wrap through int64 to their 32-bit pattern. The hex is read in pairs from the end, so
// 0x34333231 gives "1234". Hex with only six digits makes the first pair empty, so the text starts
// with a NUL.
std::string UnpackDmeText(double packed) {
    const double whole = RoundHalfEven(packed);
    if (!(whole >= INT32_MIN && whole <= UINT32_MAX)) return "";
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", static_cast<uint32_t>(static_cast<int64_t>(whole)));
    const std::string h = hex;
    std::string text;
    for (size_t pos : {6u, 4u, 2u, 0u}) {
        const std::string pair = pos < h.size() ? h.substr(pos, 2) : "";
        text.push_back(static_cast<char>(pair.empty() ? 0 : std::stoi(pair, nullptr, 16)));
    }
    return text;
}

// A nonzero Vor0Out6 replaces the packed text. A leading "00" below 1 loses its first zero ("00.5"
// becomes "0.5"). Values above 99.9 are formatted again without a decimal.
std::string Dme1Text() {
    std::string t = UnpackDmeText(Radio.fsNavsOut5);
    if (Radio.Vor0Out6 != 0) t = Trimmed(myFormat(Radio.Vor0Out6, "  0.0"));
    if (Val(t) < 1 && t.rfind("00", 0) == 0) t = Trimmed(" " + t.substr(1));
    if (Val(t) > 99.9) t = Trimmed(myFormat(Radio.Vor0Out6, "  0."));
    DropLeadingNul(t);
    DropLeadingNul(t);
    return NoDistanceIfEmpty(t);
}

// Below 10 the first character is blanked, so "05.2" becomes " 5.2".
std::string Dme2Text() {
    std::string t = UnpackDmeText(Radio.Nav2Var);
    DropLeadingNul(t);
    if (Val(t) < 10 && !t.empty()) t[0] = ' ';
    return NoDistanceIfEmpty(t);
}

// The DME windows come first and keep their own matrix. Then the card, and the needles last, on
// top.
void DrawStandbyRmi(double x) {
    glPushMatrix();
    // The stored size is repaired so the size keys can scale it again.
    if (Layout.StbySize[3] < 0.1f) Layout.StbySize[3] = 1.0f;  // shared: read by the size keys
    glTranslated(x + Layout.StbyX[3], Layout.StbyY[3] - 620, 0);
    glScaled(Layout.StbySize[3], Layout.StbySize[3], 1);
    DmeWindows();
    Card();
    Needles();
    glPopMatrix();
}
