// Cached readers decode what the poll fetched; each case sets the simulator's offsets, asks
// once, polls and reads again.
#include <cstring>
#include <functional>

#include "link_e2e.h"

namespace {

// Fixture for readers that return cached data: each answer reflects what the previous poll fetched
// for the groups that earlier calls asked for.
class E2eReaders : public LinkE2e {
  protected:
    // Asks, polls, and asks again: the second answer decodes the fetched values.
    template <typename Fn>
    int32_t AskPollAsk(Fn&& reader) {
        // The first call only asks for the group; its outputs are not checked.
        reader();
        EXPECT_EQ(Poll(), 0);
        return reader();
    }
};

TEST_F(E2eReaders, DecodeTables) {
    struct Case {
        const char* what;
        std::function<void(SimHost&)> set;
        std::function<double()> read;  // the decoded value under test
        double expected;
        double tolerance;
    };
    // Static storage lets every stored lambda refer to one set of output buffers that outlive the
    // case table.
    static double o[24];
    static int32_t n[8];
    static int16_t s[3];
    auto d = [](int i) { return o[i]; };
    // The 16-bit wind speed 65000 comes back as 65535 - 65000 = 535, while 60000 is kept.
    // Temperature is the high byte as a signed value: 0x15 is 21 and 0xFB is -5. Setting both
    // engine bytes gives the bit mask 3. The reversed lever 0xF000 = 61440 divided by 163.83 gives
    // 375.02, while a lever word above 16384 sets bit 0 of the flags. The same 0xFF00 trim word
    // reads as -256 in fsControls and as 65280 in fsControlsIn.
    const Case cases[] = {
        {"wind speed complement", [](SimHost& h) { h.setU16(0x0E90, 65000); },
         [&] {
             Link::fsWind(&o[0], &o[1]);
             return d(1);
         },
         535, 0},
        {"wind speed kept", [](SimHost& h) { h.setU16(0x0E90, 60000); },
         [&] {
             Link::fsWind(&o[0], &o[1]);
             return d(1);
         },
         60000, 0},
        {"temperature", [](SimHost& h) { h.setU16(0x0E8C, 0x1500); },
         [&] {
             Link::fsTemp(&o[0], &o[1], &o[2], &o[3]);
             return d(0);
         },
         21, 0},
        {"temperature below zero", [](SimHost& h) { h.setU16(0x0E8C, 0xFB00); },
         [&] {
             Link::fsTemp(&o[0], &o[1], &o[2], &o[3]);
             return d(0);
         },
         -5, 0},
        {"weights engines",
         [](SimHost& h) {
             h.setU8(0x036C, 1);
             h.setU8(0x036D, 1);
         },
         [&] {
             Link::fsWeights(&o[0], &o[1], &o[2], &o[3]);
             return d(3);
         },
         3, 0},
        {"reversed lever", [](SimHost& h) { h.setU16(0x0924, 0xF000); },
         [&] {
             Link::fsThrottles(&o[0], &o[1], &o[2]);
             return d(0);
         },
         375.02, 0.01},
        {"lever above reverse limit", [](SimHost& h) { h.setU16(0x088C, 16385); },
         [&] {
             Link::fsEnginesFlags(&o[0], &o[1], &o[2]);
             return static_cast<double>(static_cast<int>(o[0]) & 1);
         },
         1, 0},
        {"lever at reverse limit", [](SimHost& h) { h.setU16(0x088C, 16384); },
         [&] {
             Link::fsEnginesFlags(&o[0], &o[1], &o[2]);
             return static_cast<double>(static_cast<int>(o[0]) & 1);
         },
         0, 0},
        {"elevator trim signed", [](SimHost& h) { h.setU16(0x0BC0, 0xFF00); },
         [&] {
             Link::fsControls(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9],
                              &o[10], &o[11]);
             return d(5);
         },
         -256, 0},
        {"elevator trim unsigned", [](SimHost& h) { h.setU16(0x0BC0, 0xFF00); },
         [&] {
             Link::fsControlsIn(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8],
                                &o[9], &o[10], &o[11]);
             return d(5);
         },
         65280, 0},
        {"fuel capacity low half",
         [](SimHost& h) {
             // Only the low half of 0x0B88 (1000) enters the product; the 0x10000 in the high half
             // is dropped.
             h.setU16(0x0AF4, 256);
             h.setU32(0x0B84, 8388608);
             h.setU32(0x0B88, 0x10000 + 1000);
         },
         [&] {
             Link::fsFuelEx(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5]);
             return d(0);
         },
         1000.0 * 8388608 * 0.0011920930123587973 * 0.0001, 1e-6},
        {"altitude hold 9999", [](SimHost& h) { h.setU32(0x07D4, 3048u * 65536); },
         [&] {
             Link::fsAutoPilotRead(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7]);
             return d(3);
         },
         9999, 0},
        {"vertical speed negative", [](SimHost& h) { h.setU16(0x07F2, 64536); },
         [&] {
             Link::fsAutoPilotRead(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7]);
             return d(4);
         },
         -1000, 0},
        {"adf frequency",
         [](SimHost& h) {
             // The two words combine into 0x13502, as the expected value shows.
             h.setU16(0x02D4, 0x0350);
             h.setU16(0x02D6, 0x0102);
         },
         [&] {
             Link::fsAdf2(&o[0], &o[1]);
             return d(1);
         },
         0x13502, 0},
        {"ils latitude", [](SimHost& h) { h.setU32(0x085C, 0xFFFFFFFF); },
         [&] {
             Link::fsILS(&o[0], &o[1], &o[2], &o[3], &o[4]);
             return d(0);
         },
         -9.0e-06, 1e-7},
        {"ils longitude", [](SimHost& h) { h.setU32(0x0864, 0xC0000000); },
         [&] {
             Link::fsILS(&o[0], &o[1], &o[2], &o[3], &o[4]);
             return d(1);
         },
         -90.0000065, 1e-6},
        {"ils course", [](SimHost&) {},
         [&] {
             Link::fsILS(&o[0], &o[1], &o[2], &o[3], &o[4]);
             return d(3);
         },
         180, 0},
        {"outer marker wins",
         [](SimHost& h) {
             h.setU16(0x0BAC, 1);
             h.setU16(0x0BAE, 1);
             h.setU16(0x0BB0, 1);
         },
         [&] {
             Link::fsNavs(&o[0], &o[1], &n[0], &n[1], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9],
                          &n[2], &n[3], &o[12], &o[13], &o[14], &o[15], &o[16], &o[17]);
             return d(16);
         },
         3, 0},
        {"standby baro", [](SimHost& h) { h.setU16(0x553E, 16208); },
         [&] {
             Link::fsStbyGauges(&o[0], &o[1]);
             return d(1);
         },
         29.914, 0.001},
        {"standby baro scaled factor by factor", [](SimHost& h) { h.setU16(0x553E, 16888); },
         [&] {
             Link::fsStbyGauges(&o[0], &o[1]);
             return d(0);
         },
         16888 * 0.0625 * static_cast<double>(0.000986972008831799f) * 29.92, 0},
        {"sounds byte", [](SimHost& h) { h.setU8(0x556D, 0x80); },
         [&] {
             Link::qoSoundsData(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5]);
             return d(1);
         },
         1, 0},
        {"starter flags",
         [](SimHost& h) {
             h.setU16(0x0928, 5);
             h.setU16(0x0A5C, 1);
         },
         [&] {
             Link::fsStarterFlags(&s[0], &s[1], &s[2]);
             // Combines two outputs into one number: 208 means s[0] is 2 and s[2] is 8.
             return s[0] * 100.0 + s[2];
         },
         200 + 8, 0},
        {"traffic header", [](SimHost& h) { h.setU16(0xF004, 12); },
         [&] {
             Link::getTCASHeader(&n[0], &n[1]);
             return static_cast<double>(n[0]);
         },
         12, 0},
    };
    OpenFresh(1.0);
    for (const Case& c : cases) {
        host_->clearSpace();
        c.set(*host_);
        // Asks before the poll, so the second read decodes freshly fetched values.
        c.read();
        ASSERT_EQ(Poll(), 0) << c.what;
        EXPECT_NEAR(c.read(), c.expected, c.tolerance) << c.what;
    }
    // Returns the mask to 0 after the cases ran with mask 1.
    SetMask(0);
}

