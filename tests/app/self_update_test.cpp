#include "app/startup/self_update.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "../platform/fake_processes.h"
#include "app/main_cycle.h"
#include "app/startup/shutdown.h"
#include "app/startup/startup.h"
#include "core/clock.h"
#include "core/log.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/throttle_detents.h"
#include "folder_fixture.h"

namespace fs = std::filesystem;

namespace {

// Every wait, start and shutdown step, in order.
struct Steps {
    std::vector<std::string> list;
    bool has(const std::string& step) const {
        return std::find(list.begin(), list.end(), step) != list.end();
    }
};

struct FakeUpdateServices : UpdateServices {
    explicit FakeUpdateServices(Steps& s) : steps(s) {}
    void Wait(int ms) override {
        steps.list.push_back("wait " + std::to_string(ms));
        if (duringWait) duringWait();
    }
    std::function<void()> duringWait;  // the pause between the copy and its start
    uid_t RunningUser() override { return user; }
    Steps& steps;
    uid_t user = geteuid();
};

// Each step notes how many programs had been started by then.
struct FakeShutdown : ShutdownServices {
    FakeShutdown(Steps& s, const FakeProcesses& p) : steps(s), processes(p) {}
    void Wait(int) override {}
    void BlankWindow() override {}
    void RemoveFonts() override {}
    void SaveSettings() override { Note("settings"); }
    void SaveLayout() override { Note("layout"); }
    void CloseLink() override {}
    void StartCleaner() override { Note("cleaner"); }
    void ReleaseContext() override {}
    void Note(const std::string& step) {
        steps.list.push_back(step + " @" + std::to_string(processes.started.size()));
    }
    Steps& steps;
    const FakeProcesses& processes;
};

class SelfUpdate : public InTempFolder {
  protected:
    void SetUp() override {
        InTempFolder::SetUp();
        Program = {};
        Program.StartupDone = true;
        Settings = {};
        ThrottleCalibration = {};
        ResetMainCycle();
        SetUpdateServices(&update_);
        SetShutdownServices(&shutdown_);
        SetMonotonicClock([this] { return now_; });
    }
    void TearDown() override {
        SetUpdateServices(nullptr);
        SetShutdownServices(nullptr);
        SetMonotonicClock(nullptr);
        InTempFolder::TearDown();
    }
    void DropUpdate(mode_t mode, const std::string& content = "new build") {
        const std::string path = dir_.write("lmfd.update", content);
        chmod(path.c_str(), mode);
    }
    std::string Log() const {
        return Exists(LogFileName()) ? dir_.read(LogFileName()) : std::string();
    }
    mode_t Mode(const std::string& name) const {
        struct stat st {};
        stat((dir_.path() / name).c_str(), &st);
        return st.st_mode & 07777;
    }

    double now_ = 1000;
    Steps steps_;
    FakeProcesses processes_;
    FakeUpdateServices update_{steps_};
    FakeShutdown shutdown_{steps_, processes_};
};

}  // namespace

