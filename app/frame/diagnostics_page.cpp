/*
 * Draws the diagnostics page, the centred notice box and the multi-line hint label over the page
 * already drawn. The diagnostics page keeps its current row in Display.DiagLine. crtTestMode
 * resets that row each frame, and glTestText advances it line by line while the page lists the
 * output of DiagnosticsLines. The notice and the hint each time themselves out through Display
 * fields that persist between frames, so they expire only while they are drawn each frame.
 */
#include "app/frame/diagnostics_page.h"

#include <GL/gl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/base/core_services.h"
#include "app/base/frame_clock.h"
#include "app/input/on_screen_menu.h"
#include "core/state/display_state.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "gl/glyph_runs.h"

namespace {

constexpr double kHintSeconds = 2;
constexpr double kNoticeSize = 16;

// Where the notice text starts and how far the box reaches either side of the middle. The box
// is laid out for characters 8 units wide at size 16: a character's width (L units) of margin
// either side of the text. A text the face draws wider is centred in a box that keeps that
// margin.
struct NoticePlace {
    double textX, halfWidth;
};

// With no ink box the text starts 4 units per character left of centre and the box reaches 5 per
// character either side. For example, "ABC" starts at -12 in a box of half-width 15. A wider ink
// width replaces this: at FontFactor 1 with ink from 0 to 2, width 33 exceeds 24, so the text
// starts at -16.5 and the box reaches 19.5 either side.
NoticePlace PlaceNotice(const std::string& text) {
    const double len = static_cast<double>(text.size());
    const NoticePlace asLaidOut{-4 * len, 5 * len};
    float ink[4];
    if (!GlyphRunInk(kMainFilledBase, ToAnsi(text), ink)) return asLaidOut;
    const double k = kNoticeSize * Settings.FontFactor;
    // ink[0] and ink[2] serve as the left and right glyph edges in font units, scaled by k to
    // drawing units.
    const double width = (ink[2] - ink[0]) * k + 1;  // with the shadow a unit to the right
    if (width <= 8 * len) return asLaidOut;
    return {-width / 2 - ink[0] * k, width / 2 + len};
}

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

}  // namespace

void glTestText(const std::string& t, int o, double x, double y) {
    // A row of 0 or less continues one below the last row drawn. A positive row jumps there, and
    // later automatic rows follow on from it. Each row sits 16 units lower, so row 1 is 174 above
    // y.
    int row = o <= 0 ? Display.DiagLine + 1 : o;
    glText(t, x - 150, y + 190 - 16 * row, 0, 12, 0, 0);
    Display.DiagLine = static_cast<int16_t>(row);
}

void crtTestMode(double x, double y) {
    if (!Display.DiagPage) return;
    glBlue();
    // The first draw with DiagStartTime at zero starts the 15 s count. Once that has passed,
    // DiagPage is cleared, but this frame still finishes drawing.
    if (Display.DiagStartTime == 0) Display.DiagStartTime = MonotonicSeconds();
    if (SecondsSince(Display.DiagStartTime) > 15) Display.DiagPage = 0;
    // Rows restart every frame so that the title lands in row 1.
    Display.DiagLine = 0;
    glTestText("OVERVIEW PAGE", 0, x, y);
    glWhite();
    for (const std::string& line : DiagnosticsLines(CurrentDiagInputs())) glTestText(line, 0, x, y);
    glRed();
    // A blank row separates the status lines from the closing hint.
    glTestText("   ", 0, x, y);
    glTestText("TOGGLE THIS PAGE WITH CTRL-O", 0, x, y);
}

void FixedTextProc() {
    // This translation is undone by the opposite translation at the end, not by a push and pop, so
    // both must stay matched.
    glTranslated(0, -80, -350);
    glColor4d(0.3, 0.3, 0.3, 0.4);
    const std::string text = Upper(Display.NoticeText);
    const NoticePlace place = PlaceNotice(text);
    glRectd(-place.halfWidth, 20, place.halfWidth, -10);
    MenuTextSel(text, place.textX, 0, kNoticeSize, false);
    // The timer restarts on any frame whose text differs from the previous frame's, or when no
    // timer runs. After 10 unchanged seconds the text is cleared, and the cleared text no longer
    // matches NoticePrev on the next call.
    if (Display.NoticeTime != 0 && Display.NoticeText == Display.NoticePrev) {
        if (SecondsSince(Display.NoticeTime) > 10) {
            Display.NoticeTime = 0;
            Display.NoticeText.clear();
        }
    } else {
        Display.NoticeTime = MonotonicSeconds();
    }
    Display.NoticePrev = Display.NoticeText;
    glTranslated(0, 80, 350);
}

void HintLabelProc() {
    if (Display.HintText.empty()) return;
    if (SecondsSince(Display.HintStart) >= kHintSeconds) {
        Display.HintText.clear();
        return;
    }
    std::vector<std::string> lines;
    size_t start = 0;
    // Splits on CRLF only, so a lone LF stays inside a line. Text ending in CRLF yields an empty
    // last line, which still takes a 20-unit row.
    for (size_t end; (end = Display.HintText.find("\r\n", start)) != std::string::npos;
         start = end + 2)
        lines.push_back(Display.HintText.substr(start, end - start));
    lines.push_back(Display.HintText.substr(start));
    size_t longest = 0;
    for (const std::string& l : lines) longest = std::max(longest, l.size());
    // The half-width comes from the longest line at 4.5 units per character plus 10, so a
    // 20-character line gives 100.
    const double half = 4.5 * static_cast<double>(longest) + 10;
    glPushMatrix();
    glTranslated(0, 100, -350);
    glColor4d(0.3, 0.3, 0.3, 0.6);
    // The box bottom drops 20 units per line, so two lines give a box from 20 down to -30.
    glRectd(-half, 20, half, 10 - 20.0 * static_cast<double>(lines.size()));
    double y = 0;
    for (const std::string& l : lines) {
        // Each line is centred by its own length at 4 units per character.
        ShadowedTextAsWritten(l, -4 * static_cast<double>(l.size()), y, 16);
        y -= 20;
    }
    glPopMatrix();
}
