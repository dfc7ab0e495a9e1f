#pragma once
// The procedure text of the E/WD (Ecam.EcamMsgText) and the helpers that build it. Texts
// carry in-band codes: "g" "a" "r" "b" "w" select green, amber, red, cyan and white; "u" to
// "n" underlines; "s" to "t" frames; "|" starts a line in the left column, "%" a line in the
// right column; "#" goes back to the row above the first and hides the message list for
// that frame. Every other character is drawn, one grid cell each.
#include <cstdint>
#include <string>

// Appends text to Ecam.EcamMsgText when condition is non-zero.
void SetMsgOvr(int32_t condition, const std::string& text);

// A dotted checklist line: a field of n dots (n = 25 for lng 30, 26 for lng 31, else lng)
// with part1 written over its start and part2 over its end; part2 wins where they meet.
// Both parts are cut to the field, part2 keeping its first characters. Codes in the parts
// take field positions like any other character.
std::string DotText(const std::string& part1, const std::string& part2, int16_t lng);
