#include "app/startup/startup.h"

#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <random>

#include "app/base/core_services.h"
#include "app/base/frame_clock.h"
#include "app/startup/loader_window.h"
#include "app/startup/self_update.h"
#include "app/startup/throttle_file.h"
#include "core/build_number.h"
#include "core/link_values.h"
#include "core/main_window.h"
#include "core/number_format.h"
#include "core/record_start.h"
#include "core/state/display_state.h"
#include "core/state/ecam_state.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/systems_state.h"
#include "core/state/throttle_detents.h"
#include "core/state/traffic_state.h"
#include "core/state/type_data.h"
#include "core/sysvar_map.h"
#include "ecam/warnings/status_script.h"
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
    if (stat(path.c_str(), &st) != 0) return false;
    std::tm limit{};
    limit.tm_year = 2004 - 1900;
    limit.tm_mon = 11;
    limit.tm_mday = 10;
    limit.tm_isdst = -1;
    return st.st_mtime < std::mktime(&limit);
}

// Replaces the settings file's backup by a waiting update copy, and the settings file by its
// backup when it is missing. An existing settings file is never replaced; an update copy that
// cannot become the backup is kept for the next start.
void MigrateSettingsFiles() {
    bool iniExisted = FileExists("lumvex.ini");
    // A copy that cannot be made (a pipe under either name) is said once; start-up goes on.
    if (SafeFileCopy("_lumvex.ini", "lumvex.bni") == FileTake::Done)
        fs::remove("_lumvex.ini");
    if (!iniExisted) SafeFileCopy("lumvex.bni", "lumvex.ini");
}

// A save writes a temporary file and renames it over the file; a run ended in between leaves
// the temporary file, which no later save would remove.
void RemoveStaleTemporaryFiles() {
    const std::string temps[] = {"opfd.ini", "throttleset.txt.tmp", "lumvex.set.tmp",
                                 "lumvex.iset.tmp", UpdateCopyName() + ".new"};
    for (const std::string& name : temps) {
        std::error_code ec;
        if (fs::remove(name, ec)) LogMsg("stale temporary file " + name + " removed", true);
    }
}

// The generator is never seeded, so every run draws the same five offsets.
void DrawEngineScatter() {
    std::minstd_rand generator;
    const double span = static_cast<double>(generator.max() - generator.min()) + 1;
    for (size_t engine = 1; engine <= 5; ++engine)
        Systems.EngScatter[engine] = (generator() - generator.min()) / span - 0.5;
}

// The start values, in groups at the places of start-up where they are set. A value that the
// record's initialiser holds is taken from there, so it is written only once.
void SetFirstStartValues(const StartupOptions& options) {
    Settings.RmiDmeZ = StartOf(Settings).RmiDmeZ;
    Systems.CabinAlt = 25;
    Ecam.CrewOxyPress = StartOf(Ecam).CrewOxyPress;
    Display.IsisLsOn = StartOf(Display).IsisLsOn;
    DrawEngineScatter();
    Ecam.N1Limit = StartOf(Ecam).N1Limit;
    Program.CmdLine = options.commandLine;
    Settings.Log = StartOf(Settings).Log;
    Program.StartupDone = StartOf(Program).StartupDone;
    ResetLinkValueGuard();
}

void SetPanelStartValues() {
    Sim.ControlsOut1Prev = StartOf(Sim).ControlsOut1Prev;
    Settings.DemoFlight = StartOf(Settings).DemoFlight;
    Settings.ShowSweep = StartOf(Settings).ShowSweep;
    Settings.NDMessages = StartOf(Settings).NDMessages;
    Settings.ChronoPos = StartOf(Settings).ChronoPos;
    Display.ControlsPanelHeight = StartOf(Display).ControlsPanelHeight;
    Display.ControlsPanelZ = StartOf(Display).ControlsPanelZ;
    Display.ControlsPanelX = StartOf(Display).ControlsPanelX;
    Display.ControlsPanelY = StartOf(Display).ControlsPanelY;
}

void SetTrafficAlertStartValues() {
    Settings.TCASAlertSound = StartOf(Settings).TCASAlertSound;
    Program.DegreeSign = StartOf(Program).DegreeSign;
}

void SetOverviewStartValues() {
    Settings.DisableVSI = StartOf(Settings).DisableVSI;
    Settings.Overview = StartOf(Settings).Overview;
    Settings.TCASAltRange = StartOf(Settings).TCASAltRange;
}

