#pragma once
// The flight-management companion's binary record "cdutype.bin".
#include <cstddef>
#include <string>
#include <string_view>

#include "core/state/cdu_data.h"

inline constexpr size_t CduRecordSize = 10531;

// Fills record from the bytes of a whole record; false (record unchanged) when bytes is not
// exactly CduRecordSize long.
bool DecodeCduRecord(std::string_view bytes, CduTypeRecord& record);
// Reads path into CduData. A file that cannot be read or is not exactly 10531 bytes long is
// ignored and logged; returns whether CduData was filled.
bool ReadCduRecordFile(const std::string& path);
