// Commands and writers: what reaches the simulator's offset space, and when.
#include <cstring>
#include <functional>

#include "link_e2e.h"

namespace {

class E2eCommands : public LinkE2e {};
class E2eGeneric : public LinkE2e {};

// Little-endian bytes of values laid end to end, as a write record carries them.
template <typename... T>
std::vector<uint8_t> Bytes(T... values) {
    // memcpy copies each value in host byte order, so these bytes match the little-endian records
    // only on a little-endian host.
    std::vector<uint8_t> out;
    auto add = [&](auto v) {
        uint8_t b[sizeof v];
        std::memcpy(b, &v, sizeof v);
        out.insert(out.end(), b, b + sizeof v);
    };
    (add(values), ...);
    return out;
}

// Each case calls writers and names, in order, writes the next exchange must carry.
TEST_F(E2eCommands, WriterEncodings) {
    struct Write {
        uint32_t offset;
        std::vector<uint8_t> data;
    };
    struct Case {
        const char* what;
        std::function<int32_t()> call;
        std::vector<Write> writes;  // a subsequence of the logged writes
    };
    // v is static so that the capture-less lambda below can reach it.
    static double v[14];
    auto writeData = [] {
        return Link::fsWriteData(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8],
                                 &v[9], &v[10], &v[11], &v[12], &v[13]);
    };
    const Case cases[] = {
        {"airspeeds scaled factor by factor",
         [&] {
             std::fill(std::begin(v), std::end(v), 0.0);
             v[6] = 100;  // indicated
             v[7] = 100;  // true
             return writeData();
         },
         {{0x02B4, Bytes(uint32_t{0}, uint32_t{12800}, uint16_t{12800})}}},
    };
    OpenFresh();
    for (const Case& c : cases) {
        // Clearing the log first means only this case's exchange is searched.
        host_->clearRecords();
        ASSERT_EQ(c.call(), 0) << c.what;
        ASSERT_EQ(Poll(), 0) << c.what;
        size_t next = 0;
        // Matching is a subsequence test: records with another id or offset are skipped, and each
        // expected write must turn up in the listed order.
        for (const LoggedRecord& r : host_->records()) {
            if (next < c.writes.size() && r.id == SimHost::kWriteId &&
                r.offset == c.writes[next].offset) {
                EXPECT_EQ(r.data, c.writes[next].data) << c.what << " at " << r.offset;
                ++next;
            }
        }
        EXPECT_EQ(next, c.writes.size()) << c.what << ": writes missing or out of order";
    }
}

// These setters are deferred: nothing reaches 0x07CC until a poll, and the poll after that does
// not send the write again.
TEST_F(E2eCommands, DeferredCommandsAreSentByThePoll) {
    OpenFresh();
    double hdg = 360.088;
    uint32_t feet = 10000;
    ASSERT_EQ(Link::setAPHdg(&hdg), 0);
    ASSERT_EQ(Link::setAPAlt(&feet), 0);
    EXPECT_EQ(WritesTo(0x07CC), 0u);
    ASSERT_EQ(Poll(), 0);
    EXPECT_EQ(host_->u32(0x07CC), 65535u);
    EXPECT_EQ(host_->u32(0x07D4), 199754086u);
    ASSERT_EQ(Poll(), 0);
    EXPECT_EQ(WritesTo(0x07CC), 1u);  // sent once
    hdg = 90;
    ASSERT_EQ(Link::setAPHdg(&hdg), 0);
    ASSERT_EQ(Poll(), 0);
    // A new heading after the first send is staged again and goes out with the next poll.
    EXPECT_EQ(host_->u32(0x07CC), 16379u);
}

// The N1 limits are accepted and kept while the link is closed, and they go out with the first
// poll after opening. The heading is refused with 2 and is not kept, so 0x07CC gets no write.
TEST_F(E2eCommands, NOneLimitsAreStagedEvenWhileClosed) {
    int16_t w1 = 95, w2 = 96;
    EXPECT_EQ(Link::fsN1LimitsSet(&w1, &w2), 0);
    double hdg = 10;
    EXPECT_EQ(Link::setAPHdg(&hdg), 2);
    ASSERT_EQ(Open(), 0);
    ASSERT_EQ(Poll(), 0);
    EXPECT_EQ(host_->u16(0x04EC), 95);
    EXPECT_EQ(host_->u16(0x04EE), 96);
    EXPECT_EQ(WritesTo(0x07CC), 0u);
}

