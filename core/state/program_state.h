#pragma once
// Link status, folders and cycle timing of the program. Only the fields that the core
// services use are declared here.
#include <cstdint>
#include <string>

struct ProgramState {
    bool LinkConnected = false;
    int32_t LinkResult = 0;      // result of the latest link call that keeps it
    double CycleDtSec = 0;       // seconds between the last two main cycles
    std::string FsPath;          // local folder of the simulator, mapped from its published path
    std::string FsPath2;         // copy of FsPath, made when the published text ended with a NUL
    int32_t FsPathAttempts = 0;  // simulator-folder searches made in this run
    std::string NetDir;          // local folder of the shared network folder
    int16_t NetDirError = 0;     // the last write test of the network folder failed
    bool Command460Pending = false;  // remote command 460: set the brake temperatures hot
    bool Command510Pending = false;  // remote command 510: cool the brakes down
};

extern ProgramState Program;
