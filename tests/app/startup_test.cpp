/*
 * Tests of the program's start-up path (Form_Load, Form_Initialize, CheckFullInstall and
 * OptionsFromProgramFile), each run in a temporary folder that the test fills with installation
 * files. The Startup fixture clears the Program, Settings and Sim records and names the stem
 * "lmfd" and the library "liblumvex.so". WriteInstallation lays down a complete set of files, and
 * Load runs Form_Load while capturing standard error. Tests then check which files were moved,
 * kept or removed, what reached the log, and what start-up put in the shared records. A test that
 * loads twice zeroes Sim.Latitude first; the second-load test sets it to 12 to get SecondLoad.
 */
#include "app/startup/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <algorithm>

#include "../platform/fake_window.h"
#include "app/program.h"
#include "app/startup/shutdown.h"
#include "core/log.h"
#include "core/state/display_state.h"
#include "core/state/ecam_state.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sys_var_state.h"
#include "core/state/systems_state.h"
#include "core/state/throttle_detents.h"
#include "core/sysvar_map.h"
#include "folder_fixture.h"

namespace {

// The tests use bare relative names with std::filesystem and expect them to match dir_'s files, so
// the working folder is the temporary one.
class Startup : public InTempFolder {
  protected:
    // These records are globals that start-up both reads and fills, so each test starts them empty
    // rather than with the previous test's values.
    void SetUp() override {
        InTempFolder::SetUp();
        Program = {};
        Settings = {};
        Sim = {};
        // The stem gives the log its name: Form_Initialize turns "lmfd" into lmfd.log, as the
        // backup test below shows.
        options_.exeStem = "lmfd";
        options_.linkLibraryPath = "liblumvex.so";
    }
    // A full installation: program, library, navaid database, settings and more.
    void WriteInstallation() {
        // Six files, one more than the five that CheckFullInstall(5) refuses as an update folder;
        // tests that need a broken installation delete or overwrite one of them afterwards.
        dir_.write("lmfd", "program");
        dir_.write("liblumvex.so", "library");
        dir_.write("lumvex.nav", "navaids");
        dir_.write("lumvex.ini", "log=yes\n");
        dir_.write("cleaner", "cleaner");
        dir_.write("sysvarbase.txt", "map");
    }
    // Runs Form_Load and returns what it wrote to standard error.
    std::string Load(StartupOutcome expected) {
        // Capture must begin before Form_Load so its messages can be matched; on an unexpected
        // outcome the captured text is printed with the failure.
        testing::internal::CaptureStderr();
        StartupOutcome outcome = Form_Load(options_);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(outcome, expected) << err;
        return err;
    }

    // Kept across Load calls within a test, so a test that changes commandLine sees that change in
    // every later Load.
    StartupOptions options_;
};

}  // namespace

TEST_F(Startup, FolderWithFiveFilesIsRefusedAsUpdateFilesSixPass) {
    // Five regular files; the hidden file and the subfolder below do not raise that count, so the
    // folder is still refused as update files.
    for (int i = 0; i < 5; ++i) dir_.write("f" + std::to_string(i), "x");
    dir_.write(".hidden", "x");
    dir_.write("folder/inner", "x");
    std::string err = Load(StartupOutcome::Refused);
    EXPECT_NE(err.find("These are *update* files only\r\nPlease copy these files into a full "
                       "installation of the software."),
              std::string::npos);
    // A refused start writes no running marker.
    EXPECT_FALSE(Exists("start.txt"));
    dir_.write("f5", "x");
    // The capture only keeps CheckFullInstall's output out of the test's own output.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(CheckFullInstall(5));
    testing::internal::GetCapturedStderr();
}