TEST_F(E2eCommands, ThrottleLeverWraps) {
    OpenFresh();
    double full = 100, reverse = -25;
    // The return value is the encoded lever: -25 encodes as 61441, which is -4095 as an unsigned
    // 16-bit value.
    EXPECT_EQ(Link::fsThrottleSet(&full), 16383);
    EXPECT_EQ(Link::fsThrottleSet(&reverse), 61441);
    ASSERT_EQ(Poll(), 0);
    // Only the last setting is sent, with one write to each of the four engine offsets.
    for (uint32_t off : {0x0A54u, 0x09BCu, 0x0924u, 0x088Cu}) {
        EXPECT_EQ(host_->u16(off), 61441) << off;
        EXPECT_EQ(WritesTo(off), 1u) << off;
    }
}

TEST_F(E2eCommands, ImmediateCommandsQueueForTheNextExchange) {
    OpenFresh();
    double mode3 = 3, master = 1;
    host_->clearRecords();
    EXPECT_EQ(Link::setAPATMode(&mode3), 0);
    EXPECT_EQ(Link::setAPMaster(&master), 0);
    ASSERT_EQ(Request(), 0);
    const auto records = host_->records();
    // Exactly two records are expected, with the master write first. That means setting the
    // autothrottle mode to 3 added no record to this exchange.
    ASSERT_EQ(records.size(), 2u);  // the master write and fsRequest's read
    EXPECT_EQ(records[0].offset, 0x07BCu);
    double page = 4;
    EXPECT_EQ(Link::setPage(&page), 0);
}

TEST_F(E2eCommands, WritePosModes) {
    OpenFresh();
    double lat = 10, lon = 20, alt = 1000, hdg = 90, ias = 150, teleport = 99.0, other = 98.9;
    // A last argument of 99.0 writes to 0x0560. The 98.9 call below writes to 0x0558 instead. In
    // both cases the speed goes out as 150 * 128.
    ASSERT_EQ(Link::fsWritePos(&lat, &lon, &alt, &hdg, &ias, &teleport), 0);
    ASSERT_EQ(Request(), 0);
    EXPECT_EQ(WritesTo(0x0560), 1u);
    EXPECT_EQ(host_->u32(0x02BC), 150u * 128);
    host_->clearRecords();
    ASSERT_EQ(Link::fsWritePos(&lat, &lon, &alt, &hdg, &ias, &other), 0);
    ASSERT_EQ(Request(), 0);
    EXPECT_EQ(WritesTo(0x0558), 1u);
    EXPECT_EQ(WritesTo(0x0560), 0u);
}

TEST_F(E2eCommands, WrittenPositionReadsBackTheSame) {
    OpenFresh();
    // Only twelve values are given, so the last two are zero. The tolerances in the checks below
    // follow how finely each value is encoded.
    const double in[14] = {-10.5, -122.375, 3500, 270, 5, -12, 250, 280, 300, -1500, 2000, 0.5};
    ASSERT_EQ(Link::fsWriteData(&in[0], &in[1], &in[2], &in[3], &in[4], &in[5], &in[6], &in[7],
                                &in[8], &in[9], &in[10], &in[11], &in[12], &in[13]),
              0);
    ASSERT_EQ(Poll(), 0);
    EXPECT_NEAR(data_.v[0], -10.5, 1e-9);
    EXPECT_NEAR(data_.v[1], -122.375, 1e-7);
    EXPECT_NEAR(data_.v[2], 3500, 0.01);
    EXPECT_NEAR(data_.v[4], 5, 1e-6);
    EXPECT_NEAR(data_.v[5], -12, 1e-6);
    EXPECT_NEAR(data_.v[6], 250, 0.01);
    EXPECT_NEAR(data_.v[8], -1500, 1e-6);
    EXPECT_NEAR(data_.v[10], 0.5, 1e-4);

    const double lat = 47.25, lon = 8.5;
    ASSERT_EQ(Link::fsWriteLatLon(&lat, &lon), 0);
    ASSERT_EQ(Poll(), 0);
    EXPECT_NEAR(data_.v[0], 47.25, 1e-9);
    EXPECT_NEAR(data_.v[1], 8.5, 1e-7);
}

TEST_F(E2eCommands, StagedFixReadsBackBeforeThePoll) {
    OpenFresh();
    double a = 1.5, b = -2.5, c = 3.25, o[3];
    ASSERT_EQ(Link::qoSetFix(&a, &b, &c), 0);
    // The getter returns the staged values before any exchange has taken place. The poll then
    // writes the middle value as a double at 0x5468.
    ASSERT_EQ(Link::qoGetFix(&o[0], &o[1], &o[2]), 0);
    EXPECT_EQ(o[1], -2.5);
    ASSERT_EQ(Poll(), 0);
    EXPECT_EQ(host_->f64(0x5468), -2.5);
}

