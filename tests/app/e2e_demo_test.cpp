#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "../platform/fake_window.h"
#include "app/input/key_codes.h"
#include "app/input/key_delivery.h"
#include "app/main_cycle.h"
#include "app/program.h"
#include "app/startup/shutdown.h"
#include "core/clock.h"
#include "core/layout_file.h"
#include "core/log.h"
#include "core/state/display_state.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "folder_fixture.h"
#include "program_fixture.h"

namespace fs = std::filesystem;

namespace {

// The fields of a layout record that a quit may change, as text for a readable failure.
std::string LayoutSummary(const std::string& bytes) {
    LayoutSettings l;
    DecodeLayout(bytes, l);
    std::string text =
        "page " + std::to_string(l.Page) + ", window state " + std::to_string(l.WindowState);
    for (int page : {1, 3, 5})
        text += ", page " + std::to_string(page) + " at " + std::to_string(l.WinLeft[page]) + " " +
                std::to_string(l.WinTop[page]) + " size " + std::to_string(l.WinWidth[page]) + " " +
                std::to_string(l.WinHeight[page]);
    return text + ", ND mode " + std::to_string(l.NDMode) + " range " +
           std::to_string(l.SavedNDRange) + ", SD page " + std::to_string(l.SavedSdPage);
}

// The program's time runs 50 times faster than the steady clock.
class E2eProgram : public ProgramFixture {
  protected:
    E2eProgram() : ProgramFixture(50) {}
    // Replaces lines of the shipped settings file, each given with its line end.
    void ChangeSettingsLines(std::initializer_list<std::pair<const char*, const char*>> lines) {
        std::string ini = dir_.read("lumvex.ini");
        for (const auto& [from, to] : lines) {
            const size_t at = ini.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            ini.replace(at, std::string(from).size(), to);
        }
        dir_.write("lumvex.ini", ini);
    }
    // How many lines of the log report on the settings file.
    int SettingsReportLines() const {
        const std::string log = dir_.read(LogFileName());
        int lines = 0;
        for (size_t at = log.find("lumvex.ini: "); at != std::string::npos;
             at = log.find("lumvex.ini: ", at + 1))
            ++lines;
        return lines;
    }
};

}  // namespace

TEST_F(E2eProgram, WithoutSimulatorRunsTheBenchmarkThenFliesTheDemoPast4500Feet) {
    bool benchmarkSeen = false;
    int cycles = 0;
    // Each cycle takes 50 ms of the program's time however long it takes here, so a busy
    // machine cannot stretch every cycle past the 1 s beyond which the flight stands still.
    double now = 1000;
    SetMonotonicClock([&] { return now; });
    SetAfterCycleHook([&] {
        now += 0.05;
        if (!Program.RunWithData) benchmarkSeen = true;
        // The benchmark climbs too; the flight counts once it has ended.
        bool flying = benchmarkSeen && Program.RunWithData;
        if ((flying && Sim.Altitude > 4500) || ++cycles > 2000000) window_.requestClose();
    });
    const auto [code, err] = RunProgram();
    EXPECT_EQ(code, 0) << err;
    EXPECT_TRUE(benchmarkSeen);
    EXPECT_NE(err.find("System OpenGL Benchmark Value is"), std::string::npos) << err;
    EXPECT_GT(Sim.Altitude, 4500);
    EXPECT_FALSE(Program.LinkConnected);
    EXPECT_TRUE(Settings.ShowRadar);
    // The close path saved the throttle table and removed the running marker.
    EXPECT_TRUE(Exists("throttleset.txt"));
    EXPECT_FALSE(Exists("start.txt"));
    EXPECT_TRUE(Exists("lumvex.set"));
    EXPECT_NE(dir_.read("lumvex.ini").find("DemoFlight="), std::string::npos);
    EXPECT_TRUE(Exists("lmfd.log"));
}

// Numbers that would size, place or scale a display out of use: the program starts with
// their defaults, says so in one log line, and saves the defaults back.
TEST_F(E2eProgram, DisplayNumbersOutsideTheirRangesStartAndAreSavedAsTheirDefaults) {
    ChangeSettingsLines({{"FontFactor= 1\r\n", "FontFactor=0\r\n"},
                         {"NavFontFactor= 1\r\n", "NavFontFactor=-1E+308\r\n"},
                         {"MenuY= 0\r\n", "MenuY=281474976710655\r\n"}});
    double fontFactor = 0, navFontFactor = 0, menuY = 0;
    SetAfterCycleHook([&] {
        fontFactor = Settings.FontFactor;
        navFontFactor = Settings.NavFontFactor;
        menuY = Settings.MenuY;
        window_.requestClose();
    });
    const auto [code, err] = RunProgram();
    ASSERT_EQ(code, 0) << err;
    EXPECT_EQ(fontFactor, 1);
    EXPECT_EQ(navFontFactor, 1);
    EXPECT_EQ(menuY, 0);
    const std::string log = dir_.read(LogFileName());
    EXPECT_EQ(SettingsReportLines(), 1) << log;
    EXPECT_NE(log.find("lumvex.ini: 3 values out of range, default used (FontFactor=0, "
                       "range .75 to 1.25, default 1; "),
              std::string::npos)
        << log;
    const std::string saved = dir_.read("lumvex.ini");
    for (const char* line :
         {"\r\nFontFactor= 1\r\n", "\r\nNavFontFactor= 1\r\n", "\r\nMenuY= 0\r\n"})
        EXPECT_NE(saved.find(line), std::string::npos) << line;
}

