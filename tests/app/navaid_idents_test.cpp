/*
 * Checks the navaid cycle steps against a fake host and the shared Nav, Radio and Sim records:
 * idents read from 8-byte host fields, the plan centre each side sets, a storm cell placed ahead
 * of the aircraft, and the bearings, flags and DME worked out from a small navaid database. The
 * end-to-end fixture writes host bytes and runs the show-data steps through a poll. The bearings
 * fixture calls ShowDataNavaidBearings directly on records it has reset, with the program's own
 * navaid search switched on.
 */
#include "app/cycle/navaid_idents.h"

#include <cstring>

#include "core/nav_math.h"
#include "core/state/nav_state.h"
#include "core/state/radio_nav_data.h"
#include "core/state/sim_data_flags.h"
#include "core/text_fields.h"
#include "cycle_fixture.h"

namespace {

class E2eNavaidIdents : public CycleLink {
  protected:
    void SetUp() override {
        CycleLink::SetUp();
        // Nav is cleared so the plan-centre test starts from zero plan fields.
        Nav = {};
    }
    void Text8(uint32_t offset, const char* text) {
        char bytes[8] = {};
        // Copies at most 8 bytes and stops at the first zero, since strlen counts only up to it;
        // the rest of the 8-byte field stays zero.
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
    // strlen stops at the embedded zero, so only " KLO " reaches the host and XY never does; the
    // step must still drop the spaces.
    Text8(0x301F, " KLO \0XY");
    // An empty text writes eight zero bytes, which must give an empty ident.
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
    // Side 2 fills the first officer's fields and leaves PlanCentreLat at the 47.6 that side 1
    // set.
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
    // Switching off clears StormList; switching on again rebuilds the cell along the heading of
    // that moment, 180 here.
    SetSimVar("StormSim", 1);
    ShowDataStormCell();
    EXPECT_NEAR(CalcBearing(47.5, 8.5, Sim.StormLat, Sim.StormLon), 180, 0.5);
}

namespace {

class NavaidBearings : public ::testing::Test {
  protected:
    void SetUp() override {
        Nav = {};
        Radio = {};
        Sim = {};
        SimFlags = {};
        // -1 switches the program's own navaid search on; the last test sets 0 to show that
        // nothing is computed without it.
        SimFlags.NavSearchEnabled = -1;
        // Records 1 to 3 and the empty last element.
        Nav.NavaidDB = {{},
                        {"VOR", "ZUE  ", 47.0, 8.0},
                        {"ILS", "IZH  ", 47.0, 8.0},
                        {"NDB", "KLO  ", 47.0, 8.0},
                        {}};
        Sim.Latitude = 46.9;  // 6 nm due south of the stations
        Sim.Longitude = 8.0;
    }
    // Turns a DME word back into its four characters so the tests can compare it with text such as
    // "06.0".
    static std::string Dme(double word) { return MKL(static_cast<int32_t>(word)); }
};

}  // namespace

TEST_F(NavaidBearings, RadialFlagAndDmeOfTheFoundStations) {
    struct Case {
        int32_t course;
        int32_t flag;
    } cases[] = {{360, 1}, {180, 2}, {90, 1}, {200, 2}};
    for (const Case& c : cases) {
        Nav.FoundNav1 = 1;
        Nav.FoundNav2 = 1;
        Radio.fsNavsOut4 = c.course;
        Radio.fsNavsOut12 = c.course;
        ShowDataNavaidBearings();
        EXPECT_NEAR(Radio.fsNavsOut6, 180, 0.01);
        EXPECT_EQ(Radio.fsNavsOut3, c.flag) << c.course;
        EXPECT_EQ(Radio.NavVar5, c.flag) << c.course;
    }
    EXPECT_EQ(Sim.Nav1Name, "ZUE");
    EXPECT_EQ(Sim.Nav2Ident, "ZUE");
    // 0.1 degree of latitude is 6 nautical miles, shown as "06.0".
    EXPECT_EQ(Dme(Radio.fsNavsOut5), "06.0");
    // Record 1 is a VOR, so the ILS flag stays 0.
    EXPECT_EQ(Sim.fsNavsOut8, 0);
}

TEST_F(NavaidBearings, MagneticVariationTurnsTheRadial) {
    Nav.FoundNav1 = 1;
    Sim.MagVarNeg = -2;  // 2 degrees east
    ShowDataNavaidBearings();
    // The radial of 180 plus a MagVarNeg of -2 gives 178.
    EXPECT_NEAR(Radio.fsNavsOut6, 178, 0.01);
}

TEST_F(NavaidBearings, NoStationGivesDashesAndAnIlsSetsItsFlag) {
    Nav.FoundNav1 = 0;
    Nav.FoundNav2 = 99;  // outside the database: treated as none
    ShowDataNavaidBearings();
    EXPECT_EQ(Dme(Radio.fsNavsOut5), "----");
    EXPECT_EQ(Dme(Radio.Nav2Var), "----");
    Nav.FoundNav1 = 2;
    ShowDataNavaidBearings();
    // Record 2 is the ILS record, so the flag is set and its padded ident "IZH  " comes out
    // trimmed.
    EXPECT_EQ(Sim.fsNavsOut8, 1);
    EXPECT_EQ(Sim.Nav1Name, "IZH");
}

TEST_F(NavaidBearings, AdfBearingIsRelativeAndNinetyBeyondRange) {
    Nav.FoundAdf = 3;
    Sim.Heading = 30;
    ShowDataNavaidBearings();
    EXPECT_NEAR(Radio.AdfBearing, 330, 0.01);  // station dead north (360), not normalised
    EXPECT_EQ(Sim.AdfIdent, "KLO");
    Sim.Latitude = 44.5;  // 150 nm south
    ShowDataNavaidBearings();
    // Beyond range the bearing is set to a fixed 90 instead of being computed.
    EXPECT_EQ(Radio.AdfBearing, 90);
}

TEST_F(NavaidBearings, NothingChangesWithoutTheOwnSearch) {
    SimFlags.NavSearchEnabled = 0;
    Nav.FoundNav1 = 1;
    Radio.fsNavsOut6 = 45;
    ShowDataNavaidBearings();
    // The earlier 45 and the zero DME word stay, as the step does nothing while NavSearchEnabled
    // is 0.
    EXPECT_EQ(Radio.fsNavsOut6, 45);
    EXPECT_EQ(Radio.fsNavsOut5, 0);
}
