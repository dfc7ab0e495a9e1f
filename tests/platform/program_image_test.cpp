/*
 * Tests IsProgramForThisMachine on files opened by descriptor: each file is taken, or refused with
 * a reason, and each case matches part of that reason. Most cases come from a small generated
 * program that is cut short or has header fields overwritten in place. The running test binary,
 * its first page and a shared library are checked as well.
 */
#include "platform/program_image.h"

#include <elf.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <link.h>
#include <unistd.h>

#include <fstream>

#include "platform/descriptor.h"
#include "support/small_program.h"
#include "support/temp_dir.h"

namespace {

std::string Check(const TempDir& dir, const std::string& content) {
    const Descriptor fd(open(dir.write("program", content).c_str(), O_RDONLY | O_CLOEXEC));
    std::string reason;
    // Folds both outcomes into one string, ok or the reason, so a case can match either one with a
    // single substring search.
    return IsProgramForThisMachine(fd.get(), reason) ? "ok" : reason;
}

template <class T>
std::string With(std::string file, size_t at, T value) {
    // Overwrites sizeof value bytes at offset at with the value's bytes in this machine's order.
    // For example, a uint16_t at e_phnum replaces two bytes.
    const auto* bytes = reinterpret_cast<const char*>(&value);
    file.replace(at, sizeof value, bytes, sizeof value);
    return file;
}

using Header = ElfW(Ehdr);

}  // namespace

TEST(ProgramImage, TakesOnlyAWholeProgramOfThisMachine) {
    const std::string program = SmallProgram();
    // Without section headers, a copy cut short is told by its segment, which reaches further.
    const std::string noSections = With(With(program, offsetof(Header, e_shnum), uint16_t{0}),
                                        offsetof(Header, e_shoff), ElfW(Off){0});
    struct Case {
        const char* what;
        std::string content;
        const char* expected;  // "ok", or a part of the reason
    };
    // Cut lengths are chosen against where the tables lie. 40 bytes ends inside the file header.
    // 3000 bytes, and the whole file less its last byte, both end before the section headers do.
    // An e_phoff of -8 turned unsigned sits near the top of the offset range, and is still
    // reported by where the table ends.
    const Case cases[] = {
        {"whole", program, "ok"},
        {"cut to 3000 bytes", program.substr(0, 3000), "cut short: its section headers end"},
        {"cut within the header", program.substr(0, 40), "cut short within its file header"},
        {"no section headers", noSections, "ok"},
        {"cut inside its segment", noSections.substr(0, 1000), "cut short: its segments end"},
        {"last byte missing", program.substr(0, program.size() - 1), "section headers end"},
        {"empty", "", "it is empty"},
        {"a text", "#!/bin/sh\necho new build\n", "not a program"},
        {"another architecture", SmallProgram(4096, OtherMachine()), "another architecture"},
        {"other class", With(program, EI_CLASS, char{ELFCLASSNONE}), "-bit program"},
        {"other byte order", With(program, EI_DATA, char{ELFDATANONE}), "byte order"},
        {"an object file", With(program, offsetof(Header, e_type), uint16_t{ET_REL}),
         "not a program that can be started"},
        {"no program headers", With(program, offsetof(Header, e_phnum), uint16_t{0}),
         "no program headers"},
        {"program headers beyond any size",
         With(program, offsetof(Header, e_phoff), static_cast<ElfW(Off)>(-8)),
         "program headers end"},
        // Whole files of this machine that can still never run.
        {"a shared library", SmallSharedLibrary(), "it is a shared library, not a program"},
        {"a program whose loader is missing", SmallProgramWithLoader("/lib/ld-lmfd-missing.so.1"),
         "its program interpreter /lib/ld-lmfd-missing.so.1 does not exist on this machine"},
        {"a loader that is a folder", SmallProgramWithLoader("/"), "interpreter / does not exist"},
        {"a program with this machine's loader", SmallProgramWithLoader(ThisMachinesLoader()),
         "ok"},
        {"a program without a loader flagged as one", SmallStaticPie(), "ok"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case rewrites the same file name in one folder. On failure the reason is computed
        // again, so the message shows it.
        EXPECT_NE(Check(dir, c.content).find(c.expected), std::string::npos)
            << Check(dir, c.content);
    }
}

// The test program itself is a real program of this machine; its first 4096 bytes are not,
// nor is the link library, a whole file of this machine that cannot be started.
TEST(ProgramImage, TakesARealProgramButNotItsFirstPageNorTheLinkLibrary) {
    const Descriptor self(open("/proc/self/exe", O_RDONLY | O_CLOEXEC));
    std::string reason;
    EXPECT_TRUE(IsProgramForThisMachine(self.get(), reason)) << reason;

    std::ifstream in("/proc/self/exe", std::ios::binary);
    // The first 4096 bytes of the running binary keep its header but lose what lies beyond, so
    // they are refused as cut short.
    std::string page(4096, '\0');
    in.read(page.data(), 4096);
    TempDir dir;
    EXPECT_NE(Check(dir, page).find("cut short"), std::string::npos) << Check(dir, page);

    const Descriptor library(open(LUMENFOLD_BIN_DIR "/liblumvex.so", O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(library.isOpen());
    EXPECT_FALSE(IsProgramForThisMachine(library.get(), reason));
    // A whole shared library of this machine is still refused, because it names no program
    // interpreter.
    EXPECT_EQ(reason, "it is a shared library, not a program (it names no program interpreter)");
}
