#pragma once
// Translation of SDL keys and modifier states into Windows virtual-key codes and the
// modifier bits Shift = 1, Ctrl = 2, Alt = 4. One table for the whole program.
#include <SDL_keyboard.h>

#include <cstdint>

// 0 for keys that have no virtual-key code.
int16_t VirtualKeyOf(SDL_Keycode key);
int16_t ModifierBitsOf(uint16_t sdlModifiers);
