/*
 * Tests the text script format for SimHost. ParseSimScript turns set, setf, wait and loop lines
 * into steps that keep their source line numbers. RunSimScript applies the steps to a host's
 * offset space and hands each wait to a callback that decides whether to go on. The simhost
 * program is also started as a child process through SimhostProcess: it serves its script over the
 * IPC transport, copes with running out of descriptors, and gives 0 from stop().
 */
#include "simhost/sim_script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/ipc_transport.h"
#include "simhost/sim_host.h"
#include "support/simhost_process.h"
#include "support/temp_dir.h"

namespace {

TEST(SimScript, ParsesCommandsCommentsAndNumberForms) {
    SimScript script;
    std::string error;
    // Offsets are hexadecimal with or without 0x, and values may be hex or negative decimal. '#'
    // starts a comment, and blank lines, leading blanks and a carriage return before the newline
    // are all accepted.
    ASSERT_TRUE(
        ParseSimScript("# airspeed and altitude\n"
                       "set 02BC 4 0x1F4   # 500\n"
                       "\n"
                       "  set 0x0BC8 2 -2\n"
                       "set 0570 8 -1\n"
                       "setf 2B4 123.25\n"
                       "wait 250\r\n"
                       "loop\n",
                       &script, &error))
        << error;
    ASSERT_EQ(script.steps.size(), 6u);
    const ScriptStep& s0 = script.steps[0];
    EXPECT_EQ(s0.kind, ScriptStep::Kind::Set);
    EXPECT_EQ(s0.offset, 0x02BCu);
    EXPECT_EQ(s0.size, 4u);
    EXPECT_EQ(s0.line, 2);
    // 500 is 0x1F4, stored least significant byte first across the given size.
    EXPECT_EQ((std::vector<uint8_t>(s0.bytes, s0.bytes + 4)),
              (std::vector<uint8_t>{0xF4, 0x01, 0, 0}));
    EXPECT_EQ(script.steps[1].offset, 0x0BC8u);
    // -2 in two bytes is two's complement 0xFFFE, stored FE FF; -1 in eight bytes is all FF.
    EXPECT_EQ(script.steps[1].bytes[0], 0xFE);
    EXPECT_EQ(script.steps[1].bytes[1], 0xFF);
    EXPECT_EQ(script.steps[2].bytes[7], 0xFF);
    double f;
    std::memcpy(&f, script.steps[3].bytes, 8);
    EXPECT_EQ(f, 123.25);
    // setf takes no size and stores 8 bytes.
    EXPECT_EQ(script.steps[3].size, 8u);
    EXPECT_EQ(script.steps[4].kind, ScriptStep::Kind::Wait);
    EXPECT_EQ(script.steps[4].waitMs, 250u);
    EXPECT_EQ(script.steps[5].kind, ScriptStep::Kind::Loop);
}

TEST(SimScript, RefusesBadLinesWithTheirNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Messages start with the 1-based line number. A value must fit its size (256 and -129 do not
    // fit one byte, 0x10000 does not fit two). Offset plus size must lie inside the space: 0x1FFFC
    // plus 8 does not. A loop needs a preceding wait longer than 0 ms, and nothing may follow it.
    const Case cases[] = {
        {"bogus 1", "line 1: unknown command"},
        {"\nset 100 3 1", "line 2: size must be"},
        {"set 100 1 256", "line 1: value \"256\""},
        {"set 100 1 -129", "line 1: value"},
        {"set 100 2 0x10000", "line 1: value"},
        {"set 100 4 12abc", "line 1: value"},
        {"set zz 4 1", "line 1: bad offset"},
        {"set 1FFFF 2 1", "line 1: offset lies outside"},
        {"set 100 4", "line 1: expected: set"},
        {"setf 100 fast", "line 1: bad number"},
        {"setf 1FFFC 1.0", "line 1: offset lies outside"},
        {"wait -5", "line 1: bad time"},
        {"wait 10 20", "line 1: expected: wait"},
        {"set 100 1 1\nloop", "line 2: loop needs a wait"},
        {"wait 0\nloop", "line 2: loop needs a wait"},
        {"wait 5\nloop\nset 100 1 1", "line 3: nothing may follow loop"},
        {"loop now", "line 1: loop takes no argument"},
    };
    for (const Case& c : cases) {
        SimScript script;
        std::string error;
        EXPECT_FALSE(ParseSimScript(c.text, &script, &error)) << c.text;
        // rfind at position 0 checks that the message starts with the expected text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
    }
    SimScript script;
    std::string error;
    EXPECT_FALSE(LoadSimScript("/nonexistent/script.txt", &script, &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

TEST(SimScript, RunsStepsAndLoopsUntilTheWaitSaysStop) {
    SimScript script;
    std::string error;
    ASSERT_TRUE(
        ParseSimScript("set 100 2 7\nwait 20\nset 100 2 8\nwait 30\nloop\n", &script, &error))
        << error;
    SimHost host;  // not started: the script only touches the offset space
    std::vector<uint32_t> waits;
    std::vector<uint16_t> seen;
    // The callback gets each wait's length and returns whether to go on; stopping after the fifth
    // wait shows the loop restarting at the first step, with each set applied before the wait
    // after it.
    RunSimScript(script, host, [&](uint32_t ms) {
        waits.push_back(ms);
        seen.push_back(host.u16(0x100));
        return waits.size() < 5;
    });
    EXPECT_EQ(waits, (std::vector<uint32_t>{20, 30, 20, 30, 20}));
    EXPECT_EQ(seen, (std::vector<uint16_t>{7, 8, 7, 8, 7}));
}

TEST(SimhostProgram, ServesItsScriptAndCleansUpOnSigterm) {
    TempDir dir;
    // The script sets a 4-byte integer and an 8-byte double.
    std::string scriptPath = dir.write("demo.txt", "set 2BC 4 500\nsetf 6C0 -3.5\n");
    SimhostProcess simhost;
    std::string error;
    ASSERT_TRUE(simhost.start(
        LUMENFOLD_BIN_DIR, dir.path().string(),
        {"--class", "UIPCMAIN", "--title", "Prog Sim", "--script", scriptPath}, &error))
        << error;
    setenv("LUMENFOLD_RUNTIME_DIR", dir.path().c_str(), 1);
    std::string title;
    IpcWindow window = IpcFindWindow("UIPCMAIN", &title);
    ASSERT_GT(window, 0);
    EXPECT_EQ(title, "Prog Sim");

    IpcSharedBlock block;
    ASSERT_TRUE(block.create("lmfdprog." + std::to_string(getpid()), 64));
    // Two read records and an end mark. The first header is words 0..3 with its reply in word 4
    // (byte 16), the second header is words 5..8 with its 8-byte reply at byte 36, and word 11 is
    // the end mark. The 48 bytes fit the 64-byte block, and word 4 starts at 0 so the loop below
    // runs.
    uint32_t words[] = {1, 0x2BC, 4, 0, 0, 1, 0x6C0, 8, 0, 0, 0, 0};
    std::memcpy(block.data(), words, sizeof words);
    uint32_t answer = 0;
    // The script runs right after start-up; asks again until it has set its offsets, for
    // as long as a busy machine may take.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (words[4] != 500 && std::chrono::steady_clock::now() < limit) {
        ASSERT_TRUE(IpcSendRequest(window, block, 2000, &answer));
        std::memcpy(&words[4], block.data() + 16, 4);
        if (words[4] != 500) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(answer, 1u);
    EXPECT_EQ(words[4], 500u);
    double f;
    std::memcpy(&f, block.data() + 36, 8);
    EXPECT_EQ(f, -3.5);
    IpcReleaseWindow(window);

    // A 0 from stop() and the missing socket file show the program shut down and removed its
    // socket.
    EXPECT_EQ(simhost.stop(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "UIPCMAIN"));
    unsetenv("LUMENFOLD_RUNTIME_DIR");
}

// Out of descriptors, simhost must neither spin on its listening socket nor stop serving the
// clients it has; once descriptors are free again it takes new ones.
TEST(SimhostProgram, OutOfDescriptorsItRestsAndServesItsClientsOn) {
    TempDir dir;
    SimhostProcess simhost;
    std::string error;
    ASSERT_TRUE(simhost.start(LUMENFOLD_BIN_DIR, dir.path().string(), {}, &error)) << error;
    // The running child's descriptor limit is lowered to 64.
    ASSERT_TRUE(simhost.limitDescriptors(64));
    setenv("LUMENFOLD_RUNTIME_DIR", dir.path().c_str(), 1);
    IpcWindow first = IpcFindWindow("FS98MAIN", nullptr);
    ASSERT_GT(first, 0);
    IpcSharedBlock block;
    ASSERT_TRUE(block.create("lmfdlimit." + std::to_string(getpid()), 64));
    uint32_t end = 0, answer = 0;
    std::memcpy(block.data(), &end, 4);
    ASSERT_TRUE(IpcSendRequest(first, block, 2000, &answer));  // passed while there is room

    std::vector<IpcWindow> others;
    // Up to 100 connection attempts, each given 100 ms, use up the child's descriptors.
    for (int i = 0; i < 100; ++i) {
        IpcWindow w = IpcFindWindow("FS98MAIN", nullptr, 100);
        if (w > 0) others.push_back(w);
    }
    EXPECT_LT(others.size(), 64u) << "the limit was in force";
    const double cpuBefore = simhost.cpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    int served = 0;
    for (int i = 0; i < 20; ++i) {
        // The connection made before the limit must be answered every round, while a fresh
        // connection attempt keeps pressing on the listener.
        served += IpcSendRequest(first, block, 2000, &answer) && answer == 1;
        IpcFindWindow("FS98MAIN", nullptr, 50);  // refused, or taken while room is left
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    const double cpu = simhost.cpuSeconds() - cpuBefore;
    EXPECT_EQ(served, 20);
    // A loop spinning on the listener would burn about as much processor time as passed.
    EXPECT_LT(cpu, 0.25 * wall) << cpu << " s of processor time in " << wall << " s";

    // Releasing the other connections frees descriptors in the child.
    for (IpcWindow w : others) IpcReleaseWindow(w);
    // Each search waits for the greeting, or looks again at the connection it left pending;
    // the limit only ends a search that never succeeds.
    IpcWindow later = 0;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (later == 0 && std::chrono::steady_clock::now() < limit)
        later = IpcFindWindow("FS98MAIN", nullptr, 500);
    EXPECT_GT(later, 0) << "new clients are taken again";
    IpcReleaseWindow(later);
    IpcReleaseWindow(first);
    EXPECT_EQ(simhost.stop(), 0);
    unsetenv("LUMENFOLD_RUNTIME_DIR");
}

TEST(SimhostProgram, RefusesABadScript) {
    TempDir dir;
    // The unknown command on the second line stops the program before it serves.
    std::string scriptPath = dir.write("bad.txt", "set 100 4 1\nfly 3\n");
    SimhostProcess simhost;
    std::string error;
    EXPECT_FALSE(
        simhost.start(LUMENFOLD_BIN_DIR, dir.path().string(), {"--script", scriptPath}, &error));
    EXPECT_NE(error.find("ended at start"), std::string::npos) << error;
}

}  // namespace
