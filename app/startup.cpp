/*
 * Runs the program's start-up from form load to the first frame. It sets groups of start values in
 * the shared state records and checks the installation, the link library's date and the required
 * data files. It migrates the settings files and then shows the loader window. Form_Load returns
 * Refused after showing a message when a check fails, SecondLoad when a latitude is already set
 * after the status file is loaded, and Run otherwise. Form_Initialize moves the previous log to a
 * '.1' backup, and CheckFullInstall leaves that name out of its file count.
 */
#include "app/startup.h"

#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/core_services.h"
#include "app/fma_fill.h"
#include "app/frame_clock.h"
#include "app/pending_steps.h"
#include "app/throttle_file.h"
#include "core/build_number.h"
#include "core/main_window.h"
#include "core/number_format.h"
#include "core/state/display_state.h"
#include "core/state/ecam_state.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/systems_state.h"
#include "core/state/throttle_detents.h"
#include "core/state/traffic_state.h"
#include "core/state/type_data.h"
#include "nd/navaid_database.h"
#include "platform/message_box.h"

namespace fs = std::filesystem;

const char* const kProductTitle = ProductTitle;
const char* const kUpdateFilesText =
    "These are *update* files only\r\nPlease copy these files into a full installation of the "
    "software.";
const char* const kLinkOutOfDateText =
    "LUMVEX.DLL file is out of date, please use the latest one from the updated zip file.";
const char* const kFilesMissingText = "Some Files are Missing, please run the full Setup Program";
const char* const kIniMissingText = "INI Files are Missing, please run the full Setup Program";
const char* const kSupportNoticeText =
    "If you experience any problems with this Software, please contact "
    "support@lumenfold.example.org";

namespace {

// The link library must not be dated before 10 December 2004, local time.
bool LinkLibraryOutOfDate(const std::string& path) {
    struct stat st {};
    // A library whose date cannot be read counts as current, so an absent file is left to the
    // later missing-files check.
    if (stat(path.c_str(), &st) != 0) return false;
    std::tm limit{};
    limit.tm_year = 2004 - 1900;
    // tm_mon counts from 0 and tm_year from 1900; tm_isdst -1 lets mktime decide daylight saving
    // for local time itself.
    limit.tm_mon = 11;
    limit.tm_mday = 10;
    limit.tm_isdst = -1;
    return st.st_mtime < std::mktime(&limit);
}

// Form_Load shows the support notice whenever this file already exists, and then writes it again.
void WriteRunningMarker() {
    std::ofstream out("start.txt", std::ios::binary | std::ios::trunc);
    out << "Test File\r\n";
}

// Replaces the settings file's backup by a waiting update copy, and the settings file by its
// backup when it is missing. An existing settings file is never replaced.
void MigrateSettingsFiles() {
    // Example: with only _lumvex.ini present, it becomes lumvex.bni and is removed, and because no
    // lumvex.ini existed the new backup is then copied to lumvex.ini.
    bool iniExisted = FileExists("lumvex.ini");
    if (FileExists("_lumvex.ini")) {
        fs::copy_file("_lumvex.ini", "lumvex.bni", fs::copy_options::overwrite_existing);
        fs::remove("_lumvex.ini");
    }
    if (!iniExisted && FileExists("lumvex.bni")) {
        fs::copy_file("lumvex.bni", "lumvex.ini", fs::copy_options::overwrite_existing);
    }
}

// The generator is never seeded, so every run draws the same five offsets.
void DrawEngineScatter() {
    std::minstd_rand generator;
    // Each draw minus min, divided by this span, lies in [0, 1); subtracting 0.5 gives EngScatter
    // values in [-0.5, 0.5) for engines 1 to 5.
    const double span = static_cast<double>(generator.max() - generator.min()) + 1;
    for (size_t engine = 1; engine <= 5; ++engine)
        Systems.EngScatter[engine] = (generator() - generator.min()) / span - 0.5;
}

// The start values, in groups at the places of start-up where they are set.
void SetFirstStartValues(const StartupOptions& options) {
    Settings.RmiDmeZ = 100;
    Systems.CabinAlt = 25;
    Ecam.CrewOxyPress = 1850;
    Display.IsisLsOn = true;
    DrawEngineScatter();
    Ecam.N1Limit = 102;
    Program.CmdLine = options.commandLine;
    Settings.Log = true;
}

void SetPanelStartValues() {
    Sim.ControlsOut1Prev = -1;
    Settings.DemoFlight = true;
    Settings.ShowSweep = true;
    Settings.NDMessages = true;
    Settings.ChronoPos = SettingsRecord{}.ChronoPos;
    Display.ControlsPanelHeight = 280;
    Display.ControlsPanelZ = -400;
    Display.ControlsPanelX = 0;
    Display.ControlsPanelY = -240;
}

void SetTrafficAlertStartValues() {
    Settings.TCASAlertSound = true;
    Program.DegreeSign = "\u00B0";
}

void SetOverviewStartValues() {
    Settings.DisableVSI = false;
    Settings.Overview = true;
    Settings.TCASAltRange = 0;
}

void SetTrafficStartValues() {
    Settings.TCASRange = 40;
    Settings.TCASTimeout = 20;
    // One default target, so the traffic list starts with a single entry.
    Traffic.TcasTargets = std::vector<TcasTarget>(1);
}

void SetNavigationStartValues() {
    Display.NDPointer1Source = -1;
    Display.NDPointer2Source = -1;
    Settings.RefBankClean = 25;
    Settings.RefBankFlaps = 18;
    Systems.FormLoadList1 = {};
    Systems.FuelAtLastStep = {};
    Systems.FuelStepBurn = {};
    Program.IniBaseName = "lumvex";
    Settings.FDSmooth = true;
    TypeData.maxmach = 0.82;
    Display.LastMouseMoveTime = MonotonicSeconds();
    Display.NDPointersOn = true;
    Display.Vor1PointerOn = true;
    Display.Vor2PointerOn = true;
    Program.CduNavGenPrev = -1;
    Program.CduCommandPrev = -1;
}

void SetAircraftStartValues() {
    SetDefaultPosition();
    Sim.OnGround = -1;
    Sim.PanelStatusBits = 96;
    Settings.UseTimer = false;
    Settings.Topmost = false;
    Settings.Title = true;
}

}  // namespace

