// File-existence test, retrying copy, case-insensitive lookup, line splitting and the log.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/file_helpers.h"
#include "core/log.h"
#include "in_temp_folder.h"
#include "support/bounded_step.h"
#include "support/file_override.h"

namespace fs = std::filesystem;
using FileHelpers = InTempFolder;

TEST_F(FileHelpers, FileExistsWantsANonEmptyVisibleFile) {
    dir.write("full.txt", "x");
    dir.write("empty.txt", "");
    dir.write(".hidden", "x");
    fs::create_directory("folder");
    EXPECT_TRUE(FileExists("full.txt"));
    EXPECT_TRUE(FileExists("FULL.TXT"));
    EXPECT_TRUE(FileExists((dir.path() / "Full.Txt").string()));
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(FileExists("empty.txt"));
    EXPECT_FALSE(FileExists(".hidden"));
    EXPECT_FALSE(FileExists("folder"));
    EXPECT_FALSE(FileExists("*.txt"));
    EXPECT_FALSE(FileExists("missing.txt"));
    EXPECT_FALSE(FileExists("missing/dir/x"));
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"folder refused: it is not a regular file"});
}

// An entry under a file's name that is no regular file (a folder, a pipe, a link to a device)
// is named in one line however often callers look at it or try to take it, and named anew
// once a file taken there in between has gone.
TEST_F(FileHelpers, AnEntryThatIsNoFileIsNamedOnceHoweverOftenItIsLookedAt) {
    double now = 0;
    SetMonotonicClock([&] { return now; });
    fs::create_directory("folder.dat");
    ASSERT_EQ(mkfifo("pipe.dat", 0600), 0);
    fs::create_symlink("/dev/null", "device.dat");
    for (const std::string name : {"folder.dat", "pipe.dat", "device.dat"}) {
        SCOPED_TRACE(name);
        fs::remove(LogFileName());
        dir.write("copy.dat", "old");
        for (int look = 0; look < 3; ++look, now += 70) {
            EXPECT_FALSE(FileExists(name));
            EXPECT_EQ(SafeFileCopy(name, "copy.dat"), FileTake::Missing);
            std::string content = "before";
            EXPECT_FALSE(ReadWholeFile(name, content));
            EXPECT_EQ(content, "before");
        }
        EXPECT_EQ(dir.read("copy.dat"), "old");
        EXPECT_EQ(LogTexts(),
                  std::vector<std::string>{name + " refused: it is not a regular file"});
    }
    fs::remove(LogFileName());
    fs::remove("folder.dat");
    dir.write("folder.dat", "x");
    std::string content;
    EXPECT_TRUE(ReadWholeFile("folder.dat", content));
    fs::remove("folder.dat");
    fs::create_directory("folder.dat");
    EXPECT_FALSE(FileExists("folder.dat"));
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"folder.dat refused: it is not a regular file"});
}

// A file that cannot be read is no empty file: a read fails and says why, and a copy of it,
// given up, is logged in one line however often it is tried; its target stays as it was.
TEST_F(FileHelpers, AFileThatCannotBeReadFailsWithItsReason) {
    dir.write("locked.dat", "content");
    fs::permissions("locked.dat", fs::perms::none);
    dir.write("copy.dat", "old");
    const NoFileOverride noOverride;
    ASSERT_TRUE(noOverride.held());
    std::string content = "before", why;
    EXPECT_EQ(ReadFileWithin("locked.dat", 100, content, &why), FileTake::Failed);
    EXPECT_EQ(why, "Permission denied");
    EXPECT_FALSE(ReadWholeFile("locked.dat", content));
    EXPECT_EQ(content, "before");
    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_EQ(SafeFileCopy("locked.dat", "copy.dat"), FileTake::Failed);
    EXPECT_EQ(dir.read("copy.dat"), "old");
    EXPECT_EQ(LogTexts(),
              std::vector<std::string>{"locked.dat not copied to copy.dat: Permission denied"});
}

TEST_F(FileHelpers, SlowFileCheckIsLoggedWithItsTime) {
    dir.write("slow.txt", "x");
    double now = 10;
    SetMonotonicClock([&] {
        double t = now;
        now += 0.25;
        return t;
    });
    EXPECT_TRUE(FileExists("slow.txt"));
    ASSERT_EQ(LogTexts().size(), 1u);
    EXPECT_EQ(LogTexts()[0], "time to access file slow.txt  250");
    SetMonotonicClock([] { return 5.0; });
    EXPECT_TRUE(FileExists("slow.txt"));
    EXPECT_FALSE(FileExists(""));
    EXPECT_EQ(LogTexts().size(), 1u);
}

