// The built lmfd as a user runs it: in a copy of the program folder, in a process of its own
// against the simhost program, with the window system's offscreen driver. The companion's
// quit command ends it with status 0. In the sanitizer build the leak check runs as the
// program ends, with the options scripts/test.sh gives, so any leak that the suppressions do
// not name fails the test.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "core/file_helpers.h"
#include "core/layout_file.h"
#include "core/layout_reset.h"
#include "platform/png_image.h"
#include "simhost/sim_host.h"
#include "simhost/sim_script.h"
#include "support/child_process.h"
#include "support/file_override.h"
#include "support/program_copy.h"
#include "support/route_program.h"
#include "support/simhost_process.h"
#include "support/temp_dir.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The first line that command writes to its standard output, without its line end.
std::string FirstOutputLine(const std::string& command) {
    std::string line;
    FILE* out = popen(command.c_str(), "r");
    if (!out) return line;
    char text[256] = {};
    if (fgets(text, sizeof text, out)) line = text;
    pclose(out);
    while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
    return line;
}

// True when the picture holds at least count pixels of the colour.
bool Holds(const RgbaImage& image, uint8_t r, uint8_t g, uint8_t b, size_t count) {
    size_t n = 0;
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4)
        if (image.pixels[i] == r && image.pixels[i + 1] == g && image.pixels[i + 2] == b) ++n;
    return n >= count;
}

// Pixels of the colour in the part of the picture between the fractions x0, y0 and x1, y1 of
// its width and height, from its top left corner.
size_t CountIn(const RgbaImage& image, uint8_t r, uint8_t g, uint8_t b, double x0, double y0,
               double x1, double y1) {
    size_t n = 0;
    for (int y = static_cast<int>(y0 * image.height); y < static_cast<int>(y1 * image.height); ++y)
        for (int x = static_cast<int>(x0 * image.width); x < static_cast<int>(x1 * image.width);
             ++x) {
            const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
            if (p[0] == r && p[1] == g && p[2] == b) ++n;
        }
    return n;
}

// A picture of the running program's window on the X display into shot and image; false while
// the program has no window or the picture cannot be taken.
bool PictureOfWindow(pid_t pid, const fs::path& shot, std::string* windowId, RgbaImage& image) {
    if (windowId->empty())
        *windowId = FirstOutputLine("xdotool search --pid " + std::to_string(pid) + " 2>&1");
    if (windowId->find_first_not_of("0123456789") != std::string::npos) windowId->clear();
    if (windowId->empty()) return false;
    const std::string import = "import -window " + *windowId + " " + shot.string();
    return std::system((import + " 2>/dev/null").c_str()) == 0 && ReadPng(shot.string(), image);
}

// Waits until the running program's window on the X display shows the PFD's sky and ground,
// looking again whenever the program has had a moment; false when the program ends first or
// shows no instruments before the limit, which only ends a run that hangs.
bool ShowsThePfd(pid_t pid, const fs::path& shot, int limitMs, std::string* windowId) {
    return WaitWhileRunning(pid, limitMs, [&] {
        RgbaImage image;
        return PictureOfWindow(pid, shot, windowId, image) && Holds(image, 0, 153, 204, 1000) &&
               Holds(image, 102, 51, 0, 1000);
    });
}

// The folder of pictures a person looks at after a run.
fs::path PictureFolder() {
    const fs::path shots = fs::current_path() / "test-output";
    fs::create_directories(shots);
    return shots;
}

