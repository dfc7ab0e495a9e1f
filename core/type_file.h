#pragma once
// The aircraft type file: loaded on request by doType, at most once every 5 seconds.
#include <cstdint>
#include <string>

// The largest aircraft type file taken (the companion's "cdutype.txt" among them): lines of
// keys and values, some kilobytes in the shipped files.
inline constexpr uintmax_t kTypeFileMaxBytes = 1 << 20;

// What must follow a load of the type file; the program frame carries it out.
struct TypeFollowUp {
    bool measureFmaWidths = false;  // the aircraft type changed: measure the annunciator
                                    // cells in the display face (Settings.Font)
};

// Loads the type file when TypeReload is set and 5 seconds have passed since the last load.
TypeFollowUp doType();

// The key and value of one type-file line after the line rules, or false when the line is
// empty or a comment.
bool TypeFileLine(const std::string& raw, std::string& key, std::string& value);
