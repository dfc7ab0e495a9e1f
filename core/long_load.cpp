#include "core/long_load.h"

namespace {
std::function<void()>& InstalledCycle() {
    static std::function<void()> cycle;
    return cycle;
}
}  // namespace

void SetLongLoadCycle(std::function<void()> cycle) {
    InstalledCycle() = std::move(cycle);
}

void RunLongLoadCycle() {
    // A copy, so a cycle that installs another one does not destroy itself while running.
    const std::function<void()> cycle = InstalledCycle();
    if (cycle) cycle();
}
