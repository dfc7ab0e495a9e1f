// The radio-navigation feed end to end: the built liblumvex.so, loaded through the binder,
// talking to simhost on a thread of its own. The tuned ILS's block and needles land in the
// offset space; the companion's frequency read from it is auto-tuned.
#include <cmath>
#include <cstdlib>

#include "app/cycle/radio_navigation.h"
#include "core/clock.h"
#include "core/link_binder.h"
#include "core/nav_math.h"
#include "nd/tuned_navaids.h"
#include "nd_fixture.h"
#include "simhost/sim_host.h"
#include "support/linked_host.h"
#include "support/temp_dir.h"

namespace {

class E2eRadioFeed : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetNdState();
        Program.RunWithData = false;  // no navaid selection in between
        SetMonotonicClock([this] { return now_; });
        ASSERT_TRUE(OpenLinkToHost(host_, dir_.path()));
        Nav.Nav1SearchTime = Nav.Nav2SearchTime = Nav.AdfSearchTime = now_;
    }
    void TearDown() override {
        CloseLinkToHost(host_);
        SetMonotonicClock(nullptr);
    }
    // The cycle's poll, which also sends the queued writes.
    void Poll() { ASSERT_EQ(PollLink(), 0); }
    // A database holding one station at nm nautical miles from the aircraft along brg.
    static void OneStation(const std::string& type, double brg, double nm, float freq) {
        double lat = kAcftLat, lon = kAcftLon;
        PosFromBrgDist(lat, lon, brg, nm);
        UseNavaidDatabase(
            {Navaid("FIX", "SOUTH", -80, 0), Navaid(type, "STN", lat, lon, freq, 2480.015625f)});
        Nav.VorIlsList = {0, 1};
        Nav.NdbList = {0};
    }

    TempDir dir_;
    SimHost host_;
    double now_ = 100;
};

}  // namespace

TEST_F(E2eRadioFeed, IlsTenMilesAwayWritesItsBlockAndThenANeedleWordEveryCycle) {
    OneStation("ILS", 90, 10, 109.9f);
    Radio.Nav1Freq = 0x0990;
    FindNavaids(3);
    const NavaidRecord& ils = Nav.NavaidDB[1];
    EXPECT_EQ(host_.i32(0x085C), std::nearbyint(ils.Latitude * 10001750 / 90));
    EXPECT_EQ(host_.i32(0x0864), std::nearbyint(ils.Longitude * 65536 / 360 * 65536));
    EXPECT_EQ(host_.i32(0x086C), 48);
    EXPECT_EQ(host_.i16(0x0870), std::nearbyint(68.0 / 360 * 65536));
    EXPECT_EQ(host_.u8(0x0C4A), 129);
    EXPECT_EQ(host_.u8(0x0C4B), 1);
    EXPECT_EQ(host_.u8(0x0C4C), 1);
    EXPECT_EQ(host_.u16(0x3300), 4166);

    Sim.AltitudeGps = 3000;
    for (int cycle = 0; cycle < 3; ++cycle) {
        Sim.Latitude += 0.005 * (cycle + 1);  // drifting off the localiser
        FindNavaids(3);
        Poll();
        SCOPED_TRACE(cycle);
        EXPECT_EQ(host_.i16(0x0C48), static_cast<int16_t>(Sim.fsNavsOut7));
        EXPECT_EQ(host_.i32(0x0020), std::nearbyint(156 / 3.281 * 256));
    }
    EXPECT_NE(host_.u8(0x0C48), 0) << "the localiser needle moved off centre";
}

TEST_F(E2eRadioFeed, IlsAt31MilesWritesThePositionOnly) {
    OneStation("ILS", 90, 31, 109.9f);
    Radio.Nav1Freq = 0x0990;
    FindNavaids(3);
    Poll();
    EXPECT_NE(host_.i32(0x085C), 0);
    EXPECT_NE(host_.i32(0x0864), 0);
    for (uint32_t offset : {0x086C, 0x0870, 0x0C4A, 0x0C4B, 0x0C4C, 0x3300})
        EXPECT_EQ(host_.u16(offset), 0) << std::hex << offset;
    EXPECT_EQ(Nav.FoundNav1, 0);
}

TEST_F(E2eRadioFeed, TheCompanionsFrequencyIsAutoTuned) {
    OneStation("VOR", 270, 30, 113.1f);  // the aircraft is due east of the station
    Sim.Altitude = 10000;
    host_.setU16(0x5494, 0x1310);
    host_.setU16(0x5496, 90);
    for (int cycle = 0; cycle < 3; ++cycle) {
        ShowDataRadioNav();  // reads the companion's block and auto-tunes
        Poll();
    }
    EXPECT_EQ(Sim.AutoTuneIdent, "STN  ");
    EXPECT_NEAR(Radio.Vor0Out6, 30.045, 0.001);
    EXPECT_NEAR(Radio.Vor0Out4, 88, 0.01);
    EXPECT_EQ(Radio.Vor0Out3, 2);
}
