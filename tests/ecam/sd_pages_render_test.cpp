// The system pages as a person sees them, against reference images: each page in a normal
// flight and with one failure, plus pixel checks of what the failure changes.
#include "core/clock.h"
#include "sd_fixture.h"

namespace {

using RenderSdPages = SdTest;

// One reference picture: the page to draw, the reference image name, and a setup that runs after
// NormalFlight.
struct Picture {
    const char* page;
    const char* reference;
    void (*set)();
};

// The APU at 99 % N with bleed and generator up, on the ground. The APU pictures and the value
// test start from this state.
void ApuRunning() {
    Systems.ApuN = 99;
    Systems.ApuEgt = 420;
    Systems.ApuBleedPress = 35;
    Systems.ApuBleedValve = 1;
    Systems.ApuGenVolt = 115;
    Systems.ApuGenHz = 400;
    Systems.ApuStartAvail = -1;
    SimFlags.apugen = 1;
    Sim.OnGround = 1;
}

const Picture kPictures[] = {
    {"PRESS", "sd_press", [] {}},
    {"PRESS", "sd_press_cpc_both_failed",
     [] {
         // Code 122 is the same one that draws both SYS labels amber in the PRESS pixel test
         // below.
         Ecam.FailureCode = 122;
         Systems.CabinClimb = -2500;
         Ecam.PressCabinVs = -2500;
     }},
    {"APU", "sd_apu", ApuRunning},
    {"APU", "sd_apu_auto_shutdown",
     [] {
         ApuRunning();
         Systems.ApuN = 30;
         Systems.ApuGenVolt = 0;
         Systems.ApuStartAvail = 0;
         Ecam.AtaCode = 4900030;
     }},
    {"ELEC", "sd_elec", [] {}},
    {"ELEC", "sd_elec_gen1_fault",
     [] {
         Ecam.AtaCode = 2400011;
         Var("gen1", 1);
         Var("gen1fault", 1);
     }},
    {"EL/AC", "sd_el_ac_ess_tr", [] { TypeData.IsWidebody = true; }},
    {"EL/AC", "sd_el_ac_ess_fed",
     [] {
         TypeData.IsWidebody = true;
         Var("acessfeed", 1);
         SimFlags.DataInvalid1 = 1;  // the AC page draws the same with invalid data
         Ecam.AtaCode = 2400011;
     }},
};

}  // namespace

// Each picture starts from reset records and a normal flight. The capture is saved before it is
// compared, and the comparison gives an empty string on a match.
TEST_F(RenderSdPages, PagesMatchTheirReferenceImages) {
    for (const Picture& p : kPictures) {
        SCOPED_TRACE(p.reference);
        ResetRecords();
        NormalFlight();
        p.set();
        Draw(p.page);
        const RgbaImage image = Capture();
        SaveTestImage(image, p.reference);
        EXPECT_EQ(CompareWithReference(image, p.reference), "");
    }
}

// Invalid data and another failure code leave the upper half of the EL/AC page identical; only
// acessfeed removes ESS TR.
TEST_F(RenderSdPages, ElAcOnlyChangesWithTheEssentialFeed) {
    TypeData.IsWidebody = true;
    Draw("EL/AC");
    EXPECT_TRUE(Seen("ESS TR"));
    // The page above the data strip, whose clock shows the invalid data.
    const auto pageRows = [&] {
        RgbaImage image = Capture();
        image.pixels.resize(image.pixels.size() / 2);
        return image.pixels;
    };
    const auto plain = pageRows();
    SimFlags.DataInvalid1 = SimFlags.DataInvalid2 = 1;
    Ecam.AtaCode = 2400012;
    Draw("EL/AC");
    EXPECT_EQ(pageRows(), plain);
    Var("acessfeed", 1);
    Draw("EL/AC");
    EXPECT_FALSE(Seen("ESS TR"));
}

