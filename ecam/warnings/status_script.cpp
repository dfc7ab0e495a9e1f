#include "ecam/warnings/status_script.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <unordered_set>

#include "core/file_helpers.h"
#include "core/load_report.h"
#include "core/log.h"
#include "core/number_parse.h"
#include "core/state/ecam_state.h"
#include "core/sysvar_access.h"
#include "core/text_fields.h"
#include "ecam/warnings/status_list.h"

namespace {

constexpr const char* kStatusFile = "320status.txt";

// Every occurrence of from, left to right, replaced by to; the text is copied once, so a
// script with thousands of line ends costs no more than its length.
void ReplaceLeftToRight(std::string& t, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    std::string out;
    out.reserve(t.size());
    size_t at = 0;
    for (size_t p = t.find(from); p != std::string::npos; p = t.find(from, at)) {
        out.append(t, at, p - at);
        out += to;
        at = p + from.size();
    }
    out.append(t, at);
    t = std::move(out);
}

std::string_view TrimRight(std::string_view s) {
    const size_t e = s.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string_view() : s.substr(0, e + 1);
}

struct Condition {
    std::string name;
    std::string op;  // "=", ">", "<", "<=", ">=", "<>"; empty when none was found
    double value = 0;
};

// The operator is the last of the table rows found in the text; its first occurrence as
// written becomes "=", where the text splits into name and value.
Condition SplitCondition(const std::string& text) {
    static const struct {
        const char* written;
        const char* taken;
    } kOperators[] = {{"=", "="},   {">", ">"},   {"<", "<"},  {"<=", "<="},
                      {">=", ">="}, {"<>", "<>"}, {"!=", "<>"}};
    Condition c;
    std::string written;
    for (const auto& o : kOperators)
        if (text.find(o.written) != std::string::npos) {
            written = o.written;
            c.op = o.taken;
        }
    if (c.op.empty()) return c;
    const std::string split = ReplaceFirst(text, written, "=");
    c.name = TrimBlanks(GetStatusField(split, 1));
    c.value = Val(TrimBlanks(GetStatusField(split, 2)));  // leading number, 0 when none
    return c;
}

bool Holds(const Condition& c, LoadReport& report) {
    const double v = GetVar(c.name, &report);
    if (c.op == "=") return v == c.value;
    if (c.op == ">") return v > c.value;
    if (c.op == "<") return v < c.value;
    if (c.op == "<=") return v <= c.value;
    if (c.op == ">=") return v >= c.value;
    return v != c.value;
}

// The section's header, for log lines.
std::string HeaderOf(const std::string& section) {
    return section.substr(0, section.find_first_of("]\r\n"));
}

// Checks the section's conditional blocks and notes in the report what the interpreter will
// not take as written: a block without "then" or without an operator is dropped alone, and
// from an "if" without its "endif" on the text stays as it is. False when an "endif" stands
// before its "if", which the interpreter cannot follow: the section is skipped.
bool SectionUsable(const std::string& section, LoadReport& report) {
    const std::string entry = HeaderOf(section) + "]";
    std::vector<std::string> dropped;
    for (size_t at = 0;;) {
        const size_t ifAt = section.find("if ", at);
        const size_t endAt = section.find("endif", at);
        if (ifAt == std::string::npos && endAt == std::string::npos) break;
        if (ifAt == std::string::npos || endAt < ifAt) {
            report.Note("section", "skipped",
                        entry + (ifAt == std::string::npos ? ": an endif without its if"
                                                           : ": an endif before its if"));
            return false;
        }
        if (endAt == std::string::npos) {
            report.Note("section", "shown as it stands from an if without its endif", entry);
            break;
        }
        const std::string block = section.substr(ifAt + 3, endAt - ifAt - 3);
        const size_t then = block.find("then");
        if (then == std::string::npos) {
            dropped.push_back(entry + ": an if without then");
        } else if (SplitCondition(block.substr(0, then)).op.empty()) {
            dropped.push_back(entry + ": a condition without operator");
        }
        at = endAt + 5;
    }
    for (const std::string& block : dropped) report.Note("block", "dropped", block);
    return true;
}

// The text with its conditional blocks replaced by their bodies when the condition holds and
// dropped otherwise; blocks are not nested. From an "if " without a later "endif" on, the
// text stays as it is. Names that the map does not know are noted in the report.
std::string WithConditionsApplied(const std::string& t, LoadReport& report) {
    std::string out;
    size_t at = 0;
    for (size_t p = t.find("if "); p != std::string::npos; p = t.find("if ", at)) {
        const size_t q = t.find("endif", p);
        if (q == std::string::npos) break;
        out.append(t, at, p - at);
        const std::string_view block = std::string_view(t).substr(p + 3, q - p - 3);
        const size_t then = block.find("then");
        if (then != std::string_view::npos) {
            const Condition c = SplitCondition(std::string(block.substr(0, then)));
            if (!c.op.empty() && Holds(c, report)) out += block.substr(then + 4);
        }
        at = q + 5;
    }
    out.append(t, at);
    return out;
}

// The "#"-ended entries of w without those that a later entry (trailing blanks ignored) is
// part of, cut after maxEntries entries. Entries after the first empty one are kept
// unchecked. The later entries are kept in a set, with the lengths they come in, so each
// entry costs a look-up per part of those lengths rather than a comparison with every
// later entry.
std::string WithoutContainedEntries(const std::string& w, int maxEntries) {
    std::vector<std::string_view> fields;
    for (size_t at = 0, end; (end = w.find('#', at)) != std::string::npos; at = end + 1)
        fields.push_back(std::string_view(w).substr(at, end - at));
    const size_t compared =
        std::find(fields.begin(), fields.end(), std::string_view()) - fields.begin();
    std::vector<bool> removed(fields.size(), false);
    std::unordered_set<std::string_view> later;
    std::set<size_t> laterLengths;
    for (size_t i = compared; i-- > 0;) {
        const std::string_view a = TrimRight(fields[i]);
        if (a.empty()) continue;
        for (auto n = laterLengths.begin();
             n != laterLengths.end() && *n <= a.size() && !removed[i]; ++n)
            for (size_t from = 0; from + *n <= a.size() && !removed[i]; ++from)
                removed[i] = later.contains(a.substr(from, *n));
        later.insert(a);
        laterLengths.insert(a.size());
    }
    std::string kept;
    int count = 0;
    for (size_t i = 0; i < fields.size() && count < maxEntries; ++i) {
        if (removed[i] || fields[i].empty()) continue;
        kept.append(fields[i]);
        kept += '#';
        ++count;
    }
    return kept;
}

}  // namespace

