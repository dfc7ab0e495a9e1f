#include "app/cleaner/cleaner.h"

#include <gtest/gtest.h>

#include "folder_fixture.h"

namespace {

struct Recorder {
    double paused = 0;
    std::vector<std::vector<std::string>> started;
    CleanerActions Actions() {
        return {[this](double s) { paused += s; },
                [this](const std::vector<std::string>& c) { started.push_back(c); }};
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
    EXPECT_FALSE(Exists("lmfd.upd"));
    ASSERT_EQ(r.started.size(), 1u);
    EXPECT_EQ(r.started[0], std::vector<std::string>{"./lmfd"});
    EXPECT_DOUBLE_EQ(r.paused, 11);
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
