// The built lmfd in a process of its own, against a simulator whose flight-management
// companion announces a network folder, while another program holds the lock of the
// program-location list there: the cycles go on, SIGTERM still ends the program, and the
// entry follows once the lock is free. Every wait is for an event, with a limit that only
// ends a run that hangs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

#include "simhost/sim_host.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLimitMs = 120000;  // only ends a run that hangs

class E2eLocationListProcess : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::copy(LUMENFOLD_BIN_DIR, prog_, fs::copy_options::recursive);
        fs::remove(prog_ / "cleaner");  // nothing left running in the folder after the test
        fs::create_directories(net_);
        fs::create_directory(runtime_);
        std::string ini = FileText(prog_ / "lumvex.ini");
        ini.replace(ini.find("Benchmark=On"), 12, "Benchmark=Off");
        ini.replace(ini.find("PathMap="), 8,
                    "PathMap=c:\\cockpit > " + (dir_.path() / "cockpit").string());
        std::ofstream(prog_ / "lumvex.ini", std::ios::binary) << ini;

        // Another program's lock, on an open file of its own.
        lock_ = open((net_ / "qoloc.bin.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_EQ(flock(lock_, LOCK_EX), 0);

        setenv("LUMENFOLD_RUNTIME_DIR", runtime_.c_str(), 1);
        SimHostOptions options;
        options.logRecords = false;
        host_ = std::make_unique<SimHost>(options);
        std::string error;
        ASSERT_TRUE(host_->start(&error)) << error;
        host_->setI32(0x0564, 5278703);  // a parked aircraft
        host_->setU32(0x02BC, 32000);
        host_->setU16(0x5404, 1);  // the flight-management companion runs
        const char folder[] = "c:\\cockpit\\net\\";
        host_->setBytes(0x5B00, folder, sizeof folder);

        lmfd_ = StartIn({(prog_ / "lmfd").string()}, prog_.string(), err_.string(),
                        ProgramEnvironment(runtime_.string()));
        ASSERT_GT(lmfd_, 0);
    }
    void TearDown() override {
        if (lmfd_ > 0 && ended_ < 0) WaitForExit(lmfd_, 0);
        if (host_) host_->stop();
        unsetenv("LUMENFOLD_RUNTIME_DIR");
        release();
    }

    void release() {
        if (lock_ >= 0) close(lock_);
        lock_ = -1;
    }
    std::string Log() const { return FileText(prog_ / "lmfd.log"); }
    std::string Report() const { return FileText(err_) + Log(); }

    // True once the program has found the list locked and then run a hundred more cycles,
    // each with its exchange with the simulator.
    bool CyclesGoOnWhileLocked() {
        const bool found = WaitWhileRunning(lmfd_, kLimitMs, [&] {
            return Log().find("qoloc.bin is locked by another program") != std::string::npos;
        });
        const uint64_t then = host_->requestCount();
        return found && WaitWhileRunning(lmfd_, kLimitMs,
                                         [&] { return host_->requestCount() > then + 100; });
    }

    // The entry of the program folder, in the drive form of this computer.
    std::string Entry() const {
        std::string folder = fs::canonical(prog_).string();
        for (char& c : folder)
            if (c == '/') c = '\\';
        return folder + "\\lmfd\r\n";
    }

    TempDir dir_;
    const fs::path prog_ = dir_.path() / "prog", runtime_ = dir_.path() / "run",
                   net_ = dir_.path() / "cockpit" / "net", err_ = dir_.path() / "lmfd.err";
    std::unique_ptr<SimHost> host_;
    int lock_ = -1;
    pid_t lmfd_ = -1;
    int ended_ = -1;
};

}  // namespace

TEST_F(E2eLocationListProcess, ALockHeldForTheWholeRunStopsNoCycleAndNoSigterm) {
    ASSERT_TRUE(CyclesGoOnWhileLocked()) << Report();
    const auto signalled = std::chrono::steady_clock::now();
    kill(lmfd_, SIGTERM);
    ended_ = WaitForExit(lmfd_, kLimitMs);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - signalled).count();
    std::cout << "ended " << seconds << " s after SIGTERM, with the list still locked\n";
    EXPECT_EQ(ended_, 0) << Report();
    // The shutdown's own pauses take 2 s; the rest is room for a loaded machine.
    EXPECT_LT(seconds, 10) << Report();
    EXPECT_FALSE(fs::exists(net_ / "qoloc.bin"));
}

TEST_F(E2eLocationListProcess, TheEntryIsWrittenOnceTheLockIsFree) {
    ASSERT_TRUE(CyclesGoOnWhileLocked()) << Report();
    EXPECT_FALSE(fs::exists(net_ / "qoloc.bin"));
    release();
    const bool written = WaitUntilFolderChanges(
        net_.string(),
        [&] { return FileText(net_ / "qoloc.bin").find(Entry()) != std::string::npos; }, kLimitMs);
    EXPECT_TRUE(written) << FileText(net_ / "qoloc.bin") << Report();
    kill(lmfd_, SIGTERM);
    ended_ = WaitForExit(lmfd_, kLimitMs);
    EXPECT_EQ(ended_, 0) << Report();
}
