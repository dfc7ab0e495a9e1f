// The per-frame poll: group subscription, transfers it makes for other exports and the
// decoding of the flight data.
#include <cstring>
#include <functional>

#include "link_e2e.h"

namespace {

class E2ePoll : public LinkE2e {};

// Before any Open the poll returns 44, leaves all thirteen outputs at their -123 fill and sends
// nothing, and fsProgSet returns 2 without touching its flags output.
TEST_F(E2ePoll, PollBeforeConnectGivesFortyFourAndWritesNothing) {
    FlightData fd;
    fd.v.fill(-123.0);
    EXPECT_EQ(fd.Poll(), 44);
    for (double v : fd.v) EXPECT_EQ(v, -123.0);
    EXPECT_EQ(host_->requestCount(), 0u);
    double mask = 1, flags = -1, gs = -1;
    EXPECT_EQ(Link::fsProgSet(&mask, &flags, &gs), 2);
    EXPECT_EQ(flags, -1);
}

// Each reader asks for its group before the two polls: the one-shot group at 0x0924 is read in the
// first poll only, the standing one at 0x30C0 in both, and 0x0560 in both without being asked.
TEST_F(E2ePoll, OneShotGroupsOncePerAskingStandingGroupsEveryPoll) {
    OpenFresh();
    double a, b, c, d;
    Link::fsThrottles(&a, &b, &c);    // one-shot Levers
    Link::fsWeights(&a, &b, &c, &d);  // standing Weights
    ASSERT_EQ(Poll(), 0);
    ASSERT_EQ(Poll(), 0);
    EXPECT_EQ(ReadsOf(0x0924), 1u);
    EXPECT_EQ(ReadsOf(0x30C0), 2u);
    EXPECT_EQ(ReadsOf(0x0560), 2u);  // always
}

// The first call only registers the request, so its outputs cannot yet hold the fetched value;
// after one poll, 16383 decodes to 100.0.
TEST_F(E2ePoll, ReaderReturnsCachedValuesAfterTheNextPoll) {
    OpenFresh();
    host_->setU16(0x0924, 16383);
    double t2 = -1, t3 = -1, t4 = -1;
    Link::fsThrottles(&t2, &t3, &t4);
    EXPECT_NE(t2, 100.0);
    ASSERT_EQ(Poll(), 0);
    Link::fsThrottles(&t2, &t3, &t4);
    EXPECT_NEAR(t2, 100.0, 1e-9);
}

// 65537 wraps in 16 bits to 65537 - 65536 = 1, so the reads seen are those of mask 1.
TEST_F(E2ePoll, MaskSelectsGroupsAndWrapsToSixteenBits) {
    OpenFresh();
    SetMask(65537.0);  // mask 1
    ASSERT_EQ(Poll(), 0);
    EXPECT_EQ(ReadsOf(0x08B8), 1u);  // engine 1 block with bit 0x0001
    EXPECT_EQ(ReadsOf(0xF004), 1u);
    SetMask(0x0020);  // reduced block: no Base group
    host_->clearRecords();
    ASSERT_EQ(Poll(), 0);
    EXPECT_EQ(ReadsOf(0x0020), 0u);
    EXPECT_EQ(ReadsOf(0x5430), 1u);
    SetMask(0);
}

TEST_F(E2ePoll, FlightDataDecoding) {
    struct Case {
        const char* what;
        std::function<void(SimHost&)> set;
        int output;
        double expected;
        double tolerance;
    };
    // Scale applied to the decoded latitude; the case with whole -1 and fraction 0x80000000
    // decodes to -0.5 and so expects -0.5 times this.
    const double kLat = 8.998425275576774e-06;
    // Pitch is the 32-bit word as a fraction of a turn with its sign flipped: 0x40000000 is
    // 2^30/2^32 of 360 = 90, shown as -90. The 1280000 case is 10000, and one more gives 0. 45717
    // << 16 gives 45717 * 3.281 = 149997.48, which is kept, while 45718 gives 150000.76, which
    // gives 0.
    const Case cases[] = {
        {"pitch up", [](SimHost& h) { h.setU32(0x0578, 0x40000000); }, 4, -90, 1e-9},
        {"pitch down", [](SimHost& h) { h.setU32(0x0578, 0xC0000000); }, 4, 90, 1e-9},
        {"pitch half turn", [](SimHost& h) { h.setU32(0x0578, 0x80000000); }, 4, -180, 1e-9},
        {"ias at limit", [](SimHost& h) { h.setU32(0x02BC, 1280000); }, 6, 10000, 0.01},
        {"ias above limit", [](SimHost& h) { h.setU32(0x02BC, 1280001); }, 6, 0, 0},
        {"vs high", [](SimHost& h) { h.setF64(0x31A0, 300); }, 8, 15000, 0},
        {"vs low", [](SimHost& h) { h.setF64(0x31A0, -400); }, 8, -15000, 0},
        {"radio one", [](SimHost& h) { h.setU32(0x31E4, 0x00010000); }, 9, 3.2809998989105225,
         1e-12},
        {"radio kept", [](SimHost& h) { h.setU32(0x31E4, 45717u << 16); }, 9, 149997.47, 0.01},
        {"radio over", [](SimHost& h) { h.setU32(0x31E4, 45718u << 16); }, 9, 0, 0},
        {"altimeter correction",
         [](SimHost& h) {
             h.setU16(0x0EC6, 1000);
             h.setU16(0x0330, 1016);
         },
         2, 29.52, 1e-6},
        {"equal setting",
         [](SimHost& h) {
             h.setU16(0x0EC6, 1013);
             h.setU16(0x0330, 1013);
             h.setI32(0x0574, 1000);
         },
         2, 3280.9998989105225, 1e-6},
        {"latitude minus half",
         [](SimHost& h) {
             h.setI32(0x0564, -1);
             h.setU32(0x0560, 0x80000000);
         },
         0, -0.5 * kLat, 1e-15},
        {"longitude quarter", [](SimHost& h) { h.setI32(0x056C, 0x40000000); }, 1, 90, 1e-6},
        {"throttle full", [](SimHost& h) { h.setU16(0x088C, 16383); }, 11, 100, 1e-9},
        {"mach", [](SimHost& h) { h.setU16(0x11C6, 16384); }, 10, 0.8000, 1e-3},
    };
    OpenFresh();
    // The simulator space is cleared for each case, so offsets set by one case cannot feed the
    // outputs of the next.
    for (const Case& c : cases) {
        host_->clearSpace();
        c.set(*host_);
        ASSERT_EQ(Poll(), 0) << c.what;
        EXPECT_NEAR(data_.v[c.output], c.expected, c.tolerance) << c.what;
    }
}

TEST_F(E2ePoll, ReducedPollSkipsLimits) {
    OpenFresh();
    // 1280256 lies above the 1280000 limit of the full poll, so fsReadData gives 0 while
    // fsReadDataMin gives the unlimited value.
    host_->setU32(0x02BC, 1280256);
    host_->setI32(0x02C8, 256);
    ASSERT_EQ(Poll(), 0);
    FlightData fd;
    ASSERT_EQ(
        Link::fsReadDataMin(&fd.v[0], &fd.v[1], &fd.v[2], &fd.v[3], &fd.v[4], &fd.v[5], &fd.v[6],
                            &fd.v[7], &fd.v[8], &fd.v[9], &fd.v[10], &fd.v[11], &fd.v[12]),
        0);
    EXPECT_EQ(data_.v[6], 0);
    EXPECT_GT(fd.v[6], 10000);
    // 256 at 0x02C8 decodes to 196.86 in the reduced block.
    EXPECT_NEAR(fd.v[8], 196.86, 1e-3);
}

TEST_F(E2ePoll, TwoGenericWritesBeforeOnePollSendOnlyTheSecond) {
    OpenFresh();
    int32_t off1 = 0x1100, off2 = 0x1200, size2 = 2, size3 = 3;
    // With size 2, 65537 is written as 65537 - 65536 = 1, which the u16 check below confirms.
    double v1 = 11, v2 = 65537.0;
    ASSERT_EQ(Link::fsGenWrite(&off1, &size2, &v1), 0);
    // The second write replaces the first pending one, so the poll sends only the write to 0x1200.
    ASSERT_EQ(Link::fsGenWrite(&off2, &size2, &v2), 0);
    ASSERT_EQ(Poll(), 0);
    EXPECT_EQ(WritesTo(0x1100), 0u);
    ASSERT_EQ(WritesTo(0x1200), 1u);
    EXPECT_EQ(host_->u16(0x1200), 1);
    ASSERT_EQ(Link::fsGenWrite(&off1, &size3, &v1), 0);  // size 3 writes nothing
    ASSERT_EQ(Poll(), 0);
    ASSERT_EQ(Poll(), 0);
    EXPECT_EQ(WritesTo(0x1100), 0u);
}

TEST_F(E2ePoll, PageSlotsReportAPageOnlyAfterASuccessfulPoll) {
    OpenFresh();
    host_->setU32(0x6000, 0xCAFEF00D);
    int32_t req = 0x6000, fetched = -1;
    uint8_t page[256] = {};
    // Asking fills no page yet: fetched stays 0 until a poll has carried the request.
    ASSERT_EQ(Link::fsRead256bis(&req, &fetched, page), 0);
    EXPECT_EQ(fetched, 0);
    ASSERT_EQ(Poll(), 0);
    ASSERT_EQ(Link::fsRead256bis(&req, &fetched, page), 0);
    EXPECT_EQ(fetched, 0x6000);
    uint32_t first;
    std::memcpy(&first, page, 4);
    EXPECT_EQ(first, 0xCAFEF00Du);

    // An answer override of 0 makes the exchange fail; the poll then returns 1.
    host_->setAnswerOverride(0);
    EXPECT_EQ(Poll(), 1);
    host_->setAnswerOverride(std::nullopt);
    int32_t idle = 0;
    ASSERT_EQ(Open(), 0);  // the poll marked the link not open; the block stays
    ASSERT_EQ(Link::fsRead256bis(&idle, &fetched, page), 0);
    EXPECT_EQ(fetched, 0);  // the failed exchange reports no page
    ASSERT_EQ(Poll(), 0);
    ASSERT_EQ(Link::fsRead256bis(&idle, &fetched, page), 0);
    EXPECT_EQ(fetched, 0);  // not requested: idle
}

// fsInitializeEx opens with a 50 ms timeout, so the poll that the host never answers gives up
// quickly.
TEST_F(E2ePoll, PageOfATimedOutPollIsNotReportedByALaterReducedPoll) {
    OpenFresh();
    Close();
    double one = 1.0;
    int32_t size = 0x10000, timeoutMs = 50, window = 0;
    ASSERT_EQ(Link::fsInitializeEx(&one, &size, &timeoutMs, &window), 0);
    host_->setU32(0x6000, 0xCAFEF00D);
    int32_t req = 0x6000, idle = 0, fetched = -1;
    uint8_t page[256] = {};
    ASSERT_EQ(Link::fsRead57256(&req, &fetched, page), 0);
    host_->setAnswering(false);
    EXPECT_EQ(Poll(), 1);  // the page never arrived
    host_->setAnswering(true);
    ASSERT_EQ(Open(), 0);
    FlightData fd;
    ASSERT_EQ(
        Link::fsReadDataMin(&fd.v[0], &fd.v[1], &fd.v[2], &fd.v[3], &fd.v[4], &fd.v[5], &fd.v[6],
                            &fd.v[7], &fd.v[8], &fd.v[9], &fd.v[10], &fd.v[11], &fd.v[12]),
        0);
    // The reduced poll must not report the page requested by the timed-out exchange, so an idle
    // ask sees fetched 0.
    ASSERT_EQ(Link::fsRead57256(&idle, &fetched, page), 0);
    EXPECT_EQ(fetched, 0);
}

TEST_F(E2ePoll, DeferredTransfersGoOutWithThePoll) {
    OpenFresh();
    uint8_t dir[128] = "/net/share";
    // Both the net-directory write and read are only queued here; the following poll performs
    // them, so the bytes appear at 0x5B00 only after it.
    ASSERT_EQ(Link::fsWriteNetDir(dir), 0);
    int16_t ask = 1;
    uint8_t back[128] = {};
    ASSERT_EQ(Link::fsReadNetDir(&ask, back), 0);
    ASSERT_EQ(Poll(), 0);
    EXPECT_EQ(host_->bytes(0x5B00, 11), std::vector<uint8_t>(dir, dir + 11));
    int16_t none = 0;
    // Asking with 0 withdraws the read, so the next poll makes no read at 0x5B00.
    ASSERT_EQ(Link::fsReadNetDir(&none, back), 0);
    host_->clearRecords();
    ASSERT_EQ(Poll(), 0);
    EXPECT_EQ(ReadsOf(0x5B00), 0u);
}

}  // namespace
