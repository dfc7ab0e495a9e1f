#include "app/cleaner/cleaner.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

#include "platform/link_safe_folder.h"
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
        case UpdateWatch::Verdict::Invalid:
            Log(actions, name + " not taken: " + look.why);
            break;
    }
    return look;
}

// Puts a checked copy of a whole update in place of its program and starts that copy. An
// update not taken is left where it is and nothing is started; one that cannot be put in
// place is kept for a later try, and the program as it was is started. False when the
// update was not put in place and started.
bool InstallUpdate(const UpdateRow& row, const CleanerActions& actions) {
    const UpdateWatch::Look look = LookAtUpdate(row, actions);
    if (look.verdict != UpdateWatch::Verdict::Ready) return false;
    std::string why;
    const TrustedFile installed = look.file.installAs(
        row.programFile, ModeInPlaceOf(row.programFile), OldFile::KeepAsOld, why);
    if (!installed.isOpen()) {
        Log(actions, std::string("update ") + row.updateFile + " kept: " + why);
    }
    actions.pause(4);
    const std::string program = std::string("./") + row.programFile;
    if (!installed.isOpen()) {
        if (!actions.start({program})) Log(actions, program + " could not be started");
        return false;
    }
    // Only the checked file is deleted, and the new program is started from the copy held
    // open: nothing renamed over either name meanwhile is deleted or run.
    std::error_code ec;
    if (look.file.isAt(row.updateFile)) fs::remove(row.updateFile, ec);
    if (actions.startFile(installed.fd(), {program})) return true;
    Log(actions, program + " could not be started");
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