TEST_F(FileHelpers, SafeFileCopyCopiesOnlyAnExistingSource) {
    dir.write("src.txt", "new");
    dir.write("dst.txt", "old");
    dir.write("empty.txt", "");
    SafeFileCopy("empty.txt", "dst.txt");
    EXPECT_EQ(dir.read("dst.txt"), "old");
    SafeFileCopy("missing.txt", "dst.txt");
    EXPECT_EQ(dir.read("dst.txt"), "old");
    SafeFileCopy("SRC.txt", "dst.txt");
    EXPECT_EQ(dir.read("dst.txt"), "new");
    SafeFileCopy("src.txt", "no/such/folder/x.txt");  // fails five times, then says so
    EXPECT_FALSE(fs::exists("no"));
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"src.txt not copied to no/such/folder/x.txt: "
                                                   "cannot write no/such/folder/x.txt: No such "
                                                   "file or directory"});
}

// Files from outside folders are taken only as regular files within the bound of their
// format: a pipe is refused without waiting for a writer, a sparse gigabyte without a byte
// read or copied, each in one log line; the target of a refused copy stays as it was.
TEST_F(FileHelpers, BoundedReadsAndCopiesTakeOnlyRegularFilesWithinTheirBound) {
    dir.write("fits.dat", "0123456789");
    std::ofstream("huge.dat").put('x');
    fs::resize_file("huge.dat", uintmax_t{1} << 30);
    ASSERT_EQ(mkfifo("pipe.dat", 0600), 0);
    fs::create_directory("folder.dat");
    struct Case {
        const char* source;
        FileTake taken;
        const char* logged;  // empty: nothing
    } const cases[] = {
        {"fits.dat", FileTake::Done, ""},
        {"FITS.DAT", FileTake::Done, ""},
        {"huge.dat", FileTake::Refused,
         "huge.dat refused: 1073741824 bytes, more than the 10 its format allows"},
        {"pipe.dat", FileTake::Refused, "pipe.dat refused: it is not a regular file"},
        {"folder.dat", FileTake::Refused, "folder.dat refused: it is not a regular file"},
        {"missing.dat", FileTake::Missing, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        fs::remove(LogFileName());
        std::string content = "before";
        EXPECT_EQ(ReadFileWithin(c.source, 10, content), c.taken);
        EXPECT_EQ(content, c.taken == FileTake::Done ? "0123456789" : "before");
        dir.write("copy.dat", "old");
        std::string why;
        EXPECT_EQ(CopyFileWithin(c.source, "copy.dat", 10, why), c.taken);
        EXPECT_EQ(dir.read("copy.dat"), c.taken == FileTake::Done ? "0123456789" : "old");
        // The copy's refusal repeats the read's, which is said once.
        const std::vector<std::string> expected =
            *c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{};
        EXPECT_EQ(LogTexts(), expected);
    }
    EXPECT_EQ(fs::file_size("huge.dat"), uintmax_t{1} << 30);
}

TEST_F(FileHelpers, ACopyKeepsTheSourceDateAndTwoNamesOfOneFileKeepItsContent) {
    dir.write("src.txt", "content");
    const auto date = fs::last_write_time("src.txt") - std::chrono::hours(30);
    fs::last_write_time("src.txt", date);
    EXPECT_EQ(SafeFileCopy("src.txt", "dst.txt", 7), FileTake::Done);
    EXPECT_EQ(fs::last_write_time("dst.txt"), date);
    EXPECT_EQ(SafeFileCopy("src.txt", "SRC.TXT"), FileTake::Done);
    EXPECT_EQ(dir.read("src.txt"), "content");
}

TEST_F(FileHelpers, FindsFilesWithoutRegardToCase) {
    dir.write("A320.txt", "x");
    dir.write("b.IMG", "x");
    dir.write("a.img", "x");
    dir.write("c.imgx", "x");
    EXPECT_EQ(FindFileNoCase("", "a320.txt"), "A320.txt");
    EXPECT_EQ(FindFileNoCase(dir.path().string(), "A320.TXT"), (dir.path() / "A320.txt").string());
    EXPECT_EQ(FindFileNoCase("", "a321.txt"), "");
    EXPECT_EQ(ResolvePathNoCase("a320.TXT"), "A320.txt");
    EXPECT_EQ(ResolvePathNoCase("none.txt"), "none.txt");
    std::string content;
    EXPECT_TRUE(ReadWholeFile("a320.TXT", content)) << "readers need not resolve the name first";
    EXPECT_EQ(content, "x");
    EXPECT_EQ(FilesWithExtension("", ".img"), (std::vector<std::string>{"a.img", "b.IMG"}));
}

TEST(SplitLines, CrLfLfAndCrEndLinesAlike) {
    using V = std::vector<std::string>;
    EXPECT_EQ(SplitLines("a\r\nb\r\n"), (V{"a", "b"}));
    EXPECT_EQ(SplitLines("a\nb\n"), (V{"a", "b"}));
    EXPECT_EQ(SplitLines("a\rb"), (V{"a", "b"}));
    EXPECT_EQ(SplitLines("a\n\r\nb"), (V{"a", "", "b"}));
    EXPECT_EQ(SplitLines(""), V{});
    EXPECT_EQ(SplitLines("\n"), V{""});
}

using LogFile = InTempFolder;

TEST_F(LogFile, AppendsStampedLinesWhenOnOrForced) {
    SetWallClock([] { return std::chrono::system_clock::from_time_t(86400 * 365); });
    Settings.Log = false;
    LogMsg("quiet");
    EXPECT_FALSE(fs::exists(LogFileName()));
    LogMsg("forced", true);
    Settings.Log = true;
    LogMsg("plain");
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"forced", "plain"}));
    std::string content = dir.read(LogFileName());
    EXPECT_EQ(content.substr(0, 5), "1971-") << content;
}

