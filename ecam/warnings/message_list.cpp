#include "ecam/warnings/message_list.h"

#include <algorithm>
#include <stdexcept>

#include "core/clock.h"
#include "core/convert.h"
#include "core/file_helpers.h"
#include "core/load_report.h"
#include "core/log.h"
#include "core/number_parse.h"
#include "core/state/settings.h"
#include "core/text_fields.h"

namespace {

constexpr const char* kMessageFile = "messages.txt";

// Remembers a refused line; true the first time it is seen.
bool FirstRefusal(const std::string& line) {
    auto& seen = Ecam.UnusableMessageLines;
    if (std::find(seen.begin(), seen.end(), line) != seen.end()) return false;
    seen.push_back(line);
    return true;
}

// Why a line cannot be shown; null when it can, with its level in level.
const char* LevelFault(const std::string& line, int16_t& level) {
    if (line.size() < 2) return "is shorter than its level digit and blank";
    try {
        level = ToInt16(Val(line));
    } catch (const std::overflow_error&) {
        return "has a level that does not fit 16 bits";
    }
    return nullptr;
}

// The level of a line, or false (logged the first time) when it has none that fits.
bool LineLevel(const std::string& line, int16_t& level) {
    const char* why = LevelFault(line, level);
    if (!why) return true;
    if (FirstRefusal(line)) LogMsg("message line \"" + line + "\" " + why + "; it is not shown");
    return false;
}

// The first "#" of the line becomes the first hexadecimal digit of number.
void NumberLine(std::string& line, int16_t number) {
    const size_t hash = line.find('#');
    if (hash == std::string::npos) return;
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto n = static_cast<uint16_t>(number);
    line[hash] = kHex[n >= 0x1000 ? n >> 12 : n >= 0x100 ? n >> 8 : n >= 0x10 ? n >> 4 : n];
}

// The lines of the set that the flag words can show but that can never be shown are noted
// in the load's report, and are refused later without a log line of their own.
void NoteUnusableLines(LoadReport& report) {
    const auto& lines = Ecam.SysMessages;
    for (size_t n = 1; n < lines.size() && n <= kFlaggedMessageLines; ++n) {
        std::string shown = lines[n];
        NumberLine(shown, 0);
        int16_t level = 0;
        const char* why = LevelFault(shown, level);
        if (!why) continue;
        FirstRefusal(shown);
        report.Note("line", "never shown", std::to_string(n) + " \"" + shown + "\" " + why);
    }
}

int FindEntry(const std::string& text) {
    const auto& list = Ecam.EcamMsgList;
    for (size_t i = 0; i < list.size(); ++i)
        if (!list[i].Text.empty() && list[i].Text == text) return static_cast<int>(i);
    return -1;
}

// Keeps the left-column memos in the order IRS alignment, SEAT BELTS, NO SMOKING: an entry
// that lies before the one it should follow grows older each call until a sort moves it.
void MemoOrderFixUp() {
    auto& list = Ecam.EcamMsgList;
    int align = -1, noSmoking = -1, seatBelts = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string& t = list[i].Text;
        if (t.find("IN ALIGN") != std::string::npos) align = static_cast<int>(i);
        if (t == "NO SMOKING") noSmoking = static_cast<int>(i);
        if (t == "SEAT BELTS") seatBelts = static_cast<int>(i);
    }
    if (align >= 0 && noSmoking >= 0 && align > noSmoking) list[noSmoking].SortKey += 2;
    if (align >= 0 && seatBelts >= 0 && align > seatBelts) list[seatBelts].SortKey += 2;
    if (noSmoking >= 0 && seatBelts >= 0 && noSmoking < seatBelts)
        list[noSmoking].SortKey = list[seatBelts].SortKey + 2;
}

void AddEntry(std::string text, int16_t level) {
    Ecam.LeftListPage = 0;
    EcamMessage e;
    e.Text = std::move(text);
    e.Level = level;
    e.Class = MessageClass(level);
    e.Time = MonotonicSeconds();
    e.SortKey = -static_cast<double>(Ecam.MessageSortCount);
    Ecam.EcamMsgList.push_back(std::move(e));
}

}  // namespace

int16_t MessageClass(int16_t level) {
    static constexpr int16_t kClass[8] = {0, 2, 1, 6, 3, 4, 5, 0};
    return level >= 0 && level <= 7 ? kClass[level] : 0;
}

void MessageHandler(std::string& line, bool active, int16_t number) {
    NumberLine(line, number);
    int16_t level = 0;
    if (!LineLevel(line, level)) return;
    const std::string key = line.substr(2);
    const int found = key.empty() ? -1 : FindEntry(key);
    if (found >= 0 && !active) {
        EcamMessage& e = Ecam.EcamMsgList[static_cast<size_t>(found)];
        e.Text.clear();
        e.Class = 0;
    }
    MemoOrderFixUp();
    if (active && found < 0 && !key.empty()) AddEntry(key, level);
}

void MessageHandler(const std::string& line, bool active) {
    std::string copy = line;
    MessageHandler(copy, active);
}

void MessageSort() {
    auto& list = Ecam.EcamMsgList;
    std::erase_if(list, [](const EcamMessage& e) { return e.Text.empty(); });
    std::stable_sort(list.begin(), list.end(), [](const EcamMessage& a, const EcamMessage& b) {
        if (a.Class != b.Class) return a.Class < b.Class;
        return a.SortKey < b.SortKey;
    });
    ++Ecam.MessageSortCount;
}

void ResetSysMessages() {
    Ecam.EcamMsgList.clear();
    if (!Ecam.MessageListActive) return;
    Ecam.SysMessages.assign(1, std::string());
    if (!Settings.AllowSysMessages || !FileExists(kMessageFile)) return;
    std::string content, why;
    const FileTake read = ReadFileWithin(kMessageFile, kMessageFileMaxBytes, content, &why);
    if (read != FileTake::Done) {
        if (read != FileTake::Refused)
            LogFileOnce(kMessageFile,
                        std::string("could not read ") + kMessageFile + " (" + why + ")");
        return;
    }
    for (std::string& line : SplitLines(content)) Ecam.SysMessages.push_back(UpperCase(line));
    LoadReport report(kMessageFile);
    NoteUnusableLines(report);
}
