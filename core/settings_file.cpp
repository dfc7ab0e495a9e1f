/*
 * Reads the settings file line by line and applies each key through the settings key table.
 * SettingsLines loads the file. ApplyLine lower-cases and trims each line and skips empty lines,
 * ";" comments and, in the full pass, "[" headers. It splits the line at its first "=" and gives
 * it to the pass's apply function inside a try, so a failing line is noted in the LoadReport and
 * skipped. DoIni first resets a few settings, then reads, then returns a SettingsFollowUp for the
 * frame. DoIniEarly applies only the Early keys.
 */
#include "core/settings_file.h"

#include <exception>
#include <vector>

#include "core/file_helpers.h"
#include "core/load_report.h"
#include "core/log.h"
#include "core/settings_keys.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/type_data.h"
#include "core/text_fields.h"

namespace {

struct KeyLine {
    std::string key;
    std::string value;
};

// Lower-cases and trims a line and splits it at its first "=".
KeyLine SplitKeyLine(const std::string& line) {
    // Handlers therefore receive their values in lower case. A line without "=" becomes a key with
    // an empty value.
    std::string l(TrimBlanks(LowerCase(line)));
    size_t eq = l.find('=');
    if (eq == std::string::npos) return {l, ""};
    return {std::string(TrimBlanks(l.substr(0, eq))), std::string(TrimBlanks(l.substr(eq + 1)))};
}

void ApplyPass(SettingsPass pass, const KeyLine& kl, LoadReport& report) {
    if (const SettingsKey* k = FindSettingsKey(pass, kl.key))
        ApplySettingsValue(*k, kl.value, report);
}

// The lines of the settings file; empty when it is missing or cannot be read.
std::vector<std::string> SettingsLines() {
    std::string content, why;
    // A missing file gives no lines and no report. A file that exists but cannot be read is kept
    // aside through KeepUnreadFile.
    if (!FileExists(SettingsFileName())) return {};
    if (ReadFileWithin(SettingsFileName(), kAnyFileSize, content, &why) != FileTake::Done) {
        KeepUnreadFile(SettingsFileName(), why, "the settings keep their defaults");
        return {};
    }
    return SplitLines(content);
}

void ApplyLine(const std::string& line, bool skipSections, LoadReport& report,
               void (*apply)(const KeyLine&, LoadReport&)) {
    try {
        std::string l(TrimBlanks(LowerCase(line)));
        // In the early pass "[" lines are not skipped, but they reach FindSettingsKey and match no
        // key.
        if (l.empty() || l[0] == ';' || (skipSections && l[0] == '[')) return;
        apply(SplitKeyLine(l), report);
    } catch (const std::exception& e) {
        report.Note("line", "skipped", std::string(e.what()) + ": " + line);
    }
}

// A line is tried as a Reader key, then as a shared key, then as a ReaderLate key. A key listed in
// more than one pass, such as "nofwdcargo", is applied in each of them.
void ApplyReaderLine(const KeyLine& kl, LoadReport& report) {
    ApplyPass(SettingsPass::Reader, kl, report);
    DoIniStuff(kl.key, kl.value, report);
    ApplyPass(SettingsPass::ReaderLate, kl, report);
}

void ApplyEarlyLine(const KeyLine& kl, LoadReport& report) {
    ApplyPass(SettingsPass::Early, kl, report);
}

// Reads every line of the settings file through apply; what the lines hold that cannot be
// used is logged in one line.
void ReadSettingsFile(bool skipSections, void (*apply)(const KeyLine&, LoadReport&)) {
    LoadReport report(SettingsFileName());
    for (const std::string& line : SettingsLines()) ApplyLine(line, skipSections, report, apply);
}

}  // namespace

std::string SettingsFileName() {
    return Program.IniBaseName + ".ini";
}

// "a=1 ; note" becomes "a=1".
std::string CleanIniLine(const std::string& s) {
    std::string t(TrimBlanks(s));
    size_t semi = t.find(';');
    if (semi != std::string::npos) t.erase(semi);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
    return t;
}

void DoIniStuff(const std::string& atxt, const std::string& btxt, LoadReport& report) {
    if (const SettingsKey* k = FindSettingsKey(SettingsPass::Shared, atxt))
        ApplySettingsValue(*k, btxt, report);
    // Set for every line handed in, whether or not its key matched.
    Program.SettingsParsed = true;
}

void DoIniEarly() {
    ReadSettingsFile(false, ApplyEarlyLine);
}

SettingsFollowUp DoIni() {
    // On the first reading only, FrameFile starts as the first ".img" file that FilesWithExtension
    // lists, or empty when there is none.
    if (Program.FirstIni) {
        std::vector<std::string> images = FilesWithExtension("", ".img");
        Settings.FrameFile = images.empty() ? "" : images.front();
    }
    // These values are set before the read and stand only when the file lacks the key. Quality has
    // to start false because ReadQuality can only turn it on.
    Settings.Quality = false;
    Settings.Benchmark = true;
    Settings.HorizonBrown = true;
    Settings.Sky = true;
    Settings.Font = "qolumina";
    Settings.Magenta = false;

    ReadSettingsFile(true, ApplyReaderLine);

    SettingsFollowUp followUp;
    // Takes and clears the flag that the handlers of this reading raised.
    followUp.rebuildLists = TakeListRebuildRequest();
    // Set after the read, so it replaces whatever the "font" key stored.
    Settings.Font = "qolmfd";
    followUp.reloadFont = true;
    // Title and NoFrame are Early keys, so they come from DoIniEarly and not from this reading.
    // FirstIni is cleared, so later readings skip this block.
    if (Program.FirstIni) {
        TypeData.TypeReload = true;
        followUp.toggleTitleBar = !Settings.Title;
        followUp.toggleFrame = Settings.NoFrame;
        Program.FirstIni = false;
    }
    followUp.checkNavaids = true;
    return followUp;
}
