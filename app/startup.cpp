#include "app/startup.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "app/core_pending.h"
#include "app/fma_fill.h"
#include "app/frame_clock.h"
#include "app/message_box.h"
#include "app/pending_steps.h"
#include "app/throttle_file.h"
#include "core/state/display_state.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/throttle_detents.h"

namespace fs = std::filesystem;

const char* const kProductTitle = "Lumenfold";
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

constexpr int16_t kTrue = -1;

std::string Trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// True when the value occurs anywhere within "yeson" (an empty value does).
int16_t YesOn(const std::string& value) {
    return std::string("yeson").find(value) != std::string::npos ? kTrue : 0;
}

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

void WriteRunningMarker() {
    std::ofstream out("start.txt", std::ios::binary | std::ios::trunc);
    out << "Test File\r\n";
}

// Replaces the settings file's backup by a waiting update copy, and the settings file by its
// backup when it is missing. An existing settings file is never replaced.
void MigrateSettingsFiles() {
    bool iniExisted = FileExists("lumvex.ini");
    if (FileExists("_lumvex.ini")) {
        fs::copy_file("_lumvex.ini", "lumvex.bni", fs::copy_options::overwrite_existing);
        fs::remove("_lumvex.ini");
    }
    if (!iniExisted && FileExists("lumvex.bni")) {
        fs::copy_file("lumvex.bni", "lumvex.ini", fs::copy_options::overwrite_existing);
    }
}

void SetStartValues(const StartupOptions& options) {
    Settings.RmiDmeZ = 100;
    Program.CmdLine = options.commandLine;
    Settings.Log = kTrue;
    Settings.DemoFlight = kTrue;
    Settings.ShowSweep = kTrue;
    Settings.NDMessages = kTrue;
    Settings.TCASAlertSound = kTrue;
    Settings.DisableVSI = 0;
    Settings.Overview = kTrue;
    Settings.TCASAltRange = 0;
    Settings.TCASRange = 40;
    Settings.TCASTimeout = 20;
    Settings.RefBankClean = 25;
    Settings.RefBankFlaps = 18;
    Program.IniBaseName = "lumvex";
    Settings.FDSmooth = kTrue;
    Display.LastMouseMoveTime = MonoSeconds();
}

}  // namespace

void FatalError(const std::string& message) {
    ShowMessageBox("Fatal Error: " + message, std::string("Fatal Error In ") + kProductTitle);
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
    std::string log = options.exeStem + ".log";
    if (!FileExists(log)) return;
    std::error_code ec;
    fs::rename(log, log + ".1", ec);
}

bool CheckFullInstall(int minCount) {
    int count = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(".", ec)) {
        std::string name = entry.path().filename().string();
        if (!name.empty() && name[0] != '.' && entry.is_regular_file(ec)) ++count;
    }
    if (count > minCount) return true;
    ShowMessageBox(kUpdateFilesText, "Corvale");
    return false;
}

void EarlySettingsPass(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string raw;
    while (std::getline(in, raw)) {
        std::string line = Trimmed(Lower(raw));
        if (line.empty() || line[0] == ';') continue;
        std::string key = line, value;
        if (size_t eq = line.find('='); eq != std::string::npos) {
            key = Trimmed(line.substr(0, eq));
            value = Trimmed(line.substr(eq + 1));
        }
        if (key == "topmost") Settings.Topmost = YesOn(value);
        if (key == "secondarydisplay") Settings.SecondaryDisplay = RoundToInt32(Val(value));
        if (key == "secondarydisplayy") Settings.SecondaryDisplayY = RoundToInt32(Val(value));
        if (key == "log") Settings.Log = YesOn(value);
        if (key == "usetimer") Settings.UseTimer = YesOn(value);
        if (key == "usetimerfps") Settings.UseTimerFPS = RoundToInt16(Val(value));
        if (key == "ipt") Settings.IPT = value;
        if (key == "useqorudder") Settings.UseqoRudder = YesOn(value) ? -1.0 : 0.0;
        if (key == "fmcexclusive") Settings.FMCExclusive = YesOn(value);
        if (key == "fswindow") Settings.FSWindow = YesOn(value);
        if (key == "noframe") Settings.NoFrame = YesOn(value);
        if (key == "title") Settings.Title = YesOn(value);
    }
}

StartupOutcome Form_Load(const StartupOptions& options) {
    SetStartValues(options);
    LogMsg("LMFD Build  1", 0);
    LogMsg("program start", 0);
    if (!CheckFullInstall(5)) return StartupOutcome::Refused;

    const std::string& linkLibrary = options.linkLibraryPath;
    if (FileExists(linkLibrary) && LinkLibraryOutOfDate(linkLibrary)) {
        ShowMessageBox(kLinkOutOfDateText, "Corvale");
        return StartupOutcome::Refused;
    }
    try {
        if (FileExists("pfd.nav")) {
            SafeFileCopy("pfd.nav", "lumvex.nav");
            fs::remove("pfd.nav");
        }
        if (!FileExists("sysvar.txt") && FileExists("sysvarbase.txt")) {
            fs::copy_file("sysvarbase.txt", "sysvar.txt", fs::copy_options::overwrite_existing);
        }
        if (!FileExists("lumvex.nav") || !FileExists(linkLibrary)) {
            ShowMessageBox(kFilesMissingText, kProductTitle);
            return StartupOutcome::Refused;
        }
        if (!FileExists("lumvex.ini") && !FileExists("lumvex.bni")) {
            ShowMessageBox(kIniMissingText, kProductTitle);
            return StartupOutcome::Refused;
        }
        MigrateSettingsFiles();
    } catch (const fs::filesystem_error& e) {
        FatalError(e.what());
        return StartupOutcome::Refused;
    }

    Program.LoaderStartTime = MonoSeconds();
    FillFmaText();

    if (FileExists("start.txt")) ShowMessageBox(kSupportNoticeText, "Information");
    WriteRunningMarker();

    ThrottleCalibration = {};
    if (FileExists("throttleset.txt")) ReadThrottleFile("throttleset.txt");
    LoadStatusFile();

    if (Sim.Latitude != 0) return StartupOutcome::SecondLoad;

    SetDefaultPosition();
    Sim.OnGround = kTrue;
    Settings.UseTimer = 0;
    Settings.Topmost = 0;
    Settings.Title = kTrue;
    if (FileExists("lumvex.ini")) EarlySettingsPass("lumvex.ini");
    Sim.ApAltitude = 15000;
    Sim.ApSpeed = 250;
    Sim.Mach = 0;
    return StartupOutcome::Run;
}
