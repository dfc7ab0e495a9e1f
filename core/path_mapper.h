#pragma once
// The one way in for folder and file paths that arrive from outside (the offset space,
// companion files): a Windows drive path ("c:\fs9\") or UNC path ("\\pc2\share\qo\") is
// mapped to a local path through the PathMap setting. Names below the mapped folder are
// matched without regard to case, as on Windows.
#include <optional>
#include <string>

// The local path of a Windows path; nothing, and a log line naming what the path was for,
// when the path is not printable, too long, holds a ".." component, is not a drive or UNC
// path, or lies outside every folder of the table. A trailing separator is kept.
std::optional<std::string> MapWindowsPath(const std::string& windowsPath, const std::string& what);
