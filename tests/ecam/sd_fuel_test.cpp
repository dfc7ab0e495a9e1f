// The fuel pages: quantities and flow in pounds and kilograms, the transfer arrows, the
// centre pumps forced off, the fuel used per engine column, and no quantity without a link.
#include "sd_hyd_fuel_fixture.h"

namespace {

using SdFuel = SdHydFuel;

// Where each page draws the left inner tank and what it shows for 1234 lb.
struct RoundingCase {
    const char* page;
    bool kgs;
    float x, y;
    const char* shown;
};

// The narrow page shows a whole multiple of ten in both units, 1234 lb as "1230". The kilogram
// figure differs between the two layouts.
const RoundingCase kRounding[] = {
    {"FUEL", false, -39, -42, "1230"},
    {"FUEL", true, -39, -42, "550"},
    {"FUEL340", false, -57, -35, "1230"},
    {"FUEL340", true, -57, -35, "558"},
};

}  // namespace

TEST_F(SdFuel, QuantitiesAndFlowRoundDownInEitherUnit) {
    for (const RoundingCase& c : kRounding) {
        SCOPED_TRACE(std::string(c.page) + (c.kgs ? " kg" : " lb"));
        // IsWidebody alone selects the wide layout, and the page name passed to Draw stays "FUEL".
        TypeData.IsWidebody = std::string(c.page) == "FUEL340";
        Settings.Kgs = c.kgs;
        Sim.FuelLeft = 1234;
        Engines.Eng1FF = Engines.Eng2FF = 2500;
        Draw("FUEL");
        const SeenText* t = TextAt(c.x, c.y);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->text, c.shown);
        EXPECT_TRUE(IsGreen(*t));
        if (!TypeData.IsWidebody) {
            EXPECT_TRUE(Seen(std::string("           ") + (c.kgs ? "   30" : "   80")));
        }
    }
}

TEST_F(SdFuel, FobAddsTheFiveTanksFromTheLink) {
    // The displayed values round down to tens: 1005 and 1009 show as "1000", 4321 as "4320" and
    // 5555 as "5550". The total shown is the sum of those rounded values, 17420.
    fuel_.tanks[0] = 1005;  // left outer
    fuel_.tanks[2] = 1009;  // right outer
    fuel_.tanks[4] = 4321;  // centre
    Sim.FuelLeft = Sim.FuelRight = 5555;
    Draw("FUEL");
    EXPECT_EQ(Sim.FuelTank5, 4321);
    EXPECT_EQ(Program.LinkResult, 0);
    EXPECT_EQ(TextOf(16, -48), "4320");
    EXPECT_EQ(TextOf(115, -42), "1000");
    EXPECT_TRUE(Seen("       " + myFormat(1000 + 5550 + 4320 + 5550 + 1000, "    0")));
}

TEST_F(SdFuel, TransferArrowsBelow1650PoundsInEitherUnit) {
    // With the left side at exactly 1650 and the right at 1649.9, flag 1 is set and flag 4 stays 0
    // in both unit settings, so the kilogram setting does not move the 1650 limit.
    for (bool kgs : {false, true}) {
        Settings.Kgs = kgs;
        Sim.FuelLeft = 1650;
        Sim.FuelRight = 1649.9;
        Draw("FUEL");
        EXPECT_NE(Ecam.FuelXferFlags[1], 0);
        EXPECT_EQ(Ecam.FuelXferFlags[4], 0);
    }
}

TEST_F(SdFuel, CentrePumpsShowOffWithAnEmptyCentreTankOrFlapsOut) {
    Settings.NewFuelSystem = true;
    Var("ctr1pump", 1);
    fuel_.tanks[4] = 5000;
    // Pump 1's box hangs from (-2, -17): running draws the vertical bar, off the level one.
    auto running = [&] { return HasLine(Lines("FUEL"), 6, -17, 6, -33); };
    auto off = [&] { return HasLine(Lines("FUEL"), 0, -25, 12, -25); };
    EXPECT_TRUE(running());
    Sim.fsControlsOut1 = 0.5;  // rounds to 0
    EXPECT_TRUE(running());
    // A controls value of 1.4 turns the pump off; an empty centre tank does the same once the
    // value is back at 0.
    Sim.fsControlsOut1 = 1.4;
    EXPECT_FALSE(running());
    EXPECT_TRUE(off());
    Sim.fsControlsOut1 = 0;
    fuel_.tanks[4] = 0;
    EXPECT_FALSE(running());
    EXPECT_TRUE(off());
}

