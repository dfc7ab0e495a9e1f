// The hydraulic pages: the PTU's direction, the shown pressures and their swing while the
// PTU drives a system, the lost blue system, and the wide-body page's four columns.
#include "core/clock.h"
#include "ecam/sd/hyd_page.h"
#include "sd_hyd_fuel_fixture.h"

namespace {

using SdHyd = SdHydFuel;

// Inputs for one PtuDirection call: the switch and pump variables, both engines' N1, the engine
// failure mask and the ATA code, with the expected state.
struct PtuCase {
    const char* what;
    double ptu, ptuFault, eng1Pump, eng2Pump, elec2;
    double n1a, n1b;
    int16_t failMask;
    int32_t ata;
    PtuState want;
};

constexpr PtuState kIdle = PtuState::Idle;
constexpr PtuState kToGreen = PtuState::YellowDrivesGreen;
constexpr PtuState kToYellow = PtuState::GreenDrivesYellow;

// One pump off makes the other side drive the PTU, unless the yellow electric pump is on; N1 at 12
// counts as engine 1 lost. The switch off or a PTU fault gives idle. The ATA code rows choose a
// side even with no pump and both N1 at 0.
const PtuCase kPtuCases[] = {
    {"both engine pumps", 1, 0, 1, 1, 0, 85, 85, 0, 0, kIdle},
    {"no pump at all", 1, 0, 0, 0, 0, 85, 85, 0, 0, kIdle},
    {"engine 1 pump off", 1, 0, 0, 1, 0, 85, 85, 0, 0, kToGreen},
    {"engine 2 pump off", 1, 0, 1, 0, 0, 85, 85, 0, 0, kToYellow},
    {"engine 2 pump off, yellow electric pump on", 1, 0, 1, 0, 1, 85, 85, 0, 0, kIdle},
    {"engine 1 at 12 percent", 1, 0, 1, 1, 0, 12, 85, 0, 0, kToGreen},
    {"engine 2 failed in flight", 1, 0, 1, 1, 0, 85, 85, 2, 0, kToYellow},
    {"PTU switched off", 0, 0, 0, 1, 0, 85, 85, 0, 0, kIdle},
    {"PTU fault", 1, 1, 0, 1, 0, 85, 85, 0, 0, kIdle},
    {"engine 1 failure code", 1, 0, 1, 1, 0, 85, 85, 0, 7000021, kToGreen},
    {"engine 2 fire code", 1, 0, 1, 1, 0, 85, 85, 0, 7000042, kToYellow},
    {"engine 2 failure code, no pump", 1, 0, 0, 0, 0, 0, 0, 0, 7000012, kToYellow},
};

// Engine 1 pump off with engine 2 on gives YellowDrivesGreen, as in the table; all pressures are
// 3000, so any shown difference comes from the swing offset alone.
void PtuDrivesGreen() {
    Var("HydPTU", 1);
    Var("hydeng1", 0);
    Var("hydeng2", 1);
    Var("HydEng1", 1);
    Var("HydEng2", 1);
    Systems.MessageAnalyzeVar1 = {3000, 3000, 3000, 3000, 0, 0, 0};
}

}  // namespace

TEST_F(SdHyd, PtuDirectionFollowsPumpsEnginesAndFailures) {
    // Var values persist from row to row, so each row sets every input that PtuDirection reads.
    for (const PtuCase& c : kPtuCases) {
        SCOPED_TRACE(c.what);
        Var("HydPTU", c.ptu);
        Var("HydPTUfault", c.ptuFault);
        Var("hydeng1", c.eng1Pump);
        Var("hydeng2", c.eng2Pump);
        Var("hydelec2", c.elec2);
        Engines.Eng1N1 = c.n1a;
        Engines.Eng2N1 = c.n1b;
        Engines.EngFailMask = c.failMask;
        Ecam.AtaCode = c.ata;
        EXPECT_EQ(PtuDirection(), c.want);
    }
}

TEST_F(SdHyd, ShownPressuresAreRoundedDownAndAmberBelow1400) {
    // Raw and shown psi: below 1000 the value drops to a multiple of 10 (995 to 990), from 1000 up
    // to a multiple of 50 (1020 to 1000, 1399 to 1350); -5 becomes -10, so values round toward
    // negative infinity.
    const std::pair<int32_t, int32_t> rounding[] = {
        {995, 990}, {1020, 1000}, {2990, 2950}, {1400, 1400}, {1399, 1350}, {0, 0}, {-5, -10}};
    for (auto [psi, shown] : rounding) EXPECT_EQ(ShownHydPressure(psi), shown) << psi;

    // Green at exactly 1400 stays green; blue at 1399 is shown as 1350 in amber and its label
    // turns amber too.
    Systems.MessageAnalyzeVar1 = {1400, 1399, 3000, 0, 0, 0, 0};
    Draw("HYD");
    EXPECT_TRUE(IsWhite(*Find("GREEN")));
    EXPECT_TRUE(IsAmber(*Find("BLUE")));
    EXPECT_TRUE(IsGreen(*Find(" 1400")));
    EXPECT_TRUE(IsAmber(*Find(" 1350")));
    EXPECT_TRUE(IsGreen(*Find(" 3000")));
}

