#include "core/sysvar_map.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "core/clock.h"
#include "core/convert.h"
#include "core/file_helpers.h"
#include "core/load_report.h"
#include "core/log.h"
#include "core/number_parse.h"
#include "core/sysvar_access.h"
#include "core/text_fields.h"

namespace {

constexpr const char* kMapFile = "sysvar.txt";
constexpr const char* kTemplateFile = "sysvarbase.txt";
constexpr double kLoadHoldOffSec = 30;   // after the network-folder check
constexpr double kUnknownResetSec = 60;  // unknown names are logged again after this
constexpr double kMissingMapRetrySec = 1;

// Fields at single blanks: consecutive blanks give empty fields.
std::string Field(const std::string& line, int n) {
    std::string work;
    return NthField(line, n, work);
}

// Hexadecimal digits at the start of the text. Up to four digits form a 16-bit value, so
// 8000 to FFFF are negative; longer values are 32-bit. No digits, or too many, give 0.
int32_t ParseHexOffset(const std::string& text) {
    const double value = Val("&h" + text);
    if (value > 0xFFFFFFFF) return 0;
    const size_t digits = std::min(text.find_first_not_of("0123456789abcdefABCDEF"), text.size());
    if (digits <= 4) return static_cast<int16_t>(static_cast<uint16_t>(value));
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

int16_t ParseSize(const std::string& text) {
    double v = text.find('.') != std::string::npos ? 100 + RoundHalfEven(10 * Val(text))
                                                   : RoundHalfEven(Val(text));
    return (v >= INT16_MIN && v <= INT16_MAX) ? static_cast<int16_t>(v) : 0;
}

std::string StripLineEnd(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::string TrimLeft(const std::string& s) {
    size_t i = s.find_first_not_of(' ');
    return i == std::string::npos ? std::string() : s.substr(i);
}

// Takes the definitions added since the last lookup into the index; the first one of a
// name keeps its place.
void IndexNewDefinitions() {
    auto& table = SysVars.SysVarTable;
    for (size_t& i = SysVars.SysVarIndexed; i < table.size(); ++i)
        SysVars.SysVarIndex.emplace(LowerCase(table[i].name), static_cast<int32_t>(i));
}

// The text of the map. A map that cannot be read is read from its template from then on,
// as one that cannot be made is, and the log says so in one line. False when neither can be
// read: the map then counts as missing, and that is said once.
bool ReadMapText(std::string& content) {
    const std::string file = SysVars.SysVarMapFile;
    std::string why;
    if (ReadFileWithin(file, kSysVarMapMaxBytes, content, &why) == FileTake::Done) return true;
    if (file != kTemplateFile) {
        LogMsg(file + " cannot be read (" + why + "); the map is read from " + kTemplateFile, true);
        SysVars.SysVarMapFile = kTemplateFile;
        return ReadMapText(content);
    }
    LogFileOnce(file, file + " cannot be read (" + why + "); no system variable is defined", true);
    return false;
}

void LoadSysVarMap() {
    std::string content;
    if (!ReadMapText(content)) {
        SysVars.SysVarMissingTime = MonotonicSeconds();
        return;
    }
    SysVars.SysVarNames.clear();
    AddVarDef("564B 1 a32fire");
    std::istringstream in(content);
    std::string line;
    while (std::getline(in, line)) {
        line = TrimLeft(StripLineEnd(line));
        size_t comment = line.find("//");
        if (comment != std::string::npos) line.erase(comment);
        if (!line.empty()) AddVarDef(line);
    }
    for (const char* builtIn : {"5406 2 SETAPALT", "5406 2 SETAPHDG", "04F2 2 APCOMMAND",
                                "2EC0 8 RTrim", "2EA0 8 ETrim", "2EB0 8 ATrim"})
        AddVarDef(builtIn);
    IndexNewDefinitions();
}

// The map loads once: when its table is empty, not within 30 s of the network-folder check,
// and when the file is there. A missing file is looked for again at most once a second.
bool MapDueForLoading() {
    if (SysVarCount() != 0) return false;
    const double now = MonotonicSeconds();
    if (SysVars.SysVarFileTime != 0 && std::fabs(now - SysVars.SysVarFileTime) <= kLoadHoldOffSec)
        return false;
    if (SysVars.SysVarMissingTime != 0 &&
        std::fabs(now - SysVars.SysVarMissingTime) <= kMissingMapRetrySec)
        return false;
    if (FileExists(SysVars.SysVarMapFile)) return true;
    SysVars.SysVarMissingTime = now;
    return false;
}

void Found(const SysVarDef& def) {
    SysVars.SysVarOffset = def.offset;
    SysVars.SysVarSize = def.size;
}

// The set counts as last emptied at time 0, so the first lookup of a run empties it.
void ForgetUnknownNamesWhenDue() {
    double now = MonotonicSeconds();
    if (std::fabs(now - SysVars.SysVarUnknownTime) > kUnknownResetSec) {
        SysVars.SysVarUnknown.clear();
        SysVars.SysVarUnknownTime = now;
    }
}

}  // namespace

void AddVarDef(const std::string& line) {
    SysVarDef def;
    def.offset = ParseHexOffset(Field(line, 1));
    def.size = ParseSize(Field(line, 2));
    def.name = Field(line, 3);
    double factor = Val(Field(line, 4));
    if (factor != 0) def.factor = factor;
    SysVars.SysVarTable.push_back(std::move(def));
}

const SysVarDef* LookupSysVar(const std::string& name, LoadReport* report) {
    SysVars.SysVarOffset = 0;
    SysVars.SysVarSize = 1;
    if (name.find_first_not_of(' ') == std::string::npos) return nullptr;
    std::string key = LowerCase(name);

    if (auto it = SysVars.SysVarNames.find(key); it != SysVars.SysVarNames.end()) {
        const SysVarDef& def = SysVars.SysVarTable[static_cast<size_t>(it->second)];
        Found(def);
        return &def;
    }
    if (MapDueForLoading()) LoadSysVarMap();

    const SysVarDef* found = nullptr;
    if (!SysVars.SysVarUnknown.contains(key)) {
        IndexNewDefinitions();
        if (auto it = SysVars.SysVarIndex.find(key); it != SysVars.SysVarIndex.end()) {
            found = &SysVars.SysVarTable[static_cast<size_t>(it->second)];
            Found(*found);
            SysVars.SysVarNames.emplace(std::move(key), it->second);
        } else {
            if (report)
                report->Note("name", "not found in sysvar.txt", name);
            else
                LogMsg("not found in sysvar.txt/ub: " + name + " " + std::to_string(SysVarCount()));
            SysVars.SysVarUnknown.insert(std::move(key));
        }
    }
    ForgetUnknownNamesWhenDue();
    return found;
}

void EnsureSysVarMap() {
    if (FileExists(kMapFile) || !FileExists(kTemplateFile)) return;
    std::string why;
    if (CopyFileWithin(kTemplateFile, kMapFile, kSysVarMapMaxBytes, why) == FileTake::Done) return;
    SysVars.SysVarMapFile = kTemplateFile;
    LogMsg(std::string(kMapFile) + " could not be made from " + kTemplateFile + " (" + why +
               "); the map is read from " + kTemplateFile,
           true);
}

std::optional<int> RunSysVarPresets(const std::string& path) {
    std::string content, why;
    const FileTake read = ReadFileWithin(path, kAnyFileSize, content, &why);
    if (read == FileTake::Missing) return std::nullopt;
    if (read != FileTake::Done) {
        LogFileOnce(path, path + " cannot be read (" + why + "); no default is set");
        return std::nullopt;
    }
    std::istringstream in(content);
    LoadReport report(path);
    int applied = 0;
    std::string line;
    while (std::getline(in, line)) {
        line = StripLineEnd(line);
        size_t slash = line.find('/');
        if (slash != std::string::npos) line.erase(slash);
        line = TrimLeft(line);
        if (line.empty()) continue;
        std::string value = Field(line, 2);
        WriteVar(Field(line, 1), value.empty() ? 1.0 : Val(value), &report);
        ++applied;
    }
    return applied;
}