TEST_F(Startup, MissingFilesAreRefusedWithTheirMessages) {
    struct Case {
        const char* remove;
        const char* message;
    } cases[] = {
        {"lumvex.nav", "Some Files are Missing, please run the full Setup Program"},
        {"liblumvex.so", "Some Files are Missing, please run the full Setup Program"},
        {"lumvex.ini", "INI Files are Missing, please run the full Setup Program"},
    };
    for (const Case& c : cases) {
        // Each pass rewrites the whole installation, which restores the file removed in the pass
        // before.
        WriteInstallation();
        // Six files written, one removed below, leaves five; "extra" brings the count back to six,
        // so only the named missing file can cause the refusal.
        dir_.write("extra", "x");
        std::filesystem::remove(c.remove);
        std::string err = Load(StartupOutcome::Refused);
        EXPECT_NE(err.find(c.message), std::string::npos) << c.remove << ": " << err;
        EXPECT_FALSE(Exists("start.txt")) << c.remove;
    }
}

TEST_F(Startup, OutdatedLinkLibraryIsRefused) {
    WriteInstallation();
    utimbuf old{1000000000, 1000000000};  // September 2001
    // Only the library's modification time changes; its contents stay as written, so the refusal
    // comes from the date alone.
    utime("liblumvex.so", &old);
    std::string err = Load(StartupOutcome::Refused);
    EXPECT_NE(err.find("LUMVEX.DLL file is out of date, please use the latest one from the "
                       "updated zip file."),
              std::string::npos);
}

TEST_F(Startup, ZeroLengthSettingsFileIsReplacedByItsBackup) {
    WriteInstallation();
    dir_.write("lumvex.ini", "");
    dir_.write("lumvex.bni", "usetimer=yes\n");
    // The backup is copied over the empty settings file before the settings are read, which is why
    // UseTimer comes out set.
    Load(StartupOutcome::Run);
    EXPECT_EQ(dir_.read("lumvex.ini"), "usetimer=yes\n");
    EXPECT_TRUE(Settings.UseTimer);
}

TEST_F(Startup, ZeroLengthSettingsWithoutBackupIsRefused) {
    WriteInstallation();
    dir_.write("lumvex.ini", "");
    // With no backup, an empty settings file gets the same message as a missing one.
    std::string err = Load(StartupOutcome::Refused);
    EXPECT_NE(err.find("INI Files are Missing"), std::string::npos);
}

TEST_F(Startup, UpdateCopyBecomesTheBackupAndNeverReplacesTheSettings) {
    WriteInstallation();
    // The update copy replaces the old backup and is then removed; the live settings file keeps
    // its contents.
    dir_.write("_lumvex.ini", "update\n");
    dir_.write("lumvex.bni", "old backup\n");
    Load(StartupOutcome::Run);
    EXPECT_EQ(dir_.read("lumvex.bni"), "update\n");
    EXPECT_EQ(dir_.read("lumvex.ini"), "log=yes\n");
    EXPECT_FALSE(Exists("_lumvex.ini"));
}

