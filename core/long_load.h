#pragma once
// Long loads (the terrain list build, the weather picture) run whole main cycles from inside
// themselves so the displays keep moving. The program frame installs that cycle; without
// one (tests, tools) a long-load cycle does nothing.
#include <functional>

// Installs the cycle a long load runs; an empty function removes it.
void SetLongLoadCycle(std::function<void()> cycle);
// Runs the installed cycle once.
void RunLongLoadCycle();

// Sets a busy flag for its scope and clears it on every way out, so a long load that
// runs nested cycles cannot be entered again from them.
class BusyScope {
  public:
    explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyScope() { flag_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    bool& flag_;
};
