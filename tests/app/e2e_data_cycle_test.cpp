// The whole program against simhost: a simhost script plays a companion that presses a key
// and a systems program that sets a failure code, and lmfd's state follows.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "core/log.h"
#include "core/state/ecam_state.h"
#include "core/state/sim_data_flags.h"
#include "program_fixture.h"
#include "simhost/sim_host.h"
#include "simhost/sim_script.h"

namespace {

class E2eDataCycle : public ProgramFixture {
  protected:
    E2eDataCycle() : ProgramFixture(20) {}
};

}  // namespace

TEST_F(E2eDataCycle, RemoteKeyAndFailureCodeFromASimhostScript) {
    SimHost host;
    ASSERT_TRUE(host.start());
    host.setI32(0x0564, static_cast<int32_t>(47.5 / 8.998425275576774e-06));  // 47.5 N
    host.setU32(0x02BC, 250 * 128);
    // Each wait lets lmfd run 20 connected cycles, however fast the machine is.
    const std::string text =
        "wait 1\n"
        "set 542A 2 0x72   # F3 from a companion: page 3\n"
        "wait 1\n"
        "set 574A 4 4900010   # ATACode: engine 1 fire\n"
        "wait 1\n";
    SimScript script;
    std::string error;
    ASSERT_TRUE(ParseSimScript(text, &script, &error)) << error;

    std::atomic<int> connectedCycles{0};
    std::atomic<bool> stop{false};
    std::thread player([&] {
        RunSimScript(script, host, [&](uint32_t) {
            const int target = connectedCycles.load() + 20;
            while (connectedCycles.load() < target && !stop.load()) std::this_thread::yield();
            return !stop.load();
        });
    });

    int16_t pageBeforeKey = 0;
    int cycles = 0;
    SetAfterCycleHook([&] {
        if (Program.LinkConnected) ++connectedCycles;
        if (host.u16(0x542A) == 0 && pageBeforeKey == 0) pageBeforeKey = Layout.Page;
        const bool followed = Layout.Page == 3 && Ecam.AtaCode == 4900010 &&
                              Ecam.FireStatus == 55 && host.u8(0x5648) == 55;
        if (followed || ++cycles > 20000) window_.requestClose();
    });
    const auto [code, err] = RunProgram();
    stop = true;
    player.join();
    host.stop();

    EXPECT_EQ(code, 0) << err;
    EXPECT_NE(pageBeforeKey, 3);
    EXPECT_EQ(Layout.Page, 3) << "cycles " << cycles;
    EXPECT_EQ(Ecam.AtaCode, 4900010);
    EXPECT_EQ(Ecam.FireStatus, 55);  // derived from the code and written back
    EXPECT_EQ(Ecam.AtaCode, 4900010);
    EXPECT_LT(cycles, 20000);
}

// With the shipped empty PathMap the simulator folder maps nowhere, but the interface version
// needs only the link: an interface of 2.85 is warned about once, however often the folder
// is looked for.
TEST_F(E2eDataCycle, AnOldInterfaceIsWarnedAboutWithoutAMappedSimulatorFolder) {
    SimHost host;
    ASSERT_TRUE(host.start());
    host.setI32(0x0564, static_cast<int32_t>(47.5 / 8.998425275576774e-06));  // 47.5 N
    const std::string folder("c:\\fs9\\\0", 8);
    host.setBytes(0x3E00, folder.data(), folder.size());
    host.setU16(0x3306, 0x2850);
    int cycles = 0;
    SetAfterCycleHook([&] {
        if (Program.FsPathAttempts > 10 || ++cycles > 20000) window_.requestClose();
    });
    const auto [code, err] = RunProgram();
    host.stop();

    EXPECT_EQ(code, 0) << err;
    EXPECT_TRUE(Program.FsPath.empty());
    const std::string warning =
        "Please make sure you have FSUIPC Version 2.9 or later installed.\r\n"
        "Current version:  2.85\n";
    size_t count = 0;
    for (size_t at = err.find(warning); at != std::string::npos; at = err.find(warning, at + 1))
        ++count;
    EXPECT_EQ(count, 1u) << err;
    EXPECT_NE(dir_.read(LogFileName()).find("Current version:  2.85"), std::string::npos);
}
