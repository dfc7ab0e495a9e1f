// Checks the shipped system-variable map against the program's own sources.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "core/sysvar_map.h"
#include "core_fixture.h"

namespace {

namespace fs = std::filesystem;

fs::path SourceDir() {
    const char* env = std::getenv("LUMENFOLD_SOURCE_DIR");
    return env && *env ? fs::path(env) : fs::path(LUMENFOLD_SOURCE_DIR);
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Every name literal handed to the system-variable functions, with where it was found.
std::map<std::string, std::string> NamesInSources() {
    static const std::set<std::string> skipped = {"tests",   "bench", "data",
                                                  "scripts", ".git",  ".ci"};
    static const std::regex call(R"re(\b(GetVar|GetSysVar|SetVar|WriteVar)\s*\(\s*"([^"]*)")re");
    std::map<std::string, std::string> names;
    for (const auto& top : fs::directory_iterator(SourceDir())) {
        const std::string folder = top.path().filename().string();
        if (!top.is_directory() || skipped.contains(folder) || folder.starts_with("build"))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            for (std::sregex_iterator it(source.begin(), source.end(), call), end; it != end; ++it)
                names.emplace((*it)[2].str(), fs::relative(entry.path(), SourceDir()).string());
        }
    }
    return names;
}

using SysVarShippedMap = CoreTest;

TEST_F(SysVarShippedMap, DefinesEveryNameTheSourcesUse) {
    fs::copy_file(SourceDir() / "data" / "sysvarbase.txt", dir.path() / "sysvar.txt");
    const std::set<std::string> answeredByGetVar = {"xplane",   "x-plane", "fsonground", "fsground",
                                                    "onground", "fsias",   "ias",        "fstas",
                                                    "tas",      "agl"};
    const auto names = NamesInSources();
    ASSERT_FALSE(names.empty()) << "no system-variable names found below " << SourceDir();
    for (const auto& [name, file] : names) {
        if (answeredByGetVar.contains(Lower(name))) continue;
        EXPECT_NE(LookupSysVar(name), nullptr)
            << '"' << name << "\" used in " << file << " is not in data/sysvarbase.txt";
    }
}

TEST_F(SysVarShippedMap, RowsAreWellFormedAndInTheirBlocks) {
    fs::copy_file(SourceDir() / "data" / "sysvarbase.txt", dir.path() / "sysvar.txt");
    LookupSysVar("a32fire");
    ASSERT_GT(SysVarCount(), 7);
    std::map<std::pair<int32_t, int16_t>, std::string> places;
    std::set<std::string> seen;
    // The file's rows lie between the first built-in definition and the six later ones.
    for (int i = 2; i <= SysVarCount() - 6; ++i) {
        const SysVarDef& def = SysVars.SysVarTable[static_cast<size_t>(i)];
        const bool bit = def.size >= 100 && def.size <= 107;
        EXPECT_TRUE(bit || def.size == 1 || def.size == 2 || def.size == 4 || def.size == 8)
            << def.name << " has size " << def.size;
        EXPECT_TRUE(seen.insert(Lower(def.name)).second) << def.name << " is defined twice";
        if (def.offset == 0) continue;
        EXPECT_TRUE(def.offset < 0x5960 || def.offset + (bit ? 1 : def.size) <= 0x5B00)
            << def.name << " runs into the network-folder block";
        auto [it, fresh] = places.emplace(std::pair{def.offset, def.size}, def.name);
        // Only names documented as aliases of one place may share it.
        if (!fresh) {
            EXPECT_EQ(it->second + "/" + def.name, "ADR1Fault/APRArm");
        }
    }
}

}  // namespace
