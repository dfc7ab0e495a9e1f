#include "platform/virtual_keys.h"

#include <gtest/gtest.h>

namespace {

TEST(VirtualKeys, TranslatesToWindowsKeyCodes) {
    const std::pair<SDL_Keycode, int16_t> cases[] = {
        {SDLK_a, 0x41},      {SDLK_z, 0x5A},       {SDLK_0, 0x30},      {SDLK_9, 0x39},
        {SDLK_F1, 0x70},     {SDLK_F3, 0x72},      {SDLK_F12, 0x7B},    {SDLK_LEFT, 0x25},
        {SDLK_UP, 0x26},     {SDLK_RIGHT, 0x27},   {SDLK_DOWN, 0x28},   {SDLK_RETURN, 0x0D},
        {SDLK_ESCAPE, 0x1B}, {SDLK_SPACE, 0x20},   {SDLK_PAGEUP, 0x21}, {SDLK_KP_0, 0x60},
        {SDLK_KP_5, 0x65},   {SDLK_KP_PLUS, 0x6B}, {SDLK_LSHIFT, 0x10}, {SDLK_RCTRL, 0x11},
        {SDLK_LALT, 0x12},   {SDLK_MINUS, 0xBD},   {SDLK_F13, 0},
    };
    for (const auto& [key, code] : cases) EXPECT_EQ(VirtualKeyOf(key), code) << key;
}

TEST(VirtualKeys, ModifierBitsAreShiftCtrlAlt) {
    EXPECT_EQ(ModifierBitsOf(KMOD_NONE), 0);
    EXPECT_EQ(ModifierBitsOf(KMOD_LSHIFT), 1);
    EXPECT_EQ(ModifierBitsOf(KMOD_RCTRL), 2);
    EXPECT_EQ(ModifierBitsOf(KMOD_LALT), 4);
    EXPECT_EQ(ModifierBitsOf(KMOD_RSHIFT | KMOD_LCTRL | KMOD_RALT | KMOD_NUM), 7);
}

}  // namespace
