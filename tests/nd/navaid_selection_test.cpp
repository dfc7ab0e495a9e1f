// The selection of the navaids around a centre: the box and its edges, the range filter,
// the search start, the 180-degree meridian, the offsets and the symbols of each list.
#include "core/nav_math.h"
#include "core/state/plan_state.h"
#include "nd/navaid_database.h"
#include "nd_fixture.h"

namespace {

// Each test starts from reset ND records: the aircraft at kAcftLat, kAcftLon, range 40 and an
// empty database.
class NavaidSelection : public ::testing::Test {
  protected:
    void SetUp() override { ResetNdState(); }

    std::vector<std::string> selected() const {
        // Element 0 of NavaidsInRange is skipped, and the spaces that Navaid() padded the idents
        // with are trimmed off.
        std::vector<std::string> idents;
        for (size_t i = 1; i < Nav.NavaidsInRange.size(); ++i)
            idents.push_back(std::string(TrimIdent(Nav.NavaidsInRange[i].Ident)));
        return idents;
    }
    static std::string_view TrimIdent(std::string_view s) {
        while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
        return s;
    }
    const NavaidRecord& inRange(std::string_view ident) const {
        for (const NavaidRecord& r : Nav.NavaidsInRange)
            if (TrimIdent(r.Ident) == ident) return r;
        // Throwing fails any test that asks for an ident the selection left out.
        throw std::runtime_error("not selected");
    }
};

}  // namespace

TEST_F(NavaidSelection, BoxEdgesAtRange40) {
    SelectNavaids(kAcftLat, kAcftLon);  // the box alone: 60 NM around the aircraft
    const double n = Nav.NavaidBoxNorth, s = Nav.NavaidBoxSouth;
    const double e = Nav.NavaidBoxEast, w = Nav.NavaidBoxWest;
    // The box reaches one degree of latitude either side of the aircraft.
    EXPECT_NEAR(n - kAcftLat, 1.0, 1e-6);
    EXPECT_NEAR(kAcftLat - s, 1.0, 1e-6);
    UseNavaidDatabase({Navaid("FIX", "BELOW", s - 0.001, kAcftLon),
                       Navaid("FIX", "SOUTH", s, kAcftLon), Navaid("FIX", "WEDGE", kAcftLat, w),
                       Navaid("FIX", "INSDW", kAcftLat, w + 0.001),
                       Navaid("FIX", "EEDGE", kAcftLat, e), Navaid("FIX", "NEDGE", n, kAcftLon),
                       Navaid("FIX", "ABOVE", n + 0.001, kAcftLon)});
    SelectNavaids(kAcftLat, kAcftLon);
    EXPECT_EQ(selected(), (std::vector<std::string>{"SOUTH", "INSDW", "NEDGE"}))
        << "west and east edges excluded, north edge included, nothing beyond the box";
}

TEST_F(NavaidSelection, LongRangesKeepOnlyTheBiggerAidsAndAirports) {
    UseNavaidDatabase({Navaid("VOR", "SMALL", kAcftLat, kAcftLon, 113, 199),
                       Navaid("VOR", "BIG", kAcftLat, kAcftLon, 113, 200),
                       Navaid("ICA", "SHORT", kAcftLat, kAcftLon, 399.9f),
                       Navaid("ICA", "LONG", kAcftLat, kAcftLon, -400)});
    struct Case {
        double range;
        std::vector<std::string> expected;
    };
    // At 160, a VOR stays only with a figure of 200, while 199 drops. An airport with -400 in its
    // frequency field stays, while one with 399.9 drops.
    for (const Case& c :
         {Case{80, {"SMALL", "BIG", "SHORT", "LONG"}}, Case{160, {"BIG", "LONG"}}}) {
        Display.NDRange = c.range;
        SelectNavaids(kAcftLat, kAcftLon);
        EXPECT_EQ(selected(), c.expected) << "range " << c.range;
    }
    EXPECT_TRUE(Settings.AirportsAlways) << "an airport record switches the setting on";
}

TEST_F(NavaidSelection, SearchStartsAtTheFirstRecordOfTheSouthEdge) {
    std::vector<NavaidRecord> db;
    for (int i = 0; i < 1000; ++i) db.push_back(Navaid("FIX", "F", -60 + i * 0.12, 0));
    db.emplace_back();  // the empty last element
    struct Case {
        double south;
        size_t start;
    };
    // The start is the first record whose latitude is not below the south edge. Record i lies at
    // -60 + 0.12 i, so a south edge of 0.05 passes record 500 at 0.0 and lands on 501 at 0.12. A
    // south edge above every record gives 1000, the empty last element.
    for (const Case& c : {Case{-90, 0}, Case{-60, 0}, Case{-59.99, 1}, Case{0.0, 500},
                          Case{0.05, 501}, Case{59.87, 999}, Case{60, 1000}}) {
        EXPECT_EQ(NavaidSearchStart(db, c.south), c.start) << "south " << c.south;
    }
    // A database holding only the empty element starts at 0.
    EXPECT_EQ(NavaidSearchStart(std::vector<NavaidRecord>(1), 0), 0u) << "no database";
}

