/*
 * Maps SDL input to Windows key codes in three steps, in this order: arithmetic on key ranges,
 * keypad rules, then a fixed table.
 */
#include "platform/virtual_keys.h"

#include <unordered_map>

#include "platform/window.h"

namespace {

// Keypad 1 to 9 with Num Lock off: End, Down, PageDown, Left, Clear, Right, Home, Up, PageUp.
constexpr int16_t kPadNavigation[] = {0x23, 0x28, 0x22, 0x25, 0x0C, 0x27, 0x24, 0x26, 0x21};

}  // namespace

int16_t VirtualKeyOf(SDL_Keycode key, uint16_t sdlModifiers) {
    // SDL letter and digit keycodes are contiguous character codes, so SDLK_c gives 'A' + 2 = 'C'.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<int16_t>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<int16_t>('0' + (key - SDLK_0));
    // F-keys map by offset: SDLK_F3 gives 0x70 + 2 = 0x72.
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<int16_t>(0x70 + (key - SDLK_F1));
    // Num Lock is taken from the modifier state passed in, not from the live keyboard.
    const bool numLock = (sdlModifiers & KMOD_NUM) != 0;
    // For example, keypad 4 gives 0x64 with Num Lock on and kPadNavigation[3] = 0x25 with it off.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return numLock ? static_cast<int16_t>(0x61 + (key - SDLK_KP_1))
                       : kPadNavigation[key - SDLK_KP_1];
    if (key == SDLK_KP_0) return numLock ? 0x60 : 0x2D;       // Insert
    if (key == SDLK_KP_PERIOD) return numLock ? 0x6E : 0x2E;  // Delete
    // The table is built once, on the first call that gets this far; left and right Shift, Ctrl
    // and Alt share one code each, as do Return and keypad Enter.
    static const std::unordered_map<SDL_Keycode, int16_t> kTable = {
        {SDLK_BACKSPACE, 0x08},  {SDLK_TAB, 0x09},          {SDLK_RETURN, 0x0D},
        {SDLK_KP_ENTER, 0x0D},   {SDLK_LSHIFT, 0x10},       {SDLK_RSHIFT, 0x10},
        {SDLK_LCTRL, 0x11},      {SDLK_RCTRL, 0x11},        {SDLK_LALT, 0x12},
        {SDLK_RALT, 0x12},       {SDLK_PAUSE, 0x13},        {SDLK_CAPSLOCK, 0x14},
        {SDLK_ESCAPE, 0x1B},     {SDLK_SPACE, 0x20},        {SDLK_PAGEUP, 0x21},
        {SDLK_PAGEDOWN, 0x22},   {SDLK_END, 0x23},          {SDLK_HOME, 0x24},
        {SDLK_LEFT, 0x25},       {SDLK_UP, 0x26},           {SDLK_RIGHT, 0x27},
        {SDLK_DOWN, 0x28},       {SDLK_PRINTSCREEN, 0x2C},  {SDLK_INSERT, 0x2D},
        {SDLK_DELETE, 0x2E},     {SDLK_KP_MULTIPLY, 0x6A},  {SDLK_KP_PLUS, 0x6B},
        {SDLK_KP_MINUS, 0x6D},   {SDLK_KP_DIVIDE, 0x6F},    {SDLK_NUMLOCKCLEAR, 0x90},
        {SDLK_SCROLLLOCK, 0x91}, {SDLK_SEMICOLON, 0xBA},    {SDLK_EQUALS, 0xBB},
        {SDLK_COMMA, 0xBC},      {SDLK_MINUS, 0xBD},        {SDLK_PERIOD, 0xBE},
        {SDLK_SLASH, 0xBF},      {SDLK_BACKQUOTE, 0xC0},    {SDLK_LEFTBRACKET, 0xDB},
        {SDLK_BACKSLASH, 0xDC},  {SDLK_RIGHTBRACKET, 0xDD}, {SDLK_QUOTE, 0xDE},
    };
    auto it = kTable.find(key);
    return it == kTable.end() ? 0 : it->second;
}

// KMOD_SHIFT, KMOD_CTRL and KMOD_ALT cover both sides, so either key sets the bit; Ctrl with Alt
// gives 2 | 4 = 6, and other modifiers add nothing.
int16_t ModifierBitsOf(uint16_t sdlModifiers) {
    int16_t bits = 0;
    if (sdlModifiers & KMOD_SHIFT) bits |= kShiftBit;
    if (sdlModifiers & KMOD_CTRL) bits |= kCtrlBit;
    if (sdlModifiers & KMOD_ALT) bits |= kAltBit;
    return bits;
}
