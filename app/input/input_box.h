#pragma once
// The on-screen input box: a prompt in the middle of the window that takes a number typed
// with the digit keys, Backspace to correct, Enter to accept and Esc to give up. While it
// is open it takes every key of the window.
#include <cstdint>
#include <string>

// Opens the box with its prompt; "left pos" is the one the keys open.
void OpenInputBox(const std::string& prompt);
// Hands a key to the open box; false when no box is open.
bool InputBoxKey(int16_t code);
// Draws the open box over the page.
void DrawInputBox();
