#pragma once
// Start-up of the display program up to the rendering set-up: start values, file checks and
// migrations in the current folder, the running marker, the throttle table and the early
// settings pass.
#include <string>

#include "core/fatal_error.h"

// Exact texts of the start-up's messages.
extern const char* const kProductTitle;
extern const char* const kUpdateFilesText;
extern const char* const kLinkOutOfDateText;
extern const char* const kFilesMissingText;
extern const char* const kIniMissingText;
extern const char* const kSupportNoticeText;

struct StartupOptions {
    std::string exeStem = "lmfd";  // names the log: <stem>.log
    std::string linkLibraryPath;   // the link library the program will load
    std::string commandLine;       // the arguments after the program name

    // The folder of the program file.
    std::string programFolder = ".";
};

// UpdateStarted: a waiting update was started and this program ends now. Quit: the window
// was closed (or the program told to end) during start-up; the shutdown has run and the
// program ends now, without a running marker.
enum class StartupOutcome { Run, Refused, SecondLoad, UpdateStarted, Quit };

// Names the log after the program and keeps the previous run's log as the one backup
// "<stem>.log.1" before this run logs.
void Form_Initialize(const StartupOptions& options);
// True when the current folder holds more than minCount plain files (the program's log not
// counted); otherwise shows the update-files message and returns false.
bool CheckFullInstall(int minCount);
// Runs the start-up steps before the rendering set-up. Refused means the program ends now
// (its message has been shown); nothing of the user's has been written.
StartupOutcome Form_Load(const StartupOptions& options);
// Position and attitude of the parked aircraft that start-up and the benchmark restore.
void SetDefaultPosition();
// Writes the running marker "start.txt": a run is going on in this folder. A name that is no
// regular file is said once and left as it is: the run then has no marker.
void WriteRunningMarker();
