#pragma once
// Runs the built simhost program as a child process serving a private runtime folder, for
// tests and benchmarks that need the simulator side in a process of its own.
#include <sys/types.h>

#include <string>
#include <vector>

class SimhostProcess {
  public:
    SimhostProcess() = default;
    ~SimhostProcess();
    SimhostProcess(const SimhostProcess&) = delete;
    SimhostProcess& operator=(const SimhostProcess&) = delete;

    // Starts <binDir>/simhost with LUMENFOLD_RUNTIME_DIR=runtimeDir and the extra arguments,
    // then waits up to five seconds until its socket accepts connections.
    bool start(const std::string& binDir, const std::string& runtimeDir,
               const std::vector<std::string>& args, std::string* error);
    // Sends SIGTERM and waits; returns the exit code, or -1 when it did not end normally.
    int stop();
    pid_t pid() const { return pid_; }
    // Lowers the running program's limit of open descriptors.
    bool limitDescriptors(int count);
    // Processor time the program has used so far, in seconds (user and system).
    double cpuSeconds() const;

  private:
    pid_t pid_ = -1;
};
