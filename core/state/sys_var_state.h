#pragma once
// The system-variable map and the mirror of the link's offset space in 256-byte pages.
// Written only by the system-variable layer (core/sysvar_map.cpp, core/sysvar_access.cpp).
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SysVarDef {
    std::string name;    // as written in the map; compared without regard to case
    int32_t offset = 0;  // 0: unmapped
    int16_t size = 0;    // 1, 2, 4 or 8 bytes; 100 + n: bit n of the byte at offset
    double factor = 0;   // 0: none; otherwise the raw value is multiplied by it when read
};

inline constexpr int kSimPageCount = 151;  // offsets 0x0000 to 0x96FF
inline constexpr int kSimPageSize = 256;

struct SysVarState {
    // Definitions numbered from 1 in the order added; position 0 holds nothing.
    std::vector<SysVarDef> SysVarTable{SysVarDef{}};
    // Lower-cased name to position in SysVarTable, filled on the first lookup of a name.
    std::unordered_map<std::string, int32_t> SysVarNames;
    // Lower-cased name to the position of its first definition, so that a name seen for the
    // first time costs no search of the table; it covers positions below SysVarIndexed and
    // takes in later definitions at the next lookup.
    std::unordered_map<std::string, int32_t> SysVarIndex;
    size_t SysVarIndexed = 1;
    // Lower-cased names that a lookup did not find, and when the set was last emptied
    // (monotonic seconds; 0 at start, so the first lookup empties it).
    std::unordered_set<std::string> SysVarUnknown;
    double SysVarUnknownTime = 0;
    // Offset and size of the definition that the latest lookup found (0 and 1 for none).
    int32_t SysVarOffset = 0;
    int16_t SysVarSize = 1;
    // When the main cycle last checked the network folder (monotonic seconds, 0: never).
    // The map is not loaded within 30 seconds of that check.
    double SysVarFileTime = 0;
    // The file the map is read from: "sysvar.txt", or its template "sysvarbase.txt" when
    // start-up could not make the map from it or the map cannot be read.
    std::string SysVarMapFile = "sysvar.txt";
    // When a lookup last found the map missing or unreadable (monotonic seconds, 0: never);
    // the folder is looked at again at most once a second while the map is not loaded.
    double SysVarMissingTime = 0;

    // Mirror of offsets 0x0000 to 0x96FF: the byte of offset o is SimPages[o].
    std::array<uint8_t, kSimPageCount * kSimPageSize> SimPages{};
    std::array<bool, kSimPageCount> SimPageWanted{};
    // Pages to fetch in the order of their first read, from position 1; it only grows.
    std::vector<int16_t> SimPageList{0};
    int16_t SimPageCursor = 0;        // position in SimPageList of the page fetched last
    int32_t SimPageLastRequest = -1;  // offset of the page asked for last, -1 before any

    // Reads past the end of the mirror already logged (offset * 1000 + size).
    std::unordered_set<int64_t> EdgeReadsLogged;
    // Link writes that were refused since the last log line about them, and its time.
    bool LostWriteLogged = false;
    int32_t LostWritesUnlogged = 0;
    double LostWriteLogTime = 0;
};

extern SysVarState SysVars;

// Number of definitions in the map (position 0 does not count).
inline int SysVarCount() {
    return static_cast<int>(SysVars.SysVarTable.size()) - 1;
}
