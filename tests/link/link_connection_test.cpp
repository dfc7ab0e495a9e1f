// Opening, closing and exchanging through the built link library against simhost.
#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "link_e2e.h"
#include "support/simhost_process.h"

namespace {

// Serial numbers of this process's open request blocks: memory files named
// "memfd:FSASMLIB:IPC:<pid>:<serial>" among its descriptors.
std::vector<unsigned> OpenBlockSerials() {
    // The pid is written in upper-case hex and serials are parsed in base 16. readlink does not
    // add a terminator, so only n bytes are used. Entries that are not links, such as ".", give n
    // <= 0 and are skipped.
    char prefix[64];
    std::snprintf(prefix, sizeof prefix,
                  "/memfd:FSASMLIB:IPC:%X:", static_cast<unsigned>(getpid()));
    std::vector<unsigned> serials;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (dirent* e = readdir(dir)) {
            char target[256];
            std::string link = std::string("/proc/self/fd/") + e->d_name;
            ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
            if (n <= 0) continue;
            const std::string name(target, static_cast<size_t>(n));
            if (name.rfind(prefix, 0) == 0) {
                serials.push_back(std::stoul(name.substr(std::string(prefix).size()), nullptr, 16));
            }
        }
        closedir(dir);
    }
    return serials;
}

class E2eConnect : public LinkE2e {};
class E2eExchange : public LinkE2e {};

TEST_F(E2eConnect, OnlyExactlyOneOpens) {
    // The last two modes lie within one step of 1.0, yet they still count as other than 1. Open
    // returns 0 for these, but nothing opens: the poll answers 44 and no block exists.
    for (double mode : {0.0, -1.0, 2.0, 0.999999, 1.0000000000000002}) {
        EXPECT_EQ(Open(mode), 0) << mode;
        EXPECT_EQ(Poll(), 44) << mode;
        EXPECT_TRUE(OpenBlockSerials().empty()) << mode;
    }
    EXPECT_EQ(Close(), 0);  // closing when closed changes nothing
    EXPECT_EQ(Open(1.0), 0);
    EXPECT_EQ(Poll(), 0);
    EXPECT_EQ(OpenBlockSerials().size(), 1u);
}

TEST_F(E2eConnect, NoWindowGivesOneAndLeavesTheLinkClosed) {
    host_->stop();
    int32_t window = -7;
    double mode = 1.0;
    // When no window can be found, the call fails with 1 and leaves the window value untouched.
    EXPECT_EQ(Link::fsInitializeH(&mode, &window), 1);
    EXPECT_EQ(window, -7);
    EXPECT_EQ(Poll(), 44);
}

// While a "UIPCMAIN" host runs, Open reaches it first, whereas fsInitializeEx reaches the
// fixture's own host. Each host's request count shows which one answered.
TEST_F(E2eConnect, ClassSearchOrderDiffersBetweenInitializeAndEx) {
    auto uipc = StartHost("UIPCMAIN", "UIPC Host");
    ASSERT_TRUE(uipc);
    ASSERT_EQ(Open(), 0);
    ASSERT_EQ(Request(), 0);
    EXPECT_EQ(uipc->requestCount(), 1u);
    EXPECT_EQ(host_->requestCount(), 0u);
    Close();

    double mode = 1.0;
    int32_t size = 0x10000, timeout = 500, window = 0;
    ASSERT_EQ(Link::fsInitializeEx(&mode, &size, &timeout, &window), 0);
    EXPECT_NE(window, 0);
    ASSERT_EQ(Request(), 0);
    EXPECT_EQ(host_->requestCount(), 1u);
    EXPECT_EQ(uipc->requestCount(), 1u);
    Close();
    uipc->stop();
}