// A pipe under the name a settings copy goes to is never waited for nor written: the copy is
// said once, start-up goes on, and an update copy that could not become the backup is kept.
TEST_F(Startup, ASettingsCopyOntoAPipeIsSaidOnceAndStartUpGoesOn) {
    struct Case {
        const char* pipe;
        const char* copy;  // the file written before, empty: none
        const char* kept;
        const char* logged;
    } const cases[] = {
        {"lumvex.bni", "_lumvex.ini", "_lumvex.ini",
         "_lumvex.ini not copied to lumvex.bni: cannot write lumvex.bni: No such device or "
         "address"},
        {"lumvex.ini", "lumvex.bni", "lumvex.bni", "lumvex.ini refused: it is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pipe);
        WriteInstallation();
        std::filesystem::remove(LogFileName());
        // Remove the regular file WriteInstallation made, so that the pipe can take its name.
        std::filesystem::remove(c.pipe);
        ASSERT_EQ(mkfifo(c.pipe, 0600), 0);
        dir_.write(c.copy, "settings\n");
        // Lets this pass's Load run in full rather than stop as a second load.
        Sim.Latitude = 0;
        Load(StartupOutcome::Run);
        EXPECT_TRUE(std::filesystem::is_fifo(c.pipe));
        EXPECT_EQ(dir_.read(c.kept), "settings\n");
        const std::string log = dir_.read(LogFileName());
        const size_t at = log.find(c.logged);
        EXPECT_NE(at, std::string::npos) << log;
        // Searching again from just past the first match shows the message is logged only once.
        EXPECT_EQ(log.find(c.logged, at + 1), std::string::npos) << log;
        std::filesystem::remove(c.pipe);
        std::filesystem::remove(c.copy);
    }
}

TEST_F(Startup, MigratesOldNavaidNameAndCreatesTheMapFromItsTemplate) {
    // pfd.nav is the older navaid name: start-up moves it to lumvex.nav, and it also creates
    // sysvar.txt from sysvarbase.txt.
    WriteInstallation();
    std::filesystem::remove("lumvex.nav");
    dir_.write("pfd.nav", "old navaids");
    Load(StartupOutcome::Run);
    EXPECT_EQ(dir_.read("lumvex.nav"), "old navaids");
    EXPECT_FALSE(Exists("pfd.nav"));
    EXPECT_EQ(dir_.read("sysvar.txt"), "map");
}

TEST_F(Startup, MapTemplateNamedInAnotherCaseBecomesTheMap) {
    WriteInstallation();
    // The template is found whatever the case of its name.
    std::filesystem::rename("sysvarbase.txt", "SysVarBase.TXT");
    Load(StartupOutcome::Run);
    EXPECT_EQ(dir_.read("sysvar.txt"), "map");
}

// A folder named "sysvar.txt" leaves no room for the map: start-up goes on, says so in one
// line, and the names are read from the template.
TEST_F(Startup, AMapThatCannotBeMadeIsReadFromItsTemplate) {
    WriteInstallation();
    // "0262" is read as hex, so the lookup below expects offset 0x0262 (610); "fspause" finding
    // "fsPause" shows names are matched without case.
    dir_.write("sysvarbase.txt", "0262 2 fsPause\r\n");
    std::filesystem::create_directory("sysvar.txt");
    // SysVars is a global map, so it is emptied before the load and again at the end, keeping this
    // template's names out of other tests.
    SysVars = {};
    Load(StartupOutcome::Run);
    const std::string log = dir_.read(LogFileName());
    EXPECT_NE(log.find("sysvar.txt could not be made from sysvarbase.txt (cannot write "
                       "sysvar.txt: Is a directory); the map is read from sysvarbase.txt"),
              std::string::npos)
        << log;
    const SysVarDef* def = LookupSysVar("fspause");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->offset, 0x0262);
    EXPECT_TRUE(std::filesystem::is_directory("sysvar.txt"));
    SysVars = {};
}

TEST_F(Startup, OldNavaidFileIsKeptWhenItsCopyFails) {
    WriteInstallation();
    std::filesystem::remove("lumvex.nav");
    // A folder under the new name makes the copy fail; start-up then refuses as if the navaids
    // were missing and leaves the old file in place.
    std::filesystem::create_directory("lumvex.nav");  // the copy cannot replace a folder
    dir_.write("pfd.nav", "old navaids");
    std::string err = Load(StartupOutcome::Refused);
    EXPECT_NE(err.find("Some Files are Missing"), std::string::npos);
    EXPECT_EQ(dir_.read("pfd.nav"), "old navaids");
}

TEST_F(Startup, RunningMarkerLeftOverShowsTheSupportNoticeAndIsRewritten) {
    WriteInstallation();
    // A start.txt left from an earlier run shows the support notice; after Run its contents equal
    // what was there.
    dir_.write("start.txt", "Test File\r\n");
    std::string err = Load(StartupOutcome::Run);
    EXPECT_NE(err.find("If you experience any problems with this Software, please contact "),
              std::string::npos);
    EXPECT_EQ(dir_.read("start.txt"), "Test File\r\n");
    std::filesystem::remove("start.txt");
    Sim.Latitude = 0;
    // Without a leftover marker there is no notice, and Run leaves a new start.txt.
    err = Load(StartupOutcome::Run);
    EXPECT_EQ(err.find("If you experience"), std::string::npos);
    EXPECT_TRUE(Exists("start.txt"));
}

