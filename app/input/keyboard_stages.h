#pragma once
// Parts of the keyboard dispatcher, each in the file named for what it does.
#include <cstdint>

#include "app/input/key_codes.h"
#include "app/input/key_delivery.h"

// What a stage of the dispatcher did with the key.
enum class KeyResult { Continue, End };

struct KeyCall {
    int16_t code;   // virtual-key code
    int16_t shift;  // modifier bits
    int16_t lower;  // lower-case character code for codes up to 100, else the code
    KeyOrigin origin;
};

template <typename T>
void ToggleFlag(T& flag) {
    flag = flag ? 0 : -1;
}
inline void ToggleFlag(bool& flag) {
    flag = !flag;
}

bool IsArrow(int16_t code);
bool IsPadPlusMinus(int16_t code);
bool WindowMaximised();
bool WindowNormal();

// Page switching (keyboard_pages.cpp): the window geometry of the page left is stored and
// the new page's applied.
void SwitchToPage(int16_t page);
void NextPage();
void PreviousPage();
void SdPageForward();
void SdPageBackward();
void TabKey(const KeyCall& k);
void LayoutResetOfCurrentPage();

// Moves of views, parts of combined pages, standby instruments and bezels
// (keyboard_moves.cpp).
KeyResult BezelEditing(const KeyCall& k);
void ChooseBitmapIndex();
void PageViewMove(const KeyCall& k);
KeyResult CombinedPageMove(const KeyCall& k);

// The character commands of the last stage (keyboard_characters.cpp).
void CharacterCommand(const KeyCall& k);
