// The DC, bleed, air-conditioning and wheel pages as a person sees them, against reference
// images, each in a normal flight and with one failure; and pages drawn at another origin.
#include "core/clock.h"
#include "core/failure_codes.h"
#include "sd_fixture.h"

namespace {

// Pins the monotonic clock at 1000 s, so any timer sees the same time in every run; TearDown
// removes the pin before the base teardown.
class RenderSdMorePages : public SdTest {
  protected:
    void SetUp() override {
        SdTest::SetUp();
        SetMonotonicClock([] { return 1000.0; });
    }
    void TearDown() override {
        SetMonotonicClock({});
        SdTest::TearDown();
    }
};

struct Picture {
    const char* page;
    const char* reference;
    void (*set)();
};

void BleedsOn() {
    for (const char* v : {"eng1bleed", "eng2bleed", "bleed1ref", "bleed2ref"}) Var(v, 1);
    Var("CrossBleed", 1);
    Var("Packflowvalve", 1);
}

void GearDown() {
    // 16383 is written as four raw bytes into the mirror at three offsets; memcpy needs no
    // alignment at those offsets.
    const int32_t down = 16383;
    for (int32_t offset : {0x0BEC, 0x0BF0, 0x0BF4})
        std::memcpy(SysVars.SimPages.data() + offset, &down, sizeof down);
    Sim.fsControlsOut7 = 16383;
}

void CondZones() {
    Systems.CabinZoneTemps = {0, 22, 23, 24, 0, 12, 14};
    Systems.CabinZoneTargets = {0, 20, 21, 22, 0, 10, 11};
    Var("Hotair", 1);
    Var("HotairB", 1);
}

const Picture kPictures[] = {
    {"EL/DC", "sd_el_dc", [] {}},
    {"BLEED", "sd_bleed", BleedsOn},
    {"BLEED", "sd_bleed_eng1_fire",
     [] {
         BleedsOn();
         // FireStatus 51 gives the engine 1 fire picture; BleedPressuresAndOverrides shows the
         // same value zeroing bleed pressure 1.
         Ecam.FireStatus = 51;
     }},
    {"COND", "sd_cond",
     [] {
         CondZones();
         Var("HotairB", 0);
         Var("AftIsolValve", 1);
     }},
    {"COND", "sd_cond_hot_air_shut_invalid",
     [] {
         CondZones();
         Var("Hotair", 0);
         Var("AftIsolValve", 1);
         SimFlags.DataInvalid1 = 1;
     }},
    {"WHEEL", "sd_wheel", [] {}},
    {"WHEEL", "sd_wheel_right_gear_fault",
     [] {
         // 8191 is about half the 16383 that GearDown writes, and it replaces the last of
         // GearDown's three values.
         const int32_t moving = 8191;
         std::memcpy(SysVars.SimPages.data() + 0x0BF4, &moving, sizeof moving);
         Ecam.AtaCode = kFailGearRightMain;
         Ecam.AtaMode = 0;
     }},
};

}  // namespace

TEST_F(RenderSdMorePages, PagesMatchTheirReferenceImages) {
    for (const Picture& p : kPictures) {
        SCOPED_TRACE(p.reference);
        ResetRecords();
        NormalFlight();
        GearDown();
        Sim.GroundSpeed = 100;
        p.set();
        // Timers are zeroed and the shown brake temperatures copied from their targets, so nothing
        // in the picture depends on how long the fixture has run.
        Ecam.PackTempTime = 0;
        Ecam.XBleedTimer = 0;
        Systems.EngineSystemMoreVar3 = {};
        for (int i = 1; i <= 4; ++i)
            Systems.EngineSystemMoreVar3[i] = Systems.EngineSystemMoreVar2[i];
        Draw(p.page);
        Draw(p.page);  // the wheel page draws its gear from the second frame on
        const RgbaImage image = Capture();
        SaveTestImage(image, p.reference);
        EXPECT_EQ(CompareWithReference(image, p.reference), "");
    }
}

TEST_F(RenderSdMorePages, PagesFollowTheDisplayOrigin) {
    for (const char* page : {"COND", "PRESS", "BLEED", "DOOR"}) {
        SCOPED_TRACE(page);
        std::string name = page;
        Draw(name);
        const PixelBox atZero = BoxOfColour(Capture(), {0, 255, 0}, 40);
        // Clears the frame so that the second capture holds only the moved page.
        glClear(GL_COLOR_BUFFER_BIT);
        // Moving by (30, -24) units must move the green box 40 pixels right and 32 down, because
        // 30 × 480 / 360 = 40 and 24 × 480 / 360 = 32.
        EngineSystem(name, 30, -24);  // 40 and 32 pixels at 480 pixels for 360 units
        const PixelBox moved = BoxOfColour(Capture(), {0, 255, 0}, 40);
        EXPECT_EQ(moved.left - atZero.left, 40);
        EXPECT_EQ(moved.top - atZero.top, 32);
    }
}
