#pragma once
// Glyph display lists of the three outline fonts: one list per character code, drawing
// the glyph in em units and then moving the origin by its advance. The list of code c
// is the font's base plus c.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

constexpr int kMainFilledBase = 1000;
constexpr int kMainOutlineBase = 1500;
constexpr int kSecondFilledBase = 1300;
constexpr int kSecondOutlineBase = 1800;
constexpr int kDigitalFilledBase = 4100;
constexpr int kDigitalOutlineBase = 4600;

constexpr int kFirstGlyphCode = 10;
constexpr int kTextGlyphCount = 218;     // codes 10 to 227
constexpr int kDigitalGlyphCount = 57;   // codes 10 to 66
constexpr int kReservedListNames = 196;  // reserved by every build, not used further

// The font request every face is asked for: LOGFONT fields with a 32-byte face field.
struct FontRequest {
    int32_t height = 12;
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 400;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;       // ANSI
    uint8_t outPrecision = 7;  // outline faces only
    uint8_t clipPrecision = 8;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    uint8_t faceName[32] = {};  // zero-terminated, at most 31 characters
};

// Copies the bytes of s into buf from index 0 and puts a zero byte after them; text that
// does not fit is cut so the zero byte stays inside buf. Empty s leaves buf unchanged.
int32_t StrToByteArray(std::span<uint8_t> buf, std::string_view s);

// Builds every glyph list (main face `face`, "arial", "qodigital") in the current
// context. base receives the first of the reserved list names, 0 when none could be
// reserved (then nothing is built).
void CreateGLFont(int32_t& base, const std::string& face);

// Makes the shipped faces available when the main face is not installed, logs what it
// did and rebuilds the glyph lists and the static lists.
void CheckFont();

// Builds the glyph lists with the main face `Settings.Font`, then asks for the static
// display lists.
void SetupForm();
