// The engine lever words set in simhost reach the engine display through the built link
// library and the data cycle's engine step: a lever in its reverse range shows REV, the
// starter word closes the ENGINE page's start valve above 43 % N2, and the thrust-lever axis
// gives the lever N1 in CL. The companion's lever-detent word, taken by the companion scan,
// replaces the axis and shows in the lever-detent diagnostic.
#include <cmath>
#include <string>
#include <vector>

#include "app/cycle/companion_scan.h"
#include "app/cycle/flight_controls.h"
#include "core/failure_codes.h"
#include "core/state/throttle_detents.h"
#include "ecam/ecam_frame.h"
#include "ecam_link_render_fixture.h"

namespace {

class E2eLeverWords : public EcamLinkRender {
  protected:
    void SetUp() override {
        EcamLinkRender::SetUp();
        ThrottleCalibration = {};
        Engines.Eng1N1 = Engines.Eng2N1 = 20;
        Engines.Eng1N2 = Engines.Eng2N2 = 60;
        Prime(ShowDataControlsEngines);
    }

    // One cycle: the poll, the data cycle's engine step, the companion scan when the test
    // asks for it, then the ECAM frame with the engine display (SdPageSel 0) or the ENGINE
    // page (SdPageSel 1).
    RgbaImage Frame() {
        Poll();
        ShowDataControlsEngines();
        if (scan_) Scan500_Timer();
        PixelProjection(kSide);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        cells_.clear();
        ++Program.CycleSerial;
        glScaled(1.3, 1.3, 1);
        glTranslated(-20, 30, 0);
        crtEngine(0, 0);
        Advance(0.05);
        return CaptureImage(*context_);
    }
    static int Count(const std::string& text) {
        int n = 0;
        for (const ColouredText& c : cells_) n += c.text == text;
        return n;
    }
    // From now on each cycle runs the companion scan, whose data groups the link has fetched.
    void ScanCompanions() {
        Prime(Scan500_Timer);
        scan_ = true;
    }
    // The ENGINE page during a start, engine 1 at the given N2 and engine 2 below 50 %.
    // Drawn in the second half of a second and with the oil figures easing from their start
    // values, so everything but the start valves shows the same each time.
    RgbaImage StartPage(double n2) {
        now_ = std::floor(now_) + 1.75;
        Systems = {};
        Display.SdPageSel = 1;
        SimFlags.SystemsPeerValue = 1;
        Engines.Eng1N2 = n2;
        Engines.Eng2N2 = 30;
        return Frame();
    }