// One run of the program against a simulator (on a thread here) whose folder holds what put
// leaves there, with the weather radar on: once the program has found the folder, the
// flight-management companion asks for the weather picture (command 77), and once taken()
// holds, it quits the program. The run's peak memory in kB; -1 when the run did not get
// there or did not end with status 0.
long WeatherPictureRun(const fs::path& work, const std::function<void(const fs::path&)>& put,
                       const std::function<bool(const fs::path&)>& taken) {
    const ProgramCopy copy(work);
    const fs::path sims = work / "sims";
    fs::create_directories(sims);
    put(sims);
    copy.changeSetting("ShowRadar=Off", "ShowRadar=On");
    copy.changeSetting("PathMap=", "PathMap=c:\\sims > " + sims.string());

    HostOnThread sim(copy.runtime);
    SimHost& host = sim.host;
    if (!sim.startParked()) return -1;
    const char folder[16] = "c:\\sims\\";
    host.setBytes(0x3E00, folder, sizeof folder);
    // An interface older than 2.9: its warning follows at once when the folder is found.
    host.setU16(0x3306, 0x2850);
    const pid_t lmfd = copy.start();
    const bool found = lmfd > 0 && WaitWhileRunning(lmfd, 120000, [&] {
                           return copy.log().find("FSUIPC Version 2.9") != std::string::npos;
                       });
    if (found) host.setU16(0x0512, 77);
    const bool done = found && WaitWhileRunning(lmfd, 120000, [&] { return taken(copy.prog); });
    long peak = -1;
    return sim.quit(lmfd, &peak) == 0 && done ? peak : -1;
}

// One run of the program on the ND page against the simulator on a thread, on the X display,
// with the plan of the case; once the plan is drawn, the window's picture goes to shot and
// image, and the program serves a hundred more exchanges before the companion quits it. The
// run's peak memory in kB; -1 when the run did not get there or did not end with status 0.
long RunWithPlan(const fs::path& work, RouteSource plan, const fs::path& shot, RgbaImage& image) {
    const RouteProgram program(work, plan);
    HostOnThread sim(program.copy.runtime);
    SimHost& host = sim.host;
    if (!host.start()) return -1;
    program.setSimulator(host);
    const pid_t lmfd = program.copy.start("");
    std::string window;
    const bool pictured =
        lmfd > 0 && program.waitForPlan(lmfd, host, 120000) &&
        WaitWhileRunning(lmfd, 60000, [&] { return PictureOfWindow(lmfd, shot, &window, image); });
    const uint64_t then = host.requestCount();
    const bool running =
        pictured && WaitWhileRunning(lmfd, 60000, [&] { return host.requestCount() > then + 100; });
    long peak = -1;
    const int status = sim.quit(lmfd, &peak);
    if (!running || status != 0) std::cerr << program.copy.errText() << program.copy.log();
    return running && status == 0 ? peak : -1;
}

}  // namespace

// A folder named "sysvar.txt" in the program folder leaves no room for the map made from
// its template: the program says so in one line, reads the map from the template and draws
// its pages in its window on the X display until the operator quits with the Q key.
TEST(E2eProgramProcess, AFolderInPlaceOfTheMapStillDrawsThePages) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
    TempDir dir;
    const ProgramCopy copy(dir.path());
    fs::create_directory(copy.prog / "sysvar.txt");
    // Straight to the pages, without the benchmark's five seconds.
    copy.changeSetting("Benchmark=On", "Benchmark=Off");

    const pid_t lmfd = copy.start("");
    ASSERT_GT(lmfd, 0);
    std::string window;
    const bool shown = ShowsThePfd(lmfd, PictureFolder() / "e2e_process_folder_in_place_of_map.png",
                                   120000, &window);
    if (shown) std::system(("xdotool windowfocus --sync " + window + " key q").c_str());
    const int status = WaitForExit(lmfd, shown ? 60000 : 0);
    const std::string err = copy.errText(), log = copy.log();
    EXPECT_TRUE(shown) << err << log;
    EXPECT_EQ(status, 0) << err;
    EXPECT_TRUE(fs::is_directory(copy.prog / "sysvar.txt"));
    EXPECT_NE(log.find("sysvar.txt could not be made from sysvarbase.txt"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("not found in sysvar.txt"), std::string::npos) << log;
}

