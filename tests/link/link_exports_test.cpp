// The library exports exactly what its header declares, and the binder knows every export.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "core/link_binder.h"

namespace {

std::set<std::string> DeclaredInHeader() {
    std::ifstream in(std::string(LUMENFOLD_SOURCE_DIR) + "/link/exports.h");
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    // Captures the function name of each `LUMVEX_EXPORT int32_t name(` declaration; a declaration
    // that is split differently across lines or has another return type is not matched.
    const std::regex decl(R"(LUMVEX_EXPORT\s+int32_t\s+(\w+)\s*\()");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), decl); it != std::sregex_iterator();
         ++it) {
        names.insert((*it)[1]);
    }
    return names;
}

std::set<std::string> DefinedInLibrary() {
    // `--defined-only` keeps only symbols the library defines, so imported symbols such as libc
    // calls do not enter the set.
    const std::string command =
        std::string("nm -D --defined-only ") + LUMENFOLD_BIN_DIR + "/liblumvex.so";
    std::set<std::string> names;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return names;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream fields(line);
        std::string address, type, name;
        // Only lines with all three fields are taken, and the third field is used as the symbol
        // name.
        if (fields >> address >> type >> name) names.insert(name);
    }
    pclose(pipe);
    return names;
}

TEST(LinkExports, LibraryExportsExactlyTheHeader) {
    const std::set<std::string> declared = DeclaredInHeader();
    // Guards against a header path or regex that silently matches nothing, which would make every
    // later comparison trivially pass.
    ASSERT_GT(declared.size(), 200u);
    EXPECT_EQ(DefinedInLibrary(), declared);
    const std::vector<std::string> bound = Link::ExportNames();
    EXPECT_EQ(std::set<std::string>(bound.begin(), bound.end()), declared);
    // The set comparison hides duplicates, so the size check also catches a name bound twice in
    // the binder's list.
    EXPECT_EQ(bound.size(), declared.size());
}

}  // namespace
