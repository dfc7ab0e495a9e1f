// The data strip at the foot of the system display: temperatures, clock, gross weight,
// load factor, page title.
#include "sd_fixture.h"

namespace {

using SdDataStrip = SdTest;

}  // namespace

// In the air the strip shows TAT, SAT and ISA values. On the ground the ISA line disappears but
// the TAT and SAT labels stay.
TEST_F(SdDataStrip, IsaLineOnlyInTheAir) {
    Draw("ALL");
    EXPECT_TRUE(Seen(" ISA "));
    EXPECT_TRUE(Seen("      -20"));  // TAT
    EXPECT_TRUE(Seen("      -47"));  // SAT: -20 - 450 * 450 / 7592
    EXPECT_TRUE(Seen("      + 8"));  // ISA: SAT above -54.3 at 35000 ft
    Sim.OnGround = 1;
    Draw("ALL");
    EXPECT_FALSE(Seen(" ISA "));
    EXPECT_TRUE(Seen(" TAT "));
    EXPECT_TRUE(Seen(" SAT "));
}

// On the shown cases, 0.7 and 1.4 draw nothing, while 1.41, 0.5 and -0.2 draw an amber G LOAD line
// rounded to one decimal.
TEST_F(SdDataStrip, LoadFactorOutsideTheQuietBand) {
    SimFlags.StandAlone1 = 1;
    const std::pair<double, const char*> cases[] = {
        {0.7, ""}, {1.4, ""}, {1.41, "G LOAD +1.4"}, {-0.2, "G LOAD -0.2"}, {0.5, "G LOAD +0.5"}};
    for (auto [g, text] : cases) {
        SCOPED_TRACE(g);
        Sim.fsAnglesExOut4 = g;
        Draw("ALL");
        bool any = false;
        // Matching only the prefix lets quiet cases assert that no G LOAD text of any value was
        // drawn.
        for (const SeenText& t : seen_) any |= t.text.rfind("G LOAD", 0) == 0;
        if (*text) {
            ASSERT_NE(Find(text), nullptr);
            EXPECT_TRUE(IsAmber(*Find(text)));
        } else {
            EXPECT_FALSE(any);
        }
    }
    Sim.fsAnglesExOut4 = 2;
    Ecam.FlightPhase = 3;  // only in phases 4 to 8
    Draw("ALL");
    EXPECT_FALSE(Seen("G LOAD +2.0"));
}

// Both pounds-to-kilograms pairs fit a factor of 0.4536: 140000 gives 63504 and 100000 gives
// 45360. Dashes replace the weight when the engines are stopped with no systems companion, or when
// the companion runs with payload 99.
TEST_F(SdDataStrip, GrossWeightAvailability) {
    struct Case {
        double n2, systems, peer, payload;
        bool kgs;
        const char* text;
    };
    const Case cases[] = {
        {95, 1, 0, 0, false, "140000"},    {95, 1, 0, 0, true, "63504"},
        {40, 0, 0, 0, false, "-----"},      // engines stopped, no systems companion
        {95, 1, 7, 99, false, "-----"},     // companion running, no payload entered
        {95, 1, 7, -120, false, "140000"},  // payload entered
        {40, 1, 0, 0, false, "140000"},     // white while the engines are stopped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Engines.Eng1N2 = Engines.Eng2N2 = c.n2;
        SimFlags.SystemsData1 = c.systems;
        SimFlags.PeerVersion3 = c.peer;
        CduData.FmsWeightEntry = c.payload;
        Settings.Kgs = c.kgs;
        Draw("ALL");
        EXPECT_TRUE(Seen(c.text));
        EXPECT_TRUE(Seen(c.kgs ? "KG" : "LB"));
    }
    Settings.Kgs = true;
    Sim.GrossWeightShown = 100000;
    Draw("ALL");
    EXPECT_TRUE(Seen("45360"));
    Sim.GrossWeightShown = 0;
    Draw("ALL");
    for (const SeenText& t : seen_) {
        // The weight slot at (83, -142) still draws, but with empty text.
        if (t.x == 83 && t.y == -142) {
            EXPECT_EQ(t.text, "") << "no weight shows no digits";
        }
    }
    // With this failure code, XX replaces the weight.
    Ecam.AtaCode = 2200053;
    Draw("ALL");
    EXPECT_TRUE(Seen("XX"));
    EXPECT_FALSE(Seen("45360"));
}

TEST_F(SdDataStrip, ClockBlankAtZeroAndXxWithInvalidData) {
    // The low byte 9 and the byte above it 5 are drawn as the two-digit fields "09" and "05".
    SimFlags.SimClock = 9 + 256 * 5;
    Draw("ALL");
    EXPECT_TRUE(Seen("09"));
    EXPECT_TRUE(Seen("05"));
    SimFlags.SimClock = 0;
    // A clock of 0 leaves both digit slots at y -151 empty even with an offset set, while the H
    // label still draws.
    CduData.ClockOffset = 3600;
    Draw("ALL");
    EXPECT_TRUE(Seen("H"));
    for (const SeenText& t : seen_)
        EXPECT_FALSE(t.y == -151 && (t.x == 4 || t.x == 26)) << "hours and minutes left blank";
    SimFlags.DataInvalid2 = 1;
    Draw("ALL");
    EXPECT_TRUE(IsAmber(*Find("XX")));
}

TEST_F(SdDataStrip, ValuesShowXxBeforeTheLinkAnswers) {
    // Before the link connects, exactly three XX marks are drawn: clock hours, clock minutes and
    // the weight.
    Program.LinkConnected = false;
    SimFlags.SimClock = 0;
    Draw("ALL");
    int marks = 0;
    for (const SeenText& t : seen_) marks += t.text == "XX";
    EXPECT_EQ(marks, 3) << "clock hours, minutes and the weight";
}

// Page 3 with the status flag set draws the (PRESS) title and the STS reminder. Page 12 draws
// "()", and hiding the page title removes both.
TEST_F(SdDataStrip, PageTitleAndReminders) {
    Ecam.EcpPage = 3;
    Var("ABsts", 1);
    Draw("ALL");
    ASSERT_NE(Find("(PRESS)"), nullptr);
    EXPECT_TRUE(Seen("STS"));
    Ecam.EcpPage = 12;
    Draw("ALL");
    EXPECT_TRUE(Seen("()"));
    Settings.HideECAMPage = true;
    Draw("ALL");
    EXPECT_FALSE(Seen("()"));
    EXPECT_FALSE(Seen("STS"));
}

TEST_F(SdDataStrip, MetricAltitudeGivesWayToTheLoadFactor) {
    // A load factor of 1.6 outside the quiet band takes the place of the metric altitude-select
    // line.
    Layout.MetricAltitude = -1;
    Sim.fsMCPModesOut1 = 100;
    Draw("ALL");
    EXPECT_TRUE(Seen("ALT SEL 3048M"));
    SimFlags.StandAlone1 = 1;
    Sim.fsAnglesExOut4 = 1.6;
    Draw("ALL");
    EXPECT_FALSE(Seen("ALT SEL 3048M"));
    EXPECT_TRUE(Seen("G LOAD +1.6"));
}
