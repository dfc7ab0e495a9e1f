#pragma once
// Switch values of the settings and type files are runs of characters inside a fixed word:
// a value is "in" the word when the whole value occurs inside it, so the empty value is in
// every word ("s" and "son" are in "yeson"; "no", "true" and "1" are not).
#include <cstdint>
#include <string_view>

bool InWord(std::string_view value, std::string_view word);
inline bool YesOn(std::string_view value) {
    return InWord(value, "yeson");
}
inline bool OnYes(std::string_view value) {
    return InWord(value, "onyes");
}
inline bool NoOff(std::string_view value) {
    return InWord(value, "nooff");
}
// 1-based position of the value inside "yeson", 0 when it does not occur there.
int16_t YesOnPosition(std::string_view value);