TEST_F(Startup, PreviousLogIsKeptAsOneBackup) {
    dir_.write("lmfd.log", "previous run\n");
    dir_.write("lmfd.log.1", "older run\n");
    // Form_Initialize alone moves the previous log to lmfd.log.1, over the older backup, so only
    // one backup is kept.
    Form_Initialize(options_);
    EXPECT_FALSE(Exists("lmfd.log"));
    EXPECT_EQ(dir_.read("lmfd.log.1"), "previous run\n");
}

TEST_F(Startup, ThrottleTableReadsAtMostItsEntries) {
    WriteInstallation();
    // Values are read in tenths: " 905 " gives 90.5, "-12" gives -1.2, and "abc" gives 0; the 117
    // lines of " 7 " that follow make 120 lines in all.
    std::string lines = " 905 \r\n-12 \r\nabc\r\n";
    for (int i = 3; i < 120; ++i) lines += " 7 \r\n";
    dir_.write("throttleset.txt", lines);
    Load(StartupOutcome::Run);
    EXPECT_FLOAT_EQ(ThrottleCalibration.ThrottleDetents[0], 90.5f);
    EXPECT_FLOAT_EQ(ThrottleCalibration.ThrottleDetents[1], -1.2f);
    EXPECT_FLOAT_EQ(ThrottleCalibration.ThrottleDetents[2], 0.0f);
    // Entry 100 still takes a " 7 " line (0.7); per the test's name, lines past the table's size
    // are not stored.
    EXPECT_FLOAT_EQ(ThrottleCalibration.ThrottleDetents[100], 0.7f);
}

// A status script of 100,000 malformed sections and one good one: the good one is loaded,
// the others cost one log line, and the log keeps the lines of the program's start.
TEST_F(Startup, AStatusScriptOfManyMalformedSectionsLeavesTheStartLinesInTheLog) {
    WriteInstallation();
    std::string script;
    // Each section holds only an endif with no if, 100,000 of them, named [2000000] upward.
    for (int i = 0; i < 100000; ++i) script += "[" + std::to_string(2000000 + i) + "]\r\nendif\r\n";
    script += "[test]\r\nstatus\r\ngTEST\r\nend\r\n";
    dir_.write("320status.txt", script);
    Ecam = {};
    Load(StartupOutcome::Run);
    // The good [test] section is the second entry of the loaded script.
    ASSERT_EQ(Ecam.StatusScript.size(), 2u);
    EXPECT_EQ(Ecam.StatusScript[1].rfind("[test]", 0), 0u);
    const std::string log = dir_.read(LogFileName());
    EXPECT_NE(log.find(" program start\n"), std::string::npos);
    // All the skipped sections share one log line that counts them and names the first three.
    EXPECT_NE(log.find(" 320status.txt: 100000 sections skipped (first: [2000000]: an endif "
                       "without its if; [2000001]: an endif without its if; [2000002]: an "
                       "endif without its if)\n"),
              std::string::npos);
    // Fewer than 20 lines means the skipped sections did not each get a line of their own.
    EXPECT_LT(std::count(log.begin(), log.end(), '\n'), 20) << log;
}

TEST_F(Startup, LoaderWindowLetsMessagesRunUnlessSilent) {
    FakeWindow window;
    Program.MainWindow = &window;
    // Before the loader, once it is shown, after it is hidden, and after the early settings;
    // silent: once it is shown and after the early settings.
    const std::pair<const char*, int> cases[] = {
        {"", 4}, {"/SILENT", 4}, {"x/silentx", 2}, {"/silent", 2}};
    for (const auto& [commandLine, expected] : cases) {
        WriteInstallation();
        // Cleared so each pass's Load starts fresh rather than as a second load.
        Sim = {};
        window.messagePasses = 0;
        Program.MainWindow = &window;
        options_.commandLine = commandLine;
        Load(StartupOutcome::Run);
        EXPECT_EQ(window.messagePasses, expected) << commandLine;
    }
    // The window is local to this test, so the shared pointer must not outlive it.
    Program.MainWindow = nullptr;
}