TEST_F(E2eConnect, EachOpeningHasANewBlockName) {
    ASSERT_EQ(Open(), 0);
    const std::vector<unsigned> first = OpenBlockSerials();
    ASSERT_EQ(first.size(), 1u);
    Close();
    EXPECT_TRUE(OpenBlockSerials().empty());
    ASSERT_EQ(Open(), 0);
    const std::vector<unsigned> second = OpenBlockSerials();
    ASSERT_EQ(second.size(), 1u);
    // The serial goes up by exactly one with each new opening.
    EXPECT_EQ(second[0], first[0] + 1);
}

TEST_F(E2eConnect, SecondOpeningKeepsTheFirstBlockAndTimeout) {
    double mode = 1.0;
    int32_t size = 0x10000, longWait = 1500, shortWait = 50, window = 0;
    ASSERT_EQ(Link::fsInitializeEx(&mode, &size, &longWait, &window), 0);
    const std::vector<unsigned> first = OpenBlockSerials();
    ASSERT_EQ(Link::fsInitializeEx(&mode, &size, &shortWait, &window), 0);
    EXPECT_EQ(OpenBlockSerials(), first);
    // The request succeeds with a 300 ms delay, so the 1500 ms time-out from the first opening is
    // still in force.
    host_->setAnswerDelay(300);  // longer than the second time-out, shorter than the first
    EXPECT_EQ(Request(), 0);
    host_->setAnswerDelay(0);
}

TEST_F(E2eConnect, FailedOpeningIsReported) {
    double mode = 1.0;
    int32_t size = 0, timeout = 500, window = 0;
    // A block size of 0 fails the opening and leaves no block behind.
    EXPECT_EQ(Link::fsInitializeEx(&mode, &size, &timeout, &window), 1);
    EXPECT_EQ(Poll(), 44);
    EXPECT_TRUE(OpenBlockSerials().empty());
}

TEST_F(E2eConnect, WhichFsFollowsTitleAndCachedWords) {
    struct Case {
        const char* title;
        uint16_t word1278;
        uint8_t byte050E;
        int32_t kind;
    };
    const Case cases[] = {
        {"Other", 0, 0, 1}, {"Other", 1, 0, 2}, {"Whatever", 1, 0, 1},
        {"", 1, 0, 0},      {"Other", 1, 2, 1}, {"\xC9tat", 1, 0, 0},
    };
    host_->stop();
    for (const Case& c : cases) {
        auto host = StartHost("FS98MAIN", c.title);
        ASSERT_TRUE(host);
        host->setU16(0x1278, c.word1278);
        host->setU8(0x050E, c.byte050E);
        ASSERT_EQ(Open(), 0);
        ASSERT_EQ(Poll(), 0);
        EXPECT_EQ(Link::whichFS(nullptr), c.kind) << c.title << " " << c.word1278;
        Close();
        host->stop();
    }
    double kind = 2.7;
    // A fractional kind of 2.7 is refused with 2.
    EXPECT_EQ(Link::setFS(&kind), 2);
}

TEST_F(E2eExchange, WriteQueuedBeforeReadIsAppliedFirst) {
    ASSERT_EQ(Open(), 0);
    int32_t off = 0x1000, value = 0x12345678, out = 0;
    // The write is queued ahead of the read in the same exchange, so the read already sees the new
    // value.
    ASSERT_EQ(Link::fsWriteL(&off, &value), 0);
    ASSERT_EQ(Link::fsReadL(&off, &out), 0);
    EXPECT_EQ(out, 0x12345678);
}

TEST_F(E2eExchange, AnswerOtherThanOneFails) {
    OpenFresh();
    host_->setU32(0x1000, 99);
    host_->setAnswerOverride(0);
    int32_t off = 0x1000, out = -1;
    // An answer of 0 fails the read and leaves out untouched. The link is still counted as open
    // until the next poll fails; only after that does it report 44.
    EXPECT_EQ(Link::fsReadL(&off, &out), 1);
    EXPECT_EQ(out, -1);
    EXPECT_EQ(Poll(), 1);
    EXPECT_EQ(Poll(), 44);  // only the poll marks the link not open
    host_->setAnswerOverride(std::nullopt);
}

