#pragma once
// A benchmark's folder holding the shipped system-variable map, made the current folder, as
// lmfd runs in its program folder.
#include <filesystem>

#include "support/temp_dir.h"

inline void EnterFolderWithShippedMap(const TempDir& dir) {
    std::filesystem::copy_file(
        std::filesystem::path(LUMENFOLD_SOURCE_DIR) / "data" / "sysvarbase.txt",
        dir.path() / "sysvar.txt", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::current_path(dir.path());
}
