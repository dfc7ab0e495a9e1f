#include "app/cleaner/cleaner.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

#include "platform/install_lock.h"
#include "platform/link_safe_folder.h"
#include "platform/process.h"
#include "platform/trusted_file.h"
#include "platform/update_watch.h"

namespace fs = std::filesystem;

namespace {

struct UpdateRow {
    const char* argument;
    const char* updateFile;
    const char* programFile;
};

// Argument word, delivered update file and the program file it replaces.
constexpr UpdateRow kUpdates[] = {
    {"cduupd", "qocdu.upd", "qocdu"},     {"fcuupd", "qofcu.upd", "qofcu"},
    {"sysupd", "qosys.upd", "qosys"},     {"ovhupd", "qoovh.upd", "qoovh"},
    {"thrupd", "qothr.upd", "qothr"},     {"lmfdupd", "lmfd.upd", "lmfd"},
    {"audupd", "qoaudio.upd", "qoaudio"}, {"mcpupd", "qomcp.upd", "qomcp"},
};

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

void Log(const CleanerActions& actions, const std::string& line) {
    if (actions.log) actions.log(line);
}

// Deletes one entry of the list in its folder; false (logged) when it was left or failed.
bool DeleteDataFile(const LinkSafeFolder& folder, const std::string& shown, const std::string& name,
                    const CleanerActions& actions) {
    std::string why;
    switch (folder.remove(name, why)) {
        case LinkSafeFolder::Result::Done:
        case LinkSafeFolder::Result::Missing:
            return true;
        case LinkSafeFolder::Result::LeftAlone:
            Log(actions, shown + " left alone: " + why);
            return false;
        case LinkSafeFolder::Result::Failed:
            break;
    }
    Log(actions, shown + " could not be deleted: " + why);
    return false;
}

// Deletes the list through descriptors of the current folder and of its "terrain" folder, so
// a link in the way never leads a deletion elsewhere. False when something was left.
bool DeleteDataFiles(const CleanerActions& actions) {
    std::string why;
    const LinkSafeFolder folder = LinkSafeFolder::Current(why);
    if (!folder.isOpen()) {
        Log(actions, "the current folder cannot be opened: " + why);
        return false;
    }
    constexpr const char* kTerrain = "terrain/";
    LinkSafeFolder::Result terrainResult = LinkSafeFolder::Result::Missing;
    const LinkSafeFolder terrain = folder.subfolder("terrain", terrainResult, why);
    bool ok = terrainResult == LinkSafeFolder::Result::Done ||
              terrainResult == LinkSafeFolder::Result::Missing;
    if (!ok) Log(actions, "terrain and the files in it left alone: " + why);
    for (const std::string& entry : CleanerDeletionList()) {
        if (entry.rfind(kTerrain, 0) != 0) {
            ok = DeleteDataFile(folder, entry, entry, actions) && ok;
        } else if (terrain.isOpen()) {
            ok = DeleteDataFile(terrain, entry, entry.substr(std::strlen(kTerrain)), actions) && ok;
        }
    }
    return ok;
}

// Looks at the row's update once, and after the pause before the copy once more; the update
// is returned held open only when it is then whole. Anything else is logged and left alone.
UpdateWatch::Look LookAtUpdate(const UpdateRow& row, const CleanerActions& actions) {
    UpdateWatch watch;
    UpdateWatch::Look look = watch.look(row.updateFile, actions.runningUser, actions.now());
    if (look.verdict == UpdateWatch::Verdict::New) {
        actions.pause(4);
        look = watch.look(row.updateFile, actions.runningUser, actions.now());
    }
    const std::string name = std::string("update ") + row.updateFile;
    switch (look.verdict) {
        case UpdateWatch::Verdict::Ready:
            break;
        case UpdateWatch::Verdict::Missing:
            Log(actions, name + " not taken: there is no such file");
            break;
        case UpdateWatch::Verdict::Refused:
            Log(actions, name + " refused: " + look.why);
            break;
        case UpdateWatch::Verdict::New:
        case UpdateWatch::Verdict::Changing:
        case UpdateWatch::Verdict::Settling:
        case UpdateWatch::Verdict::Invalid:
            Log(actions, name + " not taken: " + look.why);
            break;
    }
    return look;
}

// Starts a checked program by descriptor; false (logged) when it could not start.
int StartChecked(const TrustedFile& program, const std::string& shown,
                 const CleanerActions& actions) {
    std::string why;
    const int pid = actions.startFile(program.fd(), {shown}, why);
    if (pid == 0) Log(actions, shown + " could not be started: " + why);
    return pid;
}

// Starts the new program and watches it for the trial time; false (logged) when it could not
// start or ended within it.
bool NewProgramRuns(const TrustedFile& program, const std::string& shown,
                    const CleanerActions& actions) {
    const int pid = StartChecked(program, shown, actions);
    if (pid == 0) return false;
    std::string how;
    if (KeepsRunningFor(
            UpdateWatch::kTrialSeconds, actions.now, actions.pause,
            [&](std::string& ended) { return actions.ended(pid, ended); }, how))
        return true;
    Log(actions, shown + " " + how);
    return false;
}

// The program as it was before the update, started from the file checked before the install.
void StartOldProgram(const TrustedFile& old, const std::string& whyNot, const std::string& shown,
                     const CleanerActions& actions) {
    if (!old.isOpen()) {
        Log(actions, shown + " as it was not started: " + whyNot);
        return;
    }
    StartChecked(old, shown, actions);
}

// Puts a checked copy of a whole update in place of its program and starts that copy; the
// old program keeps a second name until the copy has run for the trial time. An update not
// taken is left where it is and nothing is started. When the update cannot be put in place,
// or the new program does not run, the update is kept for a later try and the program as it
// was is under its name again and started. False when the new program does not run.
bool InstallUpdate(const UpdateRow& row, const CleanerActions& actions) {
    const std::string update = std::string("update ") + row.updateFile;
    // One install at a time in the folder, from the look to the end of the watch: a second
    // one would take the first one's new program for the program as it was.
    std::string why;
    const InstallLock lock = InstallLock::Take(".", why);
    if (!lock.held()) {
        Log(actions, update + " not taken: " + why);
        return false;
    }
    const UpdateWatch::Look look = LookAtUpdate(row, actions);
    if (look.verdict != UpdateWatch::Verdict::Ready) return false;
    const std::string program = std::string("./") + row.programFile;
    // Checked now, before the install gives it a second name: what is started again after
    // a failure is the file checked, never what its name holds by then.
    const std::string asItWas = ProgramAsItWas(row.programFile);
    std::string oldWhy;
    const TrustedFile old = TrustedFile::Open(asItWas, actions.runningUser, oldWhy);
    if (asItWas != row.programFile && old.isOpen())
        Log(actions, asItWas + ", left by an install that did not finish, is kept as the " +
                         "program as it was");
    TrustedFile installed = look.file.installAs(row.programFile, ModeInPlaceOf(row.programFile),
                                                OldFile::KeepAsOld, why);
    actions.pause(4);
    if (!installed.isOpen()) {
        Log(actions, update + " kept: " + why);
        StartOldProgram(old, oldWhy, program, actions);
        return false;
    }
    if (NewProgramRuns(installed, program, actions)) {
        installed.dropOld();
        // Only the checked file is deleted, not one renamed over its name meanwhile.
        std::error_code ec;
        if (look.file.isAt(row.updateFile)) fs::remove(row.updateFile, ec);
        return true;
    }
    if (installed.putBackOld(why)) {
        Log(actions, update + " kept: " + row.programFile +
                         " is the program as it was again, and it is started");
    } else {
        Log(actions, update + " kept: the program as it was cannot be put back under " +
                         row.programFile + " (" + why + "); it is started");
    }
    StartOldProgram(old, oldWhy, program, actions);
    return false;
}

}  // namespace

const std::vector<std::string>& CleanerDeletionList() {
    static const std::vector<std::string> list = {
        "qocdu.dat", "lumvex.dat",        "qofcu.dat",          "qosys.dat",
        "qoovh.dat", "qothr.dat",         "qoaudio.dat",        "qomcp.dat",
        "qoped.dat", "terrain/qocdu.dat", "terrain/lumvex.dat",
    };
    return list;
}

std::vector<std::string> SplitCommandLine(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, inWord = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (c == ' ' && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

int RunCleaner(const std::string& argument, const CleanerActions& actions) {
    std::string arg = Lower(argument);
    actions.pause(3);
    bool ok = DeleteDataFiles(actions);
    for (const UpdateRow& row : kUpdates) {
        if (arg == row.argument) ok = InstallUpdate(row, actions) && ok;
    }
    if (arg.find("copy") != std::string::npos) {
        actions.pause(3);
        std::vector<std::string> command = SplitCommandLine(arg);
        if (!command.empty() && !actions.start(command)) {
            Log(actions, "\"" + arg + "\" could not be started");
            ok = false;
        }
        actions.pause(3);
    }
    return ok ? 0 : 1;
}