TEST_F(LogFile, IsNamedAfterTheProgram) {
    SetLogProgramName("/opt/lumenfold/lmfd");
    EXPECT_EQ(LogFileName(), "lmfd.log");
    SetLogProgramName("tool.exe");
    EXPECT_EQ(LogFileName(), "tool.log");
    SetLogProgramName(program_invocation_short_name);
}

TEST_F(FileHelpers, ARepeatedLineIsWrittenOnceAMinuteWithItsCount) {
    double now = 100;
    SetMonotonicClock([&] { return now; });
    for (int i = 0; i < 4813; ++i) LogMsg("frame abandoned", true);
    LogMsg("another line", true);
    now += 59.9;
    LogMsg("frame abandoned", true);  // still within the minute: counted
    now += 0.2;
    LogMsg("after a minute", true);
    LogMsg("frame abandoned", true);  // a new minute: written again
    FlushLogRepeats();                // nothing came again: no count
    const std::vector<std::string> expected = {
        "frame abandoned", "another line",
        "frame abandoned (repeated 4,813 times in the last minute)", "after a minute",
        "frame abandoned"};
    EXPECT_EQ(LogTexts(), expected);
}

// In a folder where the log cannot be made, its lines go to standard error and their repeats
// are folded there as in the file; a log that is removed later starts its counts anew.
TEST_F(FileHelpers, RepeatsAreFoldedOnStandardErrorAndCountedAnewWhenTheLogIsRemoved) {
    double now = 100;
    SetMonotonicClock([&] { return now; });
    fs::create_directory("shut");
    fs::permissions("shut", fs::perms::owner_read | fs::perms::owner_exec);
    fs::current_path("shut");
    testing::internal::CaptureStderr();
    {
        NoFileOverride noOverride;
        for (int i = 0; i < 10; ++i) LogMsg("looking for fspath", true);
        FlushLogRepeats();
    }
    const std::string err = testing::internal::GetCapturedStderr();
    fs::current_path(dir.path());
    fs::permissions("shut", fs::perms::owner_all);
    EXPECT_FALSE(fs::exists("shut/" + LogFileName()));
    const size_t first = err.find("looking for fspath\n");
    ASSERT_NE(first, std::string::npos) << err;
    EXPECT_EQ(err.find("looking for fspath\n", first + 1), std::string::npos) << err;
    EXPECT_NE(err.find("looking for fspath (repeated 9 times in the last minute)"),
              std::string::npos)
        << err;

    LogMsg("looking for fspath", true);
    fs::remove(LogFileName());
    LogMsg("looking for fspath", true);  // a log started anew takes the line again
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"looking for fspath"});
}