TEST_F(E2eReaders, OilsPeerOverrideAndSignedWords) {
    OpenFresh(1.0);
    double o[8];
    // 40000 taken as a signed 16-bit word is 40000 - 65536 = -25536.
    host_->setU16(0x08B8, 40000);
    AskPollAsk(
        [&] { return Link::fsOils(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7]); });
    ASSERT_EQ(Poll(), 0);  // the one-shot overrides follow the engine blocks
    Link::fsOils(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7]);
    EXPECT_EQ(o[0], -25536);
    double ov[11];
    host_->setU16(0x5854, 500);
    // Asking for the one-shot overrides makes the next poll fetch 0x5854, whose 500 then replaces
    // the first oil output.
    Link::fsOverrides(&ov[0], &ov[1], &ov[2], &ov[3], &ov[4], &ov[5], &ov[6], &ov[7], &ov[8],
                      &ov[9], &ov[10]);
    Link::fsOils(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7]);
    ASSERT_EQ(Poll(), 0);
    Link::fsOils(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7]);
    EXPECT_EQ(o[0], 500);
    SetMask(0);
}

TEST_F(E2eReaders, EnginesRj34NeedsTheRjGroupAskedToo) {
    OpenFresh(1.0);
    double o[8];
    auto rj34 = [&] {
        Link::fsEnginesRJ34(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7]);
        return o[1];  // double at 0x2238
    };
    host_->setF64(0x2238, 12.5);
    rj34();
    ASSERT_EQ(Poll(), 0);
    EXPECT_EQ(rj34(), 0);  // engines 3 and 4 are fetched only beside engines 1 and 2
    Link::fsEnginesRJ(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7]);
    ASSERT_EQ(Poll(), 0);
    EXPECT_EQ(rj34(), 12.5);
    SetMask(0);
}

