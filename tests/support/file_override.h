#pragma once
// Files that cannot be read, whoever runs the tests: a file of mode 000 stops a read only for a
// process without root's power to override file modes, and CI runs the tests as root. These
// take that power away, from the test's own thread for a while, or from a program it starts.
#include <sys/types.h>

#include <string>
#include <vector>

// The calling thread runs without the override while this lives, and has it back afterwards.
// Nothing changes for a test that does not run as root, which has no override.
class NoFileOverride {
  public:
    NoFileOverride();
    ~NoFileOverride();
    NoFileOverride(const NoFileOverride&) = delete;
    NoFileOverride& operator=(const NoFileOverride&) = delete;
    // False when the override could not be taken away: a file of mode 000 stays readable.
    bool held() const { return held_; }

  private:
    bool lowered_ = false;
    bool held_ = true;
};

// As StartIn (support/child_process.h), but the program runs without the override for its
// whole life. A program that could not be started so ends at once with status 126 and says
// why on its standard error.
pid_t StartInWithoutFileOverride(const std::vector<std::string>& argv, const std::string& folder,
                                 const std::string& errFile, const std::vector<std::string>& env);
