// The electrical page: which source feeds each AC bus (the feed lines drawn, in body units
// at the display origin) and the bus label colours; batteries, generators and drive oil.
#include <cmath>

#include "sd_fixture.h"

namespace {

using SdElec = SdTest;

// These are the end points of a line in page units; Drawn accepts them in either order.
struct Segment {
    double x1, y1, x2, y2;
};

// This returns true as soon as a two-vertex primitive has both ends within 0.6 units of the
// segment's ends, in either direction. Primitives with any other vertex count are skipped, and an
// empty list gives false.
bool Drawn(const std::vector<FbPrimitive>& lines, Segment s) {
    auto near = [](const FbVertex& v, double x, double y) {
        // The tolerance is checked on each axis separately, so it is a 1.2 by 1.2 box around each
        // end.
        return std::fabs(v.x - x) < 0.6 && std::fabs(v.y - y) < 0.6;
    };
    for (const FbPrimitive& l : lines) {
        if (l.v.size() != 2) continue;
        if ((near(l.v[0], s.x1, s.y1) && near(l.v[1], s.x2, s.y2)) ||
            (near(l.v[1], s.x1, s.y1) && near(l.v[0], s.x2, s.y2)))
            return true;
    }
    return false;
}

constexpr Segment kGen1Direct{-81, -22, -81, -38};
constexpr Segment kGen2Direct{102, -22, 102, -38};
constexpr Segment kExtUp{56, -48, 56, -40};
// kExtToAc1 and kExtToAc2 meet at (56, -40), the top of kExtUp; the APU pieces meet at (0, -40),
// the top of kApuUp.
constexpr Segment kExtToAc1{-54, -40, 56, -40};
constexpr Segment kExtToAc2{56, -40, 78, -40};
constexpr Segment kApuUp{0, -49, 0, -40};
constexpr Segment kApuToAc2{0, -40, 78, -40};
constexpr Segment kApuToAc1{-54, -40, 0, -40};
constexpr Segment kTieDownAc2{78, -40, 78, -22};
// Both cross lines lie at y -43. kGen2Cross is written from right to left, which Drawn accepts.
constexpr Segment kGen1Cross{-65, -43, 85, -43};
constexpr Segment kGen2Cross{91, -43, -55, -43};

enum Colour { Green, Amber };

// set changes globals on top of NormalFlight. Every segment in drawn must appear and none in
// absent may; the four colours are for the AC 1, AC 2, DC 1 and DC 2 labels.
struct SupplyCase {
    const char* what;
    void (*set)();
    std::vector<Segment> drawn;
    std::vector<Segment> absent;
    Colour ac1, ac2, dc1, dc2;
};

// The cross-feed cases add an inline drop from y -22 to the cross line at y -43, at x 85 for GEN 1
// and at x -55 for GEN 2.
const SupplyCase kSupply[] = {
    {"both generators",
     [] {},
     {kGen1Direct, kGen2Direct},
     {kExtUp, kApuUp, kGen1Cross, kGen2Cross},
     Green,
     Green,
     Green,
     Green},
    {"GEN 2 off, APU at 60 %",
     [] {
         SimFlags.gen2 = 0;
         SimFlags.apugen = 1;
         Systems.ApuN = 60;
     },
     {kGen1Direct, kApuUp, kApuToAc2, kTieDownAc2},
     {kGen2Direct, kGen1Cross, kApuToAc1},
     Green,
     Green,
     Green,
     Green},
    {"GEN 2 off, external power",
     [] {
         SimFlags.gen2 = 0;
         SimFlags.extpwravail = SimFlags.extpwron = 1;
     },
     {kGen1Direct, kExtUp, kExtToAc2, kTieDownAc2},
     {kExtToAc1, kGen1Cross},
     Green,
     Green,
     Green,
     Green},
    {"GEN 2 off, cross feed from GEN 1",
     [] { SimFlags.gen2 = 0; },
     {kGen1Direct, kGen1Cross, {85, -22, 85, -43}},
     {kApuUp, kExtUp},
     Green,
     Green,
     Green,
     Green},
    {"GEN 1 off, cross feed from GEN 2",
     [] { SimFlags.gen1 = 0; },
     {kGen2Direct, kGen2Cross, {-55, -22, -55, -43}},
     {kGen1Direct},
     Green,
     Green,
     Green,
     Green},
    {"bus tie 0, GEN 2 off",
     [] {
         SimFlags.gen2 = 0;
         SimFlags.bustie = 0;
     },
     {kGen1Direct},
     {kGen1Cross, kTieDownAc2},
     Green,
     Green,
     Green,
     Amber},
    {"GEN 1 fault",
     [] {
         Ecam.AtaCode = 2400011;
         // The fault case keeps the gen1 variable on, so only the fault code takes the generator
         // off.
         Var("gen1", 1);
     },
     {kGen2Direct, kGen2Cross},
     {kGen1Direct},
     Green,
     Green,
     Green,
     Green},
    {"GEN 2 and bus tie failure",
     [] { Ecam.FailureCode = 92; },
     {kGen1Direct},
     {kGen2Direct, kGen1Cross},
     Green,
     Amber,
     Green,
     Amber},
    {"AC bus 1 fault",
     [] { Ecam.AtaCode = 2400090; },
     {kGen2Direct},
     {kGen1Direct, kGen2Cross},
     Amber,
     Green,
     Green,
     Green},
    {"emergency configuration",
     [] { SimFlags.DataInvalid2 = 1; },
     {},
     {kGen1Direct, kGen2Direct, kGen1Cross},
     Amber,
     Amber,
     Amber,
     Amber},
};

}  // namespace

