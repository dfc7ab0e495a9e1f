#include "app/cleaner/cleaner.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/trusted_file.h"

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

bool FileHasData(const std::string& name) {
    std::error_code ec;
    return !name.empty() && fs::is_regular_file(name, ec) && fs::file_size(name, ec) > 0 && !ec;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

void Log(const CleanerActions& actions, const std::string& line) {
    if (actions.log) actions.log(line);
}

// Puts a copy of a checked update in place of its program and starts that copy. A refused update
// is left where it is and nothing is started; one that cannot be put in place is kept for a
// later try, and the program as it was is started.
void InstallUpdate(const UpdateRow& row, const CleanerActions& actions) {
    std::string why;
    TrustedFile update = TrustedFile::Open(row.updateFile, actions.runningUser, why);
    if (!update.isOpen()) {
        Log(actions, std::string("update ") + row.updateFile + " refused: " + why);
        return;
    }
    actions.pause(4);
    const TrustedFile installed = update.installAs(row.programFile, why);
    if (!installed.isOpen()) {
        Log(actions, std::string("update ") + row.updateFile + " kept: " + why);
    }
    actions.pause(4);
    const std::string program = std::string("./") + row.programFile;
    if (!installed.isOpen()) {
        actions.start({program});
        return;
    }
    // Only the checked file is deleted, and the new program is started from the copy held
    // open: nothing renamed over either name meanwhile is deleted or run.
    std::error_code ec;
    if (update.isAt(row.updateFile)) fs::remove(row.updateFile, ec);
    actions.startFile(installed.fd(), {program});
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

void RunCleaner(const std::string& argument, const CleanerActions& actions) {
    std::string arg = Lower(argument);
    actions.pause(3);
    std::error_code ec;
    for (const std::string& name : CleanerDeletionList()) fs::remove(name, ec);
    for (const UpdateRow& row : kUpdates) {
        if (arg != row.argument || !FileHasData(row.updateFile)) continue;
        InstallUpdate(row, actions);
    }
    if (arg.find("copy") != std::string::npos) {
        actions.pause(3);
        std::vector<std::string> command = SplitCommandLine(arg);
        if (!command.empty()) actions.start(command);
        actions.pause(3);
    }
}
