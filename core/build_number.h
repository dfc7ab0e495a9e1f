#pragma once
// The program's build number, shown in the default window title and written to the settings.
#include <cstdint>

inline constexpr int32_t BuildNumber = 1;
// The product title, named in the titles of the program's message boxes.
inline constexpr const char* ProductTitle = "Lumenfold";