// Before Open, callActiveSky returns 12345, fsTemp returns 2 and fsTick returns 0; after
// OpenFresh, each export checked has its own fixed code.
TEST_F(E2eReaders, ResultCodesAndClosedLink) {
    double o[6];
    int32_t a, b, d;
    int16_t c;
    EXPECT_EQ(Link::callActiveSky(&a, &b, &c, &d, nullptr), 12345);
    EXPECT_EQ(Link::fsTemp(&o[0], &o[1], &o[2], &o[3]), 2);
    EXPECT_EQ(Link::fsTick(&o[0]), 0);  // no open test
    OpenFresh();
    EXPECT_EQ(Link::qoVersions(&o[0], &o[1], &o[2]), 100);
    EXPECT_EQ(Link::fsRudderEx(&o[0], &o[1], &o[2], &o[3]), 4);
    EXPECT_EQ(Link::Vor0(&o[0], &o[1]), 55);
    EXPECT_EQ(Link::qoSystemsData(&o[0], &o[1], &o[2]), 5);
    EXPECT_EQ(Link::getSimulator(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5]), 1);
    host_->setU16(0x3308, 1);
    ASSERT_EQ(Poll(), 0);
    EXPECT_EQ(Link::fsAccel(&o[0], &o[1], &o[2], &o[3]), 1);
    int32_t count = 11, state, word;
    host_->setU16(0x0AEC, 2);
    host_->setU8(0x0609, 1);
    ASSERT_EQ(Poll(), 0);
    // fsCheck changes count depending on the value passed in: 11 comes back as 12 and 3 as 2 with
    // these offsets set.
    Link::fsCheck(&state, &count, &word);
    EXPECT_EQ(count, 12);
    count = 3;
    Link::fsCheck(&state, &count, &word);
    EXPECT_EQ(count, 2);
}

TEST_F(E2eReaders, CloudLayersAgainstTheHeightFigure) {
    OpenFresh();
    double o[3];
    int32_t layer = 9, index = 4;
    // The base 500 lies above the height figure 0, so layer 2 is reported whatever the 9 passed
    // in.
    host_->setU16(0x0ED6, 500);  // layer 2 base above the height figure 0
    host_->setU16(0x0EDC, 66);
    host_->setU16(0x0EDA, 77);
    AskPollAsk([&] { return Link::fsWXLayer(&o[0], &o[1], &o[2], &layer); });
    EXPECT_EQ(layer, 2);
    EXPECT_EQ(o[0], 66);
    EXPECT_EQ(o[1], 77);
    // Index 4 returns 0 and leaves the index unchanged; index 2 advances to 3 and reports the base
    // 500.
    EXPECT_EQ(Link::fsWXCheck(&o[0], &o[1], &o[2], &index), 0);
    EXPECT_EQ(index, 4);
    index = 2;
    Link::fsWXCheck(&o[0], &o[1], &o[2], &index);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(o[2], 500);
}

