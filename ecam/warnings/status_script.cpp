#include "ecam/warnings/status_script.h"

#include <cstdlib>

#include "core/file_helpers.h"
#include "core/log.h"
#include "core/state/ecam_state.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/status_list.h"

namespace {

constexpr const char* kStatusFile = "320status.txt";

void ReplaceAll(std::string& t, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (size_t p = t.find(from); p != std::string::npos; p = t.find(from, p + to.size()))
        t.replace(p, from.size(), to);
}

std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string TrimRight(const std::string& s) {
    const size_t e = s.find_last_not_of(' ');
    return e == std::string::npos ? "" : s.substr(0, e + 1);
}

struct Condition {
    std::string name;
    std::string op;  // "=", ">", "<", "<=", ">=", "<>"; empty when none was found
    double value = 0;
};

// The operator is the last of the table rows found in the text; the text splits at its
// first occurrence as written.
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
    const size_t at = text.find(written);
    c.name = Trim(text.substr(0, at));
    std::string value = text.substr(at + written.size());
    value = Trim(value.substr(0, value.find('=')));
    c.value = std::strtod(value.c_str(), nullptr);  // leading number, 0 when none
    return c;
}

bool Holds(const Condition& c) {
    const double v = GetVar(c.name);
    if (c.op == "=") return v == c.value;
    if (c.op == ">") return v > c.value;
    if (c.op == "<") return v < c.value;
    if (c.op == "<=") return v <= c.value;
    if (c.op == ">=") return v >= c.value;
    return v != c.value;
}

// Why the section's conditional blocks cannot be interpreted; empty when they can.
std::string SectionFault(const std::string& section) {
    size_t at = 0;
    for (;;) {
        const size_t ifAt = section.find("if ", at);
        const size_t endAt = section.find("endif", at);
        if (ifAt == std::string::npos)
            return endAt == std::string::npos ? "" : "an endif without its if";
        if (endAt == std::string::npos) return "an if without its endif";
        if (endAt < ifAt) return "an endif before its if";
        const std::string block = section.substr(ifAt + 3, endAt - ifAt - 3);
        const size_t then = block.find("then");
        if (then == std::string::npos) return "an if without then";
        if (SplitCondition(block.substr(0, then)).op.empty()) return "a condition without operator";
        at = endAt + 5;
    }
}

// The section's header, for log lines.
std::string HeaderOf(const std::string& section) {
    return section.substr(0, section.find_first_of("]\r\n"));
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
        const std::string fault = SectionFault(section);
        if (!fault.empty()) {
            LogMsg(std::string(kStatusFile) + ": section " + HeaderOf(section) + " skipped, " +
                   fault);
            continue;
        }
        sections.push_back(section);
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
    for (const char* gone : {"\r", "\n", "status", "]"}) ReplaceAll(t, gone, "");
    ReplaceAll(t, "inop", "$");
    ReplaceAll(t, "end ", "");
    if (t.size() >= 3 && t.compare(t.size() - 3, 3, "end") == 0) t.erase(t.size() - 3);

    // Conditional blocks, not nested; each pass removes its "if " and "endif", so the loop
    // ends. An "endif" before any "if " is left as text.
    for (size_t p = t.find("if "); p != std::string::npos; p = t.find("if ", p)) {
        const size_t q = t.find("endif", p);
        if (q == std::string::npos) break;
        const std::string block = t.substr(p + 3, q - p - 3);
        const size_t then = block.find("then");
        std::string body;
        if (then != std::string::npos) {
            const Condition c = SplitCondition(block.substr(0, then));
            if (!c.op.empty() && Holds(c)) body = block.substr(then + 4);
        }
        t.replace(p, q + 5 - p, body);
        p += body.size();
    }

    const size_t split = t.find('$');
    Ecam.StatusItems = t.substr(0, split);
    if (split == std::string::npos) return;
    std::string inop = t.substr(split + 1);
    ReplaceAll(inop, "|", "#");
    Ecam.InopItems += inop;

    // Entries up to the first empty one; an entry that a later entry is part of goes.
    std::string w = Ecam.InopItems + "#";
    std::vector<std::string> fields;
    for (size_t at = 0, end; (end = w.find('#', at)) != std::string::npos; at = end + 1) {
        fields.push_back(w.substr(at, end - at));
        if (fields.back().empty()) break;
    }
    for (size_t i = 0; i + 1 < fields.size(); ++i)
        for (size_t j = i + 1; j < fields.size(); ++j) {
            const std::string a = TrimRight(fields[i]);
            const std::string b = TrimRight(fields[j]);
            if (a.empty() || b.empty() || a.find(b) == std::string::npos) continue;
            const size_t at = w.find(fields[i] + "#");
            if (at != std::string::npos) w.replace(at, fields[i].size() + 1, "#");
        }
    while (w.find("##") != std::string::npos) ReplaceAll(w, "##", "#");
    if (!w.empty() && w[0] == '#') w.erase(0, 1);
    Ecam.InopItems = w;
    BoundItemList(Ecam.InopItems, kMaxInopEntries);
}
