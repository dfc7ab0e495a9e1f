/*
 * Maps a Windows drive path or UNC path to a local path. ParseWindowsPath checks a path and splits
 * it into a lower-cased root and its names. It does this both for the incoming path and for the
 * Windows folder of each PathMap entry. MapWindowsPath picks the entry whose folder matches the
 * most leading parts of the path, without regard to case. It then appends the remaining names to
 * that entry's local folder. ResolveCase walks the local file system and gives each existing name
 * the spelling it has on disk. Every refusal goes through one lambda that logs what the path was
 * for and returns nothing.
 */
#include "core/path_mapper.h"

#include <cctype>
#include <filesystem>
#include <vector>

#include "core/log.h"
#include "core/state/settings.h"
#include "core/text_fields.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxPathLength = 260;  // the Windows limit for a full path

// A text of blanks and tabs only gives an empty string.
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

struct WinPath {
    std::vector<std::string> parts;  // drive ("c:") or "\\server", then the names
    // Set when the text ends in a separator, whether "\" or "/", so that the mapped path can end
    // in one too.
    bool trailingSeparator = false;
};

// Splits a drive or UNC path into its parts; an error text when it is not one.
std::string ParseWindowsPath(const std::string& text, WinPath& out) {
    if (text.empty()) return "it is empty";
    if (text.size() > kMaxPathLength) return "it is too long";
    // Both signed and unsigned char are covered: with signed char, bytes above 0x7E are negative
    // and fail c < 0x20.
    for (char c : text)
        if (c < 0x20 || c > 0x7E) return "it holds unprintable characters";
    std::string s = text;
    // Either separator is accepted, because every "/" becomes "\" before parsing.
    for (char& c : s)
        if (c == '/') c = '\\';
    size_t pos;
    // A drive must be followed by the end of the text or by "\", so a drive-relative "c:fs9" is
    // refused. The drive is lower-cased, so "C:" and "c:" match in the table.
    if (s.size() >= 2 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':' &&
        (s.size() == 2 || s[2] == '\\')) {
        out.parts.push_back(LowerCase(s.substr(0, 2)));
        pos = 2;
    } else if (s.rfind("\\\\", 0) == 0 && s.size() > 2 && s[2] != '\\') {
        size_t end = s.find('\\', 2);
        out.parts.push_back("\\\\" +
                            LowerCase(s.substr(2, end == std::string::npos ? end : end - 2)));
        pos = end == std::string::npos ? s.size() : end;
    } else {
        return "it is not a drive or network path";
    }
    // Each step starts at a separator and takes the name up to the next one. Empty names from
    // doubled separators and "." are dropped, and names keep their case. So "c:\fs9\\.\gauges\"
    // gives c:, fs9, gauges and a trailing separator.
    size_t start = pos;
    while (start < s.size()) {
        size_t end = s.find('\\', start + 1);
        std::string name = s.substr(start + 1, end == std::string::npos ? end : end - start - 1);
        if (name == "..") return "it holds a \"..\" component";
        if (!name.empty() && name != ".") out.parts.push_back(name);
        start = end == std::string::npos ? s.size() : end;
    }
    out.trailingSeparator = s.back() == '\\';
    return {};
}

// The path with each existing name replaced by the entry that matches it regardless of
// case; names that do not exist yet are kept as given.
fs::path ResolveCase(const fs::path& base, const std::vector<std::string>& names) {
    // The exact name is tried first, and the directory is scanned only when it is missing. Once a
    // name matches nothing, exists stays false and later names are appended as given without
    // scanning. Nothing can exist below a missing name.
    fs::path result = base;
    bool exists = true;
    for (const std::string& name : names) {
        std::error_code ec;
        if (exists && !fs::exists(result / name, ec)) {
            std::string wanted = LowerCase(name);
            std::string match;
            // With the error_code forms, a folder that cannot be listed gives no entries, and so
            // no match.
            for (const auto& entry : fs::directory_iterator(result, ec)) {
                std::string entryName = entry.path().filename().string();
                if (LowerCase(entryName) == wanted) {
                    match = entryName;
                    break;
                }
            }
            exists = !match.empty();
            result /= exists ? match : name;
        } else {
            result /= name;
        }
    }
    return result;
}

// Every name below the root, including those of the configured local folder, takes its spelling on
// disk.
fs::path ResolveCase(const fs::path& absolute) {
    std::vector<std::string> names;
    for (const auto& part : absolute.relative_path()) names.push_back(part.string());
    return ResolveCase(absolute.root_path(), names);
}

}  // namespace

std::optional<std::string> MapWindowsPath(const std::string& windowsPath, const std::string& what) {
    // The logged path is passed through PrintableText and capped at kMaxPathLength.
    auto refuse = [&](const std::string& why) -> std::optional<std::string> {
        LogMsg("refused " + what + " path \"" + PrintableText(windowsPath, kMaxPathLength) +
               "\": " + why);
        return std::nullopt;
    };
    WinPath path;
    if (std::string why = ParseWindowsPath(windowsPath, path); !why.empty()) return refuse(why);

    // The table entry with the longest folder that holds the path wins.
    size_t bestLength = 0;
    fs::path bestRoot;
    // Entries are separated by "|", each written as "Windows folder>local folder". An example is
    // "c:\fs9>/mnt/fs9|\\pc2\share>/srv/share".
    const std::string& table = Settings.PathMap;
    size_t start = 0;
    while (start <= table.size()) {
        size_t end = table.find('|', start);
        std::string entry = table.substr(start, end == std::string::npos ? end : end - start);
        // After the last entry, start moves past the end. The final entry is read once, even an
        // empty one after a trailing "|", and the loop then ends.
        start = end == std::string::npos ? table.size() + 1 : end + 1;
        size_t arrow = entry.find('>');
        if (arrow == std::string::npos) continue;
        WinPath folder;
        fs::path local = Trim(entry.substr(arrow + 1));
        // An entry is skipped when its folder does not parse, its local folder is not absolute, it
        // is deeper than the path, or it is no longer than the best match so far. On equal length
        // the earlier entry wins. Every folder that parses has at least its root, so the first
        // entry that holds the path beats the start length of 0.
        if (!ParseWindowsPath(Trim(entry.substr(0, arrow)), folder).empty() ||
            !local.is_absolute() || folder.parts.size() > path.parts.size() ||
            folder.parts.size() <= bestLength)
            continue;
        bool holds = true;
        // Roots are already lower case, but names are not, so both sides are lower-cased here.
        // "C:\FS9\Gauges\x.gau" against "c:\>/a" and "c:\fs9>/b" picks the second entry, which
        // leaves Gauges and x.gau.
        for (size_t i = 0; i < folder.parts.size() && holds; ++i)
            holds = LowerCase(folder.parts[i]) == LowerCase(path.parts[i]);
        if (holds) {
            bestLength = folder.parts.size();
            bestRoot = local;
        }
    }
    if (bestLength == 0) return refuse("no folder of the PathMap setting holds it");

    std::vector<std::string> rest(path.parts.begin() + static_cast<long>(bestLength),
                                  path.parts.end());
    // lexically_normal removes "." and ".." from the configured folder before the case walk.
    std::string mapped = ResolveCase(ResolveCase(bestRoot.lexically_normal()), rest).string();
    if (path.trailingSeparator && (mapped.empty() || mapped.back() != '/')) mapped += '/';
    return mapped;
}