void SetTrafficStartValues() {
    Settings.TCASRange = StartOf(Settings).TCASRange;
    Settings.TCASTimeout = StartOf(Settings).TCASTimeout;
    Traffic.TcasTargets = std::vector<TcasTarget>(1);
}

void SetNavigationStartValues() {
    Display.NDPointer1Source = StartOf(Display).NDPointer1Source;
    Display.NDPointer2Source = StartOf(Display).NDPointer2Source;
    Settings.RefBankClean = StartOf(Settings).RefBankClean;
    Settings.RefBankFlaps = StartOf(Settings).RefBankFlaps;
    Systems.FormLoadList1 = StartOf(Systems).FormLoadList1;
    Systems.FuelAtLastStep = StartOf(Systems).FuelAtLastStep;
    Systems.FuelStepBurn = StartOf(Systems).FuelStepBurn;
    Program.IniBaseName = StartOf(Program).IniBaseName;
    Settings.FDSmooth = StartOf(Settings).FDSmooth;
    TypeData.maxmach = StartOf(TypeData).maxmach;
    Display.LastMouseMoveTime = MonotonicSeconds();
    Display.NDPointersOn = StartOf(Display).NDPointersOn;
    Display.Vor1PointerOn = StartOf(Display).Vor1PointerOn;
    Display.Vor2PointerOn = StartOf(Display).Vor2PointerOn;
    Program.CduNavGenPrev = StartOf(Program).CduNavGenPrev;
    Program.CduCommandPrev = StartOf(Program).CduCommandPrev;
}

void SetAircraftStartValues() {
    SetDefaultPosition();
    Sim.OnGround = -1;
    Sim.PanelStatusBits = StartOf(Sim).PanelStatusBits;
    Settings.UseTimer = StartOf(Settings).UseTimer;
    Settings.Topmost = StartOf(Settings).Topmost;
    Settings.Title = StartOf(Settings).Title;
}

}  // namespace

void WriteRunningMarker() {
    WriteFileInPlace("start.txt", "Test File\r\n");
}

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

void Form_Initialize(const StartupOptions& options) {
    SetLogProgramName(options.exeStem);
    Program.ExeStem = options.exeStem;
    Program.ProgramFolder = options.programFolder;
    std::string log = LogFileName();
    if (!FileExists(log)) return;
    std::error_code ec;
    fs::rename(log, log + ".1", ec);
}

bool CheckFullInstall(int minCount) {
    // The program's own log (written just before) and its backup are not installed files.
    const std::string log = LogFileName();
    int count = 0;
    std::error_code ec;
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
    RemoveStaleTemporaryFiles();
    if (!CheckFullInstall(5)) return StartupOutcome::Refused;

    const std::string& linkLibrary = options.linkLibraryPath;
    if (FileExists(linkLibrary) && LinkLibraryOutOfDate(linkLibrary)) {
        ShowMessageBox(kLinkOutOfDateText, "Corvale");
        return StartupOutcome::Refused;
    }
    try {
        MigrateOldNavaidFiles();
        EnsureSysVarMap();
        if (!FileExists("lumvex.nav") || !FileExists(linkLibrary)) {
            ShowMessageBox(kFilesMissingText, kProductTitle);
            return StartupOutcome::Refused;
        }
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
    if (!ShowLoaderWindow(silent)) return StartupOutcome::UpdateStarted;
    // A quit handled at a message pass of start-up ends it there: the shutdown has removed
    // the running marker, and no later step may write it again.
    if (Program.Exiting) return StartupOutcome::Quit;

    SetOverviewStartValues();
    if (FileExists("start.txt")) ShowMessageBox(kSupportNoticeText, "Information");
    WriteRunningMarker();

    SetTrafficStartValues();
    ThrottleCalibration = {};
    if (FileExists("throttleset.txt")) ReadThrottleFile("throttleset.txt");
    LoadStatusFile();
    SetNavigationStartValues();

    if (Sim.Latitude != 0) return StartupOutcome::SecondLoad;

    SetAircraftStartValues();
    if (FileExists("lumvex.ini")) DoIniEarly();
    ProcessMainWindowMessages();
    if (Program.Exiting) return StartupOutcome::Quit;
    Sim.ApAltitude = 15000;
    Sim.ApSpeed = 250;
    Sim.Mach = 0;
    if (Settings.Topmost) {
        SetTopMost(1);
        ProcessMainWindowMessages();
        if (Program.Exiting) return StartupOutcome::Quit;
    }
    return StartupOutcome::Run;
}
