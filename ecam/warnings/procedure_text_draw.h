#pragma once
// Draws a procedure text (markup.h) on the E/WD warning area in a monospaced grid: cells of
// 5.25 units from x -200 (left column) or -24.125 (right column), rows 10 units apart from
// y -35 (row 1; "#" goes back to row 0 at y -25), text size 10. Rows 8 and below are not
// drawn; the first character there draws the green overflow arrow instead.
#include <string>

// Draws text in the current transform; true when it holds a "#". Leaves the colour and line
// width that the last code or the arrow set.
bool DrawMsgText(const std::string& text);