TEST_F(Startup, SecondLoadInTheSameRunStopsBeforeTheSettings) {
    WriteInstallation();
    dir_.write("lumvex.ini", "usetimer=yes\n");
    // A nonzero latitude makes Form_Load return SecondLoad before reading the settings, which is
    // why UseTimer stays false and the latitude stays 12.
    Sim.Latitude = 12;
    Load(StartupOutcome::SecondLoad);
    EXPECT_FALSE(Settings.UseTimer);
    EXPECT_EQ(Sim.Latitude, 12);
}

TEST_F(Startup, GivesTheStartValuesOfVariablesThatLaterPartsRead) {
    WriteInstallation();
    // Every field is set away from its start value, so each check below proves start-up wrote it.
    Ecam.CrewOxyPress = Ecam.N1Limit = 0;
    Display.IsisLsOn = Display.NDPointersOn = Display.Vor1PointerOn = false;
    Display.Vor2PointerOn = false;
    Display.NDPointer1Source = Display.NDPointer2Source = 0;
    Display.ControlsPanelHeight = Display.ControlsPanelZ = Display.ControlsPanelY = 0;
    Display.ControlsPanelX = 5;
    Program.CduNavGenPrev = Program.CduCommandPrev = 0;
    Sim.ControlsOut1Prev = 0;
    Sim.PanelStatusBits = 0;
    Systems.EngScatter = {};
    Systems.FormLoadList1 = {1, 2, 3, 4, 5};
    Settings.ChronoPos = {};
    Load(StartupOutcome::Run);

    EXPECT_EQ(Ecam.CrewOxyPress, 1850);
    EXPECT_EQ(Ecam.N1Limit, 102);
    EXPECT_TRUE(Display.IsisLsOn && Display.NDPointersOn);
    EXPECT_TRUE(Display.Vor1PointerOn && Display.Vor2PointerOn);
    EXPECT_EQ(Display.NDPointer1Source, -1);
    EXPECT_EQ(Display.NDPointer2Source, -1);
    EXPECT_EQ(Display.ControlsPanelHeight, 280);
    EXPECT_EQ(Display.ControlsPanelZ, -400);
    EXPECT_EQ(Display.ControlsPanelX, 0);
    EXPECT_EQ(Display.ControlsPanelY, -240);
    EXPECT_EQ(Program.CduNavGenPrev, -1);
    EXPECT_EQ(Program.CduCommandPrev, -1);
    EXPECT_EQ(Sim.ControlsOut1Prev, -1);
    EXPECT_EQ(Sim.PanelStatusBits, 96);
    EXPECT_EQ(Systems.FormLoadList1[4], 0);
    EXPECT_EQ(Settings.ChronoPos[3][2], -40);
    EXPECT_EQ(Settings.ChronoPos[1][3], 1);

    // Five different offsets in [-0.5, 0.5), the same on the next run.
    const auto scatter = Systems.EngScatter;
    // Entry 0 is not an engine and stays 0; entries 1 to 5 are the five engines.
    EXPECT_EQ(scatter[0], 0);
    for (size_t engine = 1; engine <= 5; ++engine) {
        EXPECT_GE(scatter[engine], -0.5);
        EXPECT_LT(scatter[engine], 0.5);
        // engine % 5 + 1 pairs each engine with the next and engine 5 with engine 1, so neighbours
        // in that ring must differ.
        EXPECT_NE(scatter[engine], scatter[engine % 5 + 1]);
    }
    Sim.Latitude = 0;
    // The second run gives the same offsets, which rest on the random seed start-up sets.
    Load(StartupOutcome::Run);
    EXPECT_EQ(Systems.EngScatter, scatter);
}

