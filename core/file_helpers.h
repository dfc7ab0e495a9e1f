#pragma once
// File helpers used before every file is opened. File names are matched without regard to
// case, as on the system the files come from ("a320.txt" finds "A320.txt").
#include <cstdint>
#include <string>
#include <vector>

// No bound on the size of a file.
inline constexpr uintmax_t kAnyFileSize = UINTMAX_MAX;

// How taking a file, by a bounded read or a copy, went.
enum class FileTake {
    Done,     // read or copied
    Missing,  // there is no such file (for a copy: FileExists finds none)
    Refused,  // no regular file, or larger than its bound; logged in one line
    Failed,   // it could not be opened, read or written
};

// True when path names an existing regular, non-hidden file of non-zero length (matched
// without regard to case). Never throws. A test that takes longer than 100 ms is logged, and
// so is, once, an entry of that name that is no regular file (a folder, a pipe, a device).
bool FileExists(const std::string& path);

// Logs text about path once: while it stands for path it is not said again, however often
// callers look at the file; the file taken again, or another text, is said anew.
void LogFileOnce(const std::string& path, const std::string& text, bool force = false);

// For a file of the user's that exists but cannot be read (why): the log says so once, with
// what the reader does instead (as for a missing file), and the file is kept as it is until
// it is read again: the saves at exit leave it alone (KeptUnread).
void KeepUnreadFile(const std::string& path, const std::string& why, const std::string& instead);
bool KeptUnread(const std::string& path);

// Copies file1 over file2 when FileExists(file1), keeping file1's date; both names are
// matched without regard to case here, so callers pass them as they are. The source is taken
// as ReadFileWithin takes it: one that is no regular file or holds more than maxBytes is
// refused before a byte is copied, and file2 stays as it was. A failing copy is tried five
// times in all, then given up: why then says what went wrong for the caller to tell, or,
// without why, the log says it once. A refusal's line ends with refusedThen when given: what
// the caller does instead.
FileTake SafeFileCopy(const std::string& file1, const std::string& file2,
                      uintmax_t maxBytes = kAnyFileSize, std::string* why = nullptr,
                      const std::string& refusedThen = {});
// One attempt of that copy, without the message passes between attempts; why says what
// went wrong when the result is not Done.
FileTake CopyFileWithin(const std::string& file1, const std::string& file2, uintmax_t maxBytes,
                        std::string& why, const std::string& refusedThen = {});

// The path of the file in folder whose name equals name without regard to case; the exact
// name wins. Empty when there is none.
std::string FindFileNoCase(const std::string& folder, const std::string& name);

// The names of every entry of folder (of any type, links not followed) whose name equals name
// without regard to case, sorted.
std::vector<std::string> EntriesNamedNoCase(const std::string& folder, const std::string& name);

// path itself when it exists, else the path whose last part matches without regard to case,
// else path unchanged.
std::string ResolvePathNoCase(const std::string& path);

// Names of the regular files of folder whose names end with the extension (".img"), without
// regard to case, sorted by name.
std::vector<std::string> FilesWithExtension(const std::string& folder, const std::string& ext);

// Reads a whole file, its name matched without regard to case, as ReadFileWithin does without
// a bound; false when it is no regular file or cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& content);

// Reads a whole file of at most maxBytes, for the files that come from outside folders: the
// bound is the largest size the file's format allows. The file (its name matched without
// regard to case) is opened without blocking, so a pipe or device put under its name is
// never waited for, and the file opened must be a regular file within the bound; what is
// read stops at the size found then, so a file that grows meanwhile is cut there. why, when
// given, says what went wrong when the result is not Done; a refusal's line ends with
// refusedThen when given.
FileTake ReadFileWithin(const std::string& path, uintmax_t maxBytes, std::string& content,
                        std::string* why = nullptr, const std::string& refusedThen = {});

// Reads count bytes of a file from offset, the file opened and checked as ReadFileWithin
// does it (without blocking, a regular file only, its refusal said once); Failed when the
// file ends before the last byte.
FileTake ReadFilePart(const std::string& path, uintmax_t offset, size_t count, std::string& content,
                      std::string* why = nullptr);

// Writes content as the whole of path, in place: for the files that the program makes anew
// at every run, not for the user's (ReplaceFileAtomically). The name is opened without
// blocking, and one that is no regular file (a pipe, a device, a folder) is refused as
// ReadFileWithin refuses it, said once and left as it is. why, when given, says what went
// wrong; without it a failure is said once in the log.
FileTake WriteFileInPlace(const std::string& path, const std::string& content,
                          std::string* why = nullptr);

// Replaces path with content without ever leaving a partial file: writes tempPath, flushes
// it to disk, reads it back to check it, then renames it over path. On any failure the old
// file stays, the temporary file is removed and the failure is logged; returns false.
bool ReplaceFileAtomically(const std::string& path, const std::string& content,
                           const std::string& tempPath);

// Splits text into lines; a line ends at CR LF, at LF alone or at CR alone. A last line
// without line end counts; a line end at the very end adds no empty line.
std::vector<std::string> SplitLines(const std::string& text);
