#pragma once
// File helpers used before every file is opened. File names are matched without regard to
// case, as on the system the files come from ("a320.txt" finds "A320.txt").
#include <string>
#include <vector>

// True when path names an existing regular, non-hidden file of non-zero length (matched
// without regard to case). Never throws. A test that takes longer than 100 ms is logged.
bool FileExists(const std::string& path);

// Copies file1 over file2 when FileExists(file1), keeping file1's date; both names are
// matched without regard to case here, so callers pass them as they are. A failing copy is
// tried five times in all, then given up silently.
void SafeFileCopy(const std::string& file1, const std::string& file2);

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

// Reads a whole file, its name matched without regard to case; false when it cannot be
// opened or read.
bool ReadWholeFile(const std::string& path, std::string& content);

// Replaces path with content without ever leaving a partial file: writes tempPath, flushes
// it to disk, reads it back to check it, then renames it over path. On any failure the old
// file stays, the temporary file is removed and the failure is logged; returns false.
bool ReplaceFileAtomically(const std::string& path, const std::string& content,
                           const std::string& tempPath);

// Splits text into lines; a line ends at CR LF, at LF alone or at CR alone. A last line
// without line end counts; a line end at the very end adds no empty line.
std::vector<std::string> SplitLines(const std::string& text);
