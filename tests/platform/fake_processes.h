#pragma once
// Process control for tests: records what would have been started and whether a power-off
// was asked for, and starts nothing. It puts itself in place while it lives.
#include <unistd.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/process.h"

class FakeProcesses final : public ProcessControl {
  public:
    FakeProcesses() { SetProcessControl(this); }
    ~FakeProcesses() override { SetProcessControl(nullptr); }
    int Start(const std::vector<std::string>& argv) override {
        started.push_back(argv);
        return startsSucceed ? 4241 + static_cast<int>(started.size()) : 0;
    }
    // A start by descriptor is noted with the bytes that the descriptor would have run.
    int StartFile(int fd, const std::vector<std::string>& argv, std::string& why) override {
        std::string content;
        char buffer[4096];
        ssize_t n;
        for (off_t at = 0; (n = pread(fd, buffer, sizeof buffer, at)) > 0; at += n)
            content.append(buffer, static_cast<size_t>(n));
        startedContent.push_back(content);
        const int pid = Start(argv);
        if (pid == 0) why = "Exec format error";
        contentOf[pid] = content;
        return pid;
    }
    // A process started from one of the contents in endsAtOnce has ended by the first look,
    // as a program that crashes at its start; every other one runs on.
    bool HasEnded(int pid, std::string& how) override {
        const auto it = contentOf.find(pid);
        if (it == contentOf.end() || !endsAtOnce.count(it->second)) return false;
        how = "it was ended by signal 11 (Segmentation fault)";
        return true;
    }
    bool RequestPowerOff() override {
        ++powerOffRequests;
        return startsSucceed;
    }
    std::vector<std::vector<std::string>> started;
    std::vector<std::string> startedContent;  // one per start by descriptor
    std::set<std::string> endsAtOnce;
    int powerOffRequests = 0;
    bool startsSucceed = true;

  private:
    std::map<int, std::string> contentOf;
};
