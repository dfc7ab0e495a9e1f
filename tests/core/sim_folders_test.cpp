/*
 * Checks how Windows paths from the simulator become local paths. MapWindowsPath matches a drive
 * or network path against the entries of Settings.PathMap; it either returns the local path or
 * logs a single refusal line. getFSPath reads the simulator folder over the link in pieces, maps
 * it and limits how often it searches. ChecknetDir tries writing into a folder and sets
 * Program.NetDirError.
 */
#include "core/sim_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "../platform/fake_window.h"
#include "core/path_mapper.h"
#include "core_fixture.h"
#include "support/bounded_step.h"

namespace {

namespace fs = std::filesystem;

// Builds FS9/Flights/MyFlts, qo and shared under Cockpit and maps three Windows prefixes to them,
// written with and without blanks around '>', plus a last entry without '>'.
class PathMapper : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        root = (dir.path() / "Cockpit").string();
        fs::create_directories(dir.path() / "Cockpit" / "FS9" / "Flights" / "MyFlts");
        fs::create_directories(dir.path() / "Cockpit" / "qo");
        fs::create_directories(dir.path() / "Cockpit" / "shared");
        // The settings reader lower-cases its lines: the local folders are found regardless.
        Settings.PathMap = "C:\\FS9\\ > " + Lower(root) + "/fs9 | \\\\Cockpit1\\QO > " + root +
                           "/qo|\\\\cockpit1\\qo\\deeper>" + root + "/shared | junk";
    }
    static std::string Lower(std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }
    std::string root;
};

TEST_F(PathMapper, MapsDriveAndNetworkPaths) {
    // Windows-side case does not matter, "." parts and doubled separators vanish, and the local
    // folders come out spelt as on disk; of two matching entries, the longer folder wins.
    const struct {
        const char* in;
        std::string out;
    } cases[] = {
        {"c:\\fs9\\", "/FS9/"},
        {"C:\\FS9", "/FS9"},
        {"c:/fs9/flights/myflts/", "/FS9/Flights/MyFlts/"},
        {"c:\\fs9\\.\\flights\\\\new.pln", "/FS9/Flights/new.pln"},
        {"\\\\COCKPIT1\\qo\\", "/qo/"},
        {"\\\\cockpit1\\qo\\Deeper\\x.bin", "/shared/x.bin"},  // the longest folder wins
    };
    for (const auto& c : cases) {
        auto mapped = MapWindowsPath(c.in, "test");
        ASSERT_TRUE(mapped) << c.in;
        EXPECT_EQ(*mapped, root + c.out) << c.in;
    }
    // A successful mapping logs nothing.
    EXPECT_TRUE(LogTexts().empty());
}

TEST_F(PathMapper, RefusesWhatItCannotMapSafely) {
    // Each input is refused for a reason named in its single log line: a folder off by one letter,
    // a ".." part, a path with no drive or server, a control character, a length over the limit,
    // or no text at all.
    const struct {
        std::string in;
        const char* why;
    } cases[] = {
        {"d:\\fs9\\", "no folder of the PathMap setting"},
        {"c:\\fs9x\\", "no folder of the PathMap setting"},
        {"\\\\cockpit2\\qo\\", "no folder of the PathMap setting"},
        {"c:\\fs9\\..\\windows\\", "\"..\""},
        {"\\\\cockpit1\\qo\\..\\..\\etc", "\"..\""},
        {"/etc/passwd", "not a drive or network path"},
        {"fs9\\flights", "not a drive or network path"},
        {"\\\\\\x", "not a drive or network path"},
        {std::string("c:\\fs9\\a\nb", 11), "unprintable"},
        {std::string("c:\\fs9\\a\0b", 10), "unprintable"},
        {"c:\\fs9\\" + std::string(300, 'a'), "too long"},
        {"", "empty"},
    };
    for (const auto& c : cases) {
        ClearLog();
        EXPECT_FALSE(MapWindowsPath(c.in, "test")) << c.in;
        ASSERT_EQ(LogTexts().size(), 1u) << c.in;
        EXPECT_NE(LogTexts()[0].find(c.why), std::string::npos) << LogTexts()[0];
        // The log line holds no line break even when the input had one.
        EXPECT_EQ(LogTexts()[0].find('\n'), std::string::npos);
    }
    Settings.PathMap.clear();
    // With PathMap empty, nothing maps.
    EXPECT_FALSE(MapWindowsPath("c:\\fs9\\", "test"));
}

