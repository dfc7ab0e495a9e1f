#pragma once
// Built programs run by tests in processes of their own: started in a folder with their
// standard error going to a file, and waited for by their exit, never by sleeping. An adopter
// makes the test process the parent of whatever its children leave running when they end, so
// a test can wait for those too and end them by their ids.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

// Strings as the array of C strings, ended by a null pointer, that a program start takes; it
// holds its own copies.
class CStrings {
  public:
    explicit CStrings(std::vector<std::string> strings) : strings_(std::move(strings)) {
        for (std::string& s : strings_) pointers_.push_back(s.data());
        pointers_.push_back(nullptr);
    }
    CStrings(const CStrings&) = delete;
    CStrings& operator=(const CStrings&) = delete;
    char* const* get() { return pointers_.data(); }

  private:
    std::vector<std::string> strings_;
    std::vector<char*> pointers_;
};

// Starts argv[0] with the arguments argv in folder, standard output to /dev/null and standard
// error to errFile; env replaces the environment unless it is empty. -1 when it cannot start.
pid_t StartIn(const std::vector<std::string>& argv, const std::string& folder,
              const std::string& errFile, const std::vector<std::string>& env = {});

// The exit status of the child once it ends; -1 when it ends otherwise, or is still running
// after the limit (it is then killed). The limit only ends a run that hangs. maxRssKb, when
// given, receives the child's peak resident memory in kB.
int WaitForExit(pid_t pid, int limitMs, long* maxRssKb = nullptr);

// Waits while the child runs, looking whenever it has had a moment, until done() holds;
// false when the child ends first or the limit passes, which only ends a run that hangs.
bool WaitWhileRunning(pid_t pid, int limitMs, const std::function<bool()>& done);

// The test's environment for the built lmfd: the runtime folder of the link, the window
// system's driver (the offscreen one unless a driver is named; empty: the X display's) and,
// where the caller gave none, the leak-check options of the sanitizer run (those
// scripts/test.sh gives).
std::vector<std::string> ProgramEnvironment(const std::string& runtimeDir,
                                            const std::string& videoDriver = "offscreen");

// True once condition holds, looked at first and then after each change of a file in folder
// (a file written, created or renamed there); false when the limit passes first.
bool WaitUntilFolderChanges(const std::string& folder, const std::function<bool()>& condition,
                            int limitMs);

class Adopter {
  public:
    Adopter();
    // Kills and reaps every child still there, then gives up the adoption.
    ~Adopter();
    Adopter(const Adopter&) = delete;
    Adopter& operator=(const Adopter&) = delete;

    // The ids of this process's children, the adopted ones too, ended or not.
    std::vector<pid_t> children() const;
};

// Another process holding an exclusive whole-file lock on path, as the user uid (the test's
// own when it is the test's), from its construction until it is released or destroyed. The
// file is created by that process when missing, with mode 0600.
class LockHolder {
  public:
    LockHolder(const std::string& path, uid_t uid);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // True once the lock is held.
    bool holds() const { return holds_; }
    pid_t pid() const { return pid_; }
    // Ends the holder, and with it the lock.
    void release();

  private:
    pid_t pid_ = -1;
    int keep_ = -1;  // the holder lives while this end of its pipe is open
    bool holds_ = false;
};

// Runs work in a child process as the user uid and returns the text it gave; empty when the
// child could not become that user or ended without a text.
std::string RunAsUser(uid_t uid, const std::function<std::string()>& work);
