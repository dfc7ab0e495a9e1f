#pragma once
// The window-layout file: the LayoutSettings record, 1138 bytes, little-endian, packed.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/state/layout.h"

inline constexpr size_t LayoutRecordSize = 1138;

// The record's bytes.
std::string EncodeLayout(const LayoutSettings& layout);
// Fills layout from bytes as far as they go (a short record leaves the later fields).
void DecodeLayout(std::string_view bytes, LayoutSettings& layout);
// Replaces values that cannot be right with their defaults: a page outside 1 to 10, an
// index outside its range, a zoom or offset that is not finite (or a zoom of 0). Each
// replacement is logged.
void ValidateLayout(LayoutSettings& layout);

// "lumvex.iset" when the IPT setting is given, else "lumvex.set".
std::string LayoutFileName();
// Reads the layout file into Layout and validates it; with IPT given and no ".iset" file the
// ".set" file is read. False when there is no file (Layout is left as it was).
bool LoadLayout();
// Writes Layout whole to LayoutFileName(), never leaving a partial file; false on failure.
bool SaveLayout();