TEST_F(FileHelpers, TheLogIsStartedAnewAtItsSizeCapKeepingOneBackup) {
    double now = 0;
    SetMonotonicClock([&] { return now; });
    SetLogSizeCap(300);
    for (int i = 0; i < 40; ++i) LogMsg("line " + std::to_string(i), true);
    SetLogSizeCap(0);
    const std::string log = LogFileName();
    EXPECT_LE(fs::file_size(log), 300u);
    EXPECT_LE(fs::file_size(log + ".1"), 300u);
    const std::vector<std::string> texts = LogTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "line 39");
    std::string backup;
    ASSERT_TRUE(ReadWholeFile(log + ".1", backup));
    // The backup ends where the new log begins: no line is lost at the turn.
    EXPECT_NE(backup.find("line " + std::to_string(40 - static_cast<int>(texts.size()) - 1) + "\n"),
              std::string::npos);
}

// A pipe under the temporary name, as another user can leave one in a shared folder, fails
// the save at once, and the file stays as it was.
TEST_F(FileHelpers, APipeUnderTheTemporaryNameFailsTheSaveWithoutWaiting) {
    dir.write("list.txt", "old");
    ASSERT_EQ(mkfifo("list.tmp", 0600), 0);
    int reader = -1;
    bool saved = true;
    EXPECT_TRUE(
        ReturnsWithin([&] { saved = ReplaceFileAtomically("list.txt", "new", "list.tmp"); },
                      [&] { reader = open("list.tmp", O_RDONLY | O_NONBLOCK | O_CLOEXEC); }));
    if (reader >= 0) close(reader);
    EXPECT_FALSE(saved);
    EXPECT_EQ(dir.read("list.txt"), "old");
}

// The files the program makes anew at every run are written whole, in place; a name that is no
// regular file (a pipe without a reader, a folder, a link to a device) is refused without
// waiting, said once however often it is written, and left as it is. Without a reason asked
// for, a failure is said once too.
TEST_F(FileHelpers, AWriteInPlaceTakesOnlyARegularFileOrAFreeName) {
    dir.write("old.txt", "a longer old content");
    ASSERT_EQ(mkfifo("pipe.txt", 0600), 0);
    fs::create_directory("folder.txt");
    fs::create_symlink("/dev/null", "device.txt");
    struct Case {
        const char* name;
        FileTake written;
        const char* logged;  // empty: nothing
    } const cases[] = {
        {"old.txt", FileTake::Done, ""},
        {"new.txt", FileTake::Done, ""},
        {"pipe.txt", FileTake::Refused, "pipe.txt refused: it is not a regular file"},
        {"folder.txt", FileTake::Refused, "folder.txt refused: it is not a regular file"},
        {"device.txt", FileTake::Refused, "device.txt refused: it is not a regular file"},
        {"no/such/x.txt", FileTake::Failed, "no/such/x.txt not written: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(LogFileName());
        FileTake written = FileTake::Missing;
        int reader = -1;
        EXPECT_TRUE(ReturnsWithin(
            [&] {
                for (int i = 0; i < 2; ++i) written = WriteFileInPlace(c.name, "new");
            },
            [&] { reader = open(c.name, O_RDONLY | O_NONBLOCK | O_CLOEXEC); }));
        if (reader >= 0) close(reader);
        EXPECT_EQ(written, c.written);
        if (written == FileTake::Done) {
            EXPECT_EQ(dir.read(c.name), "new");
        }
        const std::vector<std::string> expected =
            *c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{};
        EXPECT_EQ(LogTexts(), expected);
    }
    EXPECT_TRUE(fs::is_fifo("pipe.txt"));
    EXPECT_TRUE(fs::is_directory("folder.txt"));
    EXPECT_TRUE(fs::is_symlink("device.txt"));
}

// A part of a file is read as a whole file is: a pipe is refused without waiting for a
// writer, and a file that ends before the part does gives nothing, with the reason.
TEST_F(FileHelpers, APartReadTakesItsBytesOfARegularFileOnly) {
    dir.write("tile.dat", "0123456789");
    ASSERT_EQ(mkfifo("pipe.dat", 0600), 0);
    std::string part, why;
    EXPECT_EQ(ReadFilePart("TILE.DAT", 6, 4, part), FileTake::Done);
    EXPECT_EQ(part, "6789");
    EXPECT_EQ(ReadFilePart("tile.dat", 8, 4, part, &why), FileTake::Failed);
    EXPECT_EQ(why, "it ends at 10 of the 12 bytes read");
    EXPECT_EQ(ReadFilePart("pipe.dat", 0, 4, part, &why), FileTake::Refused);
    EXPECT_EQ(ReadFilePart("missing.dat", 0, 4, part), FileTake::Missing);
    EXPECT_EQ(part, "6789");
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"pipe.dat refused: it is not a regular file"});
}
