/*
 * Checks how the program records its own location in a shared list file. PathReplace and
 * GetSharePath build the share form of a folder, AddToLocationList rewrites the list under a
 * separate lock file, and RecordLocation ties these to Program.NetDir and Program.ComputerName,
 * once per run and with timed retries. The LocationList fixture works in a temporary folder with a
 * net subfolder and resets Program and the main cycle, so the once-per-run and retry state of an
 * earlier test does not carry over. Its TearDown also drops any fake monotonic clock a test
 * installed.
 */
#include "app/startup/program_location.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <barrier>
#include <filesystem>
#include <thread>

#include "app/main_cycle.h"
#include "core/clock.h"
#include "core/log.h"
#include "core/state/program_state.h"
#include "folder_fixture.h"
#include "support/bounded_step.h"

namespace fs = std::filesystem;

namespace {

class LocationList : public InTempFolder {
  protected:
    void SetUp() override {
        InTempFolder::SetUp();
        Program = {};
        ResetMainCycle();
        fs::create_directory(dir_.path() / "net");
        // list_ is the full path handed to AddToLocationList; List() reads the same file back.
        list_ = (dir_.path() / "net" / "qoloc.bin").string();
    }
    void TearDown() override {
        SetMonotonicClock(nullptr);
        InTempFolder::TearDown();
    }
    std::string List() const { return dir_.read("net/qoloc.bin"); }
    std::string list_;
};

// The list's lock as another program holds it: an exclusive lock on an open file of its own.
class HeldLock {
  public:
    // flock locks belong to the open file, so this separate open conflicts with the one
    // AddToLocationList makes even inside the same process; O_CREAT lets the lock file exist
    // before the list does.
    explicit HeldLock(const std::string& path)
        : fd_(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        EXPECT_EQ(flock(fd_, LOCK_EX), 0);
    }
    ~HeldLock() { release(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    // Closing the descriptor frees the lock; fd_ is set to -1 so the destructor does not close it
    // a second time.
    void release() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

  private:
    int fd_;
};

}  // namespace

TEST(ProgramLocation, PathReplaceChangesTheFirstOccurrenceFromItsStart) {
    struct Case {
        const char* text;
        size_t start;
        const char* result;
    };
    // In the first case a start of 3 skips the leading pair of backslashes and only the pair after
    // PC1 is replaced; a start beyond the text's end changes nothing.
    const Case cases[] = {
        {"\\\\PC1\\\\lmfd", 3, "\\\\PC1\\lmfd"},
        {"\\\\PC1\\C\\Sim", 3, "\\\\PC1\\C\\Sim"},
        {"\\\\a\\\\b\\\\c", 0, "\\a\\\\b\\\\c"},
        {"x/\\\\y", 1, "x/\\\\y"},
        {"\\\\", 9, "\\\\"},
    };
    for (const Case& c : cases) EXPECT_EQ(PathReplace(c.text, "\\\\", "\\", c.start), c.result);
}

TEST(ProgramLocation, ShareFormComesFromTheInnermostVisibleShareHoldingTheFolder) {
    // Shares match by whole path parts, so /mnt/si does not hold /mnt/sim2/x; the deepest share
    // holding the folder wins, and the share named d$ is passed over.
    const std::vector<NetworkShare> shares = {
        {"NAS", "Sim", "/mnt/sim"},
        {"NAS", "Display", "/mnt/sim/Display"},
        {"NAS", "d$", "/mnt/sim/Display/Hidden"},
        {"FILER", "other", "/mnt/si"},
    };
    struct Case {
        const char* folder;
        const char* form;
    };
    const Case cases[] = {
        {"/mnt/sim/Display/PFD", "\\\\nas\\display\\pfd"},
        {"/mnt/sim/Other", "\\\\nas\\sim\\other"},
        {"/mnt/sim", "\\\\nas\\sim"},
        {"/mnt/sim/Display/Hidden", "\\\\nas\\display\\hidden"},
        {"/mnt/sim2/x", ""},
        {"/home/pilot", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(GetSharePath(c.folder, shares), c.form) << c.folder;
}

TEST_F(LocationList, OtherComputersEntriesKeepEveryByteAndOursReplacesItsOldForms) {
    const std::string others =
        "\\\\PC2\\D\\Sim\\lmfd.exe\r\n"
        "\\\\Pc3\\Share\\LMFD.EXE\n"
        "\\\\pc4\\x\\lmfd.exe\r\n";
    // This computer's old entry differs only in case from the old form given and must be removed;
    // the last line, which has no line end, gets CR LF.
    dir_.write("net/qoloc.bin", others + "\\\\PC1\\HOME\\PILOT\\LMFD\r\n" + "\\\\pc5\\y\\lmfd");
    ASSERT_EQ(AddToLocationList(list_, "\\\\nas\\sim\\lmfd", {"\\\\PC1\\home\\pilot\\lmfd"}),
              ListChange::Done);
    // Entries of other computers keep their case and their LF-only line end; the new entry goes at
    // the end with CR LF.
    EXPECT_EQ(List(), others + "\\\\pc5\\y\\lmfd\r\n\\\\nas\\sim\\lmfd\r\n");
}

TEST_F(LocationList, TemporaryListsLeftByEndedProgramsAreRemovedUnderTheLock) {
    // Only the temporary file with a number in its name is removed; the other .tmp name is kept.
    dir_.write("net/qoloc.bin.4711.tmp", "half written");
    dir_.write("net/qoloc.bin.backup.tmp", "someone's own");
    ASSERT_EQ(AddToLocationList(list_, "\\\\nas\\sim\\lmfd", {}), ListChange::Done);
    EXPECT_FALSE(Exists("net/qoloc.bin.4711.tmp"));
    EXPECT_TRUE(Exists("net/qoloc.bin.backup.tmp"));
}

TEST_F(LocationList, EntryAlreadyThereLeavesTheListAsItIs) {
    const std::string list = "\\\\pc2\\a\\lmfd\r\n\\\\PC1\\b\\lmfd\r\n\\\\pc3\\c\\lmfd\r\n";
    dir_.write("net/qoloc.bin", list);
    // The entry is found in the middle of the list, and the file must stay byte for byte the same.
    ASSERT_EQ(AddToLocationList(list_, "\\\\PC1\\b\\lmfd", {"\\\\PC1\\b\\lmfd"}), ListChange::Done);
    EXPECT_EQ(List(), list);
}

TEST_F(LocationList, ListThatCannotBeReadIsLeftAlone) {
    // A directory in place of the list gives Failed, is not removed, and the refusal is logged.
    fs::create_directory(list_);
    EXPECT_EQ(AddToLocationList(list_, "\\\\PC1\\b\\lmfd", {}), ListChange::Failed);
    EXPECT_TRUE(fs::is_directory(list_));
    EXPECT_NE(dir_.read(LogFileName()).find("qoloc.bin refused: it is not a regular file"),
              std::string::npos);
}

TEST_F(LocationList, ProgramsAddingThemselvesAtOnceAllEndUpInTheList) {
    dir_.write("net/qoloc.bin", "\\\\PC0\\kept\\lmfd\r\n");
    constexpr int kPrograms = 8;
    // The barrier releases all eight threads together so that their calls collide on the lock.
    std::barrier start(kPrograms);
    std::vector<std::thread> programs;
    for (int i = 0; i < kPrograms; ++i) {
        programs.emplace_back([&, i] {
            start.arrive_and_wait();
            // A program that finds the lock held tries again later, as RecordLocation does.
            const std::string entry = "\\\\PC" + std::to_string(i + 1) + "\\sim\\lmfd";
            while (AddToLocationList(list_, entry, {}) == ListChange::Busy)
                std::this_thread::yield();
        });
    }
    for (auto& p : programs) p.join();
    const std::string list = List();
    // The entry that was already there stays first, and each of the eight new ones must be present
    // after all threads end.
    EXPECT_EQ(list.rfind("\\\\PC0\\kept\\lmfd\r\n", 0), 0u);
    for (int i = 1; i <= kPrograms; ++i)
        EXPECT_NE(list.find("\\\\PC" + std::to_string(i) + "\\sim\\lmfd\r\n"), std::string::npos)
            << list;
}

TEST_F(LocationList, RecordLocationWritesTheDriveFormOncePerRunOnceFolderAndNameAreKnown) {
    // Without NetDir or ComputerName, RecordLocation writes nothing.
    RecordLocation();
    EXPECT_FALSE(Exists("net/qoloc.bin"));
    Program.NetDir = (dir_.path() / "net").string();
    RecordLocation();
    EXPECT_FALSE(Exists("net/qoloc.bin"));  // the computer name is not known yet
    Program.ComputerName = "PC1";
    RecordLocation();
    // The expected entry is two backslashes and PC1, then the current folder with each slash
    // turned into a backslash, then a backslash and lmfd.
    std::string folder = fs::current_path().string();
    for (char& c : folder)
        if (c == '/') c = '\\';
    EXPECT_EQ(List(), "\\\\PC1" + folder + "\\lmfd\r\n");
    fs::remove(list_);
    // Once the entry is written, a later call in the same run does not write again, even after the
    // list was removed.
    RecordLocation();
    EXPECT_FALSE(Exists("net/qoloc.bin"));
}

TEST_F(LocationList, AListLockedByAnotherProgramIsNeverWaitedForAndGetsTheEntryOnceFree) {
    double now = 100;
    // A fixed clock that only the test moves decides when a retry is due.
    SetMonotonicClock([&] { return now; });
    Program.NetDir = (dir_.path() / "net").string();
    Program.ComputerName = "PC1";
    const std::string locked = "qoloc.bin is locked by another program";
    {
        HeldLock other(list_ + ".lock");
        const auto release = [&] { other.release(); };
        // Each call must return while the lock is held, including the second one a full retry
        // interval later.
        EXPECT_TRUE(ReturnsWithin(RecordLocation, release));
        now += kLocationRetrySeconds;
        EXPECT_TRUE(ReturnsWithin(RecordLocation, release));
        EXPECT_FALSE(Exists("net/qoloc.bin"));
    }
    // The last try was at 100 plus one interval, so the next is due at 100 plus two; half a second
    // before that, nothing is tried.
    now += kLocationRetrySeconds - 0.5;
    RecordLocation();
    EXPECT_FALSE(Exists("net/qoloc.bin")) << "tried again before its time";
    now += 0.5;
    RecordLocation();
    EXPECT_NE(List().find("\\\\PC1\\"), std::string::npos);
    const std::string log = dir_.read(LogFileName());
    EXPECT_NE(log.find(locked), std::string::npos) << log;
    // The locked message must be logged once, although the lock was met twice.
    EXPECT_EQ(log.find(locked), log.rfind(locked)) << "said once: " << log;
}
