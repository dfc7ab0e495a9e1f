/*
 * Gathers the faults of one load into kinds, keyed by noun and what, and writes them as one log
 * line when the report is destroyed. Note finds or appends the kind, counts the entry and keeps a
 * printable copy of only the first three. Line joins the kinds in the order they were first noted.
 */
#include "core/load_report.h"

#include <exception>

#include "core/log.h"
#include "core/text_fields.h"

namespace {

constexpr size_t kEntriesShown = 3;
constexpr size_t kEntryLength = 80;

// "section" for one, "sections" for more; "entry" becomes "entries".
std::string Counted(size_t n, const std::string& noun) {
    if (n == 1) return "1 " + noun;
    if (!noun.empty() && noun.back() == 'y')
        return std::to_string(n) + " " + noun.substr(0, noun.size() - 1) + "ies";
    return std::to_string(n) + " " + noun + "s";
}

}  // namespace

LoadReport::LoadReport(std::string file, bool force) : file_(std::move(file)), force_(force) {}

LoadReport::~LoadReport() {
    if (kinds_.empty()) return;
    try {
        LogMsg(Line(), force_);
    } catch (const std::exception&) {
        // A report that cannot be written is dropped, as any log line is.
    }
}

void LoadReport::Note(const std::string& noun, const std::string& what, const std::string& entry) {
    Kind* k = nullptr;
    for (Kind& known : kinds_)
        if (known.noun == noun && known.what == what) k = &known;
    if (!k) k = &kinds_.emplace_back(Kind{noun, what, 0, {}});
    ++k->count;
    if (k->first.size() < kEntriesShown) k->first.push_back(PrintableText(entry, kEntryLength));
}

std::string LoadReport::Line() const {
    std::string line = file_ + ":";
    for (size_t i = 0; i < kinds_.size(); ++i) {
        const Kind& k = kinds_[i];
        line += (i == 0 ? " " : ", ") + Counted(k.count, k.noun) + " " + k.what + " (";
        // "first: " appears only when more entries were noted than are kept: five noted give
        // "(first: a; b; c)", while three give "(a; b; c)".
        if (k.count > k.first.size()) line += "first: ";
        for (size_t e = 0; e < k.first.size(); ++e) line += (e == 0 ? "" : "; ") + k.first[e];
        line += ")";
    }
    return line;
}
