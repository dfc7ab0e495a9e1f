#include "core/file_helpers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "core/clock.h"
#include "core/convert.h"
#include "core/log.h"
#include "core/main_window.h"
#include "core/number_format.h"
#include "core/state/program_state.h"
#include "platform/descriptor.h"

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

std::string ErrorText() {
    return std::strerror(errno);
}

// Paths noted at once are few; a folder of many bad files starts the notes anew.
constexpr size_t kMaxFileNotes = 256;

// Notes are kept by the file's full path, however callers name it.
std::string NoteKey(const std::string& path) {
    std::error_code ec;
    const fs::path full = fs::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

// The file was taken: a later fault of it is said anew.
void ForgetFileNote(const std::string& path) {
    Program.FileNotes.erase(NoteKey(path));
    Program.KeptUnread.erase(path);
}

// A refusal of the file by what it is, as OpenWithin words it.
std::string NotRegularText(const std::string& path) {
    return path + " refused: it is not a regular file";
}

// Opens path for reading without blocking (a pipe under the name then opens at once) and
// checks the file opened: a regular file of at most maxBytes. A refusal is logged here, once
// until the file is taken, with what the caller then does when it says (refusedThen).
FileTake OpenWithin(const std::string& path, uintmax_t maxBytes, Descriptor& fd, struct stat& st,
                    std::string& why, const std::string& refusedThen) {
    fd = Descriptor(open(ResolvePathNoCase(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.isOpen()) {
        const bool missing = errno == ENOENT;
        why = ErrorText();
        return missing ? FileTake::Missing : FileTake::Failed;
    }
    if (fstat(fd.get(), &st) != 0) {
        why = ErrorText();
        return FileTake::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        why = "it is not a regular file";
    } else if (static_cast<uintmax_t>(st.st_size) > maxBytes) {
        why = std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maxBytes) +
              " its format allows";
    } else {
        return FileTake::Done;
    }
    LogFileOnce(path, path + " refused: " + why + (refusedThen.empty() ? "" : "; " + refusedThen));
    return FileTake::Refused;
}

// Reads size bytes of the file from offset, fewer when it ends before; false on a read error.
bool ReadUpTo(int fd, size_t size, std::string& content, uintmax_t offset) {
    content.resize(size);
    size_t done = 0;
    while (done < size) {
        const ssize_t n =
            pread(fd, content.data() + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    content.resize(done);
    return true;
}

// Opens path for writing in place without blocking; a name that is no regular file is
// refused (said once) before it is opened, and again when what opened is none.
FileTake OpenForWriting(const std::string& path, Descriptor& fd, std::string& why) {
    const std::string target = ResolvePathNoCase(path);
    struct stat st {};
    // A pipe that gains a reader, or a device, would open: it is refused before.
    bool regular = stat(target.c_str(), &st) != 0 || S_ISREG(st.st_mode);
    if (regular) {
        fd = Descriptor(open(target.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666));
        if (!fd.isOpen() && errno != ENXIO) {
            why = ErrorText();
            return FileTake::Failed;
        }
        // ENXIO: a pipe without a reader came under the name meanwhile.
        regular = fd.isOpen() && fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode);
    }
    if (regular) return FileTake::Done;
    why = "it is not a regular file";
    LogFileOnce(path, NotRegularText(path));
    return FileTake::Refused;
}

// Writes all of bytes to fd; false on a write error.
bool WriteAll(int fd, const char* bytes, size_t size) {
    for (size_t written = 0; written < size;) {
        const ssize_t w = write(fd, bytes + written, size - written);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        written += static_cast<size_t>(w);
    }
    return true;
}

// Writes the source's first size bytes to the target, in pieces.
bool CopyContent(int from, int to, uintmax_t size) {
    char buffer[65536];
    for (uintmax_t done = 0; done < size;) {
        const size_t want = static_cast<size_t>(std::min<uintmax_t>(sizeof buffer, size - done));
        const ssize_t n = pread(from, buffer, want, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!WriteAll(to, buffer, static_cast<size_t>(n))) return false;
        done += static_cast<uintmax_t>(n);
    }
    return true;
}

// Reads count bytes from offset of a file opened as OpenWithin opens it, failing when the
// file ends before them; without a count, the whole file as far as its size found at the open.
FileTake TakeFile(const std::string& path, uintmax_t maxBytes, uintmax_t offset,
                  std::optional<size_t> count, std::string& content, std::string* why,
                  const std::string& refusedThen = {}) {
    Descriptor fd;
    struct stat st {};
    std::string failure, bytes;
    FileTake result = OpenWithin(path, maxBytes, fd, st, failure, refusedThen);
    const size_t want = count.value_or(static_cast<size_t>(st.st_size));
    if (result == FileTake::Done && !ReadUpTo(fd.get(), want, bytes, offset)) {
        failure = ErrorText();
        result = FileTake::Failed;
    } else if (result == FileTake::Done && count && bytes.size() < want) {
        failure = "it ends at " + std::to_string(offset + bytes.size()) + " of the " +
                  std::to_string(offset + want) + " bytes read";
        result = FileTake::Failed;
    }
    if (result == FileTake::Done) {
        ForgetFileNote(path);
        content = std::move(bytes);
    } else if (why) {
        *why = failure;
    }
    return result;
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
        if (name.empty() || name[0] == '.') return false;
        const fs::file_status status = fs::status(p, ec);
        if (!fs::is_regular_file(status)) {
            if (fs::exists(status)) LogFileOnce(path, NotRegularText(path));
            return false;
        }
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

FileTake CopyFileWithin(const std::string& file1, const std::string& file2, uintmax_t maxBytes,
                        std::string& why, const std::string& refusedThen) {
    Descriptor in;
    struct stat source {};
    const FileTake opened = OpenWithin(file1, maxBytes, in, source, why, refusedThen);
    if (opened != FileTake::Done) return opened;
    const std::string target = ResolvePathNoCase(file2);
    Descriptor out(
        open(target.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, source.st_mode & 0777));
    struct stat copy {};
    if (!out.isOpen() || fstat(out.get(), &copy) != 0) {
        why = "cannot write " + file2 + ": " + ErrorText();
        return FileTake::Failed;
    }
    if (!S_ISREG(copy.st_mode)) {
        why = "cannot write " + file2 + ": it is not a regular file";
        return FileTake::Failed;
    }
    // Two names of one file (matched without regard to case): it holds the source already.
    if (copy.st_dev == source.st_dev && copy.st_ino == source.st_ino) return FileTake::Done;
    if (ftruncate(out.get(), 0) != 0 ||
        !CopyContent(in.get(), out.get(), static_cast<uintmax_t>(source.st_size))) {
        why = "cannot copy to " + file2 + ": " + ErrorText();
        return FileTake::Failed;
    }
    // The copy keeps the source's date, as readers of the copy compare dates.
    const timespec times[2] = {{0, UTIME_OMIT}, source.st_mtim};
    futimens(out.get(), times);
    ForgetFileNote(file1);
    return FileTake::Done;
}

void LogFileOnce(const std::string& path, const std::string& text, bool force) {
    auto& notes = Program.FileNotes;
    const std::string key = NoteKey(path);
    if (auto it = notes.find(key); it != notes.end() && it->second == text) return;
    if (notes.size() >= kMaxFileNotes) notes.clear();
    notes[key] = text;
    LogMsg(text, force);
}

void KeepUnreadFile(const std::string& path, const std::string& why, const std::string& instead) {
    Program.KeptUnread.insert(path);
    LogFileOnce(
        path,
        path + " cannot be read (" + why + "); " + instead + ", and the file is kept as it is",
        true);
}

bool KeptUnread(const std::string& path) {
    return Program.KeptUnread.contains(path);
}

FileTake SafeFileCopy(const std::string& file1, const std::string& file2, uintmax_t maxBytes,
                      std::string* why, const std::string& refusedThen) {
    FileTake result = FileTake::Missing;
    std::string failure;
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!FileExists(file1)) return result;
        ProcessMainWindowMessages();
        result = CopyFileWithin(file1, file2, maxBytes, failure, refusedThen);
        if (result != FileTake::Failed) return result;
    }
    if (why)
        *why = failure;
    else
        LogFileOnce(file1, file1 + " not copied to " + file2 + ": " + failure);
    return result;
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
    return ReadFileWithin(path, kAnyFileSize, content) == FileTake::Done;
}

FileTake ReadFileWithin(const std::string& path, uintmax_t maxBytes, std::string& content,
                        std::string* why, const std::string& refusedThen) {
    return TakeFile(path, maxBytes, 0, std::nullopt, content, why, refusedThen);
}

FileTake ReadFilePart(const std::string& path, uintmax_t offset, size_t count, std::string& content,
                      std::string* why) {
    return TakeFile(path, kAnyFileSize, offset, count, content, why);
}

FileTake WriteFileInPlace(const std::string& path, const std::string& content, std::string* why) {
    Descriptor fd;
    std::string failure;
    FileTake result = OpenForWriting(path, fd, failure);
    if (result == FileTake::Done &&
        (ftruncate(fd.get(), 0) != 0 || !WriteAll(fd.get(), content.data(), content.size()) ||
         close(fd.release()) != 0)) {
        failure = ErrorText();
        result = FileTake::Failed;
    }
    if (result == FileTake::Done) {
        ForgetFileNote(path);
    } else if (why) {
        *why = failure;
    } else if (result == FileTake::Failed) {
        LogFileOnce(path, path + " not written: " + failure);
    }
    return result;
}

bool ReplaceFileAtomically(const std::string& path, const std::string& content,
                           const std::string& tempPath) {
    auto fail = [&](const std::string& why) {
        std::remove(tempPath.c_str());
        LogMsg("Could not save " + path + ": " + why + "; the previous file stays");
        return false;
    };
    std::string target = ResolvePathNoCase(path);
    // Opened without blocking: a pipe that another user left under the name in a shared
    // folder then fails at once instead of stopping the frames.
    const int fd =
        open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    std::FILE* f = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (!f) {
        const std::string why = std::strerror(errno);
        if (fd >= 0) close(fd);
        return fail("cannot create " + tempPath + " (" + why + ")");
    }
    bool written = std::fwrite(content.data(), 1, content.size(), f) == content.size();
    written = std::fflush(f) == 0 && written;
    written = fsync(fileno(f)) == 0 && written;
    if (std::fclose(f) != 0 || !written)
        return fail("cannot write " + tempPath + " (" + std::strerror(errno) + ")");
    std::string check;
    if (ReadFileWithin(tempPath, content.size(), check) != FileTake::Done || check != content)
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