// Display numbers that are no numbers (or a denormal, too small to be held in full) start
// and are saved as their defaults, even where 0 lies in their range, with one log line.
TEST_F(E2eProgram, DisplayNumbersThatAreNoNumbersStartAndAreSavedAsTheirDefaults) {
    ChangeSettingsLines({{"ChronoX1=-260\r\n", "ChronoX1=abc\r\n"},
                         {"ChronoY2= 0\r\n", "ChronoY2=nan\r\n"},
                         {"RmiDmeX= 0\r\n", "RmiDmeX=1e-320\r\n"}});
    double chronoX1 = 0;
    SetAfterCycleHook([&] {
        chronoX1 = Settings.ChronoPos[1][1];
        window_.requestClose();
    });
    const auto [code, err] = RunProgram();
    ASSERT_EQ(code, 0) << err;
    EXPECT_EQ(chronoX1, -260);
    const std::string log = dir_.read(LogFileName());
    EXPECT_EQ(SettingsReportLines(), 1) << log;
    EXPECT_NE(log.find("lumvex.ini: 2 values not a number, default used (ChronoX1=abc, range "
                       "-400 to 400, default -260; ChronoY2=nan, range -400 to 400, default 0), "
                       "1 value out of range, default used (RmiDmeX=1e-320, "),
              std::string::npos)
        << log;
    const std::string saved = dir_.read("lumvex.ini");
    for (const char* line : {"\r\nChronoX1=-260\r\n", "\r\nChronoY2= 0\r\n", "\r\nRmiDmeX= 0\r\n"})
        EXPECT_NE(saved.find(line), std::string::npos) << line;
}

TEST_F(E2eProgram, UpdateOnlyFolderIsRefused) {
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
        if (entry.path().filename() != "runtime") fs::remove_all(entry.path());
    }
    dir_.write("lmfd", "program");
    dir_.write("lumvex.ini", "log=yes\n");
    const auto [code, err] = RunProgram();
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find("These are *update* files only"), std::string::npos) << err;
    EXPECT_FALSE(Exists("start.txt"));
}

// The window closed, or SIGTERM (which reaches the program as the same quit), at any message
// pass of start-up: the program ends before its first cycle, leaves no running marker and
// leaves the user's settings, layout and throttle table byte for byte. Each run quits one
// pass later, until the quit comes only once the cycles run. Then the quit comes, by the
// window or by the Q key, while the benchmark of a start without simulator runs, as it ends
// and after it: the layout file keeps the user's page and window, never the benchmark's
// page 1 in a maximised window.
TEST_F(E2eProgram, AQuitDuringStartUpOrItsBenchmarkLeavesTheUsersLayout) {
    double now = 1000;
    SetMonotonicClock([&] { return now; });
    // Page 3 in a normal window: what a load and a save give back unchanged.
    LayoutSettings saved;
    saved.Page = 3;
    saved.NDMode = 2;
    saved.SavedNDRange = 40;
    saved.WindowState = 0;
    saved.LayoutInit = 1;
    saved.TrafficMode = 1;
    saved.WinTop[3] = 1500;
    saved.WinLeft[3] = 3000;
    saved.WinWidth[3] = saved.WinHeight[3] = 512 * kTwipsPerPixel;  // the window's own size
    saved.WinTop[1] = 600;
    saved.WinLeft[1] = 900;
    saved.WinWidth[1] = saved.WinHeight[1] = 4500;
    const std::string layout = EncodeLayout(saved);
    const std::string throttle = "12\r\n345\r\n-7\r\n";
    const std::string ini = dir_.read("lumvex.ini") + "\r\n; the operator's note\r\n";

    struct Run {
        int code = 0, cycles = 0;
        bool benchmarkSeen = false;
        std::string err;
    };
    // One run of the program, in the folder as the user left it, whose clock moves 50 ms a
    // cycle; quit runs at the start of every message pass and may close the window or press
    // a key.
    auto runQuitting = [&](const std::function<void(FakeWindow&)>& quit) {
        dir_.write("lumvex.set", layout);
        dir_.write("lumvex.ini", ini);
        dir_.write("throttleset.txt", throttle);
        ResetEveryProgramRecord();
        now = 1000;
        FakeWindow window;
        Run run;
        if (!window.create(512, 512)) {
            ADD_FAILURE() << "no drawing surface for the window";
            return run;
        }
        window.onMessagePass = [&] { quit(window); };
        SetAfterCycleHook([&] {
            now += 0.05;
            if (!Program.RunWithData) run.benchmarkSeen = true;
            if (++run.cycles > 1000) window.requestClose();
        });
        testing::internal::CaptureStderr();
        run.code = RunLmfd(options_, window);
        run.err = testing::internal::GetCapturedStderr();
        Program.MainWindow = nullptr;
        return run;
    };
    auto expectTheUsersLayout = [&] {
        const std::string after = dir_.read("lumvex.set");
        EXPECT_EQ(LayoutSummary(after), LayoutSummary(layout));
        EXPECT_TRUE(after == layout) << "the layout file changed";
    };

    int quitAt = 1;
    for (;; ++quitAt) {
        ASSERT_LT(quitAt, 100) << "start-up never reached its first cycle";
        SCOPED_TRACE("quit at message pass " + std::to_string(quitAt));
        const Run run = runQuitting([&](FakeWindow& window) {
            if (window.messagePasses == quitAt) window.requestClose();
        });
        if (run.cycles > 0) break;  // the quit came after start-up: every pass of it was tried
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_FALSE(Exists("start.txt"));
        EXPECT_EQ(dir_.read("lumvex.ini"), ini);
        expectTheUsersLayout();
        EXPECT_EQ(dir_.read("throttleset.txt"), throttle);
    }
    EXPECT_GT(quitAt, 3);  // the loader window, the early settings pass, the window placement

    // The benchmark runs for 5 s of the program's time from the end of start-up; the
    // program's time stands still until then.
    const struct {
        double seconds;
        bool byKey;
        bool benchmarkEnded;
    } quits[] = {{0, false, false},   {3, false, false}, {4, true, false},
                 {4.9, false, false}, {5.2, true, true}, {8, false, true}};
    for (const auto& q : quits) {
        SCOPED_TRACE(std::string(q.byKey ? "Q key" : "window closed") + " at " +
                     std::to_string(q.seconds) + " s");
        const Run run = runQuitting([&](FakeWindow& window) {
            if (!Program.StartupDone || Program.Exiting || now - 1000 < q.seconds) return;
            if (q.byKey) {
                window.handlers().keyDown(KeyEvent{'Q', 0});
            } else {
                window.requestClose();
            }
        });
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_TRUE(run.benchmarkSeen);
        EXPECT_EQ(run.err.find("System OpenGL Benchmark Value is") != std::string::npos,
                  q.benchmarkEnded)
            << run.err;
        EXPECT_FALSE(Exists("start.txt"));
        expectTheUsersLayout();
    }
}