    bool scan_ = false;
};

TEST_F(E2eLeverWords, ALeverInItsReverseRangeShowsRev) {
    struct Row {
        uint16_t lever1, lever2;
        int revs;
    } rows[] = {{0x2000, 0x2000, 0}, {0xF000, 0x2000, 1}, {0xF000, 0xF000, 2}};
    for (const Row& r : rows) {
        host_.setU16(0x088C, r.lever1);
        host_.setU16(0x0924, r.lever2);
        Frame();
        EXPECT_EQ(Count("REV"), r.revs) << std::hex << r.lever1 << " " << r.lever2;
    }
}

// The start valve of an engine at 50 % N2 is drawn as at 30 % N2 with its lever off (shut)
// while its starter word is 1, and otherwise differs from that (open).
TEST_F(E2eLeverWords, StarterWordClosesTheStartValveAbove43PercentN2) {
    const RgbaImage shut = StartPage(30);
    host_.setU16(0x0894, 1);
    const RgbaImage starterWord = StartPage(50);
    SaveTestImage(starterWord, "e2e_start_valve_shut_at_n2_50");
    EXPECT_EQ(starterWord.pixels, shut.pixels);
    host_.setU16(0x0894, 0);
    const RgbaImage open = StartPage(50);
    SaveTestImage(open, "e2e_start_valve_open_at_n2_50");
    EXPECT_NE(open.pixels, shut.pixels);
}

// A start fault of an engine with mode 4 shuts the start valve that its lever holds open;
// the stall code does not.
TEST_F(E2eLeverWords, StartFaultWithMode4ShutsItsEnginesStartValve) {
    SetSimVar("cutoffl", 1);
    SetSimVar("cutoffr", 1);
    const RgbaImage bothOpen = StartPage(30);
    Ecam.AtaMode = 4;
    struct Row {
        int32_t code;
        bool shut;
    } rows[] = {{kFailEng1StartStall, false},
                {kFailEng2StartStall, false},
                {kFailEng1StartEgtOverlimit, true},
                {kFailEng2StartEgtOverlimit, true}};
    std::vector<RgbaImage> pages;
    for (const Row& r : rows) {
        Ecam.AtaCode = r.code;
        pages.push_back(StartPage(30));
        EXPECT_EQ(pages.back().pixels != bothOpen.pixels, r.shut) << r.code;
    }
    EXPECT_NE(pages[2].pixels, pages[3].pixels) << "each code shuts its own engine's valve";
}

// In CL with the lever-detent variant and no detent word, the lever N1 is the detent
// table's entry at the axis: the simulator's axis word, or the companion's at 0x5902 while
// its flag at 0x5900 is set.
TEST_F(E2eLeverWords, LeverN1InClFollowsTheAxis) {
    for (int i = 0; i < ThrottleCalibrationState::Entries; ++i)
        ThrottleCalibration.ThrottleDetents[i] = static_cast<float>(i);
    Settings.ApVariant = 1;
    AutoFlight.AirbusExtra5Low = AutoFlight.AirbusExtra5High = 4;  // both levers in CL
    Sim.Throttle1 = Sim.Throttle2 = 30;
    struct Row {
        uint16_t axis, flag, companion;
        double leverN1;
    } rows[] = {{0xE000, 0, 0, 25}, {0x2000, 0, 0, 75}, {0xE000, 1, 0x2000, 75}};
    for (const Row& r : rows) {
        host_.setU16(0x332E, r.axis);
        host_.setU16(0x5900, r.flag);
        host_.setU16(0x5902, r.companion);
        SyncMirror();
        for (int i = 0; i < 60; ++i) Frame();
        EXPECT_NEAR(Ecam.LeverN1[1], r.leverN1, 0.01) << std::hex << r.axis;
    }
}

// While the companion gives the lever detents, a lever in CL takes its N1 from its own
// position, not from the axis.
TEST_F(E2eLeverWords, LeverN1InClFollowsTheLeverWhileTheCompanionGivesTheDetents) {
    for (int i = 0; i < ThrottleCalibrationState::Entries; ++i)
        ThrottleCalibration.ThrottleDetents[i] = static_cast<float>(i);
    ScanCompanions();
    host_.setU16(0x0500, 2);       // the autopilot companion: thrust detent CL
    host_.setI32(0x5490, 0x0404);  // both levers in CL
    host_.setU16(0x332E, 0xE000);  // the axis alone would give 25
    Sim.Throttle1 = Sim.Throttle2 = 30;
    for (int i = 0; i < 60; ++i) Frame();
    ASSERT_NE(Settings.ApVariant, 0);
    EXPECT_NEAR(Ecam.LeverN1[1], 30, 0.01);
    EXPECT_NEAR(Ecam.LeverN1[2], 30, 0.01);
}

// The lever-detent diagnostic appends the detent and the two lever codes of the companion's
// word, and only while the word is there.
TEST_F(E2eLeverWords, LeverDetentDiagnosticShowsTheCompanionsLeverCodes) {
    Settings.ShowThrottleGate = true;
    ScanCompanions();
    host_.setU16(0x0500, 2);
    struct Row {
        int32_t leverWord;
        int shown;
    } rows[] = {{0x0405, 1}, {0, 0}, {0x0306, 0}};
    for (const Row& r : rows) {
        host_.setI32(0x5490, r.leverWord);
        Frame();
        Frame();
        EXPECT_EQ(Count("CL 2 5 4"), r.shown) << std::hex << r.leverWord;
    }
    EXPECT_EQ(Count("CL 2 6 3"), 1);
}

}  // namespace
