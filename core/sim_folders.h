#pragma once
// The simulator's folder, learnt from the text that the simulator interface publishes,
// and the write test of the shared network folder.
#include <string>

// Reads the simulator folder from the offset space while the link is connected and the
// folder is not known yet, at most ten times in a run, maps it to a local folder (FsPath,
// FsPath2) and checks the interface version.
void getFSPath();
// Writes, closes and deletes "test.pfd" in the local folder CheckFile (ending with a
// separator; empty for the current folder) and sets NetDirError when any step fails.
void ChecknetDir(const std::string& CheckFile);
