/*
 * Checks how SDL key codes and modifier states become Windows-style key codes and modifier bits.
 * Most keys must map the same way whether Num Lock is on or off. The keypad's digit and decimal
 * keys must switch between keypad codes and navigation codes with Num Lock. Modifiers reduce to
 * three bits: Shift 1, Ctrl 2 and Alt 4.
 */
#include "platform/virtual_keys.h"

#include <gtest/gtest.h>

namespace {

TEST(VirtualKeys, TranslatesToWindowsKeyCodes) {
    const std::pair<SDL_Keycode, int16_t> cases[] = {
        {SDLK_a, 0x41},      {SDLK_z, 0x5A},     {SDLK_0, 0x30},      {SDLK_9, 0x39},
        {SDLK_F1, 0x70},     {SDLK_F3, 0x72},    {SDLK_F12, 0x7B},    {SDLK_LEFT, 0x25},
        {SDLK_UP, 0x26},     {SDLK_RIGHT, 0x27}, {SDLK_DOWN, 0x28},   {SDLK_RETURN, 0x0D},
        {SDLK_ESCAPE, 0x1B}, {SDLK_SPACE, 0x20}, {SDLK_PAGEUP, 0x21}, {SDLK_KP_PLUS, 0x6B},
        {SDLK_LSHIFT, 0x10}, {SDLK_RCTRL, 0x11}, {SDLK_LALT, 0x12},   {SDLK_MINUS, 0xBD},
        {SDLK_F13, 0},
    };
    // Each key is tried with and without Num Lock and must give the same code both times; F13 must
    // give 0 in both.
    for (const auto& [key, code] : cases) {
        EXPECT_EQ(VirtualKeyOf(key, KMOD_NONE), code) << key;
        EXPECT_EQ(VirtualKeyOf(key, KMOD_NUM), code) << key;
    }
}

// The keypad's digit and decimal keys: keypad codes with Num Lock on, else the navigation keys
// printed on them.
TEST(VirtualKeys, KeypadFollowsNumLock) {
    const struct {
        SDL_Keycode key;
        int16_t numLockOn, numLockOff;
    } cases[] = {
        {SDLK_KP_0, 0x60, 0x2D}, {SDLK_KP_1, 0x61, 0x23},      {SDLK_KP_2, 0x62, 0x28},
        {SDLK_KP_3, 0x63, 0x22}, {SDLK_KP_4, 0x64, 0x25},      {SDLK_KP_5, 0x65, 0x0C},
        {SDLK_KP_6, 0x66, 0x27}, {SDLK_KP_7, 0x67, 0x24},      {SDLK_KP_8, 0x68, 0x26},
        {SDLK_KP_9, 0x69, 0x21}, {SDLK_KP_PERIOD, 0x6E, 0x2E},
    };
    for (const auto& c : cases) {
        // Shift is held in both calls, so only the Num Lock bit decides which code is expected.
        EXPECT_EQ(VirtualKeyOf(c.key, KMOD_NUM | KMOD_LSHIFT), c.numLockOn) << c.key;
        EXPECT_EQ(VirtualKeyOf(c.key, KMOD_LSHIFT), c.numLockOff) << c.key;
    }
}

TEST(VirtualKeys, ModifierBitsAreShiftCtrlAlt) {
    EXPECT_EQ(ModifierBitsOf(KMOD_NONE), 0);
    EXPECT_EQ(ModifierBitsOf(KMOD_LSHIFT), 1);
    EXPECT_EQ(ModifierBitsOf(KMOD_RCTRL), 2);
    EXPECT_EQ(ModifierBitsOf(KMOD_LALT), 4);
    // Left and right keys set the same bit, and Num Lock adds none, so all three modifiers give 1
    // + 2 + 4 = 7.
    EXPECT_EQ(ModifierBitsOf(KMOD_RSHIFT | KMOD_LCTRL | KMOD_RALT | KMOD_NUM), 7);
}

}  // namespace