// A log on a full disk (its name leads to /dev/full): the program's lines go to standard
// error after one line that says why, and the program runs on until the companion quits it.
TEST(E2eProgramProcess, ALogThatCannotBeWrittenGoesToStandardError) {
    TempDir dir;
    const ProgramCopy copy(dir.path());
    fs::remove(copy.prog / "lmfd.log");
    fs::create_symlink("/dev/full", copy.prog / "lmfd.log");

    HostOnThread sim(copy.runtime);
    SimHost& host = sim.host;
    ASSERT_TRUE(host.start());
    host.setI32(0x0564, 5278703);  // a parked aircraft
    const char folder[16] = "c:\\sims\\";
    host.setBytes(0x3E00, folder, sizeof folder);
    host.setU16(0x3306, 0x2850);  // its warning is a line the log always takes
    const pid_t lmfd = copy.start();
    ASSERT_GT(lmfd, 0);
    const bool logged = WaitWhileRunning(lmfd, 120000, [&] {
        return copy.errText().find("installed. Current version:  2.85") != std::string::npos;
    });
    const int status = sim.quit(lmfd);

    const std::string err = copy.errText();
    EXPECT_TRUE(logged) << err;
    EXPECT_EQ(status, 0) << err;
    const std::string notice =
        "lmfd.log cannot be written (No space left on device); its lines go to standard error";
    const size_t first = err.find(notice);
    EXPECT_NE(first, std::string::npos) << err;
    EXPECT_EQ(err.find(notice, first + 1), std::string::npos) << err;
    EXPECT_TRUE(fs::is_symlink(copy.prog / "lmfd.log"));
}

// A weather picture of a gigabyte (sparse) in the simulator's folder is refused by its size
// in one line before it is copied or read: the program's peak memory stays within 200 MB of
// a run that takes a normal picture, and the program folder gets no copy.
TEST(E2eProgramProcess, AGigabyteWeatherPictureIsRefusedUncopiedAndUnread) {
    TempDir dir;
    const long normal = WeatherPictureRun(
        dir.path() / "normal",
        [](const fs::path& sims) {
            std::ofstream(sims / "qowx.dat") << std::string(256 * 256 * 3 + 32, '\0');
        },
        [](const fs::path& prog) {
            std::error_code ec;
            return fs::file_size(prog / "qowx.dat", ec) == 256 * 256 * 3 + 32;
        });
    const fs::path huge = dir.path() / "huge";
    const long hugeKb = WeatherPictureRun(
        huge,
        [](const fs::path& sims) {
            std::ofstream(sims / "qowx.dat").put('\0');
            fs::resize_file(sims / "qowx.dat", uintmax_t{1} << 30);
        },
        [](const fs::path& prog) {
            return FileText(prog / "lmfd.log").find("qowx.dat refused") != std::string::npos;
        });
    ASSERT_GT(normal, 0) << FileText(dir.path() / "normal/lmfd.err");
    ASSERT_GT(hugeKb, 0) << FileText(huge / "lmfd.err");
    std::cout << "peak memory: " << normal << " kB with a normal picture, " << hugeKb
              << " kB with the gigabyte one\n";
    EXPECT_LT(hugeKb - normal, 200 * 1024);
    EXPECT_FALSE(fs::exists(huge / "prog/qowx.dat"));
    const std::string log = FileText(huge / "prog/lmfd.log");
    const std::string line =
        "/sims/qowx.dat refused: 1073741824 bytes, more than the 614432 its format allows";
    const size_t at = log.find(line);
    EXPECT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find("qowx.dat", at + line.size()), std::string::npos) << log;
}