std::vector<std::string> ParseStatusScript(const std::string& text) {
    // Comments end at their line end, whatever the line end is.
    std::string body;
    for (std::string line : SplitLines(text)) {
        const size_t comment = line.find("//");
        if (comment != std::string::npos) line.erase(comment);
        body += line;
        body += "\r\n";
    }
    std::vector<std::string> sections{std::string()};
    LoadReport report(kStatusFile);
    size_t start = body.find('[');
    while (start != std::string::npos) {
        const size_t next = body.find('[', start + 1);
        std::string section = body.substr(start, next == std::string::npos ? next : next - start);
        start = next;
        const size_t close = section.find(']');
        // A header with nothing after it gives way to the next section.
        if (close == std::string::npos ||
            section.find_first_not_of(" \r\n", close + 1) == std::string::npos)
            continue;
        if (SectionUsable(section, report)) sections.push_back(section);
    }
    return sections;
}

void LoadStatusFile() {
    if (!FileExists(kStatusFile)) return;
    std::string text;
    if (!ReadWholeFile(kStatusFile, text)) {
        LogMsg(std::string(kStatusFile) + " cannot be read; the previous script is kept");
        return;
    }
    std::vector<std::string> sections = ParseStatusScript(text);
    if (sections.size() < 2) {
        LogMsg(std::string(kStatusFile) + " holds no section; the previous script is kept");
        return;
    }
    Ecam.StatusScript = std::move(sections);
}

std::string FindStatusTestSection() {
    for (size_t i = 1; i < Ecam.StatusScript.size(); ++i)
        if (Ecam.StatusScript[i].find("[test") != std::string::npos) return Ecam.StatusScript[i];
    return "";
}

void InterpretStatusSection(const std::string& section) {
    std::string t = section;
    const size_t close = t.find(']', 1);
    if (close != std::string::npos) t.erase(0, close);
    Ecam.StatusItems.clear();
    const size_t comment = t.find("//");
    if (comment != std::string::npos) t.erase(comment);
    for (const char* gone : {"\r", "\n", "status", "]"}) ReplaceLeftToRight(t, gone, "");
    ReplaceLeftToRight(t, "inop", "$");
    ReplaceLeftToRight(t, "end ", "");
    if (t.size() >= 3 && t.compare(t.size() - 3, 3, "end") == 0) t.erase(t.size() - 3);
    LoadReport report(kStatusFile);
    t = WithConditionsApplied(t, report);

    const size_t split = t.find('$');
    Ecam.StatusItems = t.substr(0, split);
    if (split == std::string::npos) return;
    std::string inop = t.substr(split + 1);
    ReplaceLeftToRight(inop, "|", "#");
    Ecam.InopItems = WithoutContainedEntries(Ecam.InopItems + inop + "#", kMaxInopEntries);
}
