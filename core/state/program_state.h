#pragma once
// Link status, run mode and the quit flag of the display program.
#include <cstdint>
#include <string>

struct ProgramState {
    bool LinkConnected = false;
    int16_t LinkResult = 0;
    bool RunWithData = false;
    int16_t Exiting = 0;
    int16_t DemoActive = -1;
    bool OpenGLReady = false;
    bool SettingsParsed = false;
    int16_t ShutdownWindows = 0;
    int32_t SimHwnd = 0;
    std::string CmdLine;
    std::string IniBaseName;
    std::string ComputerName;

    // Counts for the status line and the diagnostics page.
    int32_t CycleCount = 0;
    int32_t DataCount = 0;
    double CycleRate = 0;
    double DataRate = 0;
    double CycleRateValue = 0;
    double SimFrameRate = 0;
    std::string AccelMode;
    float IpcVersion = 0;
    int16_t TypeReload = 0;
    int16_t TypeLoadCount = 0;
    double LoaderStartTime = 0;  // monotonic seconds, 0 = loader not started
    std::string NetDir;
};

extern ProgramState Program;
