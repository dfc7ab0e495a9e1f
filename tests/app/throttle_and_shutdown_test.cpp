/*
 * Tests the exit sequence and the throttle detent file. The fixture runs each test in a temporary
 * folder, resets program, settings, display, layout and calibration state, and routes
 * ExitProgram's side steps through a RecordingServices that notes each call by name. Tests that
 * need real file or process effects swap in small subclasses that silence only the waits, the
 * settings save or the cleaner, while FakeProcesses records started commands and power-off
 * requests. TearDown clears the services pointer before the fixture's member is destroyed, so no
 * later code reaches a dead object.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "../platform/fake_processes.h"
#include "../platform/fake_window.h"
#include "app/startup/shutdown.h"
#include "app/startup/throttle_file.h"
#include "core/log.h"
#include "core/state/display_state.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/throttle_detents.h"
#include "folder_fixture.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Every hook is overridden to push a short name instead of acting, so steps holds the exact order
// ExitProgram used; a Wait is recorded with its length, e.g. "wait 500".
struct RecordingServices : ShutdownServices {
    std::vector<std::string> steps;
    void Wait(int ms) override { steps.push_back("wait " + std::to_string(ms)); }
    void BlankWindow() override { steps.push_back("blank"); }
    void RemoveFonts() override { steps.push_back("fonts"); }
    void SaveSettings() override { steps.push_back("settings"); }
    void SaveLayout() override { steps.push_back("layout"); }
    void CloseLink() override { steps.push_back("link"); }
    void StartCleaner() override { steps.push_back("cleaner"); }
    void RequestPowerOff() override { steps.push_back("poweroff"); }
    void ReleaseContext() override { steps.push_back("context"); }
};

// The real services but for the waits and the settings file.
struct QuietServices : ShutdownServices {
    // With the pause and the settings save reduced to nothing, a test gets the real file writes
    // and process starts of the other steps without waiting for them.
    void Wait(int) override {}
    void SaveSettings() override {}
};

class Shutdown : public InTempFolder {
  protected:
    void SetUp() override {
        InTempFolder::SetUp();
        // Program is reset for each test because ExitProgram sets Exiting, and a second call with
        // Exiting already set skips the steps, as RunsItsStepsInOrderOnce shows.
        Program = {};
        Program.StartupDone = true;
        Settings = {};
        Display = {};
        Layout = {};
        ThrottleCalibration = {};
        SetShutdownServices(&services_);
    }
    // The pointer is cleared first because services_ dies with the fixture.
    void TearDown() override {
        SetShutdownServices(nullptr);
        InTempFolder::TearDown();
    }
    RecordingServices services_;
};

}  // namespace

TEST_F(Shutdown, WritesThrottleTableWithSignsKept) {
    ThrottleCalibration.ThrottleDetents[0] = 12.34f;
    ThrottleCalibration.ThrottleDetents[1] = -0.05f;
    ThrottleCalibration.ThrottleDetents[2] = -0.05f;
    ThrottleCalibration.ThrottleDetents[3] = 90.5f;
    ASSERT_TRUE(WriteThrottleFile("throttleset.txt"));
    std::string text = dir_.read("throttleset.txt");
    // Detents are written as whole tenths: 12.34 gives 123 and 90.5 gives 905, while -0.05 gives
    // -0.5 tenths, written as -1, so the sign of a tiny negative value survives instead of
    // rounding to 0. A positive number starts with a space.
    EXPECT_EQ(text.substr(0, 24), " 123 \r\n-1 \r\n-1 \r\n 905 \r\n");
    ThrottleCalibration = {};
    ReadThrottleFile("throttleset.txt");
    // Reading divides by ten, so the -0.05 comes back as -0.1: the round trip keeps the sign, not
    // the exact value.
    EXPECT_FLOAT_EQ(ThrottleCalibration.ThrottleDetents[1], -0.1f);
    EXPECT_FLOAT_EQ(ThrottleCalibration.ThrottleDetents[2], -0.1f);
    EXPECT_FLOAT_EQ(ThrottleCalibration.ThrottleDetents[3], 90.5f);
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    // One CRLF line per detent, so 101 lines hold the entries at indexes 0 to 100.
    EXPECT_EQ(lines, 101u);
}

// Whole tenths read in and written out again reproduce the lines byte for byte, including the
// leading space and the trailing space before CRLF.
TEST_F(Shutdown, ThrottleTableReadBackWritesTheSameNumbers) {
    const std::string lines = " 7 \r\n-12 \r\n 1013 \r\n 3 \r\n";
    dir_.write("throttleset.txt", lines);
    ReadThrottleFile("throttleset.txt");
    ASSERT_TRUE(WriteThrottleFile("throttleset.txt"));
    EXPECT_EQ(dir_.read("throttleset.txt").substr(0, lines.size()), lines);
}

TEST_F(Shutdown, ThrottleValuesBeyondTheFilesIntegersAreLimitedWhenRead) {
    dir_.write("throttleset.txt", "1e19\r\n-1e19\r\n 5 \r\n");
    ReadThrottleFile("throttleset.txt");
    ASSERT_TRUE(WriteThrottleFile("throttleset.txt"));
    // 1e19 tenths does not fit the file's integers, so reading clamps it to plus or minus
    // 10000000, and writing then shows the clamped value.
    const std::string limited = " 10000000 \r\n-10000000 \r\n 5 \r\n";
    EXPECT_EQ(dir_.read("throttleset.txt").substr(0, limited.size()), limited);
}

TEST_F(Shutdown, AThrottleTableThatCannotBeSavedKeepsTheOldFile) {
    dir_.write("throttleset.txt", " 905 \r\n");
    // The table is written to throttleset.txt.tmp first; a folder of that name makes the new file
    // impossible, so the write fails before the old file is touched.
    std::filesystem::create_directory("throttleset.txt.tmp");  // the new file cannot be made
    ThrottleCalibration.ThrottleDetents[0] = 1;
    EXPECT_FALSE(WriteThrottleFile("throttleset.txt"));
    EXPECT_EQ(dir_.read("throttleset.txt"), " 905 \r\n");
    std::filesystem::remove("throttleset.txt.tmp");
    ASSERT_TRUE(WriteThrottleFile("throttleset.txt"));
    // Once the folder is gone the write succeeds: 1 is stored as 10 tenths and the temporary file
    // is no longer there after it takes the old file's place.
    EXPECT_EQ(dir_.read("throttleset.txt").substr(0, 6), " 10 \r\n");
    EXPECT_FALSE(Exists("throttleset.txt.tmp"));
}

TEST_F(Shutdown, RunsItsStepsInOrderOnce) {
    dir_.write("start.txt", "Test File\r\n");
    // ShutdownWindows at -1 is the power-off request; together with AllowPowerOff it adds the
    // "poweroff" step after the cleaner.
    Program.ShutdownWindows = -1;
    Settings.AllowPowerOff = true;
    ExitProgram();
    EXPECT_TRUE(Program.Exiting);
    EXPECT_FALSE(Exists("start.txt"));
    EXPECT_TRUE(Exists("throttleset.txt"));
    std::vector<std::string> expected = {"blank",    "fonts",     "settings", "wait 500",
                                         "layout",   "wait 500",  "link",     "cleaner",
                                         "poweroff", "wait 1000", "context"};
    EXPECT_EQ(services_.steps, expected);
    // The second call finds Exiting set: it adds no step and only passes once over the window's
    // message queue.
    FakeWindow window;
    Program.MainWindow = &window;
    ExitProgram();
    Program.MainWindow = nullptr;
    EXPECT_EQ(services_.steps.size(), expected.size());
    EXPECT_EQ(window.messagePasses, 1);  // the second call only serves the message queue once
}

// With ShutdownWindows left at 0 by SetUp there is no request, so no power-off step is recorded.
TEST_F(Shutdown, WithoutPowerOffRequestNoPowerOff) {
    ExitProgram();
    EXPECT_EQ(std::count(services_.steps.begin(), services_.steps.end(), "poweroff"), 0);
}

TEST_F(Shutdown, LayoutGoesToTheInstallationTypeFileAndKeepsTheNavigationState) {
    // Only the wait and the cleaner are silenced, so the real layout and settings files are
    // written.
    struct Quiet : ShutdownServices {
        void Wait(int) override {}
        void StartCleaner() override {}
    } quiet;
    SetShutdownServices(&quiet);
    // A non-empty IPT sends the layout to lumvex.iset instead of lumvex.set, and the ND range and
    // mode on the display are copied into Layout before it is saved.
    Settings.IPT = "c";
    Display.NDRange = 160;
    Display.NDMode = 2;
    ExitProgram();
    EXPECT_TRUE(Exists("lumvex.iset"));
    EXPECT_FALSE(Exists("lumvex.set"));
    EXPECT_EQ(Layout.SavedNDRange, 160);
    EXPECT_EQ(Layout.NDMode, 2);
    EXPECT_TRUE(Exists("lumvex.ini"));
}

TEST_F(Shutdown, MinimisedWindowLeavesTheLayoutFileAlone) {
    SetShutdownServices(nullptr);
    struct Minimised : ShutdownServices {
        void Wait(int) override {}
        void SaveSettings() override {}
        void StartCleaner() override {}
    } quiet;
    SetShutdownServices(&quiet);
    FakeWindow window;
    ASSERT_TRUE(window.create(32, 32));
    Program.MainWindow = &window;
    // A minimised window's size and place are not taken as the layout, so the earlier file keeps
    // its "previous" content.
    window.setState(WindowState::Minimised);
    dir_.write("lumvex.set", "previous");
    ExitProgram();
    Program.MainWindow = nullptr;
    EXPECT_EQ(dir_.read("lumvex.set"), "previous");
}

TEST_F(Shutdown, AnOversizedNdValueLeavesOnlyItsOwnFieldAndTheLayoutIsStillWritten) {
    struct Quiet : ShutdownServices {
        void Wait(int) override {}
        void SaveSettings() override {}
        void StartCleaner() override {}
    } quiet;
    SetShutdownServices(&quiet);
    Layout.SavedNDRange = 40;
    // 1e9 does not fit the saved range field, so only that field keeps its earlier 40; the SD page
    // is still copied and the file is still written.
    Display.NDRange = 1e9;
    Display.SdPageSel = 3;
    ExitProgram();
    EXPECT_EQ(Layout.SavedNDRange, 40);
    EXPECT_EQ(Layout.SavedSdPage, 3);
    EXPECT_TRUE(Exists("lumvex.set"));
}

// The cleaner and the power-off go through the process control; the power-off only when it
// was asked for and the settings allow it, and it is logged either way.
TEST_F(Shutdown, StartsTheCleanerAndPowersOffOnlyWhenAsked) {
    QuietServices quiet;
    SetShutdownServices(&quiet);
    FakeProcesses processes;
    // SetUp leaves ProgramFolder empty, so the cleaner is looked for in the current folder and
    // started as "./cleaner".
    chmod(dir_.write("cleaner", "#!/bin/sh\n").c_str(), 0755);
    ExitProgram();
    EXPECT_EQ(processes.started, (std::vector<std::vector<std::string>>{{"./cleaner"}}));
    EXPECT_EQ(processes.powerOffRequests, 0);
    EXPECT_FALSE(Exists(LogFileName()) &&
                 dir_.read(LogFileName()).find("power-off") != std::string::npos);

    // Asked for, but the settings do not allow it: logged, not done.
    Program = {};
    Program.ShutdownWindows = -1;
    ExitProgram();
    EXPECT_EQ(processes.powerOffRequests, 0);
    EXPECT_NE(dir_.read(LogFileName()).find("AllowPowerOff is Off"), std::string::npos);

    Program = {};
    Program.ShutdownWindows = -1;
    Settings.AllowPowerOff = true;
    // The request is still made and counted even though the process control reports failure; the
    // log then holds both the request and its failure.
    processes.startsSucceed = false;
    ExitProgram();
    EXPECT_EQ(processes.powerOffRequests, 1);
    std::string log = dir_.read(LogFileName());
    EXPECT_NE(log.find("power-off requested"), std::string::npos);
    EXPECT_NE(log.find("power-off request failed"), std::string::npos);
}

// The cleaner started at exit is the one in the program's folder, and only when nobody else
// could have put it there or changed it; it is started by descriptor.
TEST_F(Shutdown, StartsOnlyTheProgramFoldersOwnTrustedCleaner) {
    QuietServices quiet;
    SetShutdownServices(&quiet);
    FakeProcesses processes;
    TempDir programFolder;
    const fs::path cleaner = programFolder.path() / "cleaner";
    // A cleaner in the current folder and a stranger's program that the link cases point to;
    // neither may be started once ProgramFolder names another folder.
    chmod(dir_.write("cleaner", "planted in the current folder").c_str(), 0755);
    chmod(dir_.write("elsewhere", "a stranger's program").c_str(), 0755);
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* logged;  // empty: started
    };
    // Each case makes the program folder's cleaner in one way; a non-empty logged text is the
    // reason expected in the log, and an empty one means the cleaner must start.
    const Case cases[] = {
        {"group may write", [&] { chmod(programFolder.write("cleaner", "cleaner").c_str(), 0775); },
         "its group may write to it"},
        {"a symbolic link", [&] { fs::create_symlink(dir_.path() / "elsewhere", cleaner); },
         "it is a symbolic link"},
        {"a hard link", [&] { fs::create_hard_link(dir_.path() / "elsewhere", cleaner); },
         "it has 2 names (hard links)"},
        {"the user's own", [&] { chmod(programFolder.write("cleaner", "cleaner").c_str(), 0755); },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cleaner, the log and the process records are cleared before each case, so a leftover
        // from the previous case cannot pass or fail this one.
        fs::remove(cleaner);
        fs::remove(dir_.path() / LogFileName());
        processes.started.clear();
        processes.startedContent.clear();
        c.make();
        // Program is reset so the previous case's Exiting does not stop this exit.
        Program = {};
        Program.StartupDone = true;
        Program.ProgramFolder = programFolder.path().string();
        ExitProgram();
        if (*c.logged) {
            EXPECT_TRUE(processes.started.empty());
            EXPECT_NE(dir_.read(LogFileName())
                          .find("cleaner " + cleaner.string() + " not started: " + c.logged),
                      std::string::npos)
                << dir_.read(LogFileName());
        } else {
            EXPECT_EQ(processes.started,
                      (std::vector<std::vector<std::string>>{{cleaner.string()}}));
            // startedContent shows the bytes of the file actually run, so "cleaner" proves it was
            // the program folder's file and not the one in the current folder.
            EXPECT_EQ(processes.startedContent, std::vector<std::string>{"cleaner"});
        }
    }
}
