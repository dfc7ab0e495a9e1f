#pragma once
// The flight-management companion's binary record "cdutype.bin".
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/state/cdu_data.h"

inline constexpr size_t CduRecordSize = 10531;
// The largest record file read: the record and room for what a newer companion may add
// behind it, which is not read.
inline constexpr uintmax_t kCduRecordFileMaxBytes = 64 * 1024;

// Fills record from the first CduRecordSize bytes; false (record unchanged) when there are
// fewer.
bool DecodeCduRecord(std::string_view bytes, CduTypeRecord& record);
// Reads path into CduData. A file that cannot be read, is shorter than 10531 bytes or is
// larger than kCduRecordFileMaxBytes is ignored and logged; bytes after the record are
// logged (once per length) and not read. Returns whether CduData was filled.
bool ReadCduRecordFile(const std::string& path);