TEST_F(E2eCommands, EngineWritesSkipZeroTemperature) {
    OpenFresh();
    double v[13] = {50, 60, 0, 0, 0, 0, 1.5, 400, 0, 0, 2.5, 410, 0};
    ASSERT_EQ(Link::fsWriteEngines(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8],
                                   &v[9], &v[10], &v[11], &v[12]),
              0);
    ASSERT_EQ(Request(), 0);
    // With these inputs no write reaches 0x11D0. The first value is sent as 50 * 163.83...,
    // truncated to 16 bits.
    EXPECT_EQ(WritesTo(0x11D0), 0u);
    EXPECT_EQ(host_->u16(0x0898), static_cast<uint16_t>(50 * 163.8300018310547));
    EXPECT_EQ(host_->f64(0x0918), 1.5);
}

TEST_F(E2eGeneric, ImmediateReadersAndWriterWidths) {
    OpenFresh();
    host_->setU32(0x1000, 0xAABB1234);
    int32_t off = 0x1000, out = -1, off2 = 0x1000, out2 = 0;
    ASSERT_EQ(Link::fsReadIL(&off, &out, &off2, &out2), 0);
    // From the word 0xAABB1234, the byte reader returns the low byte 0x34 and the 16-bit reader
    // returns 0x1234.
    ASSERT_EQ(Link::fsReadB(&off, &out), 0);
    EXPECT_EQ(out, 0x34);
    ASSERT_EQ(Link::fsReadI(&off, &out), 0);
    EXPECT_EQ(out, 0x1234);

    int32_t wide = 0x1FF, big = 0x12345, offB = 0x1100, offI = 0x1102, offF = 0x1104;
    double tenth = 0.1;
    ASSERT_EQ(Link::fsWriteB(&offB, reinterpret_cast<const uint8_t*>(&wide)), 0);
    ASSERT_EQ(Link::fsWriteI(&offI, &big), 0);
    ASSERT_EQ(Link::fsWriteF(&offF, &tenth), 0);
    ASSERT_EQ(Request(), 0);
    // Each writer keeps only its own width: 0x1FF becomes 0xFF, 0x12345 becomes 0x2345, and the
    // double is stored as the float 0.1f.
    EXPECT_EQ(host_->u8(0x1100), 0xFF);
    EXPECT_EQ(host_->u16(0x1102), 0x2345);
    EXPECT_EQ(host_->get<float>(0x1104), 0.1f);
}

TEST_F(E2eGeneric, FailedRequestIsResent) {
    OpenFresh();
    int32_t off = 0x1200, value = 77;
    ASSERT_EQ(Link::fsWriteL(&off, &value), 0);
    // An answer of 2 fails the request. The queued write stays in place, so the next request sends
    // it once and restores 77 after the offset was zeroed.
    host_->setAnswerOverride(2);
    EXPECT_EQ(Request(), 1);
    host_->setAnswerOverride(std::nullopt);
    host_->clearRecords();
    host_->setU32(0x1200, 0);
    EXPECT_EQ(Request(), 0);
    EXPECT_EQ(WritesTo(0x1200), 1u);
    EXPECT_EQ(host_->u32(0x1200), 77u);
}

TEST_F(E2eGeneric, RefusedRecordsReportOne) {
    double mode = 1.0;
    int32_t size = 64, timeout = 500, window = 0;
    // The block is only 64 bytes. Records too large for it are refused with 1, and so is a third
    // master command once the block is full. Reads refused for lack of room also give 1, as does
    // the request.
    ASSERT_EQ(Link::fsInitializeEx(&mode, &size, &timeout, &window), 0);
    int32_t off = 0x1000, value = 1;
    uint8_t kb[1024] = {};
    double d = 1;
    EXPECT_EQ(Link::fsWriteKB(&off, kb), 1);
    EXPECT_EQ(Link::fsWriteL(&off, &value), 0);  // fits
    EXPECT_EQ(Link::fsWrite120(&off, kb), 1);
    EXPECT_EQ(Link::setAPMaster(&d), 0);
    EXPECT_EQ(Link::setAPMaster(&d), 0);
    EXPECT_EQ(Link::setAPMaster(&d), 1);  // the block is full
    int32_t out = 0;
    EXPECT_EQ(Link::fsReadKB(&off, kb), 1);
    EXPECT_EQ(Link::fsReadL(&off, &out), 1);
    EXPECT_EQ(Request(), 1);
}

}  // namespace
