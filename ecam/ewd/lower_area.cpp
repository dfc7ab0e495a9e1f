/*
 * Draws the E/WD lower area through crtContrA, which is registered for the memo-area slot. It
 * draws nothing while an SD page is selected, and only the message display while power-up state
 * bit 1 or 8 is set. Otherwise it draws the separators, memos and messages under a pushed matrix,
 * then the flaps indicator outside it.
 */
#include "ecam/ewd/lower_area.h"

#include "core/text_fields.h"
#include "ecam/ecam_frame.h"
#include "ecam/ecam_layout.h"
#include "ecam/ewd/flaps_indicator.h"
#include "ecam/ewd/memo_requests.h"
#include "ecam/ewd/takeoff_landing_memo.h"
#include "ecam/warnings/ewd_message_display.h"
#include "ecam/warnings/message_analysis.h"
#include "gl/display_room.h"

namespace {

void SeparatorLines() {
    PushedMatrix m;
    glTranslated(-70, 60, 0);
    Mygllinewidth(2);
    glDarkGrey();
    glLine(-130, -85, 145, -85);
    glLine(45, -170, 45, -85);
}

void MemoArea() {
    PushedMatrix m;
    if (EcamWideLayout()) glTranslated(-5, -5, 0);
    glGreen();
    // The analysis runs first, so the memos and the empty-text check below see this frame's
    // message text.
    MessageAnalyze();
    StateEwdMemos();
    UpdateMemoMode();
    if (TrimBlanks(Ecam.EcamMsgText).empty()) Ecam.FailureSdPage = 0;
    DrawMemo(BuildMemo());
}

}  // namespace

void crtContrA(double x, double y) {
    if (Display.SdPageSel > 0) return;
    if (SimFlags.PowerUpState & 9) {
        MessageDisplay(1);
        return;
    }
    EcamFrameSettings frameSettings;
    y += 20;
    {
        PushedMatrix m;
        glTranslated(x, y, 0);
        SeparatorLines();
        MemoArea();
        MessageDisplay(0);
    }
    if (Display.SdPageSel == 0 && SimFlags.SimTypeChecked) DrawFlapsIndicator(x, y);
}

namespace {
const DisplayRegistration kEwdMemoArea{DisplaySlot::EwdMemoArea, crtContrA};
}  // namespace
