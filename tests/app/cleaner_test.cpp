#include "app/cleaner/cleaner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "folder_fixture.h"

namespace {

// Notes every pause, start and log line; a start by descriptor notes the bytes it would run.
struct Recorder {
    double paused = 0;
    std::function<void(double)> onPause;  // runs after each pause: a test's way into the gaps
    std::vector<std::vector<std::string>> started;
    std::vector<std::string> startedContent;
    std::vector<std::string> log;
    CleanerActions Actions(uid_t user = geteuid()) {
        CleanerActions a;
        a.pause = [this](double s) {
            paused += s;
            if (onPause) onPause(paused);
        };
        a.start = [this](const std::vector<std::string>& c) { started.push_back(c); };
        a.startFile = [this](int fd, const std::vector<std::string>& c) {
            std::string content(64, '\0');
            content.resize(
                static_cast<size_t>(std::max<ssize_t>(0, pread(fd, content.data(), 64, 0))));
            startedContent.push_back(content);
            started.push_back(c);
        };
        a.log = [this](const std::string& line) { log.push_back(line); };
        a.runningUser = user;
        return a;
    }
};

}  // namespace

using Cleaner = InTempFolder;

TEST_F(Cleaner, WithoutArgumentDeletesDataFilesAndStartsNothing) {
    dir_.write("lumvex.dat", "x");
    dir_.write("terrain/lumvex.dat", "x");
    dir_.write("lumvex.ini", "keep");
    Recorder r;
    RunCleaner("", r.Actions());
    EXPECT_FALSE(Exists("lumvex.dat"));
    EXPECT_FALSE(Exists("terrain/lumvex.dat"));
    EXPECT_TRUE(Exists("lumvex.ini"));
    EXPECT_TRUE(r.started.empty());
    EXPECT_DOUBLE_EQ(r.paused, 3);
}

TEST_F(Cleaner, UpdateArgumentReplacesTheProgramAndStartsIt) {
    dir_.write("lmfd", "old");
    dir_.write("lmfd.upd", "new");
    Recorder r;
    RunCleaner("LMFDUPD", r.Actions());
    EXPECT_EQ(dir_.read("lmfd"), "new");
    EXPECT_EQ(std::filesystem::status(dir_.path() / "lmfd").permissions() &
                  std::filesystem::perms::owner_exec,
              std::filesystem::perms::owner_exec);
    EXPECT_FALSE(Exists("lmfd.upd"));
    ASSERT_EQ(r.started.size(), 1u);
    EXPECT_EQ(r.started[0], std::vector<std::string>{"./lmfd"});
    EXPECT_EQ(r.startedContent, std::vector<std::string>{"new"});
    EXPECT_DOUBLE_EQ(r.paused, 11);
}

TEST_F(Cleaner, AProgramRenamedOverTheNewOneBeforeItStartsIsNotRun) {
    dir_.write("lmfd", "old");
    dir_.write("lmfd.upd", "new");
    chmod(dir_.write("planted", "foreign").c_str(), 0777);
    Recorder r;
    r.onPause = [this](double paused) {  // the pause between the copy and the start
        if (paused == 11) std::filesystem::rename(dir_.path() / "planted", dir_.path() / "lmfd");
    };
    RunCleaner("lmfdupd", r.Actions());
    EXPECT_EQ(r.startedContent, std::vector<std::string>{"new"});
}

TEST_F(Cleaner, AnUpdateWithASecondNameIsRefusedAndTheOtherFileKeepsItsMode) {
    dir_.write("lmfd", "old");
    const std::string other = dir_.write("setuid-tool", "tool");
    chmod(other.c_str(), 04755);
    std::filesystem::create_hard_link(other, dir_.path() / "lmfd.upd");
    Recorder r;
    RunCleaner("lmfdupd", r.Actions());
    EXPECT_EQ(dir_.read("lmfd"), "old");
    EXPECT_TRUE(r.started.empty());
    ASSERT_EQ(r.log.size(), 1u);
    EXPECT_NE(r.log[0].find("hard links"), std::string::npos) << r.log[0];
    struct stat st {};
    stat(other.c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 04755u);
}

TEST_F(Cleaner, UpdateOthersCouldHaveChangedIsRefusedAndNothingStarts) {
    struct Case {
        const char* what;
        mode_t mode;
        uid_t user;
    };
    const Case cases[] = {{"group may write", 0660, geteuid()},
                          {"others may write", 0602, geteuid()},
                          {"another user's", 0644, geteuid() + 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir_.write("lmfd", "old");
        chmod(dir_.write("lmfd.upd", "new").c_str(), c.mode);
        Recorder r;
        RunCleaner("lmfdupd", r.Actions(c.user));
        EXPECT_EQ(dir_.read("lmfd"), "old");
        EXPECT_EQ(dir_.read("lmfd.upd"), "new");
        EXPECT_TRUE(r.started.empty());
        ASSERT_EQ(r.log.size(), 1u);
        EXPECT_EQ(r.log[0].rfind("update lmfd.upd refused: ", 0), 0u) << r.log[0];
    }
}

TEST_F(Cleaner, UpdateThatCannotBePutInPlaceIsKeptAndTheOldProgramStarts) {
    std::filesystem::create_directory(dir_.path() / "lmfd");
    dir_.write("lmfd.upd", "new");
    Recorder r;
    RunCleaner("lmfdupd", r.Actions());
    EXPECT_EQ(dir_.read("lmfd.upd"), "new");
    EXPECT_EQ(r.started.size(), 1u);
    ASSERT_EQ(r.log.size(), 1u);
    EXPECT_EQ(r.log[0].rfind("update lmfd.upd kept: ", 0), 0u) << r.log[0];
}

TEST_F(Cleaner, EmptyUpdateOrLongerArgumentChangesNothing) {
    dir_.write("lmfd", "old");
    dir_.write("lmfd.upd", "");
    Recorder r;
    RunCleaner("lmfdupd", r.Actions());
    RunCleaner("lmfdupd now", r.Actions());
    EXPECT_EQ(dir_.read("lmfd"), "old");
    EXPECT_TRUE(Exists("lmfd.upd"));
    EXPECT_TRUE(r.started.empty());
}

TEST_F(Cleaner, CopyArgumentStartsItsWordsWithoutAShell) {
    Recorder r;
    RunCleaner("copy a.txt \"b c.txt\"; rm -rf x", r.Actions());
    ASSERT_EQ(r.started.size(), 1u);
    EXPECT_EQ(r.started[0],
              (std::vector<std::string>{"copy", "a.txt", "b c.txt;", "rm", "-rf", "x"}));
}
