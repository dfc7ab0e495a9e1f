#include "core/text_fields.h"

#include <algorithm>
#include <cstring>

#include "core/errors.h"

namespace {

std::string Field(const std::string& text, int n, char separator) {
    std::string work = text + separator;
    size_t start = 0;
    for (int i = 1; i < n; ++i) {
        size_t p = work.find(separator, start);
        if (p == std::string::npos) return "";
        start = p + 1;
    }
    if (start >= work.size()) return "";
    size_t end = work.find(separator, start);
    return work.substr(start, end - start);
}

}  // namespace

std::string SplitField(const std::string& text, int n, std::string& work) {
    work = Field(text, n, '#');
    return work;
}

std::string NthField(const std::string& text, int n, std::string& work) {
    work = Field(text, n, ' ');
    return work;
}

std::string GetStatusField(const std::string& text, int n) {
    return Field(text, n, '=');
}

std::string ReplaceFirst(const std::string& text, const std::string& find,
                         const std::string& repl) {
    if (find.empty()) return text;
    size_t p = text.find(find);
    if (p == std::string::npos) return text;
    return text.substr(0, p) + repl + text.substr(p + find.size());
}

std::string ReplaceAll(const std::string& text, const std::string& find, const std::string& repl) {
    if (find.empty()) return text;
    std::string s = text;
    if (repl.find(find) != std::string::npos) {
        // Searching again from the start would never end: each occurrence of the original
        // text is replaced once, left to right.
        for (size_t p = s.find(find); p != std::string::npos; p = s.find(find, p + repl.size()))
            s.replace(p, find.size(), repl);
        return s;
    }
    // Every search starts again from the beginning, so replacements that form new
    // occurrences are replaced too. Text before the replaced occurrence held none, so the
    // search resumes find-1 characters before it. Some growing or same-length replacements
    // never end ("aab", "ab" by "bbaa"); they stop at bounds far beyond any finite result.
    const size_t maxSize = (text.size() + 1) * (repl.size() + 1) + 1024;
    size_t budget = std::min<size_t>((text.size() + 1) * (text.size() + 1), 1000000);
    for (size_t p = s.find(find); p != std::string::npos && budget > 0 && s.size() <= maxSize;
         --budget) {
        s.replace(p, find.size(), repl);
        p = s.find(find, p >= find.size() - 1 ? p - (find.size() - 1) : 0);
    }
    return s;
}

int32_t CVL(const std::string& s) {
    if (s.size() != 4) throw ProgramError(1000, "CVL", "Invalid string argument");
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[i]);
    return static_cast<int32_t>(v);
}

std::string MKL(int32_t i) {
    std::string s(4, '\0');
    uint32_t v = static_cast<uint32_t>(i);
    for (int k = 0; k < 4; ++k) s[k] = static_cast<char>((v >> (8 * k)) & 0xFF);
    return s;
}

std::string MKD(double d) {
    uint64_t v;
    std::memcpy(&v, &d, sizeof v);
    std::string s(8, '\0');
    for (int k = 0; k < 8; ++k) s[k] = static_cast<char>((v >> (8 * k)) & 0xFF);
    return s;
}

std::string LowerCase(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string UpperCase(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string_view TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string PrintableText(std::string_view text, size_t maxLength) {
    std::string out(text.substr(0, maxLength));
    for (char& c : out)
        if (c < 0x20 || c > 0x7E) c = '?';
    return out;
}
