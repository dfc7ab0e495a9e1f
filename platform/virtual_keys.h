#pragma once
// Translation of SDL keys and modifier states into Windows virtual-key codes and the
// modifier bits Shift = 1, Ctrl = 2, Alt = 4. One table for the whole program.
#include <SDL_keyboard.h>

#include <cstdint>

// 0 for keys that have no virtual-key code. The keypad's digit and decimal keys give their
// keypad codes while Num Lock is on in the modifier state, else the navigation keys they name.
int16_t VirtualKeyOf(SDL_Keycode key, uint16_t sdlModifiers);
int16_t ModifierBitsOf(uint16_t sdlModifiers);
