#pragma once
// Self-update by file name in the program folder: an update delivered as "lmfd.update" becomes
// the update copy "lmfd_u" and is started, and this program ends. A delivered file is started
// only when it is whole (platform/update_watch.h: trusted, unchanged since a look at least 2 s
// earlier, a program for this machine); anything else named like it stays where it is, and
// the log says once per state of the file why it was not taken. The update copy is the
// program's own copy of the checked bytes, with the running program's mode, started by
// descriptor, and the delivered file is never changed. This program gives way only once the
// copy has run for UpdateWatch::kTrialSeconds: a copy that cannot start or ends sooner is set
// aside as "lmfd.update.failed", and the program runs on. At start the program then ends at
// once (nothing of the run exists yet to save); while it runs, what the user saved is written
// before the copy starts (SaveBeforeHandOver), so the copy starts from it. A quit during the
// install and the watch waits for its end and starts no cleaner under the copy (BeginHandOver).
// The check holds the folder's install lock (platform/install_lock.h) from its look to the end
// of the watch; while the cleaner holds it, the update waits for a later check.
#include <sys/types.h>

#include <string>

// What the update check needs from the system; tests substitute their own.
class UpdateServices {
  public:
    virtual ~UpdateServices() = default;
    // The start-up's pause before the update copy starts, the main window's messages handled.
    virtual void Wait(int milliseconds);
    // The user an update file must belong to: the one running the program.
    virtual uid_t RunningUser();
};

// The services in use; null restores the real ones.
void SetUpdateServices(UpdateServices* services);

// The program's short file stem ("lmfd"), which names the update files.
extern std::string ShortName;
// "lmfd.update" and "lmfd_u" for the short name.
std::string UpdateFileName();
std::string UpdateCopyName();

enum class UpdateMoment { Startup, Running };
enum class UpdateResult { None, Started };

// Deletes a stale update copy (never the running program file) and starts a waiting update
// that is whole; at start a newly seen one is looked at again a little over 2 s later. Started
// means the copy runs and the program must end now; while running, EndAfterHandOver has already
// run.
UpdateResult chkUpdate(UpdateMoment moment);

// The data cycle's update check: chkUpdate once more than 15 s have passed since the last.
void ShowDataUpdateCheck();
// Forgets the time of the last check and the refusals logged (start of a run).
void ResetUpdateCheck();
