#include "app/cycle/sysvar_files.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/file_helpers.h"
#include "core/log.h"
#include "core/state/type_data.h"
#include "core/sysvar_map.h"
#include "cycle_fixture.h"
#include "support/file_override.h"

namespace {

class E2eSysVarFiles : public CycleLink {
  protected:
    void SetUp() override {
        CycleLink::SetUp();
        ResetSysVarFiles();
        TypeData = {};
        GetVar("BleedPSI1");  // loads the map
    }
    // The flight-management companion announces a folder in the offset space.
    void Announce(const std::string& text) {
        char block[128] = {};
        std::memcpy(block, text.data(), std::min<size_t>(text.size(), sizeof block));
        host_.setBytes(0x5B00, block, sizeof block);
    }
    // Cycles of the folder check, 11 s apart, each followed by a poll.
    void Checks(int n) {
        for (int i = 0; i < n; ++i) {
            ShowDataNetDirRefresh();
            Poll();
            Advance(11);
        }
    }
    std::string Local(const std::string& name) const { return (dir_.path() / name).string(); }
};

}  // namespace

TEST_F(E2eSysVarFiles, DefaultsAreAppliedOnceTwentySecondsAfterStart) {
    std::ofstream("sysvarsets.txt") << "// defaults when the systems companion is absent\r\n"
                                       "hydelec1 \r\n"
                                       "BleedPSI1 220 / engine 1\r\n"
                                       "/ADR1 1\r\n";
    ShowDataSysVarDefaults();  // stamps the start
    Advance(20);
    ShowDataSysVarDefaults();
    Flush();
    SyncMirror();
    EXPECT_EQ(GetVar("hydelec1"), 0);
    Advance(0.5);
    ShowDataSysVarDefaults();
    Flush();
    SyncMirror();
    EXPECT_EQ(GetVar("hydelec1"), 1);
    EXPECT_EQ(host_.i16(0x567A), 220);  // the raw word of BleedPSI1
    EXPECT_EQ(GetVar("ADR1"), 0);       // a line that begins with "/" is a remark
    SetSimVar("BleedPSI1", 100);
    Advance(30);
    ShowDataSysVarDefaults();
    Flush();
    SyncMirror();
    EXPECT_EQ(host_.i16(0x567A), 100);  // never applied a second time
}

TEST_F(E2eSysVarFiles, DefaultsWaitWhileTheSystemsCompanionRuns) {
    std::ofstream("sysvarsets.txt") << "hydelec1\n";
    SimFlags.SystemsData1 = 1;
    ShowDataSysVarDefaults();
    for (int i = 0; i < 5; ++i) {
        Advance(30);
        ShowDataSysVarDefaults();
    }
    Flush();
    SyncMirror();
    EXPECT_EQ(GetVar("hydelec1"), 0);
    SimFlags.SystemsData1 = 0;  // the companion stops
    ShowDataSysVarDefaults();
    Flush();
    SyncMirror();
    EXPECT_EQ(GetVar("hydelec1"), 1);
}

TEST_F(E2eSysVarFiles, AMissingDefaultsFileIsLookedForAgainOnceASecond) {
    ShowDataSysVarDefaults();  // stamps the start
    Advance(21);
    ShowDataSysVarDefaults();  // no file yet
    std::ofstream("sysvarsets.txt") << "hydelec1\n";
    Advance(0.5);
    ShowDataSysVarDefaults();
    Flush();
    SyncMirror();
    EXPECT_EQ(GetVar("hydelec1"), 0) << "looked half a second ago";
    Advance(0.6);
    ShowDataSysVarDefaults();
    Flush();
    SyncMirror();
    EXPECT_EQ(GetVar("hydelec1"), 1);
}

TEST_F(E2eSysVarFiles, AnnouncedFolderIsMappedAndItsMapCopied) {
    std::filesystem::create_directories("net1");
    std::filesystem::create_directories("net2");
    std::ofstream("net1/sysvar.txt") << "59C5 .7 StormSim\r\n";
    Settings.PathMap =
        "\\\\cockpit1\\qo > " + Local("net1") + " | \\\\cockpit2\\qo > " + Local("net2");
    SimFlags.PeerVersion3 = 1;
    Announce("\\\\cockpit1\\qo\\");
    Checks(3);
    EXPECT_EQ(Program.NetDir, Local("net1") + "/");
    std::string map;
    ReadWholeFile("sysvar.txt", map);
    EXPECT_EQ(map, "59C5 .7 StormSim\r\n");
    EXPECT_TRUE(TypeData.TypeReload);
    EXPECT_NE(SysVars.SysVarFileTime, 0);

    // An empty announcement keeps the folder; a folder outside the map table is refused.
    TypeData.TypeReload = false;
    Announce("");
    Checks(40);  // 180 s between checks while the folder is usable
    Announce("\\\\elsewhere\\share\\");
    Checks(40);
    EXPECT_EQ(Program.NetDir, Local("net1") + "/");
    EXPECT_FALSE(TypeData.TypeReload);

    // A new folder without its own map: the type is read again all the same.
    Announce("\\\\cockpit2\\qo\\");
    Checks(40);
    EXPECT_EQ(Program.NetDir, Local("net2") + "/");
    EXPECT_TRUE(TypeData.TypeReload);
    ReadWholeFile("sysvar.txt", map);
    EXPECT_EQ(map, "59C5 .7 StormSim\r\n");
}