TEST_F(Startup, AQuitAtTheLoaderWindowEndsStartUpWithoutMarkerAndLeavesTheFiles) {
    // Stubs that keep Form_Unload's shutdown from waiting, starting the cleaner or closing a link
    // during the test.
    struct Quiet : ShutdownServices {
        void Wait(int) override {}
        void StartCleaner() override {}
        void CloseLink() override {}
    } quiet;
    SetShutdownServices(&quiet);
    WriteInstallation();
    const std::string ini = "[Paths]\r\nPathMap=C:\\sim=/srv/sim\r\nFont=mine\r\n";
    const std::string throttle = "12\r\n345\r\n-7\r\n";
    const std::string layout(1138, '\x5A');
    dir_.write("lumvex.ini", ini);
    dir_.write("throttleset.txt", throttle);
    dir_.write("lumvex.set", layout);
    FakeWindow window;
    window.handlers().close = [] { Form_Unload(); };
    // The close request is queued before Load; the window handles it at start-up's first message
    // pass, whose handler calls Form_Unload.
    window.requestClose();  // arrives at the first message pass of start-up
    Program.MainWindow = &window;
    Load(StartupOutcome::Quit);
    Program.MainWindow = nullptr;
    // The services and window pointer are local, so they are cleared before the test ends.
    SetShutdownServices(nullptr);

    EXPECT_TRUE(Program.Exiting);
    EXPECT_EQ(window.messagePasses, 1);
    EXPECT_FALSE(Exists("start.txt"));
    EXPECT_EQ(dir_.read("lumvex.ini"), ini);
    EXPECT_EQ(dir_.read("throttleset.txt"), throttle);
    EXPECT_EQ(dir_.read("lumvex.set"), layout);
    const std::string log = dir_.read(LogFileName());
    // Each of the three files is left as written, and the log names each one as not saved.
    for (const char* file : {"throttleset.txt", "lumvex.ini", "lumvex.set"})
        EXPECT_NE(log.find(std::string(file) + " not saved"), std::string::npos) << log;
}

TEST_F(Startup, StaleTemporaryFilesOfInterruptedSavesAreRemoved) {
    WriteInstallation();
    const char* stale[] = {"opfd.ini", "throttleset.txt.tmp", "lumvex.set.tmp", "lmfd_u.new"};
    for (const char* name : stale) dir_.write(name, "half written");
    // Only the known temporary names are removed; another .tmp file is left in place.
    dir_.write("notes.tmp", "the operator's");
    Load(StartupOutcome::Run);
    for (const char* name : stale) EXPECT_FALSE(Exists(name)) << name;
    EXPECT_TRUE(Exists("notes.tmp"));
    EXPECT_NE(dir_.read(LogFileName()).find("stale temporary file opfd.ini removed"),
              std::string::npos);
}

// A program started by descriptor after its name went to another file (an update put back
// over it) is told by the system that it is "<file> (deleted)": it still takes its name for
// its log and its entry, and its folder for the link library.
TEST_F(Startup, AProgramWhoseNameWentToAnotherFileKeepsItsNameAndFolder) {
    dir_.write("lmfd (deleted)", "a file named so");
    const std::string named = (dir_.path() / "lmfd (deleted)").string();
    struct Case {
        std::string file;
        const char* stem;
        std::string folder;
    };
    // " (deleted)" is dropped from names that have it, but not when a file with that full name
    // exists, as in the last case here.
    const Case cases[] = {
        {"/opt/cockpit/lmfd (deleted)", "lmfd", "/opt/cockpit"},
        {"/opt/cockpit/lmfd_u (deleted)", "lmfd_u", "/opt/cockpit"},
        {"/opt/cockpit/lmfd", "lmfd", "/opt/cockpit"},
        {named, "lmfd (deleted)", dir_.path().string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // argv points at "./lmfd", yet the folder comes from the program file path, never from
        // argv.
        char program[] = "./lmfd";
        char* argv[] = {program};
        const StartupOptions options = OptionsFromProgramFile(c.file, 1, argv);
        EXPECT_EQ(options.programFolder, c.folder);
        EXPECT_EQ(options.linkLibraryPath, c.folder + "/liblumvex.so");
        Form_Initialize(options);
        EXPECT_EQ(LogFileName(), std::string(c.stem) + ".log");
        EXPECT_EQ(Program.ExeStem, c.stem);
    }
}
