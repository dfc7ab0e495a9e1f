// The E/WD engine display and the SD ENGINE and CRUISE pages drawn offscreen: texts and
// colours drawn, the shared values left alone, and reference images.
#include <chrono>

#include "app/input/chronometer_step.h"
#include "core/clock.h"
#include "ecam/sd/engine_pages.h"
#include "ewd_render_fixture.h"
#include "test_map_var.h"
#include "valve_bars.h"

namespace {

class RenderEngines : public RenderEwd {
  protected:
    void SetUp() override {
        RenderEwd::SetUp();
        Settings.Kgs = false;
    }
    void TearDown() override {
        Settings.Kgs = false;
        Settings.ShowChrono = false;
        RenderEwd::TearDown();
    }
    // Two engines in flight at climb thrust.
    void TwinInFlight() {
        Sim.OnGround = 0;
        Sim.RadioAltSmooth = 8000, Sim.RadioAlt = 8000;
        Sim.Throttle1 = Sim.Throttle2 = 80;
        Engines.Eng1N1 = 85.2, Engines.Eng2N1 = 85.6;
        Engines.Eng1N2 = 92.1, Engines.Eng2N2 = 92.4;
        Engines.Eng1EGT = 610, Engines.Eng2EGT = 620;
        Engines.Eng1FF = 2810, Engines.Eng2FF = 2790;
        Engines.ThrustLimit = 89.4;
        AutoFlight.ThrustDetent = 2;
        Engines.fsThrustOut3 = 3;
        Sim.GrossWeight = 140000, Sim.fsWeightsOut2 = 120000;
    }
    // The SD engine page as the upper unit shows page 1, without the page choice, placed
    // so that the whole page fills the picture.
    void DrawPage1() {
        Program.LinkConnected = false;
        Display.SdPageSel = 1;
        DrawPlaced(-20, 30);
    }
    // The E/WD engine area alone, placed so that it fills the picture.
    void DrawEwd() { DrawPlaced(-7, -25); }
    void DrawPlaced(double dx, double dy) {
        PixelProjection(kSide);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        texts_.clear();
        ++Program.CycleSerial;
        glScaled(1.3, 1.3, 1);
        glTranslated(dx, dy, 0);
        crtEngine(0, 0);
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        EXPECT_EQ(depth, 1) << "every matrix push is popped";
    }
    // Oil words of the link that the oil step turns into these figures.
    void OilFigures(double temp1, double temp2, double quarts, double psi) {
        link_.oils[0] = temp1 * 16384 / 140;
        link_.oils[2] = temp2 * 16384 / 140;
        link_.oils[1] = link_.oils[3] = psi / 1.2 * 16384 / 260;
        link_.oilsExtra[4] = link_.oilsExtra[5] = quarts * 16384 / 17.3;
        Systems.Eng1OilTemp = temp1, Systems.Eng2OilTemp = temp2;
        Systems.Eng1OilQty = Systems.Eng2OilQty = quarts;
        Systems.Eng1OilPress = Systems.Eng2OilPress = psi;
    }
    static const ColouredText* Last(const std::string& text) {
        const auto drawn = TextsOf(text);
        return drawn.empty() ? nullptr : &texts_[IndexOf(drawn.back())];
    }
    static size_t IndexOf(const ColouredText& t) {
        for (size_t i = texts_.size(); i-- > 0;)
            if (texts_[i].text == t.text && texts_[i].x == t.x && texts_[i].y == t.y) return i;
        return 0;
    }
};

TEST_F(RenderEngines, TwinInFlightLeavesSharedValuesAlone) {
    TwinInFlight();
    TypeData.egtfactor = 1.1;
    Engines.Eng1EGT = 1200;  // above the dial's end
    Engines.ThrustLimit = 0;
    Engines.Eng1FF = 40000;
    DrawEwd();
    DrawEwd();
    EXPECT_EQ(Engines.Eng1EGT, 1200) << "EGT scaled and clamped on a copy";
    EXPECT_EQ(Engines.Eng2EGT, 620);
    EXPECT_EQ(Engines.ThrustLimit, 0) << "93.5 is the dial's own value";
    EXPECT_EQ(Engines.Eng1FF, 40000);
    ASSERT_NE(Last("682"), nullptr) << "620 x 1.1, once";
    ASSERT_NE(Last("1000"), nullptr) << "the clamped EGT";
}

TEST_F(RenderEngines, TwinInFlightPicture) {
    TwinInFlight();
    DrawEwd();
    ASSERT_NE(Last("CL"), nullptr);
    EXPECT_TRUE(Is(Last("CL")->colour, kBlue));
    ASSERT_NE(Last("FOB: 20000"), nullptr);
    EXPECT_EQ(CompareWithReference(Capture(), "ewd_engines_twin_flight"), "");
}

TEST_F(RenderEngines, FourEnginesThrMctAndFuelAlert) {
    SimFlags.EngineCount = 3;  // drawn as four engines
    TwinInFlight();
    Engines.Eng3N1 = Engines.Eng4N1 = 84;
    Engines.Eng3N2 = Engines.Eng4N2 = 91;
    Engines.Eng3EGT = Engines.Eng4EGT = 600;
    Engines.Eng1N1 = 5;  // one engine out
    Settings.Kgs = true;
    Sim.GrossWeight = 120000 + 1019 / 0.4536 + 0.1;
    Ecam.FuelLowLevelAlert = 1;
    Display.BlinkFast = -1;
    DrawEwd();
    EXPECT_EQ(SimFlags.EngineCount, 3) << "drawn as four engines without changing the count";
    ASSERT_NE(Last("THR MCT"), nullptr);
    ASSERT_NE(Last("FOB: 1000"), nullptr) << "1019 kg floored to 20 kg";
    EXPECT_TRUE(Is(Last("FOB: 1000")->colour, kAmber));
    EXPECT_EQ(CompareWithReference(Capture(), "ewd_engines_four_thr_mct"), "");
    Display.BlinkFast = 0;
    DrawEwd();
    EXPECT_EQ(Last("FOB: 1000"), nullptr) << "the alert flashes";
}

// Low without an autothrust mode the companion's mode code counts as 0, so a negative code
// with a negative detent still shows the mode; the shared code is left as read.
TEST_F(RenderEngines, LowWithoutAutothrustModeANegativeModeCodeCountsAsZero) {
    Sim.OnGround = 1;
    Engines.Eng1N2 = Engines.Eng2N2 = 60;
    AutoFlight.ThrustDetent = -1;
    Engines.fsThrustOut3 = -1;
    DrawEwd();
    ASSERT_NE(Last("CL"), nullptr) << "code 0 with both N1 at or below 12 %";
    EXPECT_TRUE(Is(Last("CL")->colour, kBlue));
    EXPECT_EQ(Engines.fsThrustOut3, -1);
    AutoFlight.FmaModeA = 1;
    DrawEwd();
    EXPECT_TRUE(TextsOf("CL").empty()) << "with an autothrust mode the negative code holds";
}

// The chronometer reads the clock it was started on: 8 s after a start at 11:49 it reads
// 00:08 however far the monotonic clock stands from the time of day; stopped, it keeps that
// reading, and reset it reads 00:00.
TEST_F(RenderEngines, ChronometerAcrossAStartStopAndReset) {
    WallTime wall = WallTime{} + std::chrono::hours(24 * 365 * 30);
    SetWallClock([&wall] { return wall; });
    const auto seconds = [](double s) {
        return std::chrono::duration_cast<WallTime::duration>(std::chrono::duration<double>(s));
    };
    wall += seconds(11 * 3600 + 49 * 60 - TimeOfDaySeconds());
    Settings.ShowChrono = true;
    StepChrono(Display.EcamChronoStart);
    const auto later = [&](double s) {
        wall += seconds(s);
        now_ += s;
    };
    later(8);
    DrawEwd();
    EXPECT_EQ(TextsOf("00:08").size(), 1u) << "running";
    StepChrono(Display.EcamChronoStart);
    later(100);
    DrawEwd();
    EXPECT_EQ(TextsOf("00:08").size(), 1u) << "stopped";
    StepChrono(Display.EcamChronoStart);
    DrawEwd();
    EXPECT_EQ(TextsOf("00:00").size(), 1u) << "reset";
    SetWallClock(nullptr);
}

TEST_F(RenderEngines, IdleFlashesForTenSecondsThenSteady) {
    TwinInFlight();
    Sim.Throttle1 = Sim.Throttle2 = 1;
    DrawEwd();
    std::vector<bool> bright;
    for (int i = 0; i < 4; ++i) {
        now_ += 0.6;
        DrawEwd();
        ASSERT_NE(Last("IDLE"), nullptr);
        bright.push_back(Last("IDLE")->colour.g > 200);
    }
    EXPECT_NE(bright[0], bright[1]);
    EXPECT_NE(bright[1], bright[2]);
    now_ += 10;
    DrawEwd();
    DrawEwd();
    EXPECT_GT(Last("IDLE")->colour.g, 200) << "steady after 10 s";
    EXPECT_EQ(CompareWithReference(Capture(), "ewd_engines_idle"), "");
}

TEST_F(RenderEngines, RevAmberThenGreenAndAvail) {
    Sim.OnGround = 1;
    Engines.Eng1N1 = Engines.Eng2N1 = 10;
    Engines.Eng1N2 = Engines.Eng2N2 = 60;
    DrawEwd();
    Engines.Eng1N1 = Engines.Eng2N1 = 19;
    DrawEwd();  // starts AVAIL, shown from the next frame
    DrawEwd();
    EXPECT_EQ(TextsOf("AVAIL").size(), 2u) << "both engines passed 18 %";
    now_ += 9.9;
    DrawEwd();
    EXPECT_EQ(TextsOf("AVAIL").size(), 2u);
    now_ += 0.2;
    DrawEwd();
    EXPECT_TRUE(TextsOf("AVAIL").empty()) << "10 s";

    Ecam.fsEnginesFlagsOut1 = 1;  // lever 1 in reverse
    DrawEwd();
    ASSERT_EQ(TextsOf("REV").size(), 1u);
    EXPECT_TRUE(Is(TextsOf("REV")[0].colour, kAmber));
    now_ += 2.1;
    DrawEwd();
    EXPECT_TRUE(Is(TextsOf("REV")[0].colour, kGreen));
    Sim.OnGround = 0;
    DrawEwd();
    EXPECT_TRUE(TextsOf("REV").empty()) << "cleared on leaving the ground";
}

TEST_F(RenderEngines, EnginePageOilTemperaturePulses) {
    Sim.OnGround = 1;
    SimFlags.SystemsPeerValue = 1;
    OilFigures(140.5, 80, 15, 40);
    now_ = 5000.7;  // second half of the second
    Engines.Eng1N2 = 20;
    SysVars = {};
    Var("cutoffl", 1);  // engine 1 starting, its start valve open
    DrawPage1();
    SysVars = {};
    EXPECT_FALSE(TextsOf("141").empty()) << "drawn in the second half";
    EXPECT_EQ(CompareWithReference(Capture(), "sd_engine_start"), "");
    now_ = 5001.2;
    DrawPage1();
    EXPECT_TRUE(TextsOf("141").empty()) << "hidden in the first half";
    EXPECT_FALSE(TextsOf("80").empty());
}

// The start valves sit on the vertical start ducts: open, the bar lies along the duct.
TEST_F(RenderEngines, StartValvesShowOpenAlongTheirDucts) {
    Sim.OnGround = 1;
    SimFlags.SystemsPeerValue = 1;
    Engines.Eng1N2 = Engines.Eng2N2 = 20;
    SysVars = {};
    Var("cutoffl", 1);  // engine 1 starting: its lever on opens the valve
    Var("cutoffr", 0);
    Program.LinkConnected = false;
    Display.SdPageSel = 1;
    const std::vector<ValveBar> bars = ValveBars(LinesOf(Feedback([] { crtEngine(0, 0); })));
    SysVars = {};
    ASSERT_EQ(bars.size(), 2u) << "the two start valves";
    EXPECT_LT(bars[0].x, bars[1].x);
    EXPECT_EQ(bars[0].bearing, 0) << "engine 1 open";
    EXPECT_EQ(bars[1].bearing, 90) << "engine 2 shut";
}

// Readouts keep their digit places: an EGT below 100 reads three digits, a flex temperature
// below 10 two.
TEST_F(RenderEngines, EgtAndFlexReadoutsKeepTheirDigitPlaces) {
    Sim.OnGround = 1;
    Sim.RadioAltSmooth = Sim.RadioAlt = 0;
    Engines.Eng1N1 = Engines.Eng2N1 = 20;
    Engines.Eng1N2 = Engines.Eng2N2 = 60;
    Engines.Eng1EGT = 65, Engines.Eng2EGT = 420;
    AutoFlight.ThrustDetent = 1;
    AutoFlight.FmaModeA = 1;
    Engines.fsThrustOut3 = 1;
    Engines.ThrustLimit = CduData.TakeoffThrustLimit = 88;
    CduData.FlexTemp = 5;
    DrawEwd();
    EXPECT_NE(Last("065"), nullptr);
    EXPECT_NE(Last("420"), nullptr);
    // The flex figure is followed by the degree sign in the face's own code.
    std::vector<std::string> flex;
    for (const auto& t : texts_)
        if (t.text.size() > 1 && static_cast<unsigned char>(t.text.back()) > 127)
            flex.push_back(t.text.substr(0, t.text.size() - 1));
    EXPECT_EQ(flex, std::vector<std::string>{"05"});
    EXPECT_EQ(Last("65"), nullptr);
}

// Fuel used keeps its digit pattern: at least two digits on the two-engine page, so it
// reads "00" for zero, and five digits on the four-engine page.
TEST_F(RenderEngines, EnginePageFuelUsedDigits) {
    Sim.OnGround = 1;
    Systems.FormLoadList1[2] = 1234;
    DrawPage1();
    EXPECT_EQ(TextsOf("00").size(), 1u);
    EXPECT_EQ(TextsOf("1230").size(), 1u);
    SimFlags.EngineCount = 4;
    DrawPage1();
    EXPECT_EQ(TextsOf("00000").size(), 3u);
    EXPECT_EQ(TextsOf("01234").size(), 1u);
}

TEST_F(RenderEngines, CruisePage) {
    TwinInFlight();
    Ecam.CruisePageActive = -1;
    Systems.FormLoadList1[1] = 1234, Systems.FormLoadList1[2] = 2345;
    Systems.HydPress = 9950;
    DrawPage1();
    EXPECT_FALSE(TextsOf("1230").empty());
    EXPECT_FALSE(TextsOf("2340").empty());
    EXPECT_FALSE(TextsOf("3570").empty());
    EXPECT_FALSE(TextsOf("AUTO").empty());
    EXPECT_FALSE(TextsOf("300").empty());
    ASSERT_FALSE(TextsOf("10000").empty());
    EXPECT_TRUE(ColourNear(TextsOf("10000")[0].colour, {255, 0, 0}, 60)) << "red above 9900";
    EXPECT_TRUE(TextsOf("ENGINE").empty()) << "never both pages";
    EXPECT_EQ(CompareWithReference(Capture(), "sd_cruise"), "");
    Settings.Kgs = true;
    DrawPage1();
    for (const char* t : {"550", "1060", "1610"}) EXPECT_FALSE(TextsOf(t).empty()) << t;
    // No fuel used keeps the digit pattern: "00" in pounds, "0" in kilograms.
    const auto engine1FuelUsed = [this] {
        for (const ColouredText& t : texts_)
            if (t.x == -50 && t.y == 86) return t.text;
        return std::string("none");
    };
    Systems.FormLoadList1[1] = 0;
    DrawPage1();
    EXPECT_EQ(engine1FuelUsed(), "0");
    Settings.Kgs = false;
    DrawPage1();
    EXPECT_EQ(engine1FuelUsed(), "00");
    EXPECT_FALSE(TextsOf("2340").empty()) << "the total";
}

}  // namespace
