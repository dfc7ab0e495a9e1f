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

// The LUMENFOLD_SOURCE_DIR environment variable, when set and non-empty, overrides the path
// compiled into the tests, so the scan can be pointed at another checkout without rebuilding.
fs::path SourceDir() {
    const char* env = std::getenv("LUMENFOLD_SOURCE_DIR");
    return env && *env ? fs::path(env) : fs::path(LUMENFOLD_SOURCE_DIR);
}

// Each char goes through unsigned char before std::tolower, because passing a negative char value
// to it is undefined.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Every name literal handed to the system-variable functions, with where it was found.
std::map<std::string, std::string> NamesInSources() {
    // Top-level folders holding tests, benchmarks, data, scripts and repository metadata are not
    // scanned, nor any whose name starts with "build", so test literals and build copies of
    // sources do not count as uses.
    static const std::set<std::string> skipped = {"tests",   "bench", "data",
                                                  "scripts", ".git",  ".ci"};
    // Only calls whose first argument is a string literal match, and group 2 is its text:
    // GetVar("IAS") yields IAS, while GetVar(name) is not seen at all.
    static const std::regex call(R"re(\b(GetVar|GetSysVar|SetVar|WriteVar)\s*\(\s*"([^"]*)")re");
    // Names are kept exactly as written, so "APUn" and "apun" are separate entries; emplace keeps
    // the first file found for a name.
    std::map<std::string, std::string> names;
    // Only directories directly below the source folder are walked, so source files lying at the
    // top level itself are never read.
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
    // A wrong source path finds no names, and the loop below would then pass without checking
    // anything.
    ASSERT_FALSE(names.empty()) << "no system-variable names found below " << SourceDir();
    for (const auto& [name, file] : names) {
        // The set is lowercase, so the name is lowered before the test; these names are answered
        // by GetVar before any map lookup.
        if (answeredByGetVar.contains(Lower(name))) continue;
        EXPECT_NE(LookupSysVar(name), nullptr)
            << '"' << name << "\" used in " << file << " is not in data/sysvarbase.txt";
    }
}

TEST_F(SysVarShippedMap, RowsAreWellFormedAndInTheirBlocks) {
    fs::copy_file(SourceDir() / "data" / "sysvarbase.txt", dir.path() / "sysvar.txt");
    // The first lookup loads the map; a32fire is a built-in, so its result needs no check.
    LookupSysVar("a32fire");
    // One leading and six trailing built-ins make seven rows, so more than seven means the file
    // added at least one row.
    ASSERT_GT(SysVarCount(), 7);
    std::map<std::pair<int32_t, int16_t>, std::string> places;
    std::set<std::string> seen;
    // The file's rows lie between the first built-in definition and the six later ones.
    for (int i = 2; i <= SysVarCount() - 6; ++i) {
        const SysVarDef& def = SysVars.SysVarTable[static_cast<size_t>(i)];
        // Sizes 100 to 107 stand for bits 0 to 7 of one byte.
        const bool bit = def.size >= 100 && def.size <= 107;
        EXPECT_TRUE(bit || def.size == 1 || def.size == 2 || def.size == 4 || def.size == 8)
            << def.name << " has size " << def.size;
        // Lookup ignores case and the first definition wins, so a second row differing only in
        // case would never be reached.
        EXPECT_TRUE(seen.insert(Lower(def.name)).second) << def.name << " is defined twice";
        if (def.offset == 0) continue;
        // A row starting at or above 0x5960 must end by 0x5B00, a bit row taking one byte: four
        // bytes at 0x5AFC pass, at 0x5AFD fail.
        EXPECT_TRUE(def.offset < 0x5960 || def.offset + (bit ? 1 : def.size) <= 0x5B00)
            << def.name << " runs into the network-folder block";
        // The key pairs offset with size, so different bits of one byte, or a word and a byte at
        // one offset, are different places.
        auto [it, fresh] = places.emplace(std::pair{def.offset, def.size}, def.name);
        // Only names documented as aliases of one place may share it.
        if (!fresh) {
            static const std::set<std::string> aliases = {"ADR1Fault/APRArm",
                                                          "lbotdischarge/LBotDischarged",
                                                          "lbotdischarge2/LBotDischarged2"};
            // The key joins the earlier row's name to the later one's, so an alias pair passes
            // only in the file's order.
            EXPECT_TRUE(aliases.contains(it->second + "/" + def.name))
                << it->second << " and " << def.name << " share a place";
        }
    }
}

// The names whose place the systems program and the link share are where it writes them.
TEST_F(SysVarShippedMap, DocumentedNamesSitAtTheirDocumentedPlaces) {
    fs::copy_file(SourceDir() / "data" / "sysvarbase.txt", dir.path() / "sysvar.txt");
    struct Place {
        const char* name;
        int32_t offset;
        int16_t size;  // 100 + n: bit n of the byte
    } documented[] = {
        {"fs1n1", 0, 2},
        {"fsLat", 0, 2},
        {"fsPause", 0x0262, 2},
        {"Ap1Active", 0x04F0, 100},
        {"qo4F4", 0x04F4, 2},
        {"ft1", 0x0574, 4},
        {"BleedPSI1", 0x567A, 2},
        {"CabinClimb", 0x56A4, 2},
        {"ADR1", 0x56CD, 100},
        {"ADR2", 0x56CD, 101},
        {"ADR3", 0x56CD, 102},
        {"ADR1Fault", 0x56CE, 100},
        {"APRArm", 0x56CE, 100},
        {"ADR2Fault", 0x56CE, 101},
        {"ADR3Fault", 0x56CE, 102},
        {"ATACode", 0x574A, 4},
        {"ATAMode", 0x574E, 2},
        {"FailureCode", 0x5750, 1},
        {"FireStatus", 0x5648, 1},
        {"AbClr", 0x5535, 101},
        {"BrakesFan", 0x5760, 100},
        {"NWStrgOff", 0x5722, 102},
        {"Gen1Fault", 0x561F, 100},
        {"Gen2Fault", 0x561F, 101},
        {"Gen1", 0x5620, 1},
        {"Gen2", 0x5621, 1},
        {"APUGen", 0x5624, 1},
        {"IDG1Disconnect", 0x562B, 100},
        {"IDG2Disconnect", 0x562B, 101},
        {"RatManOn", 0x5634, 106},
        {"ACESSFeed", 0x561E, 100},
        {"Galley", 0x561E, 101},
        {"BusTie", 0x5629, 1},
        {"ExtPwrAvail", 0x562A, 100},
        {"ExtPwrOn", 0x5636, 1},
        {"Batt1Volt", 0x5630, 2},
        {"Batt2Volt", 0x5632, 2},
        {"CrewOxygen", 0x568B, 100},
        // Two names each for the engine 1 bottles: the fire and engine-failure procedures
        // read the same bits.
        {"LBotDischarged", 0x59C1, 100},
        {"lbotdischarge", 0x59C1, 100},
        {"LBotDischarged2", 0x59C1, 101},
        {"lbotdischarge2", 0x59C1, 101},
        {"PDoor1", 0x56F1, 100},
        {"PDoor2", 0x56F1, 101},
        {"PDoor3", 0x56F1, 102},
        {"PDoor4", 0x56F1, 103},
        {"CDoor1", 0x56F2, 100},
        {"CDoor2", 0x56F2, 101},
        {"SDoor1", 0x56F2, 104},
        {"Slide1", 0x56FD, 100},
        {"Slide2", 0x56FD, 101},
        {"Slide3", 0x56FD, 102},
        {"Slide4", 0x56FD, 103},
        {"Slide5", 0x56FD, 104},
        {"Slide6", 0x56FD, 105},
    };
    for (const Place& p : documented) {
        const SysVarDef* def = LookupSysVar(p.name);
        // ASSERT stops this test at the first missing name, so def is never dereferenced as null.
        ASSERT_NE(def, nullptr) << p.name;
        EXPECT_EQ(def->offset, p.offset) << p.name;
        EXPECT_EQ(def->size, p.size) << p.name;
    }
}

}  // namespace
