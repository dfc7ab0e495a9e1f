#include "core/file_helpers.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/clock.h"
#include "core/convert.h"
#include "core/log.h"
#include "core/main_window.h"
#include "core/number_format.h"

namespace fs = std::filesystem;

namespace {

bool SameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool EndsWithNoCase(const std::string& name, const std::string& ext) {
    return name.size() >= ext.size() && SameNoCase(name.substr(name.size() - ext.size()), ext);
}

}  // namespace

std::string FindFileNoCase(const std::string& folder, const std::string& name) {
    std::error_code ec;
    fs::path dir = folder.empty() ? fs::path(".") : fs::path(folder);
    if (name.empty()) return "";
    fs::path exact = dir / name;
    if (fs::exists(exact, ec)) return (folder.empty() ? fs::path(name) : exact).string();
    const std::vector<std::string> matches = EntriesNamedNoCase(folder, name);
    if (matches.empty()) return "";
    return (folder.empty() ? fs::path(matches.front()) : dir / matches.front()).string();
}

std::vector<std::string> EntriesNamedNoCase(const std::string& folder, const std::string& name) {
    std::vector<std::string> matches;
    std::error_code ec;
    const fs::path dir = folder.empty() ? fs::path(".") : fs::path(folder);
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (SameNoCase(entry, name)) matches.push_back(entry);
    }
    std::sort(matches.begin(), matches.end());
    return matches;
}

std::string ResolvePathNoCase(const std::string& path) {
    if (path.empty()) return path;
    std::error_code ec;
    if (fs::exists(path, ec)) return path;
    fs::path p(path);
    std::string found = FindFileNoCase(p.parent_path().string(), p.filename().string());
    return found.empty() ? path : found;
}

bool FileExists(const std::string& path) {
    try {
        if (path.empty()) return false;
        std::error_code ec;
        fs::path p(ResolvePathNoCase(path));
        std::string name = p.filename().string();
        if (name.empty() || name[0] == '.' || !fs::is_regular_file(p, ec)) return false;
        double start = MonotonicSeconds();
        auto size = fs::file_size(p, ec);
        bool present = !ec && size > 0;
        double elapsedMs = std::fabs(MonotonicSeconds() - start) * 1000;
        if (elapsedMs > 100)
            LogMsg("time to access file " + path + " " + NumberText(RoundHalfEven(elapsedMs)));
        return present;
    } catch (...) {
        return false;
    }
}

void SafeFileCopy(const std::string& file1, const std::string& file2) {
    for (int failures = 0; failures <= 4; ++failures) {
        if (!FileExists(file1)) return;
        ProcessMainWindowMessages();
        std::error_code ec;
        const std::string source = ResolvePathNoCase(file1), target = ResolvePathNoCase(file2);
        fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
        if (ec) continue;
        // The copy keeps the source's date, as readers of the copy compare dates.
        const auto time = fs::last_write_time(source, ec);
        if (!ec) fs::last_write_time(target, time, ec);
        return;
    }
}

std::vector<std::string> FilesWithExtension(const std::string& folder, const std::string& ext) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::path dir = folder.empty() ? fs::path(".") : fs::path(folder);
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code typeEc;
        if (!name.empty() && name[0] != '.' && it->is_regular_file(typeEc) &&
            EndsWithNoCase(name, ext))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool ReadWholeFile(const std::string& path, std::string& content) {
    std::ifstream in(ResolvePathNoCase(path), std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    content = ss.str();
    return true;
}

bool ReplaceFileAtomically(const std::string& path, const std::string& content,
                           const std::string& tempPath) {
    auto fail = [&](const std::string& why) {
        std::remove(tempPath.c_str());
        LogMsg("Could not save " + path + ": " + why + "; the previous file stays");
        return false;
    };
    std::string target = ResolvePathNoCase(path);
    std::FILE* f = std::fopen(tempPath.c_str(), "wb");
    if (!f) return fail("cannot create " + tempPath + " (" + std::strerror(errno) + ")");
    bool written = std::fwrite(content.data(), 1, content.size(), f) == content.size();
    written = std::fflush(f) == 0 && written;
    written = fsync(fileno(f)) == 0 && written;
    if (std::fclose(f) != 0 || !written)
        return fail("cannot write " + tempPath + " (" + std::strerror(errno) + ")");
    std::string check;
    if (!ReadWholeFile(tempPath, check) || check != content)
        return fail(tempPath + " does not read back as written");
    std::error_code ec;
    fs::rename(tempPath, target, ec);
    if (ec) return fail("cannot rename " + tempPath + " (" + ec.message() + ")");
    return true;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}
