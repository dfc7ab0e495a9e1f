#pragma once
// The built lmfd as a user runs it, for process tests and benchmarks: a copy of the built
// program folder, started in a process of its own, and the simulator on a thread serving the
// copy's runtime folder.
#include <sys/types.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "simhost/sim_host.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

// A copy of the built program folder below folder, with a runtime folder for its link and a
// file for its standard error beside it.
struct ProgramCopy {
    explicit ProgramCopy(const std::filesystem::path& folder)
        : prog(folder / "prog"), runtime(folder / "run"), err(folder / "lmfd.err") {
        std::filesystem::create_directories(folder);
        std::filesystem::copy(LUMENFOLD_BIN_DIR, prog, std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(runtime);
    }
    // Replaces the first occurrence of from in the settings file with to.
    void changeSetting(const std::string& from, const std::string& to) const {
        std::string ini = FileText(prog / "lumvex.ini");
        ini.replace(ini.find(from), from.size(), to);
        std::ofstream(prog / "lumvex.ini", std::ios::binary) << ini;
    }
    // Starts lmfd in the copy; the offscreen video driver unless another is named ("": the
    // X display's), with extra environment entries ("NAME=value") when given.
    pid_t start(const std::string& videoDriver = "offscreen",
                const std::vector<std::string>& extraEnv = {}) const {
        std::vector<std::string> env = ProgramEnvironment(runtime.string(), videoDriver);
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        return StartIn({(prog / "lmfd").string()}, prog.string(), err.string(), env);
    }
    std::string log() const { return FileText(prog / "lmfd.log"); }
    std::string errText() const { return FileText(err); }

    std::filesystem::path prog, runtime, err;
};

// The simulator on a thread, serving the runtime folder's link while it lives.
class HostOnThread {
  public:
    explicit HostOnThread(const std::filesystem::path& runtime)
        : env_(runtime), host(QuietOptions()) {}
    ~HostOnThread() { host.stop(); }
    HostOnThread(const HostOnThread&) = delete;
    HostOnThread& operator=(const HostOnThread&) = delete;

    // Starts the simulator with a parked aircraft, 250 kt on its airspeed word.
    bool startParked() {
        if (!host.start()) return false;
        host.setI32(0x0564, 5278703);
        host.setU32(0x02BC, 32000);
        return true;
    }
    // The companion's quit command; the program's exit status once it has ended (-1 when it
    // did not start or does not end).
    int quit(pid_t lmfd, long* maxRssKb = nullptr) {
        host.setU16(0x542E, 61594);
        return lmfd > 0 ? WaitForExit(lmfd, 60000, maxRssKb) : -1;
    }

  private:
    struct RuntimeFolder {
        explicit RuntimeFolder(const std::filesystem::path& runtime) {
            setenv("LUMENFOLD_RUNTIME_DIR", runtime.c_str(), 1);
        }
        ~RuntimeFolder() { unsetenv("LUMENFOLD_RUNTIME_DIR"); }
    };
    static SimHostOptions QuietOptions() {
        SimHostOptions options;
        options.logRecords = false;
        return options;
    }
    RuntimeFolder env_;

  public:
    SimHost host;
};
