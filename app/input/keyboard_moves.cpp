/*
 * Moves and sizes parts of the display in response to arrow keys, keypad plus and minus, and
 * bracket keys, with Ctrl giving a tenfold step. BezelEditing ends the key when it acts.
 * CombinedPageMove returns the standby result on a maximised page 10 and Continue otherwise, while
 * PageViewMove only edits state. Each mover chooses between two position tables by whether the
 * window is maximised, so the same key moves a different copy in each window state.
 */
#include <array>

#include "app/input/keyboard_stages.h"
#include "core/state/display_state.h"
#include "core/state/layout.h"
#include "core/state/settings.h"
#include "platform/window.h"

namespace {

double KeyStep(const KeyCall& k) {
    return (k.shift & kCtrlBit) ? 10 : 1;
}

// Up and Right raise y and x, Down and Left lower them.
template <class X, class Y>
void MoveXY(const KeyCall& k, X& x, Y& y, double step) {
    if (k.code == kVkUp) y = static_cast<Y>(y + step);
    if (k.code == kVkDown) y = static_cast<Y>(y - step);
    if (k.code == kVkLeft) x = static_cast<X>(x - step);
    if (k.code == kVkRight) x = static_cast<X>(x + step);
}

void SecondDisplayMove(const KeyCall& k, int i, double step) {
    // Pages 4, 5 and 7 use slots 0, 1 and 2. The keypad keys zoom the ND of the current layout
    // page in either window state.
    if (WindowMaximised())
        MoveXY(k, Layout.ItemTableA[i], Layout.ItemTableB[i], step);
    else
        MoveXY(k, Layout.ItemTableC[i], Layout.ItemTableD[i], step);
    float& zoom = Layout.NDZoomAdjust[LayoutPageIndex()];
    if (k.code == kVkPadPlus) zoom = static_cast<float>(zoom + step);
    if (k.code == kVkPadMinus) zoom = static_cast<float>(zoom - step);
}

void EngineDisplayMove(const KeyCall& k, int i, double step) {
    if (WindowMaximised())
        MoveXY(k, Layout.ItemTableE[i], Layout.ItemTableF[i], step);
    else
        MoveXY(k, Layout.ItemTableG[i], Layout.ItemTableH[i], step);
}

// The RMI's DME window with Shift (Left and Right end the key), else the selected standby
// instrument.
KeyResult StandbyMove(const KeyCall& k, double step) {
    // With the RMI selected and Shift held, Left raises the DME x by 1 and Right lowers it, ending
    // the key. Up and Down move it in y and let later stages still see the key.
    if (Layout.StbySelect == 4 && (k.shift & kShiftBit)) {
        if (k.code == kVkLeft) return Settings.RmiDmeX += 1, KeyResult::End;
        if (k.code == kVkRight) return Settings.RmiDmeX -= 1, KeyResult::End;
        if (k.code == kVkUp) Settings.RmiDmeY += 1;
        if (k.code == kVkDown) Settings.RmiDmeY -= 1;
        return KeyResult::Continue;
    }
    // A selection of 0 counts as 1, so selections 1 to 4 use table entries 0 to 3.
    const int item = Layout.StbySelect == 0 ? 1 : Layout.StbySelect;
    MoveXY(k, Layout.StbyX[item - 1], Layout.StbyY[item - 1], step);
    return KeyResult::Continue;
}

}  // namespace

KeyResult BezelEditing(const KeyCall& k) {
    // Acts only on bitmaps 1 to 13 while displays are unlocked.
    if (!(IsArrow(k.code) || IsPadPlusMinus(k.code)) || Settings.LockDisplays ||
        Display.BitmapIndex <= 0 || Display.BitmapIndex > 13)
        return KeyResult::Continue;
    const int i = Display.BitmapIndex;
    // The step is negative, so Up and Right add to y and x and keypad plus grows the size. For
    // example, Ctrl+Up adds 10 to BitmapY.
    const int32_t s = (k.shift & kCtrlBit) ? -10 : -1;
    if (k.code == kVkUp) Layout.BitmapY[i] -= s;
    if (k.code == kVkDown) Layout.BitmapY[i] += s;
    if (k.code == kVkLeft) Layout.BitmapX[i] += s;
    if (k.code == kVkRight) Layout.BitmapX[i] -= s;
    if (k.code == kVkPadPlus) Layout.BitmapSize[i] -= s;
    if (k.code == kVkPadMinus) Layout.BitmapSize[i] += s;
    return KeyResult::End;
}

void ChooseBitmapIndex() {
    int16_t& b = Display.BitmapIndex;
    // Cycles the bezel being edited. On pages 1 to 3 it switches between none and the page's own
    // number; on page 4 it goes through 0, 4, 5; on page 7 through 0, 10, 11. Other pages leave it
    // unchanged.
    switch (Layout.Page) {
        case 1:
        case 2:
        case 3:
            b = b == 0 ? Layout.Page : 0;
            break;
        case 4:
            b = b == 4 ? 5 : b == 0 ? 4 : 0;
            break;
        case 7:
            b = b == 10 ? 11 : b == 0 ? 10 : 0;
            break;
        default:
            break;
    }
}

void PageViewMove(const KeyCall& k) {
    const int p = LayoutPageIndex();
    const double step = KeyStep(k);
    const bool max = WindowMaximised();
    auto& x = max ? Layout.X1 : Layout.X2;
    auto& y = max ? Layout.Y1 : Layout.Y2;
    auto& zoom = max ? Layout.Zoom1 : Layout.Zoom2;
    MoveXY(k, x[p], y[p], step);
    // The bracket keys zoom only while the window is maximised.
    if (k.code == kVkPadPlus || (max && k.code == kVkBracketOpen)) zoom[p] += step;
    if (k.code == kVkPadMinus || (max && k.code == kVkBracketClose)) zoom[p] -= step;
}

KeyResult CombinedPageMove(const KeyCall& k) {
    const double step = KeyStep(k);
    const int page = Layout.Page;
    if (page == 4 || page == 5) SecondDisplayMove(k, page - 4, step);
    if (page == 7) SecondDisplayMove(k, 2, step);
    // Pages 6 to 9 use engine slots 0 to 3, and page 10 reuses slot 3. Page 7 also moves
    // second-display slot 2 above.
    if (page >= 6 && page <= 10) EngineDisplayMove(k, page <= 9 ? page - 6 : 3, step);
    if (page == 10 && WindowMaximised()) return StandbyMove(k, step);
    return KeyResult::Continue;
}
