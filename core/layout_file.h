#pragma once
// The window-layout file: the LayoutSettings record, 1138 bytes, little-endian, packed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/state/layout.h"

inline constexpr size_t LayoutRecordSize = 1138;
// The farthest a window may be placed or sized, in twips: 15 twips per pixel of a 16-bit
// pixel coordinate.
inline constexpr int32_t kWindowTwipsLimit = 32767 * 15;

// The record's bytes.
std::string EncodeLayout(const LayoutSettings& layout);
// Fills layout from bytes as far as they go (a short record leaves the later fields).
void DecodeLayout(std::string_view bytes, LayoutSettings& layout);
// Makes a record fit to start with. A page of 0 or a zoom of 0 on pages 1 to 10 (a new or
// short record) becomes page 1 or zoom -200 and opens the window maximised. Every other value
// out of its range (page, window state and fields, ND mode and range, SD page, indices,
// positions, shifts and bezel fields, offsets and zooms that are not finite) is replaced by
// its default; the fields so replaced are named in one log line.
void ValidateLayout(LayoutSettings& layout);

// "lumvex.iset" when the IPT setting is given, else "lumvex.set".
std::string LayoutFileName();
// Reads the layout file into Layout (with IPT given and no ".iset" file, the ".set" file; a
// file of another size than the record's is read as far as it goes and logged), then
// validates Layout whether or not a file was read. False when there was no file.
bool LoadLayout();
// Writes Layout whole to LayoutFileName(), never leaving a partial file; false on failure.
bool SaveLayout();
