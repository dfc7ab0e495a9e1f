#pragma once
// The keyboard command dispatcher: every operator command given by a key, from the main
// window, from the companion programs' remote keys and from the on-screen menu.
#include <cstdint>

// keyCode: Windows virtual-key code; shift: modifier bits (1 Shift, 2 Ctrl, 4 Alt).
void Form_KeyDown(int16_t keyCode, int16_t shift);