TEST_F(SdElec, SupplyPriorities) {
    // Each case starts twice from a fresh baseline: once for the feed lines and once for the label
    // colours, because Lines clears seen_ after its feedback pass.
    for (const SupplyCase& c : kSupply) {
        SCOPED_TRACE(c.what);
        // Resetting before NormalFlight keeps one case's set from leaking into the next.
        ResetRecords();
        NormalFlight();
        c.set();
        const auto lines = Lines("ELEC");
        for (const Segment& s : c.drawn)
            EXPECT_TRUE(Drawn(lines, s)) << s.x1 << "," << s.y1 << " - " << s.x2 << "," << s.y2;
        for (const Segment& s : c.absent)
            EXPECT_FALSE(Drawn(lines, s)) << s.x1 << "," << s.y1 << " - " << s.x2 << "," << s.y2;
        ResetRecords();
        NormalFlight();
        c.set();
        Draw("ELEC");
        const std::pair<const char*, Colour> labels[] = {
            {"AC 1", c.ac1}, {"AC 2", c.ac2}, {"DC 1", c.dc1}, {"DC 2", c.dc2}};
        for (auto [label, colour] : labels) {
            const SeenText* t = Find(label);
            // A missing label stops the whole test, including the remaining cases.
            ASSERT_NE(t, nullptr) << label;
            EXPECT_TRUE(colour == Green ? IsGreen(*t) : IsAmber(*t)) << label;
        }
    }
}

TEST_F(SdElec, BusTieLostShowsTr2Unpowered) {
    SimFlags.gen2 = 0;
    SimFlags.bustie = 0;
    Draw("ELEC");
    EXPECT_TRUE(IsAmber(*Find("TR 2")));
    int amberZeros = 0;
    // Each match adds a bool that converts to 1.
    for (const SeenText& t : seen_) amberZeros += t.text == "0" && IsAmber(t);
    EXPECT_EQ(amberZeros, 2) << "TR 2 volts and amperes";
}

TEST_F(SdElec, BatteryChargeArrowBelow23Volts) {
    // The two segments share a start within 0.6 units, but their far ends differ by 1.9 (-14.1
    // against -16), so Drawn tells them apart by that end.
    const Segment chargeArrow{-6.1, 90.1, -14.1, 90.1};
    const Segment towardsDcBat{-6, 90.1, -16, 90.1};
    Var("BATT1volt", 22);
    SimFlags.BattAmps[1] = -3;
    auto lines = Lines("ELEC");
    EXPECT_TRUE(Drawn(lines, chargeArrow));
    EXPECT_FALSE(Drawn(lines, towardsDcBat));
    Draw("ELEC");
    EXPECT_TRUE(Seen("22"));
    Var("BATT1volt", 23);
    // At 23 V with a positive current, the arrow reverses, and 0.5 A is shown as ".5".
    SimFlags.BattAmps[1] = 0.5;
    lines = Lines("ELEC");
    EXPECT_FALSE(Drawn(lines, chargeArrow));
    EXPECT_TRUE(Drawn(lines, towardsDcBat));
    Draw("ELEC");
    EXPECT_TRUE(Seen(".5"));
    // With every battery off, the page shows an amber "  XX  " and no DC BAT label.
    SimFlags.BattOn = {0, 0, 0};
    Draw("ELEC");
    EXPECT_TRUE(IsAmber(*Find("  XX  ")));
    EXPECT_FALSE(Seen("DC BAT"));
}

TEST_F(SdElec, GeneratorValuesAndDriveOil) {
    Engines.IdgTemp[1] = 320;
    Engines.IdgTemp[2] = -45;
    // Drawing writes the bounded values back into Engines: 320 becomes 304 and shows amber, and
    // -45 becomes -40 and shows green.
    Draw("ELEC");
    EXPECT_EQ(Engines.IdgTemp[1], 304);
    EXPECT_EQ(Engines.IdgTemp[2], -40);
    EXPECT_TRUE(IsAmber(*Find("304")));
    EXPECT_TRUE(IsGreen(*Find("-40")));
    EXPECT_TRUE(Seen(" 25"));  // two generators share the load
    EXPECT_TRUE(Seen("115"));
    EXPECT_TRUE(Seen("400"));

    Ecam.AtaCode = 2400011;  // GEN 1 fault with the generator still switched on
    Var("gen1", 1);
    Draw("ELEC");
    EXPECT_EQ(SimFlags.gen1, 1) << "the fault takes GEN 1 off for the page only";
    // No "OFF" text is drawn left of x -80 even while the fault is active.
    for (const SeenText& t : seen_) EXPECT_FALSE(t.text == "OFF" && t.x < -80) << "GEN 1 OFF";
    const SeenText* load = Find("  0");
    ASSERT_NE(load, nullptr);
    EXPECT_TRUE(IsGreen(*load));
}

TEST_F(SdElec, GalleyShedAndInvalidData) {
    Var("galley", 0);
    Draw("ELEC");
    EXPECT_TRUE(IsAmber(*Find("GALLEY SHED")));
    // DataInvalid1 stays set for the following Lines call, and kGen1Direct is no longer drawn.
    SimFlags.DataInvalid1 = 1;
    const auto lines = Lines("ELEC");
    EXPECT_FALSE(Drawn(lines, kGen1Direct));
}
