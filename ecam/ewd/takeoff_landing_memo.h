#pragma once
// The take-off (T.O) and landing (LDG) memos of the E/WD lower area: the memo mode kept
// between frames, and the checklist rows of a frame.
#include <array>
#include <string>

struct MemoRow {
    std::string label;
    std::string target;
    bool pending = false;     // drawn with blue dots and a blue target
    bool targetBlue = false;  // the target is blue although the row is not pending
};

struct MemoPicture {
    std::string title;  // "T.O", "LDG" or empty (nothing drawn)
    std::array<MemoRow, 6> rows;
};

// Steps the memo mode (Ecam.ToConfigResult) by the ground and air rules.
void UpdateMemoMode();
// The memo of this frame; its title is empty when none is shown. Updates the T.O CONFIG
// row's state and ends the LDG memo below 80 kt.
MemoPicture BuildMemo();
// Draws the memo at the memo area's origin.
void DrawMemo(const MemoPicture& memo);
// The dot and target texts of a pending row, aligned on column 25 by leading spaces.
std::string PendingDots(const MemoRow& row);
std::string PendingTarget(const MemoRow& row);