TEST_F(E2eExchange, CorruptIdFailsAndResetsTheQueue) {
    OpenFresh();
    int32_t off = 0x1000, value = 7;
    ASSERT_EQ(Link::fsWriteL(&off, &value), 0);
    // Corrupting the first record's id fails the exchange and drops the queue, unlike the time-out
    // case below. After that, only the usual read of 0x02C8 goes out.
    host_->setCorruptRecord(0);
    EXPECT_EQ(Request(), 1);
    host_->setCorruptRecord(std::nullopt);
    host_->clearRecords();
    EXPECT_EQ(Request(), 0);
    EXPECT_EQ(WritesTo(0x1000), 0u);  // the reset queue does not send the write again
    EXPECT_EQ(ReadsOf(0x02C8), 1u);
}

TEST_F(E2eExchange, QueuedRecordsSurviveAFailedExchange) {
    double mode = 1.0;
    int32_t size = 0x10000, timeout = 100, window = 0;
    ASSERT_EQ(Link::fsInitializeEx(&mode, &size, &timeout, &window), 0);
    int32_t off = 0x1004, value = 0x55;
    ASSERT_EQ(Link::fsWriteL(&off, &value), 0);
    // A host that does not answer makes the request time out after 100 ms. The queued write
    // survives and is sent by the next request.
    host_->setAnswering(false);
    EXPECT_EQ(Request(), 1);
    host_->setAnswering(true);
    host_->clearRecords();
    EXPECT_EQ(Request(), 0);
    EXPECT_EQ(WritesTo(0x1004), 1u);
    EXPECT_EQ(host_->u32(0x1004), 0x55u);
}

TEST_F(E2eExchange, LostSimulatorFailsWithinTheTimeoutAndIsReachedAgain) {
    OpenFresh();
    host_->stop();
    const auto start = std::chrono::steady_clock::now();
    // After the host stops, the first poll fails within 1.5 seconds and the second reports that
    // the link is no longer open. A restarted host is reached only after a close and an open.
    EXPECT_EQ(Poll(), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    EXPECT_EQ(Poll(), 44);

    host_ = StartHost("FS98MAIN", "Simulator Host");
    ASSERT_TRUE(host_);
    host_->setU16(0x11C6, 20480);
    ASSERT_EQ(Close(), 0);
    ASSERT_EQ(Open(), 0);
    ASSERT_EQ(Poll(), 0);
    // The value read from 0x11C6 is scaled into v[10] by the factor shown.
    EXPECT_DOUBLE_EQ(data_.v[10], 20480 * 4.88328938372888e-05);
}

TEST_F(E2eExchange, KilledSimhostProcessFailsTheNextPollAndARestartIsReached) {
    host_->stop();
    TempDir runtime;
    // The real simhost process is started in a runtime folder of its own. The fixture's folder is
    // put back in the variable at the end of the test.
    setenv("LUMENFOLD_RUNTIME_DIR", runtime.path().c_str(), 1);
    SimhostProcess simhost;
    std::string error;
    ASSERT_TRUE(simhost.start(LUMENFOLD_BIN_DIR, runtime.path().string(), {}, &error)) << error;
    ASSERT_EQ(Open(), 0);
    ASSERT_EQ(Poll(), 0);

    ::kill(simhost.pid(), SIGKILL);
    // After SIGKILL, the next poll must fail within 1.5 seconds. A freshly started process is then
    // reached again after a close and an open.
    simhost.stop();  // reaps the killed process
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Poll(), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));

    ASSERT_TRUE(simhost.start(LUMENFOLD_BIN_DIR, runtime.path().string(), {}, &error)) << error;
    ASSERT_EQ(Close(), 0);
    ASSERT_EQ(Open(), 0);
    EXPECT_EQ(Poll(), 0);
    Close();
    simhost.stop();
    setenv("LUMENFOLD_RUNTIME_DIR", runtime_.path().c_str(), 1);
}

}  // namespace