TEST_F(E2eReaders, TrafficIsServedOneExchangeLate) {
    OpenFresh();
    host_->setU32(0xF080, 7);
    host_->setU32(0xF080 + 40, 8);
    host_->setI16(0xF080 + 40 + 20, -1000);
    const char label[] = "ABCDEFGHIJKLMNOPQR";  // 18 characters fill the field
    host_->setBytes(0xF080 + 40 + 22, label, 18);
    int32_t slot0 = 0, slot1 = 40, id = -1, w1, w2, w3;
    double a, b, c;
    // Traffic is served one exchange late: each call returns the record requested by the previous
    // call's poll. Slot 40 therefore answers with slot 0's id 7, and the next ask gets slot 40's
    // id 8.
    ASSERT_EQ(Link::getTCAS(&slot0, &id, &a, &b, &c, &w1, &w2, &w3), 0);
    ASSERT_EQ(Poll(), 0);
    ASSERT_EQ(Link::getTCAS(&slot1, &id, &a, &b, &c, &w1, &w2, &w3), 0);
    EXPECT_EQ(id, 7);
    ASSERT_EQ(Poll(), 0);
    ASSERT_EQ(Link::getTCAS(&slot0, &id, &a, &b, &c, &w1, &w2, &w3), 0);
    EXPECT_EQ(id, 8);
    EXPECT_EQ(w3, -1000);
    char out[32];
    // Filling with 'x' makes the STREQ check also prove that the label writes its own terminator
    // after 18 characters.
    std::memset(out, 'x', sizeof out);
    ASSERT_EQ(Link::getTCASLabel(out), 0);
    EXPECT_STREQ(out, label);
}

// A reopened link serves nothing from before: the first traffic read after reconnecting
// gives an empty record, from both traffic buffers and the label.
TEST_F(E2eReaders, TrafficBuffersAreEmptyAfterTheLinkReopens) {
    const struct {
        const char* what;
        bool close;  // getTCASclose, else getTCAS
    } readers[] = {{"getTCAS", false}, {"getTCASclose", true}};
    for (const auto& r : readers) {
        OpenFresh();
        host_->setU32(0xF080, 7);
        host_->setBytes(0xF080 + 22, "STALE", 5);
        int32_t slot = 0, id = -1, w1, w2, w3;
        double a, b, c;
        auto read = [&] {
            return r.close ? Link::getTCASclose(&slot, &id, &a, &b, &c, &w1, &w2, &w3)
                           : Link::getTCAS(&slot, &id, &a, &b, &c, &w1, &w2, &w3);
        };
        ASSERT_EQ(read(), 0);
        ASSERT_EQ(Poll(), 0);
        ASSERT_EQ(read(), 0);
        ASSERT_EQ(id, 7) << r.what;
        // Closing and reopening must drop both the cached record and the pending request, so the
        // first read gives id 0.
        ASSERT_EQ(Close(), 0);
        ASSERT_EQ(Open(), 0);
        ASSERT_EQ(read(), 0);
        EXPECT_EQ(id, 0) << r.what;
        // Starting from "x" shows that the label was actually cleared, not just left alone.
        char label[32] = "x";
        ASSERT_EQ(Link::getTCASLabel(label), 0);
        EXPECT_STREQ(label, "") << r.what;
        Close();
    }
}

TEST_F(E2eReaders, BridgeBlocksFollowTheRunningWord) {
    OpenFresh();
    double running, o2, o3, ai[24];
    // Asking for the bridge block makes its running word part of the next poll.
    ASSERT_EQ(Link::fsExtendXP(&running, &o2, &o3), 0);
    host_->setU16(0x5BC2, 1);
    host_->setI32(0x7010 + 16 * 7 + 8, -42);
    host_->clearRecords();
    ASSERT_EQ(Poll(), 0);  // fetches the bridge block, which says the bridge runs
    // The first poll only learns that the bridge runs, so the block at 0x7010 is fetched from the
    // second poll on.
    EXPECT_EQ(ReadsOf(0x7010), 0u);
    ASSERT_EQ(Poll(), 0);
    EXPECT_EQ(ReadsOf(0x7010), 1u);
    ASSERT_EQ(Link::fsExtendXP(&running, &o2, &o3), 0);
    EXPECT_EQ(running, 1);
    ASSERT_EQ(Link::xpAI(&ai[0], &ai[1], &ai[2], &ai[3], &ai[4], &ai[5], &ai[6], &ai[7], &ai[8],
                         &ai[9], &ai[10], &ai[11], &ai[12], &ai[13], &ai[14], &ai[15], &ai[16],
                         &ai[17], &ai[18], &ai[19], &ai[20], &ai[21], &ai[22], &ai[23]),
              0);
    // The -42 set at 0x7010 + 16 * 7 + 8 lands in the last of the 24 outputs.
    EXPECT_EQ(ai[23], -42);
    // Clears the running word and polls once more before the test ends.
    host_->setU16(0x5BC2, 0);
    ASSERT_EQ(Poll(), 0);
}

}  // namespace