// A map that exists but cannot be read (mode 000 for its owner, root included) is read from
// its template, as one that cannot be made: in a healthy cruise under the simulator the E/WD
// shows no warning in red, the log says so in one line, and no name goes unfound. An empty map
// would show AUTO FLT AP OFF in red with F/CTL ALTN LAW and FAC 1+2 FAULT.
TEST(E2eProgramProcess, AnUnreadableMapIsReadFromItsTemplateInAHealthyCruise) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
    TempDir dir;
    const ProgramCopy copy(dir.path());
    fs::copy_file(copy.prog / "sysvarbase.txt", copy.prog / "sysvar.txt");
    fs::permissions(copy.prog / "sysvar.txt", fs::perms::none);
    copy.changeSetting("Benchmark=On", "Benchmark=Off");
    LayoutSettings layout = InitialLayout();
    layout.Page = 3;  // the E/WD alone
    dir.write("prog/lumvex.set", EncodeLayout(layout));

    HostOnThread sim(copy.runtime);
    SimHost& host = sim.host;
    std::string error;
    ASSERT_TRUE(host.start(&error)) << error;
    SimScript cruise;
    ASSERT_TRUE(LoadSimScript(LUMENFOLD_SOURCE_DIR "/tests/fixtures/cruise_healthy_systems.txt",
                              &cruise, &error))
        << error;
    RunSimScript(cruise, host, [](uint32_t) { return true; });

    const pid_t lmfd = StartInWithoutFileOverride({(copy.prog / "lmfd").string()},
                                                  copy.prog.string(), copy.err.string(),
                                                  ProgramEnvironment(copy.runtime.string(), ""));
    ASSERT_GT(lmfd, 0);
    // A few hundred exchanges give the warnings their time; then the picture.
    const uint64_t start = host.requestCount();
    const bool flown =
        WaitWhileRunning(lmfd, 120000, [&] { return host.requestCount() > start + 300; });
    const fs::path shot = PictureFolder() / "e2e_process_unreadable_map_ewd.png";
    std::string window;
    RgbaImage ewd;
    const bool pictured = flown && WaitWhileRunning(lmfd, 60000, [&] {
                              return PictureOfWindow(lmfd, shot, &window, ewd);
                          });
    const int status = sim.quit(lmfd);

    const std::string err = copy.errText(), log = copy.log();
    ASSERT_TRUE(pictured) << err << log;
    EXPECT_EQ(status, 0) << err;
    // The warning area: the lower third of the E/WD.
    EXPECT_EQ(CountIn(ewd, 255, 51, 51, 0, 0.68, 1, 1), 0u) << shot;
    const std::string line =
        "sysvar.txt cannot be read (Permission denied); the map is read from sysvarbase.txt";
    const size_t at = log.find(line);
    EXPECT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find("sysvar", log.find('\n', at)), std::string::npos) << log;
    EXPECT_EQ(log.find("not found in sysvar.txt"), std::string::npos) << log;
}

// A route file of a mebibyte (32,768 points, newer than the shipped route) in the program
// folder is refused by its points in one line when the plan is loaded, with the file and the
// bound named; the program then runs on against the simulator until it is quit.
TEST(E2eProgramProcess, AMebibyteRouteFileIsRefusedInOneLine) {
    TempDir dir;
    const ProgramCopy copy(dir.path());
    const fs::path& prog = copy.prog;
    std::string route;
    for (int i = 0; i < 32768; ++i) {
        char line[40];
        std::snprintf(line, sizeof line, "1:W%05d:%.6f:%.6f:\n", i, 34 + i * 1e-5,
                      -118.4 - i * 1e-5);
        route += line;
    }
    ASSERT_EQ(route.size(), 1u << 20);
    std::ofstream(prog / "route.sbp", std::ios::binary) << route;
    fs::last_write_time(prog / "route.sbp",
                        fs::last_write_time(prog / "demo.sbp") + std::chrono::hours(1));

    HostOnThread sim(copy.runtime);
    ASSERT_TRUE(sim.startParked());
    const pid_t lmfd = copy.start();
    const std::string refusal =
        "route.sbp refused: 32768 points, more than the 2000 a plan may hold";
    const bool refused = lmfd > 0 && WaitWhileRunning(lmfd, 120000, [&] {
                             return copy.log().find(refusal) != std::string::npos;
                         });
    const int status = sim.quit(lmfd);

    const std::string log = copy.log();
    EXPECT_TRUE(refused) << log;
    EXPECT_EQ(status, 0) << copy.errText();
    // Later loads of the plan only count the same line, as the log does with every repeat.
    int lines = 0;
    for (const std::string& line : SplitLines(log)) {
        if (line.find("route.sbp") == std::string::npos) continue;
        EXPECT_NE(line.find(refusal), std::string::npos) << line;
        if (line.find("repeated") == std::string::npos) ++lines;
    }
    EXPECT_EQ(lines, 1) << log;
}

