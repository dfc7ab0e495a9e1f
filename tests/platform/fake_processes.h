#pragma once
// Process control for tests: records what would have been started and whether a power-off
// was asked for, and starts nothing. It puts itself in place while it lives.
#include <string>
#include <vector>

#include "platform/process.h"

class FakeProcesses final : public ProcessControl {
  public:
    FakeProcesses() { SetProcessControl(this); }
    ~FakeProcesses() override { SetProcessControl(nullptr); }
    int Start(const std::vector<std::string>& argv) override {
        started.push_back(argv);
        return startsSucceed ? 4242 : 0;
    }
    bool RequestPowerOff() override {
        ++powerOffRequests;
        return startsSucceed;
    }
    std::vector<std::vector<std::string>> started;
    int powerOffRequests = 0;
    bool startsSucceed = true;
};