TEST_F(SdFuel, NegativeFuelUsedIsShownOnceThenZero) {
    SimFlags.EngineCount = 2;
    for (const char* page : {"FUEL", "FUEL340"}) {
        SCOPED_TRACE(page);
        const bool wide = std::string(page) == "FUEL340";
        TypeData.IsWidebody = wide;
        const float x = wide ? -82 : -58, y = wide ? 91 : 80;
        // Entry 1 is -25, drawn as "-30" on the narrow page and as "-00025" on the wide one. The
        // draw then stores 0 in that entry, so the second draw shows zero.
        Systems.FormLoadList1 = {0, -25, 100, 0, 0};
        Draw(page);
        EXPECT_EQ(TextOf(x, y), wide ? "-00025" : "-30");
        EXPECT_EQ(Systems.FormLoadList1[1], 0);
        Draw(page);
        EXPECT_EQ(TextOf(x, y), wide ? "00000" : "0");
    }
}

TEST_F(SdFuel, FuelUsedPerEngineColumn) {
    SimFlags.EngineCount = 4;
    // Only engines 1 and 2 make up the narrow total, 1234.6 + 200 = 1434.6 shown as "1430", and
    // that rounded value is written back into entry 0.
    Systems.FormLoadList1 = {0, 1234.6, 200, 300, 400};
    Draw("FUEL");
    EXPECT_EQ(TextOf(232, 80), "300");
    EXPECT_EQ(TextOf(377, 80), "400");
    EXPECT_EQ(TextOf(17, 82), "1430");  // engines 1 and 2 only
    EXPECT_EQ(Systems.FormLoadList1[0], 1430);

    TypeData.IsWidebody = true;
    Settings.Kgs = true;
    Draw("FUEL");
    EXPECT_EQ(TextOf(-82, 91), "00560");
    EXPECT_EQ(TextOf(12, 79), "00968");  // every engine counts: 2134.6 lb
    // The feed line of each column, in display units: columns at 0, 45, 140 and 185.
    auto columnsAt = [&](std::vector<double> offsets) {
        const auto lines = Lines("FUEL");
        for (double off : offsets) {
            bool found = false;
            for (const FbPrimitive& p : lines)
                found |= p.v.size() == 2 && std::fabs(p.v[0].x - (-81 + off)) < 0.05 &&
                         std::fabs(p.v[1].x - (-81 + off)) < 0.05 &&
                         std::fabs(p.v[0].y - 20) < 0.05 && std::fabs(p.v[1].y - 56) < 0.05;
            EXPECT_TRUE(found) << off;
        }
    };
    columnsAt({0, 45, 140, 185});
    SimFlags.EngineCount = 2;
    columnsAt({45, 135});
}

TEST_F(SdFuel, AnEngineCountBeyondTheFuelUsedArrayIsBounded) {
    Systems.FormLoadList1 = {0, 1, 2, 3, 4};
    // Counts of 9, -1 and 32767 must still let the page finish; " TAT " being seen confirms the
    // draw went on past the fuel-used part.
    for (int16_t count : {int16_t{9}, int16_t{-1}, int16_t{32767}}) {
        SimFlags.EngineCount = count;
        for (bool wide : {false, true}) {
            TypeData.IsWidebody = wide;
            Draw("FUEL");
            EXPECT_TRUE(Seen(" TAT "));
        }
    }
}

TEST_F(SdFuel, NoQuantityWithoutALink) {
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "FUEL340" : "FUEL");
        TypeData.IsWidebody = wide;
        Program.LinkConnected = false;
        Draw("FUEL");
        // Without the link the quantity is an amber "XX". After reconnecting it reads "0", because
        // the fuel quantity stays at the reset value.
        const SeenText* left = TextAt(wide ? -57 : -39, wide ? -35 : -42);
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(left->text, "XX");
        EXPECT_TRUE(IsAmber(*left));
        Program.LinkConnected = true;
        Draw("FUEL");
        EXPECT_EQ(TextOf(wide ? -57 : -39, wide ? -35 : -42), "0");
    }
}

TEST_F(SdFuel, LowLevelQuantitiesFlashAndEmergencyMarks) {
    Sim.FuelLeft = 1500;
    Ecam.FuelLowLevelAlert = 1;
    Display.BlinkFast = 1;
    Draw("FUEL");
    // With the low-level alert on, the quantity is hidden while BlinkFast is 1 and shown while it
    // is 0.
    EXPECT_EQ(TextAt(-39, -42), nullptr);
    Display.BlinkFast = 0;
    Draw("FUEL");
    EXPECT_EQ(TextOf(-39, -42), "1500");
    Ecam.AtaCode = 2400030;
    SimFlags.DataInvalid2 = 1;
    Draw("FUEL");
    EXPECT_TRUE(Seen("       XX"));
    EXPECT_TRUE(IsAmber(*Find("_____")));
    EXPECT_EQ(Find("LO") != nullptr, true);
}