TEST_F(E2eProgram, TimerPacedRunShowsTheSizingArrowAndDrawsFromTheFrameTimer) {
    std::ofstream(dir_.path() / "lumvex.ini", std::ios::app) << "\r\nusetimer=yes\r\n";
    int cycles = 0;
    SetAfterCycleHook([&] {
        if (++cycles == 3) window_.requestClose();
    });
    const auto [code, err] = RunProgram();
    EXPECT_EQ(code, 0) << err;
    EXPECT_TRUE(Settings.UseTimer);
    EXPECT_GE(cycles, 3);
    // The arrow is set as the message loop starts; a second without mouse movement may
    // hide it again before the third cycle, however fast the machine is.
    const auto& shapes = window_.pointersSet();
    EXPECT_NE(std::find(shapes.begin(), shapes.end(), PointerShape::SizeAll), shapes.end());
}

// Tab on the standby page in the free-running mode: the hint shows for its 2 s while the
// frames go on, and the notice showing before stays. The program's clock moves with each
// cycle and each pass over the messages, never with the machine's speed.
TEST_F(E2eProgram, StandbyHintShowsWhileFramesGoOn) {
    std::string ini = dir_.read("lumvex.ini");
    ini.replace(ini.find("Benchmark=On"), 12, "Benchmark=Off");
    dir_.write("lumvex.ini", ini);
    double now = 1000;
    SetMonotonicClock([&] { return now; });
    window_.onMessagePass = [&] { now += 0.01; };
    int cycles = 0, framesWithHint = 0, swapsAtKey = 0;
    double keyTime = 0, hintGoneAt = 0;
    bool noticeKept = true;
    SetAfterCycleHook([&] {
        now += 0.05;
        ++cycles;
        if (cycles == 20) {
            Layout.Page = 10;
            Display.NoticeText = "NOTICE BEFORE";
            swapsAtKey = window_.swapCount();
            keyTime = now;
            Form_KeyDown(kVkTab, 0);
        } else if (cycles > 20 && hintGoneAt == 0) {
            if (Display.HintText.empty()) {
                hintGoneAt = now;
                framesWithHint = window_.swapCount() - swapsAtKey;
            }
            noticeKept = noticeKept && Display.NoticeText == "NOTICE BEFORE";
        }
        if (hintGoneAt != 0 || cycles > 5000) window_.requestClose();
    });
    const auto [code, err] = RunProgram();
    EXPECT_EQ(code, 0) << err;
    EXPECT_GE(hintGoneAt - keyTime, 2);
    EXPECT_LT(hintGoneAt - keyTime, 2.2);
    EXPECT_GE(framesWithHint, 30) << "about one frame per 60 ms of the program's time";
    EXPECT_TRUE(noticeKept);
}
