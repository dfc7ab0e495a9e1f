// The whole program against simhost with files it cannot read or copy: each is said in the log
// and handled as missing, and nothing the user saved is written over.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/file_helpers.h"
#include "core/layout_file.h"
#include "core/layout_reset.h"
#include "core/log.h"
#include "core/state/program_state.h"
#include "core/state/type_data.h"
#include "program_fixture.h"
#include "simhost/sim_host.h"
#include "support/file_override.h"

namespace fs = std::filesystem;

namespace {

class E2eUnreadableFiles : public ProgramFixture {
  protected:
    E2eUnreadableFiles() : ProgramFixture(20) {}
    // Runs the program against simhost with a parked aircraft until done() holds after a
    // cycle with data, then closes it; the cycle count only ends a run that never gets there.
    void RunUntil(const std::function<bool()>& done) {
        SimHost host;
        ASSERT_TRUE(host.start());
        host.setI32(0x0564, static_cast<int32_t>(47.5 / 8.998425275576774e-06));
        host.setU32(0x02BC, 250 * 128);
        int cycles = 0;
        SetAfterCycleHook([&] {
            if ((Program.LinkConnected && done()) || ++cycles > 5000) window_.requestClose();
        });
        const auto [code, err] = RunProgram();
        host.stop();
        EXPECT_EQ(code, 0) << err;
        EXPECT_LE(cycles, 5000);
    }
    // The log lines that hold the text.
    std::vector<std::string> LogLinesWith(const std::string& text) const {
        std::vector<std::string> found;
        for (const std::string& line : SplitLines(dir_.read(LogFileName())))
            if (line.find(text) != std::string::npos) found.push_back(line);
        return found;
    }
};

}  // namespace

// A working copy of the type file that cannot be made leaves the type to be read from the
// file itself, said in one line: the data cycle's loads never leave the aircraft without type.
TEST_F(E2eUnreadableFiles, TheTypeIsReadFromItsFileWhenItsCopyCannotBeMade) {
    fs::create_directory(dir_.path() / "type.txt");
    int loads = 0;
    RunUntil([&] {
        if (TypeData.TypeLoadTime != 0 && !TypeData.TypeReload && loads == 0) {
            ++loads;
            TypeData.TypeReload = true;  // a second load, as the flap lever asks for one
        }
        return loads == 1 && !TypeData.TypeReload && !TypeData.AircraftType.empty();
    });
    EXPECT_EQ(TypeData.AircraftType, "A320");
    const std::vector<std::string> said = LogLinesWith("type.txt");
    ASSERT_EQ(said.size(), 1u) << dir_.read(LogFileName());
    EXPECT_NE(said[0].find("type.txt could not be made from a320.txt (cannot write type.txt: Is a "
                           "directory); the aircraft type is read from a320.txt"),
              std::string::npos)
        << said[0];
}

// The settings, the window layout and the throttle table that exist but cannot be read are
// each said in one line, the program runs as without them, and at exit none of them is
// written over: what the user saved is still there.
TEST_F(E2eUnreadableFiles, TheUserFilesThatCannotBeReadAreKeptAsTheyAre) {
    LayoutSettings layout = InitialLayout();
    layout.Page = 7;
    dir_.write("lumvex.set", EncodeLayout(layout));
    dir_.write("throttleset.txt", " 50 \r\n 100 \r\n");
    const std::vector<std::string> files = {"lumvex.ini", "lumvex.set", "throttleset.txt"};
    std::vector<std::string> saved;
    for (const std::string& name : files) {
        saved.push_back(dir_.read(name));
        fs::permissions(dir_.path() / name, fs::perms::none);
    }
    {
        const NoFileOverride noOverride;
        ASSERT_TRUE(noOverride.held());
        RunUntil([] { return true; });
    }
    EXPECT_NE(Layout.Page, 7) << "the layout was not taken from the file";
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        fs::permissions(dir_.path() / files[i], fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(dir_.read(files[i]), saved[i]);
        EXPECT_EQ(LogLinesWith(files[i] + " cannot be read (Permission denied); ").size(), 1u)
            << dir_.read(LogFileName());
        EXPECT_EQ(
            LogLinesWith(files[i] + " not saved: it could not be read, so it is kept as it is")
                .size(),
            1u)
            << dir_.read(LogFileName());
    }
}
