#include "app/startup/self_update.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "../platform/fake_processes.h"
#include "app/input/key_delivery.h"
#include "app/main_cycle.h"
#include "app/startup/shutdown.h"
#include "app/startup/startup.h"
#include "core/clock.h"
#include "core/log.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/throttle_detents.h"
#include "folder_fixture.h"
#include "support/small_program.h"

namespace fs = std::filesystem;

namespace {

// Every wait, start and shutdown step, in order.
struct Steps {
    std::vector<std::string> list;
    bool has(const std::string& step) const {
        return std::find(list.begin(), list.end(), step) != list.end();
    }
};

// Each wait moves the program clock on by its length, or, timed on a millisecond clock as the
// window's waits are, to the first moment the rounded clock reads its end.
struct FakeUpdateServices : UpdateServices {
    FakeUpdateServices(Steps& s, double& clock) : steps(s), now(clock) {}
    void Wait(int ms) override {
        steps.list.push_back("wait " + std::to_string(ms));
        now = millisecondClock ? (std::llround(now * 1000) + ms - 0.5) / 1000 : now + ms / 1000.0;
        if (duringWait) duringWait(ms);
    }
    std::function<void(int)> duringWait;
    bool millisecondClock = false;
    uid_t RunningUser() override { return user; }
    Steps& steps;
    double& now;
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

// The built link library: a whole file of this machine that is no program.
std::string LinkLibrary() {
    std::ifstream in(LUMENFOLD_BIN_DIR "/liblumvex.so", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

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
    void DropUpdate(mode_t mode, const std::string& content = NewBuild()) {
        const std::string path = dir_.write("lmfd.update", content);
        chmod(path.c_str(), mode);
    }
    static const std::string& NewBuild() {
        static const std::string program = SmallProgram();
        return program;
    }
    std::string Log() const {
        return Exists(LogFileName()) ? dir_.read(LogFileName()) : std::string();
    }
    // The data cycle's update check at each of the given seconds from now.
    void CheckAt(std::initializer_list<double> seconds) {
        const double start = now_;
        for (double at : seconds) {
            now_ = start + at;
            ShowDataUpdateCheck();
        }
    }
    // The steps given, then the 5 s in which an update copy must keep running, looked at four
    // times a second.
    static std::vector<std::string> WithTrial(std::vector<std::string> steps) {
        steps.insert(steps.end(), 20, "wait 250");
        return steps;
    }
    mode_t Mode(const std::string& name) const {
        struct stat st {};
        stat((dir_.path() / name).c_str(), &st);
        return st.st_mode & 07777;
    }

    double now_ = 1000;
    Steps steps_;
    FakeProcesses processes_;
    FakeUpdateServices update_{steps_, now_};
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
        EXPECT_EQ(dir_.read("lmfd.update"), NewBuild());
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
    EXPECT_EQ(dir_.read("lmfd_u"), NewBuild());
    EXPECT_EQ(processes_.startedContent, std::vector<std::string>{NewBuild()});
    // The copy has the running program's mode, so other users of the folder can run it too.
    struct stat self {};
    ASSERT_EQ(stat("/proc/self/exe", &self), 0);
    EXPECT_EQ(Mode("lmfd_u"), (self.st_mode & 0755) | 0700);
    // At start nothing of the run exists yet: no shutdown, only the look past 2 s after the first,
    // the pause before the start and the 5 s in which the copy must keep running.
    EXPECT_EQ(steps_.list, WithTrial({"wait 2100", "wait 3000"}));
}

// The second look at start comes past the 2 s of the first, on whatever clock the wait is
// timed: an update that stood unchanged is taken, never called changing.
TEST_F(SelfUpdate, AnUnchangedUpdateIsTakenAtStartThoughTheWaitIsTimedInMilliseconds) {
    for (const char* name : {"lmfd", "liblumvex.so", "lumvex.nav", "cleaner", "sysvarbase.txt"})
        dir_.write(name, "x");
    dir_.write("lumvex.ini", "log=yes\n");
    update_.millisecondClock = true;
    DropUpdate(0644);
    StartupOptions options;
    options.linkLibraryPath = "liblumvex.so";
    EXPECT_EQ(Form_Load(options), StartupOutcome::UpdateStarted) << Log();
    EXPECT_EQ(processes_.startedContent, std::vector<std::string>{NewBuild()});
    EXPECT_EQ(Log().find("changed since the last look"), std::string::npos) << Log();
}

// A quit during the install and watch of the update copy (here the key Q) waits for the watch:
// once the copy runs the program ends without starting the cleaner, which would delete data
// files under the copy; a copy that does not run is set aside and the quit is carried out.
TEST_F(SelfUpdate, AQuitWhileTheUpdateCopyIsWatchedWaitsForTheWatch) {
    struct Case {
        const char* what;
        UpdateMoment moment;
        int quitDuring;  // the wait, in milliseconds
        bool copyRuns;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"while running, during the watch", UpdateMoment::Running, 250, true,
         WithTrial({"settings @0", "layout @0"})},
        {"at start, in the pause before the copy starts", UpdateMoment::Startup, 3000, true,
         WithTrial({"wait 2100", "wait 3000"})},
        {"at start, with a copy that ends at once",
         UpdateMoment::Startup,
         3000,
         false,
         {"wait 2100", "wait 3000", "settings @1", "layout @1", "cleaner @1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Program = {};
        Program.StartupDone = true;
        ResetUpdateCheck();
        steps_.list.clear();
        processes_.started.clear();
        processes_.endsAtOnce.clear();
        if (!c.copyRuns) processes_.endsAtOnce.insert(NewBuild());
        fs::remove(dir_.path() / "lmfd.update.failed");
        fs::remove(dir_.path() / LogFileName());
        bool quit = false;
        update_.duringWait = [&](int ms) {
            if (quit || ms != c.quitDuring) return;
            quit = true;
            Form_KeyDown('Q', 0);
        };
        DropUpdate(0644);
        if (c.moment == UpdateMoment::Running) {
            ShowDataUpdateCheck();
            CheckAt({15.1, 30.2});
        } else {
            chkUpdate(UpdateMoment::Startup);
        }
        EXPECT_TRUE(quit);
        EXPECT_EQ(processes_.started.size(), 1u);
        EXPECT_EQ(steps_.list, c.steps);
        EXPECT_EQ(Program.Exiting != 0, c.moment == UpdateMoment::Running || !c.copyRuns);
        EXPECT_NE(Log().find("quit noted: the program ends once the update copy is watched"),
                  std::string::npos)
            << Log();
        if (!c.copyRuns) {
            EXPECT_NE(Log().find("update set aside as lmfd.update.failed; the program ends on "
                                 "the quit noted during the watch"),
                      std::string::npos)
                << Log();
            EXPECT_EQ(Log().find("the program runs on"), std::string::npos) << Log();
        }
    }
}

TEST_F(SelfUpdate, AFileRenamedOverTheUpdateCopyBeforeItStartsIsNotRun) {
    DropUpdate(0644);
    chmod(dir_.write("planted", "foreign build").c_str(), 0777);
    update_.duringWait = [this](int ms) {
        if (ms == 3000) fs::rename(dir_.path() / "planted", dir_.path() / "lmfd_u");
    };
    EXPECT_EQ(chkUpdate(UpdateMoment::Startup), UpdateResult::Started);
    EXPECT_EQ(processes_.startedContent, std::vector<std::string>{NewBuild()});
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
    EXPECT_EQ(processes_.startedContent, std::vector<std::string>{NewBuild()});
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

// An update dropped while the program runs is taken at the first check that finds it as it
// was at the check before. What the user saved is written before the copy starts; once the
// copy has run for 5 s the program ends, without a cleaner and leaving the copy's marker.
TEST_F(SelfUpdate, UpdateFoundWhileRunningSavesTheUsersFilesAndEndsOnceTheCopyRuns) {
    dir_.write("start.txt", "Test File\r\n");
    ThrottleCalibration.ThrottleDetents[0] = 90.5f;
    ShowDataUpdateCheck();  // the first check only notes the time
    DropUpdate(0644);
    CheckAt({10, 15, 15.5});
    EXPECT_TRUE(processes_.started.empty());  // seen at 15.5 s, not yet taken
    EXPECT_FALSE(Program.Exiting);
    CheckAt({10, 14.9});
    EXPECT_TRUE(processes_.started.empty());  // the checks come every 15 s
    update_.duringWait = [this](int) {
        if (!Exists("start.txt")) dir_.write("start.txt", "the copy's\r\n");
    };
    CheckAt({0.2});
    ASSERT_EQ(processes_.started.size(), 1u);
    EXPECT_EQ(processes_.startedContent, std::vector<std::string>{NewBuild()});
    EXPECT_TRUE(Program.Exiting);
    EXPECT_EQ(dir_.read("start.txt"), "the copy's\r\n");
    EXPECT_EQ(dir_.read("throttleset.txt").substr(0, 7), " 905 \r\n");
    EXPECT_EQ(steps_.list, WithTrial({"settings @0", "layout @0"}));
}

// An update copy that cannot start or ends within 5 s is set aside as "lmfd.update.failed",
// where no later check takes it, and the program runs on: at start it goes on to its window,
// while running it keeps its running marker and its display.
TEST_F(SelfUpdate, AnUpdateCopyThatDoesNotRunIsSetAsideAndTheProgramRunsOn) {
    struct Case {
        const char* what;
        UpdateMoment moment;
        bool startable;
        const char* logged;
    };
    const Case cases[] = {
        {"ends at once, at start", UpdateMoment::Startup, true,
         "ended within 5 s of its start: it was ended by signal 11"},
        {"cannot start, at start", UpdateMoment::Startup, false, "could not be started: "},
        {"ends at once, while running", UpdateMoment::Running, true,
         "ended within 5 s of its start: it was ended by signal 11"},
        {"cannot start, while running", UpdateMoment::Running, false, "could not be started: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InFolder folder;
        ResetMainCycle();
        Program = {};
        Settings = {};
        Sim = {};
        FakeProcesses& processes = processes_;
        processes.started.clear();
        processes.startsSucceed = c.startable;
        processes.endsAtOnce.insert(NewBuild());
        for (const char* name : {"lmfd", "liblumvex.so", "lumvex.nav", "cleaner", "sysvarbase.txt"})
            folder.dir().write(name, "x");
        folder.dir().write("lumvex.ini", "log=yes\n");
        if (c.moment == UpdateMoment::Startup) folder.dir().write("lmfd.update", NewBuild());
        StartupOptions options;
        options.linkLibraryPath = "liblumvex.so";
        EXPECT_EQ(Form_Load(options), StartupOutcome::Run);
        Program.StartupDone = true;
        ShowDataUpdateCheck();
        if (c.moment == UpdateMoment::Running) {
            folder.dir().write("lmfd.update", NewBuild());
            CheckAt({15.1, 30.2});
        }
        EXPECT_EQ(processes.started.size(), 1u);
        EXPECT_FALSE(Program.Exiting);
        EXPECT_TRUE(fs::exists("start.txt"));
        EXPECT_FALSE(fs::exists("lmfd.update"));
        EXPECT_FALSE(fs::exists("lmfd_u"));
        EXPECT_EQ(folder.dir().read("lmfd.update.failed"), NewBuild());
        CheckAt({45.3, 60.4, 75.5});
        EXPECT_EQ(processes.started.size(), 1u);
        EXPECT_FALSE(Program.Exiting);
        const std::string log = folder.dir().read(LogFileName());
        EXPECT_NE(
            log.find("update copy " + (fs::current_path() / "lmfd_u").string() + " " + c.logged),
            std::string::npos)
            << log;
        EXPECT_NE(log.find("update set aside as lmfd.update.failed; the program runs on"),
                  std::string::npos)
            << log;
    }
}

// Without a simulator the data cycle never checks for an update: the log says when an update
// still arriving at start is looked at again. While running, the next check is in 15 s.
TEST_F(SelfUpdate, AnUpdateStillArrivingIsLoggedWithWhenItIsLookedAtAgain) {
    Sim = {};
    for (const char* name : {"lmfd", "liblumvex.so", "lumvex.nav", "cleaner", "sysvarbase.txt"})
        dir_.write(name, "x");
    dir_.write("lumvex.ini", "log=yes\n");
    std::string content = NewBuild().substr(0, 4096);
    DropUpdate(0644, content);
    update_.duringWait = [&](int) { DropUpdate(0644, content += "more"); };
    StartupOptions options;
    options.linkLibraryPath = "liblumvex.so";
    EXPECT_EQ(Form_Load(options), StartupOutcome::Run);
    const std::string atStart =
        "update lmfd.update not started: it changed since the last look "
        "(is it still being copied in?); looked at again at the next "
        "start, or every 15 s while a simulator is connected";
    EXPECT_NE(Log().find(atStart), std::string::npos) << Log();
    EXPECT_EQ(Log().find("looked at again in 15 s"), std::string::npos) << Log();

    ShowDataUpdateCheck();
    CheckAt({15.1});
    DropUpdate(0644, content += "more");
    CheckAt({30.2});
    EXPECT_NE(Log().find("(is it still being copied in?); looked at again in 15 s"),
              std::string::npos)
        << Log();
    EXPECT_TRUE(processes_.started.empty());
}

TEST_F(SelfUpdate, StaleUpdateCopyIsDeletedButNeverTheRunningProgram) {
    dir_.write("lmfd_u", "old update");
    EXPECT_EQ(chkUpdate(UpdateMoment::Startup), UpdateResult::None);
    EXPECT_FALSE(Exists("lmfd_u"));

    fs::create_symlink(fs::read_symlink("/proc/self/exe"), dir_.path() / "lmfd_u");
    chkUpdate(UpdateMoment::Startup);
    EXPECT_TRUE(fs::is_symlink(dir_.path() / "lmfd_u"));
}

// What is not a whole program for this machine is never taken, at start or at the 15 s
// checks: it stays as it is, the log says why, and the program goes on.
TEST_F(SelfUpdate, AnUpdateThatIsNotWholeIsLeftAndTheProgramRuns) {
    struct Case {
        const char* what;
        std::string content;
        bool growing;  // more arrives before every look, as while it is copied in
        const char* logged;
    };
    const Case cases[] = {
        {"a truncated program", NewBuild().substr(0, 3000), false, "it is cut short"},
        {"a file still growing", NewBuild().substr(0, 4096), true,
         "it changed since the last look"},
        {"a text file", "new build notes\n", false, "it is not a program"},
        {"a program for another architecture", SmallProgram(4096, OtherMachine()), false,
         "it is a program for another architecture"},
        {"the link library", LinkLibrary(), false, "it is a shared library, not a program"},
        {"a program whose loader is missing", SmallProgramWithLoader("/lib/ld-lmfd-missing.so"),
         false, "its program interpreter /lib/ld-lmfd-missing.so does not exist"},
        {"an empty file", "", false, "it is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InFolder folder;
        ResetMainCycle();
        Program = {};
        Settings = {};
        Sim = {};
        for (const char* name : {"lmfd", "liblumvex.so", "lumvex.nav", "cleaner", "sysvarbase.txt"})
            folder.dir().write(name, "x");
        folder.dir().write("lumvex.ini", "log=yes\n");
        std::string content = c.content;
        auto deliverMore = [&] {
            if (!c.growing) return;
            content += std::string(512, '\x90');
            folder.dir().write("lmfd.update", content);
        };
        folder.dir().write("lmfd.update", content);
        update_.duringWait = [&](int) { deliverMore(); };
        StartupOptions options;
        options.linkLibraryPath = "liblumvex.so";
        EXPECT_EQ(Form_Load(options), StartupOutcome::Run);

        ShowDataUpdateCheck();
        for (int check = 0; check < 3; ++check) {
            deliverMore();
            now_ += 15.1;
            ShowDataUpdateCheck();
        }
        EXPECT_TRUE(processes_.started.empty());
        EXPECT_FALSE(Program.Exiting);
        EXPECT_EQ(folder.dir().read("lmfd.update"), content);
        EXPECT_FALSE(fs::exists("lmfd_u"));
        const std::string log = folder.dir().read(LogFileName());
        EXPECT_NE(log.find("update lmfd.update not started: " + std::string(c.logged)),
                  std::string::npos)
            << log;
    }
}

// Each file named like the update that is not taken gets one line with its own name and the
// reason, however many checks find it as it was; a change to it is worth a new line.
TEST_F(SelfUpdate, EveryFileNamedLikeTheUpdateIsLoggedOnceByItsRealName) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* logged;
    };
    const Case cases[] = {
        {"a pipe", [](const fs::path& p) { mkfifo(p.c_str(), 0600); }, "not a regular file"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "not a regular file"},
        {"a dangling link", [](const fs::path& p) { fs::create_symlink("gone", p); },
         "symbolic link"},
        {"an empty file", [](const fs::path& p) { std::ofstream{p}; }, "it is empty"},
    };
    auto count = [this](const std::string& text) {
        const std::string log = Log();
        size_t n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = dir_.path() / "Lmfd.Update";
        c.make(path);
        ShowDataUpdateCheck();
        for (int check = 0; check < 6; ++check) {  // 90 s: longer than the log's own minute
            now_ += 15.1;
            ShowDataUpdateCheck();
        }
        EXPECT_EQ(count("update Lmfd.Update not started: "), 1u) << Log();
        EXPECT_EQ(count(c.logged), 1u) << Log();
        fs::remove(path);
        fs::remove(dir_.path() / LogFileName());
    }

    // Two files named alike: the exact name is looked at, the other is named as left.
    DropUpdate(0644, "notes");
    dir_.write("LMFD.UPDATE", "more notes");
    CheckAt({0, 15.1, 30.2});
    EXPECT_EQ(count("update LMFD.UPDATE not started: the update looked at is lmfd.update"), 1u);
    EXPECT_EQ(count("update lmfd.update not started: it is not a program"), 1u) << Log();
    DropUpdate(0644, "changed notes");
    CheckAt({45.3, 60.5});  // after the log's own minute, in which it writes a text once
    EXPECT_EQ(count("update lmfd.update not started: it is not a program"), 2u) << Log();
    EXPECT_TRUE(processes_.started.empty());
}