class SimFolders : public PathMapper {
  protected:
    void SetUp() override {
        PathMapper::SetUp();
        // getFSPath searches only while the link is connected.
        Program.LinkConnected = true;
    }
};

TEST_F(SimFolders, ReadsTheSimulatorFolderInPieces) {
    link.putText(0x3E00, std::string("C:\\FS9\\Flights\\MyF\0garbage", 27));  // 19 + NUL
    // 0x3120 at 0x3306 brings no warning about the interface version, as the FSUIPC count below
    // shows.
    link.put<uint16_t>(0x3306, 0x3120);
    getFSPath();
    // Three reads fit pieces of 8 bytes: the 20 bytes up to the NUL end in the third.
    EXPECT_EQ(link.dReads, 3);
    EXPECT_EQ(Program.FsPath, root + "/FS9/Flights/MyF");
    // FsPath2 takes the same value only when the text ended with a NUL, as the case with no end
    // shows.
    EXPECT_EQ(Program.FsPath2, Program.FsPath);
    EXPECT_EQ(LogCount("looking for fspath"), 1);
    EXPECT_EQ(LogCount("FSUIPC"), 0);
    getFSPath();  // known: nothing more is read
    EXPECT_EQ(link.dReads, 3);
}

TEST_F(SimFolders, AFolderFillingWholePiecesIsTakenToo) {
    link.putText(0x3E00, "C:\\FS9\\\\Flights\\");  // 16 characters, then a piece of zeros
    getFSPath();
    EXPECT_EQ(link.dReads, 3);
    EXPECT_EQ(Program.FsPath, root + "/FS9/Flights/");
    EXPECT_EQ(Program.FsPath2, Program.FsPath);
}

TEST_F(SimFolders, FolderTextWithoutAnEndLeavesTheCopyAlone) {
    const std::string text = "C:\\FS9\\" + std::string(201, 'a');  // 208 bytes, no NUL
    link.putText(0x3E00, text);
    getFSPath();
    // Without a NUL, all 208 bytes are read, 26 pieces of 8.
    EXPECT_EQ(link.dReads, 26);
    EXPECT_EQ(Program.FsPath, root + "/FS9/" + std::string(201, 'a'));
    EXPECT_TRUE(Program.FsPath2.empty());
}

TEST_F(SimFolders, MessagesBetweenPiecesStartNoSecondSearch) {
    link.putText(0x3E00, std::string("C:\\FS9\\Flights\\MyF\0", 20));
    FakeWindow window(64, 64);
    // Each message pass between pieces calls getFSPath again, which must find the search already
    // running.
    window.onMessagePass = [] { getFSPath(); };
    Program.MainWindow = &window;
    getFSPath();
    Program.MainWindow = nullptr;
    EXPECT_EQ(window.messagePasses, 3);
    EXPECT_EQ(link.dReads, 3);
    // The nested calls count as no new attempt.
    EXPECT_EQ(Program.FsPathAttempts, 1);
    EXPECT_EQ(LogCount("looking for fspath"), 1);
    EXPECT_EQ(Program.FsPath, root + "/FS9/Flights/MyF");
}

TEST_F(SimFolders, SearchesAtMostTenTimes) {
    // A non-zero answer makes each read fail.
    link.answer = 1;
    for (int i = 0; i < 10; ++i) getFSPath();
    EXPECT_EQ(link.dReads, 10);  // each failed read uses its search up
    EXPECT_TRUE(Program.FsPath.empty());
    link.answer = 0;
    link.putText(0x3E00, std::string("C:\\FS9\\\0", 8));
    // After ten searches, the eleventh reads nothing, even with a good folder on offer.
    getFSPath();
    EXPECT_EQ(link.dReads, 10);
    EXPECT_TRUE(Program.FsPath.empty());
    Program.LinkConnected = false;
    Program.FsPathAttempts = 0;
    getFSPath();
    EXPECT_EQ(Program.FsPathAttempts, 0);  // no link, no search
}