TEST_F(SdHyd, DrivenPressureSwingsTo500BelowAndBackEveryThreeTenths) {
    double now = 500;
    SetMonotonicClock([&] { return now; });
    PtuDrivesGreen();
    std::vector<double> offsets;
    // 52 frames each 0.31 s apart, with an extra draw 0.2 s into each interval to show that no
    // step comes before 0.3 s have passed.
    for (int frame = 0; frame < 52; ++frame) {
        Draw("HYD");
        offsets.push_back(Ecam.PtuPressureOffset);
        EXPECT_TRUE(Seen(NumberText(3000 + Ecam.PtuPressureOffset)));
        EXPECT_EQ(TextOf(-74, 55), NumberText(3000 + offsets.back()));  // green column
        now += 0.2;
        Draw("HYD");  // 0.2 s after the step: none
        EXPECT_EQ(Ecam.PtuPressureOffset, offsets.back());
        now += 0.11;
    }
    // The offset falls by 20 per step to -500 at step 25, rises by 20 per step back to 0 at step
    // 50, and then starts falling again at -20.
    for (int k = 1; k <= 25; ++k) EXPECT_EQ(offsets[k - 1], -20 * k) << k;
    for (int k = 26; k <= 50; ++k) EXPECT_EQ(offsets[k - 1], -500 + 20 * (k - 25)) << k;
    EXPECT_EQ(offsets[50], 0);
    EXPECT_EQ(offsets[51], -20);
    SetMonotonicClock({});
}

TEST_F(SdHyd, OnlyTheDrivenSystemSwings) {
    double now = 500;
    SetMonotonicClock([&] { return now; });
    PtuDrivesGreen();
    Var("hydeng1", 1);
    // With yellow now driven, the first draw gives -20, so yellow shows 2980 while green and blue
    // both stay at 3000.
    Var("hydeng2", 0);  // green drives yellow
    Draw("HYD");
    EXPECT_EQ(Ecam.PtuPressureOffset, -20);
    EXPECT_EQ(Find(" 2980")->x, -74);  // yellow, in its column's own units
    EXPECT_EQ(std::count_if(seen_.begin(), seen_.end(),
                            [](const SeenText& t) { return t.text == " 3000"; }),
              2);
    // With both pumps on the PTU is idle, so after another second no lower value such as 2960 may
    // appear.
    Var("hydeng2", 1);  // idle: nothing swings
    now += 1;
    Draw("HYD");
    EXPECT_FALSE(Seen(" 2960"));
    SetMonotonicClock({});
}

TEST_F(SdHyd, LostBlueSystemUnderAcBus1Fault) {
    Systems.MessageAnalyzeVar1 = {3000, 3000, 3000, 0, 0, 0, 0};
    Var("HydElec1", 1);
    Var("HydEng2", 1);
    Ecam.AtaCode = 2400090;
    Draw("HYD");
    // The page itself writes 0 into the blue slot while this code is active, and it does so again
    // below after the slot is set to 3000.
    EXPECT_EQ(Systems.MessageAnalyzeVar1[1], 0);
    EXPECT_TRUE(IsAmber(*Find(" 0")));
    ASSERT_NE(TextAt(-50, -30), nullptr);
    EXPECT_TRUE(IsAmber(*TextAt(-50, -30)));
    ASSERT_NE(TextAt(15, -49), nullptr);
    EXPECT_EQ(TextOf(15, -49), "LO");
    EXPECT_TRUE(Seen("RAT"));
    Ecam.AtaCode = 2400100;
    Systems.MessageAnalyzeVar1[1] = 3000;
    Draw("HYD");
    EXPECT_FALSE(Seen("RAT"));
    EXPECT_EQ(Systems.MessageAnalyzeVar1[1], 0);
}