TEST_F(SelfUpdate, UpdateThatOthersCouldHaveChangedIsRefusedAndLeftInPlace) {
    struct Case {
        const char* what;
        mode_t mode;
        uid_t user;
        const char* logged;
    };
    const Case cases[] = {
        {"group may write", 0664, geteuid(), "its group may write to it"},
        {"others may write", 0606, geteuid(), "others may write to it"},
        {"another user's", 0644, geteuid() + 1, "belongs to user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DropUpdate(c.mode);
        update_.user = c.user;
        EXPECT_EQ(chkUpdate(UpdateMoment::Startup), UpdateResult::None);
        EXPECT_TRUE(processes_.started.empty());
        EXPECT_EQ(dir_.read("lmfd.update"), "new build");
        EXPECT_FALSE(Exists("lmfd_u"));
        EXPECT_NE(Log().find("update lmfd.update not started: "), std::string::npos);
        EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
    }
}

TEST_F(SelfUpdate, LinkedUpdateIsRefused) {
    dir_.write("elsewhere", "foreign build");
    fs::create_symlink(dir_.path() / "elsewhere", dir_.path() / "lmfd.update");
    EXPECT_EQ(chkUpdate(UpdateMoment::Startup), UpdateResult::None);
    EXPECT_TRUE(processes_.started.empty());
    EXPECT_TRUE(fs::is_symlink(dir_.path() / "lmfd.update"));
    EXPECT_NE(Log().find("symbolic link"), std::string::npos);
}

TEST_F(SelfUpdate, AcceptableUpdateAtStartRunsAsTheUpdateCopyAndTheProgramEnds) {
    DropUpdate(0644);
    EXPECT_EQ(chkUpdate(UpdateMoment::Startup), UpdateResult::Started);
    ASSERT_EQ(processes_.started.size(), 1u);
    EXPECT_EQ(processes_.started[0], std::vector<std::string>{(dir_.path() / "lmfd_u").string()});
    EXPECT_FALSE(Exists("lmfd.update"));
    EXPECT_EQ(dir_.read("lmfd_u"), "new build");
    EXPECT_EQ(processes_.startedContent, std::vector<std::string>{"new build"});
    EXPECT_EQ(Mode("lmfd_u"), 0700u);
    // At start nothing of the run exists yet: no shutdown, only the pause before the start.
    EXPECT_EQ(steps_.list, std::vector<std::string>{"wait 3000"});
}

TEST_F(SelfUpdate, AFileRenamedOverTheUpdateCopyBeforeItStartsIsNotRun) {
    DropUpdate(0644);
    chmod(dir_.write("planted", "foreign build").c_str(), 0777);
    update_.duringWait = [this] { fs::rename(dir_.path() / "planted", dir_.path() / "lmfd_u"); };
    EXPECT_EQ(chkUpdate(UpdateMoment::Startup), UpdateResult::Started);
    EXPECT_EQ(processes_.startedContent, std::vector<std::string>{"new build"});
    EXPECT_EQ(dir_.read("lmfd_u"), "foreign build");  // the name was taken, not what ran
}

TEST_F(SelfUpdate, AnUpdateWithASecondNameIsRefusedAndNoModeChanges) {
    const std::string other = dir_.write("setuid-tool", "tool");
    chmod(other.c_str(), 04755);
    fs::create_hard_link(other, dir_.path() / "lmfd.update");
    EXPECT_EQ(chkUpdate(UpdateMoment::Startup), UpdateResult::None);
    EXPECT_TRUE(processes_.started.empty());
    EXPECT_FALSE(Exists("lmfd_u"));
    EXPECT_EQ(Mode("setuid-tool"), 04755u);
    EXPECT_NE(Log().find("not started: it has 2 names (hard links)"), std::string::npos) << Log();

    // An accepted update keeps its own mode too: the program runs its own copy.
    fs::remove(dir_.path() / "lmfd.update");
    DropUpdate(0640);
    EXPECT_EQ(chkUpdate(UpdateMoment::Startup), UpdateResult::Started);
    EXPECT_EQ(processes_.startedContent, std::vector<std::string>{"new build"});
}

TEST_F(SelfUpdate, StartUpEndsWithoutWritingAnythingWhenAnUpdateIsStarted) {
    for (const char* name : {"lmfd", "liblumvex.so", "lumvex.nav", "cleaner", "sysvarbase.txt"})
        dir_.write(name, "x");
    dir_.write("lumvex.ini", "log=yes\n");
    dir_.write("throttleset.txt", " 905 \r\n");
    DropUpdate(0600);
    StartupOptions options;
    options.linkLibraryPath = "liblumvex.so";
    EXPECT_EQ(Form_Load(options), StartupOutcome::UpdateStarted);
    EXPECT_EQ(processes_.started.size(), 1u);
    EXPECT_FALSE(Exists("start.txt"));
    EXPECT_EQ(dir_.read("throttleset.txt"), " 905 \r\n");
}

TEST_F(SelfUpdate, UpdateThatCannotBeStartedAtStartLetsTheProgramGoOn) {
    DropUpdate(0644);
    processes_.startsSucceed = false;
    EXPECT_EQ(chkUpdate(UpdateMoment::Startup), UpdateResult::None);
    EXPECT_NE(Log().find("could not be started"), std::string::npos);
}

TEST_F(SelfUpdate, UpdateFoundWhileRunningEndsTheProgramThroughItsNormalExitFirst) {
    dir_.write("start.txt", "Test File\r\n");
    ThrottleCalibration.ThrottleDetents[0] = 90.5f;
    ShowDataUpdateCheck();  // the first check only notes the time
    DropUpdate(0644);
    now_ += 15;
    ShowDataUpdateCheck();
    EXPECT_TRUE(processes_.started.empty());
    now_ += 0.5;
    ShowDataUpdateCheck();
    ASSERT_EQ(processes_.started.size(), 1u);
    EXPECT_TRUE(Program.Exiting);
    EXPECT_FALSE(Exists("start.txt"));
    EXPECT_EQ(dir_.read("throttleset.txt").substr(0, 7), " 905 \r\n");
    EXPECT_EQ(steps_.list, (std::vector<std::string>{"settings @0", "layout @0", "cleaner @0"}));
}

TEST_F(SelfUpdate, ChecksEveryFifteenSecondsByTheProgramClock) {
    ShowDataUpdateCheck();
    for (int check = 0; check < 3; ++check) {
        now_ += 15.1;
        Program.Exiting = 0;
        DropUpdate(0644);
        ShowDataUpdateCheck();
        now_ += 10;
        DropUpdate(0644);
        ShowDataUpdateCheck();  // too early: the second update waits
    }
    EXPECT_EQ(processes_.started.size(), 3u);
    EXPECT_TRUE(Exists("lmfd.update"));
}

TEST_F(SelfUpdate, StaleUpdateCopyIsDeletedButNeverTheRunningProgram) {
    dir_.write("lmfd_u", "old update");
    EXPECT_EQ(chkUpdate(UpdateMoment::Startup), UpdateResult::None);
    EXPECT_FALSE(Exists("lmfd_u"));

    fs::create_symlink(fs::read_symlink("/proc/self/exe"), dir_.path() / "lmfd_u");
    chkUpdate(UpdateMoment::Startup);
    EXPECT_TRUE(fs::is_symlink(dir_.path() / "lmfd_u"));
}

TEST_F(SelfUpdate, EmptyUpdateCountsAsMissingAndStays) {
    DropUpdate(0644, "");
    EXPECT_EQ(chkUpdate(UpdateMoment::Startup), UpdateResult::None);
    EXPECT_TRUE(Exists("lmfd.update"));
    EXPECT_TRUE(processes_.started.empty());
}
