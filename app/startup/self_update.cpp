#include "app/startup/self_update.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/base/frame_clock.h"
#include "app/startup/shutdown.h"
#include "core/file_helpers.h"
#include "core/log.h"
#include "core/main_window.h"
#include "core/state/program_state.h"
#include "platform/process.h"
#include "platform/trusted_file.h"
#include "platform/window.h"

namespace fs = std::filesystem;

std::string ShortName = "lmfd";

namespace {

UpdateServices defaultServices;
UpdateServices* services = &defaultServices;

double UpdateCheckTime = 0;  // monotonic seconds of the last check; 0 before the first
std::string lastRefusal;     // the reason last logged for a refused update

// The running program's own file is never deleted, even when it is the update copy.
bool IsRunningProgram(const std::string& path) {
    std::error_code ec;
    return fs::equivalent(path, "/proc/self/exe", ec);
}

void DeleteStaleUpdateCopy() {
    if (!FileExists(UpdateCopyName())) return;
    const std::string copy = ResolvePathNoCase(UpdateCopyName());
    if (IsRunningProgram(copy)) return;
    std::error_code ec;
    fs::remove(copy, ec);
    if (ec) LogMsg("update copy " + copy + " could not be deleted: " + ec.message(), true);
}

// A refused update stays where it is and is checked again every 15 s: each reason is
// logged once, not at every check.
void Refuse(const std::string& why) {
    if (why == lastRefusal) return;
    lastRefusal = why;
    LogMsg("update " + UpdateFileName() + " not started: " + why, true);
}

// Copies the checked update to the update copy's name and deletes the update file; the copy
// comes back held open, not open (logged) when it could not be made.
TrustedFile PutUpdateCopyInPlace(const std::string& updateFile, const TrustedFile& file) {
    std::string why;
    TrustedFile copy = file.installAs(UpdateCopyName(), why);
    if (!copy.isOpen()) {
        Refuse("it could not be copied to " + UpdateCopyName() + ": " + why);
        return copy;
    }
    LogMsg("rename");
    // Only the checked file is deleted, not one renamed over its name meanwhile.
    std::error_code ec;
    if (file.isAt(updateFile)) fs::remove(updateFile, ec);
    LogMsg("delete");
    return copy;
}

}  // namespace

void UpdateServices::Wait(int milliseconds) {
    if (Program.MainWindow) {
        Program.MainWindow->runMessagesFor(milliseconds);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

uid_t UpdateServices::RunningUser() {
    return geteuid();
}

void SetUpdateServices(UpdateServices* s) {
    services = s ? s : &defaultServices;
}

std::string UpdateFileName() {
    return ShortName + ".update";
}

std::string UpdateCopyName() {
    return ShortName + "_u";
}

UpdateResult chkUpdate(UpdateMoment moment) {
    DeleteStaleUpdateCopy();
    if (!FileExists(UpdateFileName())) return UpdateResult::None;
    const std::string updateFile = ResolvePathNoCase(UpdateFileName());
    LogMsg("exists");
    std::string why;
    TrustedFile file = TrustedFile::Open(updateFile, services->RunningUser(), why);
    if (!file.isOpen()) {
        Refuse(why);
        return UpdateResult::None;
    }
    const TrustedFile copy = PutUpdateCopyInPlace(updateFile, file);
    if (!copy.isOpen()) return UpdateResult::None;
    ProcessMainWindowMessages();

    std::error_code ec;
    const std::string command = (fs::current_path(ec) / UpdateCopyName()).string();
    LogMsg("run");
    if (moment == UpdateMoment::Startup) {
        services->Wait(3000);
        ProcessMainWindowMessages();
    } else {
        // Settings, layout and the throttle table are saved before the update runs.
        ExitProgram();
    }
    LogMsg("shell run");
    // The copy is started by its descriptor: whatever is renamed over its name during the
    // pause or the exit above is never run.
    if (Processes().StartFile(copy.fd(), {command}) == 0) {
        LogMsg("update copy " + command + " could not be started", true);
        if (moment == UpdateMoment::Startup) return UpdateResult::None;
    }
    LogMsg("end");
    return UpdateResult::Started;
}

void ShowDataUpdateCheck() {
    if (UpdateCheckTime == 0) UpdateCheckTime = MonotonicSeconds();
    if (SecondsSince(UpdateCheckTime) <= 15) return;
    chkUpdate(UpdateMoment::Running);
    UpdateCheckTime = MonotonicSeconds();
}

void ResetUpdateCheck() {
    UpdateCheckTime = 0;
    lastRefusal.clear();
}