// Code 122 with invalid data draws both controllers amber. A cabin altitude of 12000 is drawn red,
// and compmode with laknob shows -2000 and MAN.
TEST_F(RenderSdPages, PressureControllersAndCabinAltitude) {
    Ecam.FailureCode = 122;
    SimFlags.DataInvalid2 = 1;
    Systems.HydPress = 12000;
    Draw("PRESS");
    EXPECT_TRUE(IsAmber(*Find("SYS 1")));
    EXPECT_TRUE(IsAmber(*Find("SYS 2")));
    SimFlags.DataInvalid2 = 0;
    Draw("PRESS");
    const SeenText* alt = Find(" 12000");
    ASSERT_NE(alt, nullptr);
    EXPECT_GT(alt->r, 0.9f);  // red above 10000 ft
    EXPECT_LT(alt->g, 0.3f);
    Var("compmode", 1);
    Var("laknob", 1);
    Draw("PRESS");
    EXPECT_TRUE(Seen("-2000"));
    EXPECT_TRUE(Seen("         MAN"));
}

// A cabin altitude of 16000 writes 0 back to CabinAlt and moves the outflow needle from 40 to 38.
TEST_F(RenderSdPages, OutflowValveClosesAboveFifteenThousandFeet) {
    Var("cabinalt", 16000);
    Ecam.PressOutflowNeedle = 40;
    Draw("PRESS");
    EXPECT_EQ(Systems.CabinAlt, 0);
    EXPECT_FLOAT_EQ(Ecam.PressOutflowNeedle, 38);
}

// The outlet angle moves 0.1 on the first frame, then 0.3 after 0.3 s (one degree a second), and
// only 0.1 after a 10 s pause.
TEST_F(RenderSdPages, VentilationValvesStepByMonotonicTime) {
    double now = 1000;
    SetMonotonicClock([&] { return now; });
    Var("blower", 1);
    Var("extract", 1);
    Ecam.PressOutletAngle = 90;
    Draw("PRESS");  // first frame: the minimum step
    EXPECT_DOUBLE_EQ(Ecam.PressOutletAngle, 89.9);
    EXPECT_DOUBLE_EQ(Ecam.PressInletAngle, 0);
    now += 0.3;
    Draw("PRESS");
    EXPECT_NEAR(Ecam.PressOutletAngle, 89.6, 1e-9);
    now += 10;  // a long pause renews the stamp and steps by the minimum
    Draw("PRESS");
    EXPECT_NEAR(Ecam.PressOutletAngle, 89.5, 1e-9);
    SetMonotonicClock({});
}

// A bleed pressure of 2.9 is written back and shown as 0. Generator load 18 drops to 0 with
// external power, and APU GEN turns amber at N 30 and white at 0.5.
TEST_F(RenderSdPages, ApuValuesAndWriteBacks) {
    ApuRunning();
    Systems.ApuBleedPress = 2.9;
    Draw("APU");
    EXPECT_EQ(Systems.ApuBleedPress, 0);
    EXPECT_TRUE(Seen(" 0"));
    EXPECT_EQ(Ecam.ApuGenLoad, 18);
    SimFlags.extpwron = 1;
    Draw("APU");
    EXPECT_EQ(Ecam.ApuGenLoad, 0);
    Systems.ApuN = 30;
    Draw("APU");
    EXPECT_TRUE(IsAmber(*Find("APU GEN")));
    Systems.ApuN = 0.5;
    Draw("APU");
    EXPECT_TRUE(IsWhite(*Find("APU GEN")));
    // The bleed pressure shows an amber XX with the APU stopped.
    EXPECT_GT(CountColour(Capture(), {255, 178, 0}, 75, 31, 90, 42), 10);
    Ecam.AtaCode = 4900030;
    Draw("APU");
    EXPECT_EQ(Systems.ApuFlap, -1);
    EXPECT_TRUE(Seen("FLAP OPEN"));
}
