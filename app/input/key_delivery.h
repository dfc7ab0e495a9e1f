#pragma once
// The one way keys enter the program: the window's key-downs, the remote key words of the
// companion programs and the menu's key functions all call Form_KeyDown.
#include <cstdint>

// Where a key comes from. A key from a companion acts like a key pressed on this window,
// except that it never asks for a power-off of the computer and never opens a modal input.
enum class KeyOrigin { Window, Remote, Menu };

// Dispatches a key with its Windows virtual-key code and modifier bits (1 Shift, 2 Ctrl,
// 4 Alt).
void Form_KeyDown(int16_t keyCode, int16_t shift, KeyOrigin origin = KeyOrigin::Window);

// Whether a key of this origin may ask for the computer's power-off at exit, and may open a
// modal input (a text box that waits for the operator).
bool KeyMayPowerOff(KeyOrigin origin);
bool KeyMayOpenModalInput(KeyOrigin origin);
