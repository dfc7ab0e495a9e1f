/*
 * Implements the switch-word tests, where a value matches when it occurs as a run inside the word.
 */
#include "core/switch_words.h"

bool InWord(std::string_view value, std::string_view word) {
    return word.find(value) != std::string_view::npos;
}

int16_t YesOnPosition(std::string_view value) {
    size_t p = std::string_view("yeson").find(value);
    return p == std::string_view::npos ? 0 : static_cast<int16_t>(p + 1);
}
