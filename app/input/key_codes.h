#pragma once
// Windows virtual-key codes of the keys the program's commands use. Letters are their
// upper-case character codes ('A' to 'Z'), digits '0' to '9'.
#include <cstdint>

constexpr int16_t kVkBackspace = 8;
constexpr int16_t kVkTab = 9;
constexpr int16_t kVkEnter = 13;
constexpr int16_t kVkCtrl = 17;
constexpr int16_t kVkPause = 19;
constexpr int16_t kVkEsc = 27;
constexpr int16_t kVkSpace = 32;
constexpr int16_t kVkPageUp = 33;
constexpr int16_t kVkPageDown = 34;
constexpr int16_t kVkEnd = 35;
constexpr int16_t kVkHome = 36;
constexpr int16_t kVkLeft = 37;
constexpr int16_t kVkUp = 38;
constexpr int16_t kVkRight = 39;
constexpr int16_t kVkDown = 40;
constexpr int16_t kVkInsert = 45;
constexpr int16_t kVkDelete = 46;
constexpr int16_t kVkPadPlus = 107;
constexpr int16_t kVkPadMinus = 109;
constexpr int16_t kVkF1 = 112;
constexpr int16_t kVkF10 = 121;
constexpr int16_t kVkF12 = 123;
constexpr int16_t kVkEquals = 187;
constexpr int16_t kVkBracketOpen = 219;
constexpr int16_t kVkBracketClose = 221;
