#pragma once
// Starting other programs and asking the machine to power off. A program gets its arguments
// as a vector, never through a shell. Tests put a fake in place with SetProcessControl.
#include <functional>
#include <string>
#include <vector>

class ProcessControl {
  public:
    virtual ~ProcessControl() = default;
    // Starts argv[0] with the arguments argv without waiting for it; a name without a slash
    // is looked up on PATH. Returns the process id, or 0 when it could not be started.
    virtual int Start(const std::vector<std::string>& argv);
    // Starts the program held open as fd (not a path, which could name another file by the
    // time it is started) with the arguments argv. Returns the process id, or 0 with the
    // reason in why.
    virtual int StartFile(int fd, const std::vector<std::string>& argv, std::string& why);
    // True when the process pid, started here, has ended; how then says how, in words for
    // the log. Does not wait.
    virtual bool HasEnded(int pid, std::string& how);
    // Asks the operating system to shut down and power off the machine; false when the
    // request could not be made.
    virtual bool RequestPowerOff();
};

// The process control in use.
ProcessControl& Processes();
// Puts another process control in place; nullptr restores the operating system's.
void SetProcessControl(ProcessControl* control);

// Whether a started program keeps running for the given seconds: looks whether it has ended
// (ended, with how it ended) four times a second on the caller's clock (now in seconds, pause
// waiting the given seconds). False when it ended within that time, with how saying so
// ("ended within 5 s of its start: it ended with exit status 1").
bool KeepsRunningFor(double seconds, const std::function<double()>& now,
                     const std::function<void(double)>& pause,
                     const std::function<bool(std::string&)>& ended, std::string& how);
