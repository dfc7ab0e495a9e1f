#include "core/log.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "core/clock.h"
#include "core/state/settings.h"

namespace {

std::string& ProgramName() {
    static std::string name = program_invocation_short_name;
    return name;
}

}  // namespace

void SetLogProgramName(const std::string& programPath) {
    ProgramName() = std::filesystem::path(programPath).filename().string();
}

std::string LogFileName() {
    return std::filesystem::path(ProgramName()).stem().string() + ".log";
}

void LogMsg(const std::string& text, bool force) {
    if (!force && !Settings.Log) return;
    std::string line = DateTimeText(WallNow()) + " " + text + "\n";
    std::FILE* f = std::fopen(LogFileName().c_str(), "ab");
    if (!f) return;
    std::fwrite(line.data(), 1, line.size(), f);
    std::fclose(f);
}