TEST_F(NavaidSelection, TheBoxWrapsAcrossTheDateLine) {
    // With west at 179 above east at -179, the box wraps across 180 degrees: 179.5 and -179.5 lie
    // inside, while 178 and -178 lie outside.
    EXPECT_TRUE(InLongitudeBox(-179.5, 179.0, -179.0));
    EXPECT_TRUE(InLongitudeBox(179.5, 179.0, -179.0));
    EXPECT_FALSE(InLongitudeBox(178.0, 179.0, -179.0));
    EXPECT_FALSE(InLongitudeBox(-178.0, 179.0, -179.0));
    UseNavaidDatabase({Navaid("FIX", "WEST", 0, 179.6), Navaid("FIX", "EAST", 0.01, -179.8),
                       Navaid("FIX", "FAR", 0.02, -178)});
    Sim.Latitude = 0;
    Sim.Longitude = 179.9;
    // Around 179.9, FAR at -178 (1.9 degrees east) falls outside the box, while WEST and EAST, 0.3
    // degree either side, are kept.
    SelectNavaids(0, 179.9);
    ASSERT_EQ(selected(), (std::vector<std::string>{"WEST", "EAST"}));
    // At the equator, 0.3 degree is 18 NM, which gives 18 x 6.8 = 122.4 units from the centre,
    // negative to the west and positive across the line to the east.
    const double unitsPerNm = 272.0 / 40;
    EXPECT_NEAR(inRange("WEST").Longitude, -0.3 * 60 * unitsPerNm, 1) << "west of the centre";
    EXPECT_NEAR(inRange("EAST").Longitude, 0.3 * 60 * unitsPerNm, 1) << "east across the line";
}

TEST_F(NavaidSelection, OffsetsAreInTheUnitsOfTheMode) {
    UseNavaidDatabase(TwelveNavaids());
    SelectNavaids(kAcftLat, kAcftLon);
    // NEAR lies due north, so its east offset stays 0.
    EXPECT_NEAR(inRange("NEAR").Latitude, 34, 0.05) << "5 NM north at 272/40 units a NM";
    EXPECT_NEAR(inRange("NEAR").Longitude, 0, 0.05);
    EXPECT_GT(inRange("EAST").Longitude, 0);
    EXPECT_LT(inRange("WEST").Longitude, 0);
    Display.NDMode = 1;
    SelectNavaids(kAcftLat, kAcftLon);
    EXPECT_NEAR(inRange("AHEAD").Latitude, 126, 0.1) << "20 NM north at 252/40 units a NM";
}

TEST_F(NavaidSelection, ListSymbolsByTypeWithTheTunedVorInBlue) {
    UseNavaidDatabase(TwelveNavaids());
    // This frequency matches NEAR's 113.1 and not AHEAD's 110.8, so only the first VOR is tuned.
    Radio.Nav2Freq = 0x1310;  // 113.10 MHz
    SelectNavaids(kAcftLat, kAcftLon);
    struct Case {
        int group;
        std::vector<std::string> labels;
        double kind;
    };
    for (const Case& c :
         {Case{0, {" NEAR ", " AHEAD"}, 1}, Case{1, {" LA   ", " EAST "}, 3},
          Case{2, {" SEAVU", " WEST ", " NORTH"}, 11}, Case{3, {" KSMO ", " KVNY "}, 6}}) {
        std::vector<std::string> labels;
        for (const NavaidSymbol& s : NavaidGroupSymbols(c.group)) {
            labels.push_back(s.Label);
            EXPECT_EQ(s.Kind, c.kind);
        }
        EXPECT_EQ(labels, c.labels) << "group " << c.group;
    }
    const auto vors = NavaidGroupSymbols(0);
    EXPECT_TRUE(vors[0].Tuned);
    EXPECT_FALSE(vors[1].Tuned);
    // KSMO's 50 x 10 = 500 is not above 600, so only KVNY's 800 stays.
    CduData.RunwayLength = 600;  // airports need a runway figure x 10 above it
    EXPECT_EQ(NavaidGroupSymbols(3).size(), 1u);
}

TEST_F(NavaidSelection, BeyondTwoHundredEntriesEveryThirdFixIsDrawn) {
    for (int count : {200, 201}) {
        std::vector<NavaidRecord> db;
        for (int i = 0; i < count; ++i)
            db.push_back(Navaid("FIX", "F" + std::to_string(i), kAcftLat + i * 0.001, kAcftLon));
        UseNavaidDatabase(db);
        SelectNavaids(kAcftLat, kAcftLon);
        const auto fixes = NavaidGroupSymbols(2);
        if (count == 200) {
            EXPECT_EQ(fixes.size(), 200u);
            continue;
        }
        // With 201 fixes, every third is taken from the first (0, 3, up to 198), which makes 67.
        ASSERT_EQ(fixes.size(), 67u);
        EXPECT_EQ(fixes[0].Label, " F0   ");
        EXPECT_EQ(fixes[1].Label, " F3   ");
        EXPECT_EQ(fixes[2].Label, " F6   ");
    }
}

TEST_F(NavaidSelection, ThePlanMapSelectsAroundItsFirstWaypoint) {
    double lat = 0, lon = 0;
    // Outside plan mode, the centre is the aircraft.
    SelectionCentre(lat, lon);
    EXPECT_EQ(lat, kAcftLat);
    Display.NDMode = 2;
    // Mode 2 centres on element 1 of the plan's waypoints, and an NDPlanIndex of 3 does not move
    // it to element 3.
    Display.NDPlanIndex = 3;
    Plan.PlanWaypoints.resize(6);
    Plan.PlanWaypoints[1].Lat = 40;
    Plan.PlanWaypoints[1].Lon = -70;
    SelectionCentre(lat, lon);
    EXPECT_EQ(lat, 40);
    EXPECT_EQ(lon, -70);
    // With a single element there is no element 1 to centre on.
    Plan.PlanWaypoints.resize(1);
    SelectionCentre(lat, lon);
    EXPECT_EQ(lat, kAcftLat) << "a plan without waypoints keeps the aircraft";
}
