#include "app/navaid_idents.h"

#include <cstring>

#include "core/nav_math.h"
#include "core/state/nav_state.h"
#include "cycle_fixture.h"

namespace {

class E2eNavaidIdents : public CycleLink {
  protected:
    void SetUp() override {
        CycleLink::SetUp();
        Nav = {};
    }
    void Text8(uint32_t offset, const char* text) {
        char bytes[8] = {};
        std::memcpy(bytes, text, std::min<size_t>(std::strlen(text), 8));
        host_.setBytes(offset, bytes, 8);
    }
    void Centre(double lat, double lon, double side) {
        host_.setF64(0x5868, lat);
        host_.setF64(0x5870, lon);
        host_.setF64(0x5878, side);
        // The block is fetched by the poll after a reader asked for it.
        ShowDataPlanCentre();
        Poll();
        ShowDataPlanCentre();
    }
};

}  // namespace

TEST_F(E2eNavaidIdents, IdentsAreCutAtTheFirstZeroAndTrimmed) {
    Text8(0x3000, "ZUE");
    Text8(0x301F, " KLO \0XY");
    Text8(0x303E, "");
    Prime(ShowDataNavaidIdents);
    ShowDataNavaidIdents();
    EXPECT_EQ(Sim.Nav1Name, "ZUE");
    EXPECT_EQ(Sim.Nav2Ident, "KLO");
    EXPECT_EQ(Sim.AdfIdent, "");
}

TEST_F(E2eNavaidIdents, PlanCentreFollowsItsSide) {
    Prime(ShowDataPlanCentre);
    Centre(47.5, 8.5, 1);
    EXPECT_EQ(Nav.PlanCentreLat, 47.5);
    EXPECT_EQ(Nav.CaptPlanLat, 47.5);
    EXPECT_EQ(Nav.CaptPlanLon, 8.5);
    Centre(47.6, 8.5, 1);  // moved north only: the plan is not rebuilt
    EXPECT_EQ(Nav.PlanCentreLat, 47.6);
    EXPECT_EQ(Nav.CaptPlanLat, 47.5);
    Centre(46.0, 7.0, 2);  // the first officer's centre
    EXPECT_EQ(Nav.PlanCentreLat, 47.6);
    EXPECT_EQ(Nav.FoPlanLat, 46.0);
    EXPECT_EQ(Nav.FoPlanLon, 7.0);
}

TEST_F(E2eNavaidIdents, StormCellStands32MilesAheadWhenSwitchedOn) {
    Sim.Latitude = 47.5;
    Sim.Longitude = 8.5;
    Sim.Heading = 90;
    SetSimVar("StormSim", 1);
    ShowDataStormCell();
    EXPECT_EQ(Sim.StormList, kStormList);
    EXPECT_NEAR(CalcDistance(47.5, 8.5, Sim.StormLat, Sim.StormLon), 32, 0.1);
    EXPECT_NEAR(CalcBearing(47.5, 8.5, Sim.StormLat, Sim.StormLon), 90, 0.5);
    Sim.Heading = 180;
    ShowDataStormCell();  // stays where it was built
    EXPECT_NEAR(CalcBearing(47.5, 8.5, Sim.StormLat, Sim.StormLon), 90, 0.5);
    SetSimVar("StormSim", 0);
    ShowDataStormCell();
    EXPECT_EQ(Sim.StormList, 0);
    SetSimVar("StormSim", 1);
    ShowDataStormCell();
    EXPECT_NEAR(CalcBearing(47.5, 8.5, Sim.StormLat, Sim.StormLon), 180, 0.5);
}