TEST_F(SdHyd, InvalidDataReplacesValuesAndPumpsByXX) {
    // With DataInvalid1 no pressure value appears, and each of the seven fixed positions shows an
    // amber XX.
    Systems.MessageAnalyzeVar1 = {3000, 3000, 3000, 0, 0, 0, 0};
    SimFlags.DataInvalid1 = 1;
    Draw("HYD");
    EXPECT_FALSE(Seen(" 3000"));
    const std::pair<float, float> marks[] = {{-70, 55}, {58, 10}, {-70, -29}, {97, -29},
                                             {15, -49}, {92, -1}, {-84, -70}};
    for (auto [x, y] : marks) {
        const SeenText* t = TextAt(x, y);
        ASSERT_NE(t, nullptr) << x << ", " << y;
        EXPECT_EQ(t->text, "XX");
        EXPECT_TRUE(IsAmber(*t));
    }
}

TEST_F(SdHyd, ReservoirLowLevelFollowsTheProcedureStep) {
    Systems.MessageAnalyzeVar1 = {3000, 3000, 3000, 0, 0, 0, 0};
    Ecam.AtaCode = 2900101;
    Ecam.EcamPageStep = 7;
    // Counts the low-level marks at three x shifts, one per reservoir; HasLine maps a page point x
    // to -10 + 1.1 x on the display.
    auto lowLevels = [&] {
        int n = 0;
        for (double shift : {0.0, 85.0, 167.0})
            n += HasLine(Lines("HYD"), -75 + shift, -125, -70 + shift, -120);
        return n;
    };
    // Step 7 shows one reservoir low and step 8 shows two.
    EXPECT_EQ(lowLevels(), 1);
    Ecam.EcamPageStep = 8;
    EXPECT_EQ(lowLevels(), 2);
}

TEST_F(SdHyd, WidebodyPageHasFourColumnsKeyedToOneSwitch) {
    TypeData.IsWidebody = true;
    Var("HydEng1", 1);
    Systems.MessageAnalyzeVar1 = {3000, 3000, 3000, 1000, 0, 0, 0};
    // On a wide-body type, Draw with HYD returns the page name HYD340 that it actually drew.
    EXPECT_EQ(Draw("HYD"), "HYD340");
    ASSERT_NE(TextAt(98, 82), nullptr);
    EXPECT_TRUE(IsGreen(*TextAt(98, 82)));  // the fourth label stays green
    EXPECT_EQ(std::count_if(seen_.begin(), seen_.end(),
                            [](const SeenText& t) { return t.text == "ELEC"; }),
              3);
    // A point of the inner frame lands at the display origin plus the point plus (1, -1).
    const auto lines = Lines("HYD340");
    // Finds a two-point segment with these exact display endpoints and returns whether its colour
    // matches the expected one; a segment that is found with the wrong colour also gives false.
    auto found = [&](double x1, double y1, double x2, double y2, bool red) {
        for (const FbPrimitive& p : lines)
            if (p.v.size() == 2 && std::fabs(p.v[0].x - x1) < 0.05 &&
                std::fabs(p.v[0].y - y1) < 0.05 && std::fabs(p.v[1].x - x2) < 0.05 &&
                std::fabs(p.v[1].y - y2) < 0.05)
                return red == IsColour(p.v[0], 1, 0.2f, 0.2f);
        return false;
    };
    // The fourth supply line: column 185, shifted by -20, amber below 1400 psi.
    const double x4 = -70 + 185 - 20 + 1;
    // Slot 3 holds 1000, below 1400, so the line is amber and not red.
    EXPECT_TRUE(found(x4, 50 - 1, x4, -70 - 1, false));
    // Pump switch off: every pump's bar is a red horizontal line.
    auto redBars = [&] {
        int red = 0;
        for (const FbPrimitive& p : Lines("HYD340"))
            if (p.v.size() == 2 && IsColour(p.v[0], 1, 0.2f, 0.2f) && std::fabs(p.v[0].y) < 0.05 &&
                std::fabs(p.v[1].y) < 0.05)
                ++red;
        return red;
    };
    EXPECT_EQ(redBars(), 0);
    Var("HydEng1", 0);
    // Turning off the single switch HydEng1 turns all four pump bars red at once.
    EXPECT_EQ(redBars(), 4);
}

TEST_F(SdHyd, CircuitBreakerPageListsEighteenFixedNames) {
    // The layout is the same with the link connected and with it disconnected.
    for (bool linked : {true, false}) {
        Program.LinkConnected = linked;
        Draw("C/B");
        EXPECT_EQ(Find("ECMU1 VOLT SNSG")->y, 88);
        EXPECT_EQ(Find("XFEED VLV ENG1 MOT1-2")->y, -116);
        int names = 0;
        // Counts the non-empty texts in the name column at x -100 from the top row at y 88
        // downward.
        for (const SeenText& t : seen_) names += t.x == -100 && !t.text.empty() && t.y <= 88;
        EXPECT_EQ(names, 18);
        EXPECT_TRUE(Seen(" TAT "));
    }
}