TEST_F(SimFolders, UnmappedFolderIsRefused) {
    link.putText(0x3E00, std::string("E:\\Games\\FS9\\\0", 14));
    getFSPath();
    EXPECT_TRUE(Program.FsPath.empty());
    EXPECT_EQ(LogCount("refused simulator folder path \"E:\\Games\\FS9\\\""), 1);
    EXPECT_EQ(LogCount("FS Path Not Found"), 1);
    link.putText(0x3E00, std::string(8, '\0'));
    Program.FsPathAttempts = 0;
    getFSPath();
    EXPECT_EQ(LogCount("FS Path Not Found"), 1);  // the same line within a minute is counted
    FlushLogRepeats();
    // The repeat is reported once FlushLogRepeats writes the count.
    EXPECT_EQ(LogCount("FS Path Not Found (repeated 1 time in the last minute)"), 1);
}

TEST_F(SimFolders, WarnsAboutAnOldInterfaceOncePerRunWhetherTheFolderMapsOrNot) {
    const struct {
        uint16_t word;
        const char* folder;
        const char* shown;
    } cases[] = {
        {0x2850, "C:\\FS9\\", "Current version:  2.85"},
        {0x2850, "E:\\Games\\", "Current version:  2.85"},  // no folder of the PathMap
        {0x2900, "C:\\FS9\\", nullptr},
        {0, "E:\\Games\\", nullptr},
    };
    for (const auto& c : cases) {
        // Program is reset for each case, so each one starts with no attempts and no warning
        // given.
        Program = {};
        Program.LinkConnected = true;
        ClearLog();
        link.putText(0x3E00, std::string(c.folder) + std::string(8, '\0'));
        link.put<uint16_t>(0x3306, c.word);
        // Three searches per case: the warning must still appear only once.
        for (int search = 0; search < 3; ++search) {
            Program.FsPath.clear();
            getFSPath();
        }
        FlushLogRepeats();
        EXPECT_EQ(LogCount("Please make sure you have FSUIPC Version 2.9 or later installed."),
                  c.shown ? 1 : 0)
            << c.word << " " << c.folder;
        if (c.shown) {
            // For the word 0x2850 the version shows as 2.85 after two blanks; 0x2900 and 0 bring
            // no warning.
            EXPECT_EQ(LogCount(c.shown), 1);
        }
    }
}

TEST_F(SimFolders, NetworkFolderWriteTest) {
    ChecknetDir(dir.path().string() + "/");
    EXPECT_EQ(Program.NetDirError, 0);
    // The test file is removed after a successful check.
    EXPECT_FALSE(fs::exists(dir.path() / "test.pfd"));
    ChecknetDir(dir.path().string() + "/missing/");
    EXPECT_NE(Program.NetDirError, 0);
    // No network folder: the current folder is tested.
    ChecknetDir("");
    EXPECT_EQ(Program.NetDirError, 0);
    // The current folder is the temporary one, so nothing is left there either.
    EXPECT_FALSE(fs::exists("test.pfd"));
}

// A pipe that another user left under the test file's name in the shared folder fails the
// test at once: nothing waits for a reader.
TEST_F(SimFolders, APipeUnderTheTestFileFailsTheNetworkFolderTestWithoutWaiting) {
    const std::string pipe = (dir.path() / "test.pfd").string();
    // mkfifo creates a named pipe; opening one for writing normally waits until a reader opens it.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    int reader = -1;
    // The second callable opens the pipe for reading without blocking; any descriptor it gets is
    // closed below.
    EXPECT_TRUE(
        ReturnsWithin([&] { ChecknetDir(dir.path().string() + "/"); },
                      [&] { reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }));
    if (reader >= 0) close(reader);
    EXPECT_NE(Program.NetDirError, 0);
}

}  // namespace
