#pragma once
// The system-variable map "sysvar.txt": names of system values with their offset, size
// and factor in the simulator offset space, loaded on first use.
#include <cstdint>
#include <optional>
#include <string>

#include "core/state/sys_var_state.h"

class LoadReport;

// Parses one definition line (offset, size, name, factor separated by single blanks) and
// appends its definition to the table.
void AddVarDef(const std::string& line);
// Finds the definition of a name, loading the map on first use. Sets SysVarOffset and
// SysVarSize from it (0 and 1 when none is found). Unknown names are logged once until the
// unknown set is next emptied (every 60 seconds), or noted in report when one is given.
const SysVarDef* LookupSysVar(const std::string& name, LoadReport* report = nullptr);
// The largest map (or template) read or copied: the shipped map's 1421 definitions take
// some 60 KB.
inline constexpr uintmax_t kSysVarMapMaxBytes = 1 << 20;

// Creates "sysvar.txt" from the template "sysvarbase.txt" when it is missing or empty. When
// the copy cannot be made (a folder of that name, a folder the user cannot write) the map
// is read from the template instead, and the log says so in one line.
void EnsureSysVarMap();
// Carries out the preset file: SetVar for each "name [value]" line, the value 1 when it is
// left out; lines that name no variable or give a value that does not fit are logged in
// one line. Returns the number of lines carried out; none when the file is missing or
// cannot be read (which is said once).
std::optional<int> RunSysVarPresets(const std::string& path = "sysvarsets.txt");
