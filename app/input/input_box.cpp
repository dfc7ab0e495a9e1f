/*
 * Keeps the input box's state in Display.InputPrompt and Display.InputText, where an empty prompt
 * means the box is closed. OpenInputBox sets the prompt, and InputBoxKey edits the text or closes
 * the box. Accept acts on the text according to its prompt, and DrawInputBox draws the prompt line
 * on each frame while a prompt is set.
 */
#include "app/input/input_box.h"

#include <GL/gl.h>

#include "app/input/key_codes.h"
#include "app/input/on_screen_menu.h"
#include "core/convert.h"
#include "core/log.h"
#include "core/number_parse.h"
#include "core/state/display_state.h"
#include "core/state/program_state.h"
#include "platform/window.h"

namespace {

// This caps the text length including a leading minus, so "-12345" and "123456" are the longest
// entries.
constexpr size_t kMaxDigits = 6;
constexpr int16_t kVkPad0 = 96, kVkPad9 = 105, kVkMinus = 189;

// The entered number becomes the window's left position, in the window's units (twips).
void ApplyLeftPosition(const std::string& text) {
    if (text.empty() || text == "-") {
        LogMsg("left pos: no number entered, the window stays");
        return;
    }
    // A lone "-" is rejected above. Other values are saturated to int32, and nothing happens when
    // there is no window.
    if (Program.MainWindow) Program.MainWindow->setLeft(SaturateToInt32(Val(text)));
}

void Close() {
    Display.InputPrompt.clear();
    Display.InputText.clear();
}

void Accept() {
    // Copies are taken because Close clears both fields before the prompt is matched.
    const std::string prompt = Display.InputPrompt, text = Display.InputText;
    Close();
    if (prompt == "left pos") ApplyLeftPosition(text);
}

char DigitOf(int16_t code) {
    if (code >= '0' && code <= '9') return static_cast<char>(code);
    // Keypad codes 96 to 105 map to '0' to '9'.
    if (code >= kVkPad0 && code <= kVkPad9) return static_cast<char>('0' + code - kVkPad0);
    return 0;
}

}  // namespace

void OpenInputBox(const std::string& prompt) {
    Display.InputPrompt = prompt;
    Display.InputText.clear();
}

bool InputBoxKey(int16_t code) {
    if (Display.InputPrompt.empty()) return false;
    std::string& text = Display.InputText;
    if (code == kVkEnter) {
        Accept();
    } else if (code == kVkEsc) {
        Close();
    } else if (code == kVkBackspace) {
        if (!text.empty()) text.pop_back();
    } else if ((code == kVkMinus || code == kVkPadMinus) && text.empty()) {
        text = "-";
    } else if (const char digit = DigitOf(code); digit != 0 && text.size() < kMaxDigits) {
        text += digit;
    }
    // Every key is reported as handled while the box is open, so keys it ignores are swallowed.
    return true;
}

void DrawInputBox() {
    if (Display.InputPrompt.empty()) return;
    const std::string line = Display.InputPrompt + ": " + Display.InputText + "_";
    const double len = static_cast<double>(line.size());
    glPushMatrix();
    glTranslated(0, 0, -350);
    glColor4d(0.2, 0.2, 0.2, 0.9);
    // The box widens by 10 units per character plus 10 on each side. For example, a 12-character
    // line spans -70 to 70.
    glRectd(-5 * len - 10, 25, 5 * len + 10, -15);
    ShadowedTextAsWritten(line, -4 * len, 0, 16);  // the prompt as written: "left pos"
    glPopMatrix();
}
