// simhost: stands in for the simulator side of the link until SIGINT or SIGTERM.
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "simhost/sim_host.h"
#include "simhost/sim_script.h"

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: simhost [--class NAME] [--title TEXT] [--script FILE]\n"
                 "  --class NAME   window class to serve (default FS98MAIN)\n"
                 "  --title TEXT   window title sent to clients (default \"Simulator Host\")\n"
                 "  --script FILE  set offsets over time from FILE (see README)\n");
}

// Waits up to ms for one of the signals; false once one arrived.
bool WaitForSignal(const sigset_t& signals, uint32_t ms) {
    // The deadline is fixed once, so a wait cut short by EINTR resumes for only the time that is
    // left.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return true;
        // Example: 1500 ms left gives a timespec of 1 s and 500000000 ns.
        timespec ts{static_cast<time_t>(left.count() / 1000000000),
                    static_cast<long>(left.count() % 1000000000)};
        // The signals are blocked, so sigtimedwait takes a pending one off the queue and returns
        // its number.
        if (sigtimedwait(&signals, nullptr, &ts) >= 0) return false;
        // EAGAIN marks the timeout and EINTR an interruption; both loop round and recheck the
        // deadline, while any other error counts as a signal.
        if (errno != EINTR && errno != EAGAIN) return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    SimHostOptions options;
    options.logRecords = false;
    options.log = [](const std::string& text) {
        std::fprintf(stderr, "simhost: %s\n", text.c_str());
    };
    std::string scriptPath;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        }
        // A value option given last, without its value, falls through to the unexpected-argument
        // error and exit code 2.
        if ((arg == "--class" || arg == "--title" || arg == "--script") && i + 1 < argc) {
            std::string value = argv[++i];
            if (arg == "--class") options.windowClass = value;
            if (arg == "--title") options.title = value;
            if (arg == "--script") scriptPath = value;
            continue;
        }
        std::fprintf(stderr, "simhost: unexpected argument \"%s\"\n", arg.c_str());
        Usage();
        return 2;
    }

    SimScript script;
    std::string error;
    // The script is loaded before anything is served, so a bad script ends the run with code 2.
    if (!scriptPath.empty() && !LoadSimScript(scriptPath, &script, &error)) {
        std::fprintf(stderr, "simhost: script %s: %s\n", scriptPath.c_str(), error.c_str());
        return 2;
    }

    // The signals are taken synchronously by this thread; the serving thread inherits the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    SimHost host(options);
    if (!host.start(&error)) {
        std::fprintf(stderr, "simhost: cannot serve class %s: %s\n", options.windowClass.c_str(),
                     error.c_str());
        return 1;
    }
    std::printf("simhost: serving class %s at %s\n", options.windowClass.c_str(),
                host.socketPath().c_str());
    std::fflush(stdout);

    bool signalled = false;
    // Each wait the script asks for doubles as the signal check, and the callback answers false
    // once a signal has come.
    RunSimScript(script, host, [&](uint32_t ms) {
        signalled = !WaitForSignal(signals, ms);
        return !signalled;
    });
    // A script that ends with no signal leaves the host serving until SIGINT or SIGTERM arrives;
    // sigwait is retried when it fails.
    if (!signalled) {
        int sig = 0;
        while (sigwait(&signals, &sig) != 0) {
        }
    }
    // stop joins the serving thread, so the closing message prints only after serving has ended.
    host.stop();
    std::printf("simhost: stopped\n");
    return 0;
}
