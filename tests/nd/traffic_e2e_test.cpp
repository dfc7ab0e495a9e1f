// Traffic end to end: a TCAS table served by simhost, read through the built liblumvex.so
// one slot per frame, each frame followed by the cycle's poll.
#include <algorithm>
#include <cstdlib>

#include "core/clock.h"
#include "core/link_binder.h"
#include "gl/display_room.h"
#include "nd/navaid_database.h"
#include "nd/traffic.h"
#include "simhost/sim_host.h"
#include "support/linked_host.h"
#include "support/temp_dir.h"
#include "traffic_fixture.h"

namespace {

constexpr Rgb kAmber{255, 178, 0};

class E2eTraffic : public RenderNdFixture {
  protected:
    void SetUp() override {
        RenderNdFixture::SetUp();
        SetMonotonicClock([this] { return now_; });
        TrafficCruise();
        CompileMapTransformLists();
        ASSERT_TRUE(OpenLinkToHost(host_, dir_.path()));
        // The program's mask asks the link for the traffic header every poll.
        double mask = 1, stateFlags = 0, groundSpeed = 0;
        ASSERT_EQ(Link::fsProgSet(&mask, &stateFlags, &groundSpeed), 0);
    }
    void TearDown() override {
        CloseLinkToHost(host_);
        SetMonotonicClock(nullptr);
    }
    void serve(const std::vector<TableEntry>& table) {
        host_.setU16(0xF004, static_cast<uint16_t>(table.size()));
        for (size_t k = 0; k < table.size(); ++k) {
            const std::vector<uint8_t> bytes = SlotBytes(table[k]);
            host_.setBytes(static_cast<uint32_t>(0xF080 + 40 * k), bytes.data(), bytes.size());
        }
        // The link's record buffers outlive a connection: one read and poll replace what an
        // earlier test left there.
        TcasSlotRecord r;
        LinkSeam().Tcas(0, r);
        LinkSeam().TcasClose(0, r);
        poll();
    }
    void poll() { ASSERT_EQ(PollLink(), 0); }
    // One frame of traffic, then the cycle's poll that fetches what it asked for.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            crtNDTraffic(0, 0);
            poll();
            now_ += 0.05;
        }
    }

    TempDir dir_;
    SimHost host_;
    double now_ = 3000;
};

}  // namespace

TEST_F(E2eTraffic, AConvergingTargetRaisesATrafficAdvisory) {
    serve({TrafficAt(4711, 45, 2, 10000, 360, 250, 0, "BAW7")});
    frames(6);
    ASSERT_EQ(Traffic.TcasTargets.size(), 2u);
    EXPECT_EQ(Traffic.TcasTargets[1].Label, "BAW7");
    EXPECT_EQ(Sim.TcasRaBits & 4, 4);
    EXPECT_NE(std::find(Ecam.SoundQueue.begin(), Ecam.SoundQueue.end(), 10), Ecam.SoundQueue.end());
    glCallList(ListId::NdTrafficOverlay);
    EXPECT_FALSE(BoxOfColour(capture(), kAmber, 40).empty());
}

TEST_F(E2eTraffic, A150TargetTableKeepsEveryTargetAndDrawsTheNearest100) {
    std::vector<TableEntry> table;
    for (int32_t k = 0; k < 150; ++k)
        table.push_back(TrafficAt(1000 + k, k * 2.4, 3 + k * 0.1, 10000, 90, 250));
    serve(table);
    frames(3 * 151);  // the sort after a sweep in which every key was computed
    ASSERT_EQ(Traffic.TcasTargets.size(), 151u);
    for (size_t i = 1; i <= 100; ++i)
        EXPECT_LE(Traffic.TcasTargets[i].SortKey, 13) << "the nearest hundred come first";
    glCallList(ListId::NdTrafficOverlay);
    EXPECT_FALSE(BoxOfColour(capture(), Rgb{255, 255, 255}, 40).empty());
}