// A map larger than its format allows is refused before the copy, and ours stays.
TEST_F(E2eSysVarFiles, AnAnnouncedMapLargerThanAnyMapIsNotCopied) {
    std::filesystem::create_directories("net1");
    std::ofstream("net1/sysvar.txt").put('\0');
    std::filesystem::resize_file("net1/sysvar.txt", kSysVarMapMaxBytes + 1);
    std::ofstream("sysvar.txt") << "ours\n";
    Settings.PathMap = "\\\\cockpit3\\qo > " + Local("net1");
    SimFlags.PeerVersion3 = 1;
    Announce("\\\\cockpit3\\qo\\");
    Checks(3);
    EXPECT_EQ(Program.NetDir, Local("net1") + "/");
    std::string map;
    ReadWholeFile("sysvar.txt", map);
    EXPECT_EQ(map, "ours\n");
    const std::string log = dir_.read(LogFileName());
    EXPECT_NE(log.find("sysvar.txt refused: 1048577 bytes, more than the 1048576 its format "
                       "allows"),
              std::string::npos)
        << log;
}

// A map in the announced folder that is no file (a folder, a pipe, a link to a device) or
// cannot be read is named in one log line however often the cycle looks at it while the
// systems companion runs, and ours stays in use.
TEST_F(E2eSysVarFiles, AnAnnouncedMapThatCannotBeTakenIsNamedOnceAndOursStays) {
    namespace fs = std::filesystem;
    struct Case {
        const char* folder;
        std::function<void(const std::string&)> put;
        const char* line;  // after the folder
    } const cases[] = {
        {"net1", [](const std::string& map) { fs::create_directory(map); },
         "sysvar.txt refused: it is not a regular file"},
        {"net2", [](const std::string& map) { ASSERT_EQ(mkfifo(map.c_str(), 0600), 0); },
         "sysvar.txt refused: it is not a regular file"},
        {"net3", [](const std::string& map) { fs::create_symlink("/dev/zero", map); },
         "sysvar.txt refused: it is not a regular file"},
        {"net4",
         [](const std::string& map) {
             std::ofstream(map) << "59C5 .7 StormSim\r\n";
             fs::permissions(map, fs::perms::none);
         },
         "sysvar.txt not copied to sysvar.txt: Permission denied"},
    };
    std::ofstream("sysvar.txt") << "ours\n";
    SimFlags.PeerVersion3 = 1;
    SimFlags.SystemsData1 = 1;
    const NoFileOverride noOverride;
    ASSERT_TRUE(noOverride.held());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        fs::remove(LogFileName());
        ResetSysVarFiles();
        fs::create_directory(c.folder);
        c.put(Local(c.folder) + "/sysvar.txt");
        Settings.PathMap = "\\\\cockpit\\" + std::string(c.folder) + " > " + Local(c.folder);
        Announce("\\\\cockpit\\" + std::string(c.folder) + "\\");
        Checks(60);  // eleven minutes: a look at least every three
        EXPECT_EQ(Program.NetDir, Local(c.folder) + "/");
        EXPECT_EQ(dir_.read("sysvar.txt"), "ours\n");
        std::vector<std::string> said;
        for (const std::string& line : SplitLines(dir_.read(LogFileName())))
            if (line.find("sysvar.txt") != std::string::npos) said.push_back(line);
        ASSERT_EQ(said.size(), 1u) << dir_.read(LogFileName());
        EXPECT_NE(said[0].find(Local(c.folder) + "/" + c.line), std::string::npos) << said[0];
    }
}

TEST_F(E2eSysVarFiles, PathsOutsideTheMapTableNeverReachTheFileCopy) {
    Settings.PathMap = "\\\\cockpit1\\qo > " + Local("net1");
    SimFlags.PeerVersion3 = 1;
    for (const char* text : {"/etc/", "\\\\cockpit1\\qo\\..\\..\\", "c:\\windows\\"}) {
        SCOPED_TRACE(text);
        Announce(text);
        Checks(3);
        EXPECT_EQ(Program.NetDir, "");
    }
}

TEST_F(E2eSysVarFiles, MapCopiedOnceWhileTheSystemsCompanionRuns) {
    std::filesystem::create_directories("net1");
    Settings.PathMap = "\\\\cockpit1\\qo > " + Local("net1");
    SimFlags.PeerVersion3 = 1;
    SimFlags.SystemsData1 = 1;
    std::ofstream("sysvar.txt") << "short\n";
    Announce("\\\\cockpit1\\qo\\");
    Checks(3);  // the folder holds no map yet
    std::ofstream("net1/sysvar.txt") << "a longer map\n";
    Checks(40);
    std::string map;
    ReadWholeFile("sysvar.txt", map);
    EXPECT_EQ(map, "a longer map\n");
    std::ofstream("net1/sysvar.txt") << "changed again, longer\n";
    Checks(40);
    ReadWholeFile("sysvar.txt", map);
    EXPECT_EQ(map, "a longer map\n");  // once per run
}
