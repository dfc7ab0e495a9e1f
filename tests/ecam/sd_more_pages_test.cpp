// The bleed, air-conditioning, DC and wheel pages: the pack model, the cross-bleed timing,
// the gear doors, the brake temperatures, the spoilers and the braking-mode texts.
#include "core/clock.h"
#include "core/sysvar_access.h"
#include "ecam/sd/pack_temperature_model.h"
#include "sd_fixture.h"

namespace {

// A 32-bit value in the offset mirror, as the data cycle's page reads leave it.
void Offset32(int32_t offset, int32_t value) {
    // Copies the four bytes with no alignment needed at the offset.
    std::memcpy(SysVars.SimPages.data() + offset, &value, sizeof value);
}

class SdMorePages : public SdTest {
  protected:
    void SetUp() override {
        SdTest::SetUp();
        // The clock reads now_, so each test moves time only by adding to now_.
        SetMonotonicClock([this] { return now_; });
    }
    void TearDown() override {
        SetMonotonicClock({});
        SdTest::TearDown();
    }
    // The last value written to the system variable's offset, as the simulator keeps it.
    void KeepWrites() {
        // Each recorded write is applied to every table entry with the same offset, in write
        // order, so the last write to an offset wins; clearing the list keeps the next call from
        // applying these writes again.
        for (const FakeLink::Write& w : link_.writes)
            for (const SysVarDef& d : SysVars.SysVarTable)
                if (d.offset == w.offset) Var(d.name, w.value);
        link_.writes.clear();
    }
    // Draws the page twice when needed so that the lists of the wheel page exist.
    void DrawWheel() { Draw("WHEEL"); }
    // Starts at 5000 s so that the first timed draws do not begin at zero.
    double now_ = 5000;
};

TEST_F(SdMorePages, PackFaultSetAbove195AndClearedAt195) {
    Var("pack1fault", 0);
    Systems.Pack1 = 0;
    AdvancePackTemperatures();  // first pass settles at the target
    EXPECT_EQ(Ecam.PackTemp[1], 170);
    Ecam.PackTemp[1] = 250;
    struct Step {
        double seconds, temp, fault;
    };
    // Cools at 5 deg/s toward 170; the fault follows the 195 threshold.
    for (Step s : {Step{1, 245, 1}, {9.8, 196, 1}, {0.2, 195, 0}, {100, 170, 0}}) {
        now_ += s.seconds;
        AdvancePackTemperatures();
        // The fault is set through the link, so its writes must be copied back before GetVar can
        // see them.
        KeepWrites();
        EXPECT_NEAR(Ecam.PackTemp[1], s.temp, 1e-9) << s.seconds;
        EXPECT_EQ(GetVar("pack1fault"), s.fault) << s.temp;
    }
    EXPECT_EQ(Ecam.SysStateTag, "washot1");  // set while it cooled
    Ecam.SysStateTag.clear();
    now_ += 1;
    AdvancePackTemperatures();
    // At the target the tag is not set again, so the cleared tag stays empty.
    EXPECT_EQ(Ecam.SysStateTag, "");  // at the target: not cooling
    Ecam.PackTemp[1] = 250;
    now_ += 1;
    AdvancePackTemperatures();
    EXPECT_EQ(Ecam.SysStateTag, "washot1");
}

TEST_F(SdMorePages, PackTargetsAndRates) {
    AdvancePackTemperatures();
    // Pack on: never falls, heats at 8 deg/s up to the target.
    Ecam.PackTemp[1] = 250;
    Ecam.PackTemp[2] = 100;
    now_ += 2;
    AdvancePackTemperatures();
    EXPECT_EQ(Ecam.PackTemp[1], 250);
    // Pack 2 gains 8 deg/s for 2 s, from 100 to 116; pack 1 at 250 does not cool while its pack is
    // on.
    EXPECT_EQ(Ecam.PackTemp[2], 116);
    // Overheat with the pack on and no tag: target 275, outlet 15; engine stopped: 25.
    Ecam.AtaCode = 2100081;
    AdvancePackTemperatures();
    EXPECT_EQ(Ecam.PackCompTarget1, 275);
    EXPECT_EQ(Ecam.PackOutletText1, "15");
    Engines.Eng2N1 = 5;
    AdvancePackTemperatures();
    EXPECT_EQ(Ecam.PackCompTarget2, 25);
    // A running overheat with a tag keeps the targets; the start value is a number.
    Ecam = {};
    Ecam.AtaCode = 2100082;
    Ecam.SysStateTag = "washot2";
    Engines.Eng2N1 = 85;
    AdvancePackTemperatures();
    EXPECT_EQ(Ecam.PackCompTarget2, 170);
    // With a tag present the temperature starts at the target value 170.
    EXPECT_EQ(Ecam.PackTemp[2], 170);
    Ecam.AtaCode = 3600032;
    AdvancePackTemperatures();
    // This code sets both the outlet text and the compressor target to 80.
    EXPECT_EQ(Ecam.PackOutletText2, "80");
    EXPECT_EQ(Ecam.PackCompTarget2, 80);
}

TEST_F(SdMorePages, CrossBleedOpensThreeSecondsAfterSelection) {
    Var("eng1bleed", 1);
    Var("eng2bleed", 1);
    Var("CrossBleed", 2);
    // The duct to engine 2, (53, -20) to (92, -20) on the display.
    auto engine2Duct = [&] {
        for (const FbPrimitive& l : Lines("BLEED")) {
            if (l.v.size() != 2) continue;
            const FbVertex& a = l.v[0];
            const FbVertex& b = l.v[1];
            if (std::abs(a.y + 20) < 0.5 && std::abs(b.y + 20) < 0.5 && std::min(a.x, b.x) > 50 &&
                std::max(a.x, b.x) > 90)
                return true;
        }
        return false;
    };
    Draw("BLEED");
    // The first draw with the crossbleed selected starts the timer.
    EXPECT_NE(Ecam.XBleedTimer, 0);
    now_ += 2.9;
    // At 2.9 s after the start the duct to engine 2 is not drawn yet; at 3.1 s it is.
    EXPECT_FALSE(engine2Duct());
    now_ += 0.2;
    EXPECT_TRUE(engine2Duct());
    Var("CrossBleed", 0);
    Draw("BLEED");
    // Deselecting the crossbleed resets the timer to 0.
    EXPECT_EQ(Ecam.XBleedTimer, 0);
}

TEST_F(SdMorePages, BleedDefaultsAndOverrides) {
    SimFlags.SystemsPeerValue = 0;
    Draw("BLEED");
    // With SystemsPeerValue 0 the page writes its own bleed pressure of 33.
    EXPECT_EQ(Systems.BleedPress1, 33);
    EXPECT_TRUE(Seen("33"));
    SimFlags.SystemsPeerValue = 1;
    Systems.BleedPress1 = 45;
    Systems.Pack1 = 0;
    Draw("BLEED");
    // With the pack off, 45 is replaced by 42.
    EXPECT_EQ(Systems.BleedPress1, 42);
    EXPECT_TRUE(Seen("42"));
    Systems.Pack1 = 1;
    Ecam.FireStatus = 51;
    Draw("BLEED");
    // Fire status 51 zeroes bleed pressure 1, and the 0 is drawn amber.
    EXPECT_EQ(Systems.BleedPress1, 0);
    const SeenText* press = Find("0");
    ASSERT_NE(press, nullptr);
    EXPECT_TRUE(IsAmber(*press));
    EXPECT_TRUE(Seen("10"));  // precooler temperature of a lost engine
}

TEST_F(SdMorePages, CondZonesAndEmergencyConfiguration) {
    Systems.CabinZoneTemps = {0, 5.4, 22.6, 22, 0, 12, 14};
    Systems.CabinZoneTargets = {0, 20, 21, 22, 0, 10, 11};
    Draw("COND");
    // Zone temperatures are drawn as two rounded digits: 5.4 gives 05 and 22.6 gives 23.
    EXPECT_TRUE(Seen("05"));
    EXPECT_TRUE(Seen("23"));
    EXPECT_NEAR(Find("23")->x, 13, 0.01);
    Settings.NoFWDCargo = true;
    Draw("COND");
    // With no forward cargo, the zone holding 12 and 10 is not drawn.
    EXPECT_FALSE(Seen("12"));
    EXPECT_FALSE(Seen("10"));
    SimFlags.DataInvalid2 = 1;
    Draw("COND");
    // With DataInvalid2 the page writes 19 into zone 1, so 19 replaces 05.
    EXPECT_EQ(Systems.CabinZoneTemps[1], 19);
    EXPECT_TRUE(Seen("19"));
    EXPECT_FALSE(Seen("05"));
    Draw("cond");
    // The page name is case-sensitive, so cond draws nothing at all.
    EXPECT_TRUE(seen_.empty());
}

TEST_F(SdMorePages, ElDcDrawsTheSameEveryFrame) {
    const int depth = StackDepth();
    Draw("EL/DC");
    // The draw pops every matrix it pushes.
    EXPECT_EQ(StackDepth(), depth);
    const RgbaImage first = Capture();
    for (const char* label : {"BAT1", "BAT2", "APU BAT", "AC1-1", "AC1-2", "AC2-3", "AC2-4"})
        EXPECT_TRUE(Seen(label)) << label;
    Ecam.AtaCode = 2400011;
    SimFlags.DataInvalid1 = 1;
    Draw("EL/DC");
    RgbaImage second = Capture();
    // The page above the data strip.
    EXPECT_TRUE(std::equal(first.pixels.begin(), first.pixels.begin() + first.pixels.size() / 2,
                           second.pixels.begin()));
}

TEST_F(SdMorePages, GearDoorsFollowTheirLags) {
    Offset32(0x0BEC, 8191);  // nose gear mid-travel
    DrawWheel();             // builds the lists
    struct Row {
        bool wide;
        double k;
        double* angle;
    };
    // Narrow bodies move GearDoorAngleC by one tenth of the gap to 108 per draw, wide bodies move
    // GearDoorAngleA by one twentieth; with k 10, 10.8 and then 10.8 + 9.72 = 20.52.
    for (Row r : {Row{false, 10, &Ecam.GearDoorAngleC}, Row{true, 20, &Ecam.GearDoorAngleA}}) {
        TypeData.IsWidebody = r.wide;
        Ecam.GearDoorAngleA = Ecam.GearDoorAngleC = 0;
        DrawWheel();
        EXPECT_NEAR(*r.angle, 108 / r.k, 1e-6) << r.wide;
        DrawWheel();
        EXPECT_NEAR(*r.angle, 108 / r.k + (108 - 108 / r.k) / r.k, 1e-6) << r.wide;
    }
}

TEST_F(SdMorePages, GearControlFault) {
    DrawWheel();
    Ecam.AtaCode = 3200012;
    Sim.fsControlsOut7 = 16383;
    Offset32(0x0BF0, 16383);
    // L/G CTL appears with code 3200012 while fsControlsOut7 and the value at 0x0BF0 are both
    // 16383, and goes away when fsControlsOut7 is 0.
    DrawWheel();
    ASSERT_TRUE(Seen("L/G CTL"));
    EXPECT_TRUE(IsAmber(*Find("L/G CTL")));
    Sim.fsControlsOut7 = 0;
    DrawWheel();
    EXPECT_FALSE(Seen("L/G CTL"));
}

TEST_F(SdMorePages, BrakeTemperaturesMoveAtTheirRates) {
    Sim.TotalAirTemp = 0;
    Sim.GroundSpeed = 100;  // no wander of cold targets
    DrawWheel();            // starts the brake clock
    auto& shown = Systems.EngineSystemMoreVar3;
    auto& target = Systems.EngineSystemMoreVar2;
    struct Row {
        double from, to, seconds, fan, expected;
    };
    // Cooling runs at 0.25 deg/s with the fan and 1/7 deg/s without (7 s lose 1 degree); heating
    // stops at the target; 800 falls to 745 in 1 s even with its target at 800.
    for (Row r : {Row{20, 150, 0.5, 0, 21}, Row{149, 150, 0.5, 0, 149.5}, Row{400, 0, 1, 1, 399.75},
                  Row{400, 0, 7, 0, 399}, Row{20, 150, 3600, 0, 150}, Row{30, 0, 600, 1, 0},
                  Row{800, 800, 1, 0, 745}}) {
        shown[1] = r.from;
        target[1] = r.to;
        Var("BrakesFan", r.fan);
        now_ += r.seconds;
        DrawWheel();
        EXPECT_NEAR(shown[1], r.expected, 1e-9) << r.from << " to " << r.to;
    }
    // The 300-degree colour.
    target[1] = shown[1] = 300;
    now_ += 1;
    DrawWheel();
    EXPECT_TRUE(IsGreen(*Find("300")));
    // 300 is still green and 301 is amber, so amber starts above 300.
    target[1] = shown[1] = 301;
    DrawWheel();
    EXPECT_TRUE(IsAmber(*Find("301")));
}

TEST_F(SdMorePages, BrakesCoolWhileAnotherPageIsShown) {
    Sim.GroundSpeed = 100;
    Sim.TotalAirTemp = 0;
    DrawWheel();
    Systems.EngineSystemMoreVar3[2] = 200;
    Systems.EngineSystemMoreVar2[2] = 0;
    Var("BrakesFan", 1);
    // The 600 s passed while only COND is drawn still count at the next wheel draw, so 200 cools
    // to 50.
    for (int i = 0; i < 600; ++i) {
        now_ += 1;
        Draw("COND");
    }
    DrawWheel();
    EXPECT_NEAR(Systems.EngineSystemMoreVar3[2], 50, 1e-9);  // 600 s at 0.25 deg/s
}

TEST_F(SdMorePages, NothingJumpsAtMidnight) {
    // The wall clock wraps at midnight; the monotonic clock does not.
    SetWallClock(
        [] { return WallTime{} + std::chrono::hours(24 * 365) - std::chrono::seconds(1); });
    Sim.GroundSpeed = 100;
    DrawWheel();
    Draw("BLEED");
    Systems.EngineSystemMoreVar3[1] = 400;
    Ecam.PackTemp[1] = 250;
    Systems.Pack1 = 0;
    now_ += 1;
    Draw("BLEED");
    Ecam.PackTemp[1] = 250;
    SetWallClock(
        [] { return WallTime{} + std::chrono::hours(24 * 365) + std::chrono::seconds(1); });
    now_ += 2;
    DrawWheel();
    Draw("BLEED");
    // The brakes cool for 3 s at 1/7 deg/s, and the pack, reset to 250, cools for 2 s at 5 deg/s
    // to 240; no jump at the wall-clock wrap.
    EXPECT_NEAR(Systems.EngineSystemMoreVar3[1], 400 - 3.0 / 7, 1e-9);
    EXPECT_NEAR(Ecam.PackTemp[1], 240, 1e-9);
    SetWallClock({});
}

TEST_F(SdMorePages, AutobrakeTexts) {
    struct Row {
        double mode;
        bool autoBrk;
        const char* text;
    };
    DrawWheel();
    // Mode 0 shows MAX, 2 LO and 3 MED, each with AUTO BRK; modes 1 and 6 show neither.
    for (Row r : {Row{1, false, nullptr},
                  {0, true, "MAX"},
                  {2, true, "LO"},
                  {3, true, "MED"},
                  {6, true, nullptr}}) {
        Sim.AutoBrake = r.mode;
        DrawWheel();
        EXPECT_EQ(Seen("AUTO BRK"), r.autoBrk) << r.mode;
        for (const char* t : {"MAX", "LO", "MED"})
            EXPECT_EQ(Seen(t), r.text && std::string(r.text) == t) << r.mode;
    }
    Sim.AutoBrake = 0;
    Ecam.AtaCode = 2900101;
    Ecam.EcamPageStep = 8;
    DrawWheel();
    // Step 8 of failure 2900101 hides the MAX text.
    EXPECT_FALSE(Seen("MAX"));
}

TEST_F(SdMorePages, ReleaseBarsInAirOnGroundAndAt20Knots) {
    Sim.fsControlsOut7 = 16383;
    Sim.fsControlsOut8 = 1;
    DrawWheel();
    // Blue "REL" is the on-ground release; bars are lines under the wheel numbers.
    auto blueRel = [&] {
        for (const SeenText& t : seen_)
            if (t.text == "REL" && t.b > 0.9f && t.r < 0.2f) return true;
        return false;
    };
    struct Row {
        int16_t onGround;
        double speed;
        bool bars, blue;
    };
    // In the air at 200 knots the bars are green with no blue REL; on the ground at 30 knots they
    // are cyan with a blue REL; at 20 knots neither appears.
    for (Row r : {Row{0, 200, true, false}, {1, 30, true, true}, {1, 20, false, false}}) {
        Sim.OnGround = r.onGround;
        Sim.GroundSpeed = r.speed;
        Draw("WHEEL");
        EXPECT_EQ(blueRel(), r.blue) << r.speed;
        const RgbaImage image = Capture();
        // Wheel 1 number at (-70, -29) + (0, 25 - 20 - 40), page frame at 1.1 from (-10, 10).
        const double x = -10 + 1.1 * -70, y = 10 + 1.1 * (-29 - 35);
        const Rgb colour = r.onGround ? Rgb{0, 255, 255} : Rgb{0, 255, 0};
        EXPECT_EQ(CountColour(image, colour, x - 12, y - 6, x + 12, y + 8) > 5, r.bars) << r.speed;
    }
}

TEST_F(SdMorePages, SpoilerArrowsAndSlew) {
    DrawWheel();
    Sim.OnGround = 1;
    Sim.fsControlsOut2 = 16383;
    DrawWheel();  // starts the slew clock
    now_ += 0.5;  // 6500 units: ground spoilers at (6500 - 4800) / 11584 * 14
    DrawWheel();
    // From 0, the 0.5 s give 6500 units, so the slew runs at 13000 units per second; another
    // second caps it at 16383.
    EXPECT_NEAR(Ecam.SpoilerSlew, 6500, 1e-6);
    now_ += 1;
    DrawWheel();
    EXPECT_EQ(Ecam.SpoilerSlew, 16383);
    // A lost spoiler 5 does not hold the slew at 0.
    Ecam.AtaCode = 2700022;
    now_ += 0.01;
    DrawWheel();
    EXPECT_EQ(Ecam.SpoilerSlew, 16383);
    Ecam.AtaCode = 2700024;
    DrawWheel();
    int xs = 0;
    for (const SeenText& t : seen_) xs += t.text == "X" && IsAmber(t);
    // Code 2700024 makes ten amber X marks.
    EXPECT_EQ(xs, 10);
    Ecam.AtaCode = 2400090;
    DrawWheel();
    // Code 2400090 draws both STEERING and 3 in amber.
    EXPECT_TRUE(IsAmber(*Find("STEERING")));
    EXPECT_TRUE(IsAmber(*Find("3")));
}

TEST_F(SdMorePages, BrakingModeBlocksPerFailureCode) {
    DrawWheel();
    struct Row {
        int32_t code;
        int16_t step;
        int16_t onGround;
        std::vector<const char*> texts;
    };
    const Row rows[] = {
        {0, 0, 0, {}},
        {2900101, 3, 1, {"N/W STEERING", "ALTN BRK", "AUTO BRK"}},
        {2900101, 7, 0, {"N/W STEERING", "  ANTI SKID 1 2", "ANTI SKID", "   ACCU ONLY"}},
        {2900102, 0, 0, {"  ANTI SKID  ", "NORM BRK", "ALTN BRK"}},
        {2900033, 0, 0, {"N/W STEERING", "   ACCU ONLY", "  ANTI SKID 1 2"}},
        {2400100, 0, 0, {"  ANTI SKID   2", "            1  ", "N/W STEERING"}},
    };
    for (const Row& r : rows) {
        Ecam.AtaCode = r.code;
        Ecam.EcamPageStep = r.step;
        Sim.OnGround = r.onGround;
        // Set to 3000 before each draw, because under some codes the page writes 0 into this slot,
        // as the blue-system test shows.
        Systems.MessageAnalyzeVar1[1] = 3000;
        DrawWheel();
        for (const char* t : r.texts) EXPECT_TRUE(Seen(t)) << r.code << ": " << t;
        // The empty row checks that with no failure code neither block is drawn.
        if (r.texts.empty()) {
            EXPECT_FALSE(Seen("N/W STEERING"));
            EXPECT_FALSE(Seen("NORM BRK"));
        }
    }
}

TEST_F(SdMorePages, DoorAndFlightControlsAreDrawnThroughTheExtraEntry) {
    for (const char* name : {"DOOR", "F/CTL"}) {
        // Cleared before each draw, so a nonzero value can only come from that draw.
        Ecam.SdPageDrawn = 0;
        Draw(name);
        EXPECT_NE(Ecam.SdPageDrawn, 0) << name;
    }
}

}  // namespace
