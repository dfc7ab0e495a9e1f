#pragma once
// Starting other programs and asking the machine to power off. A program gets its arguments
// as a vector, never through a shell. Tests put a fake in place with SetProcessControl.
#include <string>
#include <vector>

class ProcessControl {
  public:
    virtual ~ProcessControl() = default;
    // Starts argv[0] with the arguments argv without waiting for it; a name without a slash
    // is looked up on PATH. Returns the process id, or 0 when it could not be started.
    virtual int Start(const std::vector<std::string>& argv);
    // Starts the program held open as fd (not a path, which could name another file by the
    // time it is started) with the arguments argv. Returns the process id, or 0.
    virtual int StartFile(int fd, const std::vector<std::string>& argv);
    // Asks the operating system to shut down and power off the machine; false when the
    // request could not be made.
    virtual bool RequestPowerOff();
};

// The process control in use.
ProcessControl& Processes();
// Puts another process control in place; nullptr restores the operating system's.
void SetProcessControl(ProcessControl* control);
