#pragma once
// The E/WD message list (Ecam.EcamMsgList). Every producer states, each frame, whether one
// message line is active; the list keeps one entry per distinct text, and MessageSort puts
// it in drawing order. The list display and the CLR/RCL keys read and flag the entries.
//
// A message line: the level digit, a blank, then the text. The level picks the colour and
// column (levels below 3 on the right) and the sort class. In the text, the characters before the
// first "@" are a boxed system title and those before the first "_" an underlined title;
// a trailing blank and "^" characters or a lower-case letter only make a text distinct.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/state/ecam_state.h"

// The largest message set taken ("messages.txt", and "messages.bin" of the network folder
// copied over it): the texts of 127 message flags, some hundreds of bytes each at most.
inline constexpr uintmax_t kMessageFileMaxBytes = 64 * 1024;

// Sort class of a level: red 0 (levels 0 and 7), amber memos 1 (2), green right-column
// memos 2 (1), amber cautions 3 (4), blue actions 4 (5), yellow 5 (6), green left-column
// memos 6 (3); any other level 0.
int16_t MessageClass(int16_t level);

// States one line for this frame. The first "#" of the caller's line becomes the first
// hexadecimal digit of number. An active line not yet in the list is appended with the
// current time (LeftListPage goes back to 0); an inactive line blanks its entry; an active
// line already listed keeps its entry. A line shorter than two characters, or whose level
// does not fit 16 bits, is refused and logged once.
void MessageHandler(std::string& line, bool active, int16_t number = 0);
void MessageHandler(const std::string& line, bool active);

// Puts the list in drawing order: class first, then newest first (entries added between
// the same two sorts keep the order in which they were stated). Blanked entries are
// removed. Called once per frame before the list is drawn.
void MessageSort();

// Lines 1 to 127 of the message set: the lines that the four flag words can show.
inline constexpr size_t kFlaggedMessageLines = 127;

// Empties the list and, once the list has been drawn (MessageListActive) and the
// AllowSysMessages setting is on, reloads Ecam.SysMessages from "messages.txt" in the
// current folder, upper-cased. Flagged lines that can never be shown are logged in one line
// for the load (and not again when they are flagged).
void ResetSysMessages();
