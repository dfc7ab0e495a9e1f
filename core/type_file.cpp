/*
 * Loads the aircraft type file when a reload is asked for, at most once every five seconds. doType
 * resets the flap and speed rows, may read the companion record from the network folder, and then
 * reads the type file through its working copy. Each line goes to DoIniStuff and then
 * ApplyTypeKey, and the speed-table keys pull their own rows from the shared cursor. After that,
 * speeds are selected and the model flags are set from the aircraft type. TypeLoading blocks a
 * nested load, and the returned follow-up asks for the FMA widths to be measured again when the
 * type has changed.
 */
#include "core/type_file.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "core/cdu_record.h"
#include "core/clock.h"
#include "core/convert.h"
#include "core/file_helpers.h"
#include "core/load_report.h"
#include "core/log.h"
#include "core/number_parse.h"
#include "core/settings_file.h"
#include "core/speed_tables.h"
#include "core/state/cdu_data.h"
#include "core/state/fma_text.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data_flags.h"
#include "core/state/type_data.h"
#include "core/switch_words.h"
#include "core/text_fields.h"

namespace fs = std::filesystem;

namespace {

// Every step of the load writes through this alias to the one shared type record.
TypeDataRecord& T = TypeData;
constexpr double kReloadInterval = 5;  // seconds between two loads
// The 51st blank line in a row stops the read, and anything after it is ignored.
constexpr int kMaxEmptyLines = 50;     // more consecutive empty lines end the file
constexpr const char* kWorkingCopy = "type.txt";

// Runs one step of the load; an error abandons that step only.
template <typename F>
void Step(const std::string& what, F&& step) {
    // Only std::exception is caught, so later steps of the load still run after a failed one.
    try {
        step();
    } catch (const std::exception& e) {
        LogMsg("Type file: " + what + ": " + e.what());
    }
}

// The file's date as text for the diagnostics page; empty when it has none.
std::string FileDateText(const std::string& path) {
    // The error code turns a missing or inaccessible file into an empty date instead of an
    // exception.
    std::error_code ec;
    auto time = fs::last_write_time(ResolvePathNoCase(path), ec);
    if (ec) return "";
    return DateTimeText(fs::file_time_type::clock::to_sys(time));
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

void ReadCduMode() {
    std::string bin = (fs::path(Program.NetDir) / "cdutype.bin").string();
    Settings.TypeFileName = (fs::path(Program.NetDir) / "cdutype.txt").string();
    std::string date = FileDateText(bin);
    // When no date can be read, the previous date is kept, so the record is not read again.
    if (!date.empty()) T.CduTypeFileDate = date;
    if (T.CduTypeFileDate != T.CduTypeLastDate && FileExists(bin)) {
        ReadCduRecordFile(bin);
        T.CduTypeLastDate = T.CduTypeFileDate;
    }
    // The record holds the cruise altitude in tens; widening first keeps the multiply from
    // overflowing. For example, 3500 gives 35000.
    T.CduCruiseAlt = NarrowToInt32(int64_t{CduData.CruiseAltDiv10} * 10);
    Settings.Kgs = CduData.WeightKgs != 0;
    T.IsPW = Contains(UpperCase(CduData.EngineText), "PW");
}

// "aspd13=text" and the like rename an annunciator cell: the first four characters name the
// column, the next two the mode number. A mode outside the table changes nothing.
bool ApplyAnnunciatorText(const std::string& key, const std::string& value) {
    static const std::pair<const char*, int> kColumns[] = {
        {"aspd", 1}, {"ahdg", 2}, {"aalt", 3}, {"acmd", 4}, {"sspd", 5}, {"shdg", 6}, {"salt", 7}};
    // Four characters name the column and at least one more gives the mode.
    if (key.size() < 5) return false;
    for (const auto& [prefix, column] : kColumns) {
        if (key.compare(0, 4, prefix) != 0) continue;
        // "aspd13" gives mode 13. A fractional, negative or too-large mode still counts as
        // handled, so the key goes no further.
        const double mode = Val(key.substr(4, 2));
        if (mode != std::floor(mode) || mode < 0 || mode >= FmaTextTable::Modes) return true;
        if (FmaCell* cell = FmaText.At(column, static_cast<int>(mode)))
            cell->Text = UpperCase(value);
        return true;
    }
    return false;
}

// Applies a key of the type file's own table; a table key consumes its rows.
void ApplyTypeKey(const std::string& key, const std::string& value, TypeLineCursor& cursor,
                  SpeedTableLoad& tables) {
    // The row is taken before the key is applied, so flpset and the speed keys fill the row of the
    // last flppos line.
    int16_t row = T.FlapPosCount;
    if (ApplyAnnunciatorText(key, value)) return;
    if (key == "netweight")
        T.netweight = Val(value);
    else if (key == "epr")
        Settings.EPR = YesOn(value) ? -1 : 0;
    else if (key == "egtfactor")
        T.egtfactor = Val(value);
    else if (key == "engine" || key == "engines")
        T.EngineMaker = UpperCase(value);
    else if (key == "runwaylength")
        CduData.RunwayLength = ToInt32(Val(value));
    else if (key == "maxmach") {
        double m = Val(value);
        // Percent and tenths both become a Mach number: 82 gives 0.82, and 8.2 gives 0.082 and
        // then 0.82.
        if (m > 1) m /= 100;
        if (m < 0.1) m *= 10;
        T.maxmach = m;
    } else if (key == "disablevsi")
        Settings.DisableVSI = OnYes(value);
    else if (key == "hidealtdiscr")
        Settings.HideAltDiscr = OnYes(value);
    else if (key == "stbyusescaptqnh")
        Settings.StbyUsesCaptQNH = OnYes(value);
    else if (key == "aircrafttype")
        T.AircraftType = UpperCase(value);
    else if (key == "flppos") {
        // The count stops at 10, so an eleventh flppos overwrites row 10.
        T.FlapPosCount = static_cast<int16_t>(std::min(T.FlapPosCount + 1, 10));
        T.TypeApLines[1][T.FlapPosCount] = Val(value);
    } else if (key == "flpset")
        T.TypeApLines[2][row] = value == "1+f" ? 11 : Val(value);
    else if (key == "radioalt")
        T.TypeRadioAlt = ToInt16(Val(value));
    else if (key == "vmin" || key == "vret" || key == "vext" || key == "vmax") {
        // vmin, vret, vext and vmax fill columns 3 to 6 of the current flap row.
        int column = key == "vmin" ? 3 : key == "vret" ? 4 : key == "vext" ? 5 : 6;
        double speed;
        if (SpeedTableLoad::FlapRowSpeed(key, value, speed)) T.TypeApLines[column][row] = speed;
    } else if (key == "flpadd1")
        T.flpadd1 = Val(value);
    else if (key == "flpadd2")
        T.flpadd2 = Val(value);
    else if (key == "flpkts1")
        T.flpkts1 = Val(value);
    else if (key == "flpkts2")
        T.flpkts2 = ToInt32(Val(value));
    else if (key == "togapitch")
        T.togapitch = Val(value);
    else if (key == "togapitchpreinit")
        T.togapitchpreinit = Val(value);
    else if (key == "togapitchinit")
        T.togapitchinit = Val(value);
    else if (key == "togapitch1eng")
        T.togapitch1eng = Val(value);
    else if (key == "vr")
        tables.ReadTakeoffTable(cursor);
    else if (key == "vss")
        tables.ReadStallTable(value, cursor);
    else if (key == "vref")
        tables.ReadReferenceTable(value, cursor);
}

void ReadTypeLines(const std::vector<std::string>& lines, SpeedTableLoad& tables,
                   LoadReport& report) {
    TypeLineCursor cursor{lines};
    int emptyLines = 0;
    while (!cursor.AtEnd()) {
        const std::string& raw = cursor.Next();
        // A line of blanks counts toward the limit. A comment line resets the count, because it is
        // not blank.
        if (raw.find_first_not_of(' ') == std::string::npos) {
            if (++emptyLines > kMaxEmptyLines) break;
            continue;
        }
        emptyLines = 0;
        std::string key, value;
        if (!TypeFileLine(raw, key, value)) continue;
        // DoIniStuff runs before the type keys. An exception skips only the rest of this line and
        // is noted in the report.
        try {
            DoIniStuff(key, value, report);
            ApplyTypeKey(key, value, cursor, tables);
        } catch (const std::exception& e) {
            report.Note("line", "skipped", key + "=" + value + ": " + e.what());
        }
    }
}

void SetModelFlags() {
    // All four flags are cleared on each load, so a previous type leaves none behind.
    T.IsA330b = T.IsWidebody = T.IsA330 = T.IsA380 = false;
    if (!Settings.OldECAMPage && SimFlags.EngineCount == 2) T.IsA330 = true;
    // The first code found replaces the whole type text, so the tests below see the full name.
    const std::pair<const char*, const char*> expansions[] = {{"346", "A340-600"},
                                                              {"342", "A340-200"},
                                                              {"343", "A340-300"},
                                                              {"333", "A330-300"},
                                                              {"332", "A330-200"}};
    for (const auto& [code, name] : expansions) {
        if (Contains(T.AircraftType, code)) {
            T.AircraftType = name;
            break;
        }
    }
    if (Contains(T.AircraftType, "340")) T.IsWidebody = true;
    if (Contains(T.AircraftType, "330"))
        T.IsWidebody = T.IsA330 = true;
    else
        T.IsA330b = true;
    if (Contains(T.AircraftType, "380")) T.IsA380 = T.IsWidebody = true;
}

// The text of the type file, taken from its working copy. A copy that cannot be made (a full
// disk, a folder in its place) leaves the file itself to be read, and the log says so once;
// false when the file is refused or cannot be read either (also said): the type values then
// stay as they were.
bool ReadTypeText(std::string& content) {
    const std::string& source = Settings.TypeFileName;
    std::string why;
    // A refused source ends the load here without any log line from this function.
    const FileTake copied = SafeFileCopy(source, kWorkingCopy, kTypeFileMaxBytes, &why);
    if (copied == FileTake::Refused) return false;
    if (copied == FileTake::Done &&
        ReadFileWithin(kWorkingCopy, kTypeFileMaxBytes, content, &why) == FileTake::Done)
        return true;
    // why is kept because the direct read below overwrites it.
    const std::string madeWhy = why;
    if (ReadFileWithin(source, kTypeFileMaxBytes, content, &why) != FileTake::Done) {
        // The message is logged once per working-copy name, so repeated reloads do not repeat it.
        LogFileOnce(kWorkingCopy,
                    std::string(kWorkingCopy) + " could not be made from " + source + " (" +
                        madeWhy + "), nor " + source + " read (" + why +
                        "); the aircraft type stays as it was",
                    true);
        return false;
    }
    LogFileOnce(kWorkingCopy,
                std::string(kWorkingCopy) + " could not be made from " + source + " (" + madeWhy +
                    "); the aircraft type is read from " + source,
                true);
    return true;
}

}  // namespace

bool TypeFileLine(const std::string& raw, std::string& key, std::string& value) {
    // The whole line is lower-cased, so keys and values reach ApplyTypeKey in lower case; a line
    // starting with ";" is a comment.
    std::string line = LowerCase(raw);
    size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos || line[first] == ';') return false;
    line = CleanIniLine(line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    if (line.empty()) return false;
    size_t eq = line.find('=');
    // A line with no "=" is a key with an empty value.
    if (eq == std::string::npos) {
        key = line;
        value.clear();
        return true;
    }
    key = TrimBlanks(line.substr(0, eq));
    // Tabs become blanks and commas become dots, so "0,82" parses as 0.82.
    value = TrimBlanks(ReplaceAll(ReplaceAll(line.substr(eq + 1), "\t", " "), ",", "."));
    return true;
}

TypeFollowUp doType() {
    // Four engines mark a widebody on every call, even when no load is due.
    if (SimFlags.EngineCount == 4) T.IsWidebody = true;
    // A load needs TypeReload set and no load already running.
    if (T.TypeLoading || !T.TypeReload) return {};
    double now = MonotonicSeconds();
    // A load within five seconds either way of the last one is put off, and TypeReload stays set.
    if (std::fabs(now - T.TypeLoadTime) < kReloadInterval) return {};

    // The time is stamped and TypeReload cleared before reading, so a failed load is not retried
    // until a reload is asked for again.
    T.TypeLoadTime = now;
    T.TypeReload = false;
    T.TypeLoading = true;
    T.FlapPosCount = 0;
    T.TypeApLines = {};
    T.flpadd1 = T.flpadd2 = T.flpkts1 = 0;
    T.flpkts2 = 0;
    // Lower-casing makes the "cdu" test below match a name in any case.
    Settings.TypeFileName = LowerCase(Settings.TypeFileName);

    // Without a version-3 companion and a network folder, a CDU-named type file falls back to
    // A320.txt.
    if (SimFlags.PeerVersion3 != 0 && !Program.NetDir.empty())
        Step("companion record", ReadCduMode);
    else if (Contains(Settings.TypeFileName, "cdu"))
        Settings.TypeFileName = "A320.txt";

    // When the file is missing, the rows stay cleared, and the follow-up is still worked out
    // below.
    if (FileExists(Settings.TypeFileName)) {
        std::string content;
        if (!ReadTypeText(content)) {
            T.TypeLoading = false;
            return {};
        }
        std::vector<std::string> lines = SplitLines(content);
        SpeedTableLoad tables;
        LoadReport report(Settings.TypeFileName);
        ReadTypeLines(lines, tables, report);
        // egtfactor is not cleared above, so it keeps its last value unless the file sets it; zero
        // is read as 1.
        if (T.egtfactor == 0) T.egtfactor = 1;
        Step("speeds", [&] { tables.SelectSpeeds(); });
        Step("model", SetModelFlags);
    }

    TypeFollowUp followUp;
    // An empty type asks for the widths to be measured on every load.
    if (T.AircraftType != T.FmaWidthType || T.AircraftType.empty()) {
        followUp.measureFmaWidths = true;
        T.FmaWidthType = T.AircraftType;
    }
    T.TypeLoading = false;
    return followUp;
}