// A pipe under a name of the program folder that the start or the first cycles write or
// read, each in turn: the program never waits for it, says it once in the log, takes it as
// missing and runs against the simulator until the companion quits it.
TEST(E2eProgramProcess, APipeUnderAFileOfTheFolderNeverStopsTheStart) {
    const char* const names[] = {"start.txt",  "opengl.txt",      "lumvex.ini",    "_lumvex.ini",
                                 "lumvex.set", "throttleset.txt", "320status.txt", "sysvar.txt"};
    TempDir dir;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const ProgramCopy copy(dir.path() / name);
        copy.changeSetting("Benchmark=On", "Benchmark=Off");
        fs::remove(copy.prog / name);
        ASSERT_EQ(mkfifo((copy.prog / name).c_str(), 0600), 0);

        HostOnThread sim(copy.runtime);
        ASSERT_TRUE(sim.startParked());
        const pid_t lmfd = copy.start();
        const std::string refusal = std::string(name) + " refused: it is not a regular file";
        // The cycles exchange with the simulator once the start is through.
        const bool cycling = lmfd > 0 && WaitWhileRunning(lmfd, 120000, [&] {
                                 return sim.host.requestCount() > 100 &&
                                        copy.log().find(refusal) != std::string::npos;
                             });
        const int status = sim.quit(lmfd);

        const std::string log = copy.log();
        EXPECT_TRUE(cycling) << log;
        EXPECT_EQ(status, 0) << copy.errText();
        const size_t at = log.find(refusal);
        EXPECT_NE(at, std::string::npos) << log;
        EXPECT_EQ(log.find(refusal, at + 1), std::string::npos) << log;
    }
}

TEST(E2eProgramProcess, QuitByTheCompanionEndsWithStatusZeroAndNoLeak) {
    TempDir dir;
    const ProgramCopy copy(dir.path());
    // A parked aircraft, a second of its data, then the companion's quit command.
    const std::string script = dir.write(
        "quit.txt", "set 0564 4 5278703\nset 02BC 4 32000\nwait 1000\nset 542E 2 61594\n");
    SimhostProcess simhost;
    std::string error;
    ASSERT_TRUE(
        simhost.start(LUMENFOLD_BIN_DIR, copy.runtime.string(), {"--script", script}, &error))
        << error;

    const pid_t lmfd = copy.start();
    ASSERT_GT(lmfd, 0);
    const int status = WaitForExit(lmfd, 300000);
    const std::string err = copy.errText();
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(err.find("LeakSanitizer"), std::string::npos) << err;
    EXPECT_NE(copy.log().find("quit by the remote command word"), std::string::npos);
}

// The companion's active, temporary and secondary plans at their bound, each crowded over a box
// of 1 degree around the aircraft, on the ND page: the temporary plan's yellow labels light the
// ND while the program goes on serving the simulator, and the labels are kept as data, not as
// their glyphs' shapes in the route list: the program's peak memory stays within 20 MB of a
// run with the shipped route (with the glyphs in the list it was over 60 MB more).
TEST(E2eProgramProcess, CrowdedCompanionPlansAtTheirBoundAreDrawnFromTheirLabelsData) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
    TempDir dir;
    RgbaImage shipped, crowded;
    const long shippedKb = RunWithPlan(dir.path() / "shipped", RouteSource::Shipped,
                                       PictureFolder() / "e2e_process_route_shipped.png", shipped);
    const long crowdedKb = RunWithPlan(dir.path() / "crowded", RouteSource::Companion,
                                       PictureFolder() / "e2e_process_route_crowded.png", crowded);
    ASSERT_GT(shippedKb, 0);
    ASSERT_GT(crowdedKb, 0);
    std::cout << "peak memory: " << shippedKb << " kB with the shipped route, " << crowdedKb
              << " kB with the crowded plans\n";
    // The temporary plan's labels in yellow and the secondary plan's in white, where the
    // active plan's green leaves them in sight; the shipped route has neither.
    EXPECT_GT(CountIn(crowded, 255, 255, 0, 0, 0, 1, 1),
              CountIn(shipped, 255, 255, 0, 0, 0, 1, 1) + 500);
    EXPECT_GT(CountIn(crowded, 255, 255, 255, 0, 0, 1, 1),
              CountIn(shipped, 255, 255, 255, 0, 0, 1, 1) + 10000);
    EXPECT_LT(crowdedKb - shippedKb, 20 * 1024);
}
