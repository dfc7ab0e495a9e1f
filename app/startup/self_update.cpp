#include "app/startup/self_update.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <thread>

#include "app/base/frame_clock.h"
#include "app/startup/shutdown.h"
#include "app/startup/startup.h"
#include "core/file_helpers.h"
#include "core/log.h"
#include "core/main_window.h"
#include "core/state/program_state.h"
#include "platform/install_lock.h"
#include "platform/process.h"
#include "platform/trusted_file.h"
#include "platform/update_watch.h"
#include "platform/window.h"

namespace fs = std::filesystem;

std::string ShortName = "lmfd";

namespace {

UpdateServices defaultServices;
UpdateServices* services = &defaultServices;

double UpdateCheckTime = 0;  // monotonic seconds of the last check; 0 before the first
UpdateWatch watch;           // the update file from one check to the next
// Per file name, the reason and file state last logged for a file not taken.
std::map<std::string, std::string> loggedRefusals;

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

// Every entry named like the update file regardless of case; the exact name comes first, as
// it is the one looked at.
std::vector<std::string> UpdateNamedFiles() {
    std::vector<std::string> names = EntriesNamedNoCase("", UpdateFileName());
    const auto exact = std::find(names.begin(), names.end(), UpdateFileName());
    if (exact != names.end()) std::rotate(names.begin(), exact, exact + 1);
    return names;
}

FileStamp StampOfEntry(const std::string& name) {
    struct stat st {};
    return lstat(name.c_str(), &st) == 0 ? StampOf(st) : FileStamp{};
}

// A file not taken stays where it is and is looked at again at every check: each reason is
// logged once for each state of the file, not at every check.
void NotTaken(const std::string& name, const std::string& why, const FileStamp& stamp) {
    const std::string state = why + "|" + std::to_string(stamp.dev) + ":" +
                              std::to_string(stamp.ino) + ":" + std::to_string(stamp.size) + ":" +
                              std::to_string(stamp.modifiedNs) + ":" +
                              std::to_string(stamp.changedNs);
    std::string& logged = loggedRefusals[name];
    if (logged == state) return;
    logged = state;
    LogMsg("update " + name + " not started: " + why, true);
}

// When an update not yet taken is looked at again: the 15 s check belongs to the data cycle
// with a simulator; at start there may never be one.
std::string NextLook(UpdateMoment moment) {
    return moment == UpdateMoment::Running
               ? "looked at again in 15 s"
               : "looked at again at the next start, or every 15 s while a simulator is connected";
}

// Looks at the update file. A file seen for the first time is looked at again at the next
// check; at start that is 2 s later, so a whole update does not wait for the data cycle.
UpdateWatch::Look LookAtUpdate(const std::string& updateFile, UpdateMoment moment) {
    UpdateWatch::Look look = watch.look(updateFile, services->RunningUser(), MonotonicSeconds());
    if (look.verdict == UpdateWatch::Verdict::New && moment == UpdateMoment::Startup) {
        services->Wait(UpdateWatch::kSteadyWaitMs);
        look = watch.look(updateFile, services->RunningUser(), MonotonicSeconds());
    }
    if (look.verdict == UpdateWatch::Verdict::Changing ||
        look.verdict == UpdateWatch::Verdict::Settling)
        look.why += "; " + NextLook(moment);
    return look;
}

// Copies the checked update to the update copy's name, with the running program's mode, and
// deletes the update file; the copy comes back held open, not open (logged) when it could
// not be made.
TrustedFile PutUpdateCopyInPlace(const std::string& updateFile, const UpdateWatch::Look& look) {
    std::string why;
    TrustedFile copy = look.file.installAs(UpdateCopyName(), ModeInPlaceOf("/proc/self/exe"),
                                           OldFile::Replace, why);
    if (!copy.isOpen()) {
        NotTaken(updateFile, "it could not be copied to " + UpdateCopyName() + ": " + why,
                 look.stamp);
        return copy;
    }
    LogMsg("rename");
    // Only the checked file is deleted, not one renamed over its name meanwhile.
    std::error_code ec;
    if (look.file.isAt(updateFile)) fs::remove(updateFile, ec);
    LogMsg("delete");
    return copy;
}

// Starts the update copy by descriptor and watches it for the trial time; false (logged) when
// it could not start or ended within it.
bool UpdateCopyRuns(const TrustedFile& copy, const std::string& command) {
    std::string why;
    const int pid = Processes().StartFile(copy.fd(), {command}, why);
    if (pid == 0) {
        LogMsg("update copy " + command + " could not be started: " + why, true);
        return false;
    }
    const auto wait = [](double seconds) {
        services->Wait(static_cast<int>(std::lround(seconds * 1000)));
    };
    const auto ended = [pid](std::string& how) { return Processes().HasEnded(pid, how); };
    if (KeepsRunningFor(UpdateWatch::kTrialSeconds, MonotonicSeconds, wait, ended, why))
        return true;
    LogMsg("update copy " + command + " " + why, true);
    return false;
}

// An update copy that does not run is set aside under "lmfd.update.failed", where no check
// takes it again and the user can look at it; the program runs on, or ends on a quit noted
// during the watch.
void SetUpdateAside(const TrustedFile& copy) {
    const std::string aside = UpdateFileName() + ".failed";
    const std::string next = QuitNotedInHandOver()
                                 ? "; the program ends on the quit noted during the watch"
                                 : "; the program runs on";
    std::error_code ec;
    if (copy.isAt(UpdateCopyName())) fs::rename(UpdateCopyName(), aside, ec);
    if (!ec && !copy.isAt(UpdateCopyName())) {
        LogMsg("update set aside as " + aside + next, true);
    } else {
        LogMsg("update copy " + UpdateCopyName() + " could not be set aside as " + aside +
                   (ec ? ": " + ec.message() : std::string()) + next,
               true);
    }
}

// Puts the checked update in place as the update copy, starts it and watches it; true once it
// has run for the trial time. A copy that does not run is set aside and the program runs on.
bool StartUpdateCopy(const std::string& updateFile, const UpdateWatch::Look& look,
                     UpdateMoment moment) {
    const TrustedFile copy = PutUpdateCopyInPlace(updateFile, look);
    if (!copy.isOpen()) return false;
    ProcessMainWindowMessages();

    std::error_code ec;
    const std::string command = (fs::current_path(ec) / UpdateCopyName()).string();
    LogMsg("run");
    if (moment == UpdateMoment::Startup) {
        services->Wait(3000);
        ProcessMainWindowMessages();
    } else {
        // Settings, layout and the throttle table are saved before the update runs.
        SaveBeforeHandOver();
    }
    LogMsg("shell run");
    // The copy is started by its descriptor: whatever is renamed over its name during the
    // pause above is never run. This program gives way only once the copy runs.
    if (!UpdateCopyRuns(copy, command)) {
        SetUpdateAside(copy);
        if (moment == UpdateMoment::Running && !Program.Exiting) WriteRunningMarker();
        return false;
    }
    return true;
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
    const std::vector<std::string> names = UpdateNamedFiles();
    if (names.empty()) {
        watch = {};
        return UpdateResult::None;
    }
    const std::string& updateFile = names.front();
    for (size_t i = 1; i < names.size(); ++i)
        NotTaken(names[i], "the update looked at is " + updateFile, StampOfEntry(names[i]));
    // The cleaner installs in this folder too: one install at a time, to the end of the watch.
    std::string why;
    const InstallLock lock = InstallLock::Take(".", why);
    if (!lock.held()) {
        NotTaken(updateFile, why + "; " + NextLook(moment), StampOfEntry(updateFile));
        return UpdateResult::None;
    }
    const UpdateWatch::Look look = LookAtUpdate(updateFile, moment);
    // A quit during the look has started the cleaner, which no update copy may run under.
    if (Program.Exiting) return UpdateResult::None;
    if (look.verdict == UpdateWatch::Verdict::Missing || look.verdict == UpdateWatch::Verdict::New)
        return UpdateResult::None;
    if (look.verdict != UpdateWatch::Verdict::Ready) {
        NotTaken(updateFile, look.why, look.stamp);
        return UpdateResult::None;
    }
    LogMsg("exists");
    // From the copy's install to the end of its watch a quit only is noted: the cleaner that
    // a quit starts must not run under the copy (BeginHandOver in shutdown.h).
    BeginHandOver();
    const bool runs = StartUpdateCopy(updateFile, look, moment);
    const bool quitAsked = EndHandOver();
    if (!runs) {
        if (quitAsked) ExitProgram();
        return UpdateResult::None;
    }
    LogMsg("end");
    if (moment == UpdateMoment::Running) EndAfterHandOver();
    return UpdateResult::Started;
}

void ShowDataUpdateCheck() {
    if (UpdateCheckTime == 0) UpdateCheckTime = MonotonicSeconds();
    if (SecondsSince(UpdateCheckTime) <= 15) return;
    // Noted first: a cycle run while the check waits for an update copy does not check again.
    UpdateCheckTime = MonotonicSeconds();
    chkUpdate(UpdateMoment::Running);
    UpdateCheckTime = MonotonicSeconds();
}

void ResetUpdateCheck() {
    UpdateCheckTime = 0;
    watch = {};
    loggedRefusals.clear();
}
