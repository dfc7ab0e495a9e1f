/*
 * Draws the sorted message list in two columns. Levels below 3 go in the right column and the rest
 * in the left, each paged by seven lines from RightListPage and LeftListPage. The '@' and '_'
 * marks are stripped from each text and turned into box and underline widths. Each call also marks
 * the list active and sends any page left past the end back to 0.
 */
#include "ecam/warnings/message_list_display.h"

#include <string>

#include "core/state/ecam_state.h"
#include "core/state/type_data.h"
#include "gl/kit.h"
#include "gl/pushed_matrix.h"

namespace {

constexpr int kLinesPerPage = 7;
constexpr double kTextSize = 10;

// Levels 1 and 3 are green, 2 and 4 amber, 5 blue and 6 yellow; 0, 7 and any other level are red.
void LevelColour(int16_t level) {
    switch (level) {
        case 1:
        case 3:
            glGreen();
            break;
        case 2:
        case 4:
            glamber();
            break;
        case 5:
            glBlue();
            break;
        case 6:
            glYellow();
            break;
        default:
            glRed();
            break;
    }
}

// Removes the first occurrence of mark and returns the number of characters before it, or 0.
size_t TakeMark(std::string& text, char mark) {
    const size_t at = text.find(mark);
    if (at == std::string::npos) return 0;
    text.erase(at, 1);
    return at;
}

double LineY(int line) {
    return -25 - 10.0 * line;
}

// Down arrow of the three lines both columns use, in the current transform.
void ArrowLines() {
    glLine(-15, -85, -15, -95);
    glLine(-15, -95, -18, -92);
    glLine(-15, -95, -12, -92);
}

void RightArrow() {
    PushedMatrix m;
    glBlue();
    Mygllinewidth(2);
    glTranslated(-13, -24, 0);
    glScaled(0.8, 0.8, 1);
    ArrowLines();
}

void LeftArrow() {
    PushedMatrix m;
    glGreen();
    Mygllinewidth(4);
    glTranslated(-20, -7, 0);
    ArrowLines();
}

void LeftLine(const std::string& text, int line, size_t boxed, size_t underlined) {
    const bool wide = TypeData.IsWidebody;
    const double y = LineY(line);
    glText(text, wide ? -190 : -200, static_cast<float>(y), 0, kTextSize);
    if (boxed > 0) {
        const double x = wide ? -191 : -201;
        // Each character is 6 units wide, so a box mark after 3 characters gives a box 18 wide.
        glBox(x, y - 1, x + 6.0 * boxed, y + 8);
    }
    if (underlined > 0) {
        Mygllinewidth(2);
        const double x = wide ? -191 : -202;
        const double uy = wide ? y - 2 : y - 1;
        glLine(x, uy, x + 6.0 * underlined, uy);
    }
}

void ResetPastEnd(int16_t& page, int count) {
    // Example: 8 messages give last page 1, so page 2 falls back to 0; with no messages, last is
    // -1 and the page is forced to 0.
    const int last = count > 0 ? (count - 1) / kLinesPerPage : -1;
    if (page > last) page = 0;
}

}  // namespace

void DrawMessageList() {
    // A non-zero MessageListActive lets ResetSysMessages reload the message set.
    Ecam.MessageListActive = -1;
    const bool leftAllowed = Ecam.EcamMsgText.empty() && Ecam.ToConfigResult == 0;
    int right = 0, left = 0;
    for (EcamMessage& msg : Ecam.EcamMsgList) {
        if (msg.Text.empty()) continue;
        LevelColour(msg.Level);
        std::string text = msg.Text;
        const size_t boxed = TakeMark(text, '@');
        // This is taken after '@' has been removed, so the underline width counts the text without
        // the box mark.
        const size_t underlined = TakeMark(text, '_');
        if (msg.Level < 3) {
            // In inhibit mode right-column entries are not counted, so they take no paging and
            // raise no arrow.
            if (Ecam.InhibitActive) {
                msg.Shown = 0;
                glMagenta();
                if (text.find("INHIBIT") != std::string::npos) glText(text, -25, -35, 0, kTextSize);
            } else if (!msg.Cleared) {
                ++right;
                const int line = (right - 1) % kLinesPerPage + 1;
                msg.Shown = 0;
                if ((right - 1) / kLinesPerPage == Ecam.RightListPage) {
                    glText(text, -25, static_cast<float>(LineY(line)), 0, kTextSize);
                    // Level 1 memos are never marked as shown, even on the visible page.
                    if (msg.Level != 1) msg.Shown = -1;
                }
            }
        } else if (leftAllowed && !msg.Cleared) {
            ++left;
            msg.Shown = 0;
            const int line = (left - 1) % kLinesPerPage + 1;
            if ((left - 1) / kLinesPerPage == Ecam.LeftListPage) {
                LeftLine(text, line, boxed, underlined);
                if (msg.Level != 3) msg.Shown = -1;
            }
        }
    }
    if (right > kLinesPerPage) RightArrow();
    if (left > kLinesPerPage) LeftArrow();
    ResetPastEnd(Ecam.LeftListPage, left);
    ResetPastEnd(Ecam.RightListPage, right);
}