// Puts the aircraft at a fixed position on the ground with a slight nose-up pitch and zero speed
// and bank.
void SetDefaultPosition() {
    Sim.Latitude = 33.933844577199;
    Sim.Longitude = -118.418497033417;
    Sim.Heading = 68.9775828961283;
    Sim.Altitude = 162.806672810872;
    Sim.RadioAlt = 7;
    Sim.RadioAltSmooth = 0;
    Sim.IAS = 0;
    Sim.Pitch = 0.5;
    Sim.Bank = 0;
}

// Renames an existing log to the same name plus '.1', so the run starts a fresh log; a failed
// rename is absorbed by the error code and start-up goes on.
void Form_Initialize(const StartupOptions& options) {
    SetLogProgramName(options.exeStem);
    std::string log = LogFileName();
    if (!FileExists(log)) return;
    std::error_code ec;
    fs::rename(log, log + ".1", ec);
}

// Counts the regular files in the working folder, skipping dot names and the log pair. With
// minCount 5 at least six files are needed; otherwise the update-only message is shown and the
// result is false.
bool CheckFullInstall(int minCount) {
    // The program's own log (written just before) and its backup are not installed files.
    const std::string log = LogFileName();
    int count = 0;
    std::error_code ec;
    // A folder that cannot be listed yields no entries, so the count stays 0 and the check fails.
    for (const auto& entry : fs::directory_iterator(".", ec)) {
        std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.' || name == log || name == log + ".1") continue;
        if (entry.is_regular_file(ec)) ++count;
    }
    if (count > minCount) return true;
    ShowMessageBox(kUpdateFilesText, "Corvale");
    return false;
}

StartupOutcome Form_Load(const StartupOptions& options) {
    SetFirstStartValues(options);
    LogMsg("LMFD Build " + NumberText(BuildNumber));
    LogMsg("program start");
    SetPanelStartValues();
    if (!CheckFullInstall(5)) return StartupOutcome::Refused;

    const std::string& linkLibrary = options.linkLibraryPath;
    // Only a present library is dated; its absence is reported by the missing-files check below.
    if (FileExists(linkLibrary) && LinkLibraryOutOfDate(linkLibrary)) {
        ShowMessageBox(kLinkOutOfDateText, "Corvale");
        return StartupOutcome::Refused;
    }
    // Any copy, removal or navaid migration inside may throw filesystem_error; the first one is
    // reported through FatalError and start-up is refused.
    try {
        MigrateOldNavaidFiles();
        // Seeds sysvar.txt from its base copy only when it is absent, so an existing file is kept.
        if (!FileExists("sysvar.txt") && FileExists("sysvarbase.txt")) {
            fs::copy_file("sysvarbase.txt", "sysvar.txt", fs::copy_options::overwrite_existing);
        }
        if (!FileExists("lumvex.nav") || !FileExists(linkLibrary)) {
            ShowMessageBox(kFilesMissingText, kProductTitle);
            return StartupOutcome::Refused;
        }
        // Either the settings file or its backup is enough, because MigrateSettingsFiles below
        // restores the former from the latter.
        if (!FileExists("lumvex.ini") && !FileExists("lumvex.bni")) {
            ShowMessageBox(kIniMissingText, kProductTitle);
            return StartupOutcome::Refused;
        }
        SetTrafficAlertStartValues();
        MigrateSettingsFiles();
    } catch (const fs::filesystem_error& e) {
        FatalError(e.what());
        return StartupOutcome::Refused;
    }

    // Loader window; "/silent" anywhere on the command line keeps it out of sight.
    const bool silent = options.commandLine.find("/silent") != std::string::npos;
    // Silent starts skip the message passes around the loader step as well as the window.
    if (!silent) ProcessMainWindowMessages();
    Program.LoaderStartTime = MonotonicSeconds();
    FillFmaText();
    ShowLoaderWindow(silent);
    if (!silent) ProcessMainWindowMessages();

    SetOverviewStartValues();
    if (FileExists("start.txt")) ShowMessageBox(kSupportNoticeText, "Information");
    WriteRunningMarker();

    SetTrafficStartValues();
    ThrottleCalibration = {};
    // The calibration is cleared first, so without the file it stays at its default.
    if (FileExists("throttleset.txt")) ReadThrottleFile("throttleset.txt");
    LoadStatusFile();
    SetNavigationStartValues();

    // A non-zero latitude here means a position came from the status file; the aircraft defaults
    // and the early settings read below are then skipped.
    if (Sim.Latitude != 0) return StartupOutcome::SecondLoad;

    SetAircraftStartValues();
    // Runs after the aircraft defaults, so any value it sets is not overwritten by them.
    if (FileExists("lumvex.ini")) DoIniEarly();
    ProcessMainWindowMessages();
    // Set after the settings read, so these autopilot start targets apply whatever that read held.
    Sim.ApAltitude = 15000;
    Sim.ApSpeed = 250;
    Sim.Mach = 0;
    if (Settings.Topmost) {
        SetTopMost(1);
        ProcessMainWindowMessages();
    }
    return StartupOutcome::Run;
}
