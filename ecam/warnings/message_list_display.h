#pragma once
// Draws the E/WD message list (Ecam.EcamMsgList, already sorted) in two columns of seven
// lines in the warning-area frame, and sets each counted message's Shown flag: true when it
// is on the visible page of its column and may be cleared (levels 0, 2 and 4 to 7). The
// left column is drawn only while the procedure text is empty and the configuration check
// found nothing; in inhibit mode the right column shows only its INHIBIT memos, magenta.
// A column with more than seven messages shows its arrow; a page past the end goes back to 0.
void DrawMessageList();
