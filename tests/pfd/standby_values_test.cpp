// What the standby instruments work out before drawing: DME window texts, the airspeed
// pointer's angle and the altitude the standby altimeters show.
#include <gtest/gtest.h>

#include <string>

#include "core/state/display_state.h"
#include "core/state/radio_nav_data.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/standby_state.h"
#include "pfd/standby/standby.h"

namespace {

// Four characters packed lowest byte first, as the link publishes a DME distance.
double Packed(const std::string& text) {
    // Each character is shifted in from the last to the first, so the first ends in the lowest
    // byte; a three-character text leaves the top byte zero.
    uint32_t v = 0;
    for (size_t i = text.size(); i-- > 0;) v = v << 8 | static_cast<uint8_t>(text[i]);
    return v;
}

class StandbyValues : public ::testing::Test {
  protected:
    // Resets every record the standby readers use, so no case sees values left by an earlier test.
    void SetUp() override {
        Radio = {};
        Display = {};
        Settings = {};
        Sim = {};
        Standby = {};
    }
};

}  // namespace

TEST_F(StandbyValues, UnpackingKeepsTheCharacterOrderAndMarksAMissingOneWithNul) {
    EXPECT_EQ(UnpackDmeText(Packed("12.5")), "12.5");
    // The zero top byte of a three-character text comes back as a leading NUL.
    EXPECT_EQ(UnpackDmeText(Packed("5.3")), std::string("\0"
                                                        "5.3",
                                                        4));
    // A value beyond 32 bits unpacks to an empty text.
    EXPECT_EQ(UnpackDmeText(1e12), "");
}

// A leading zero is dropped ("00.4" shows "0.4"); an empty link text falls back to the companion
// distance cut to four characters (12.34 shows "12.3", 123.4 shows "123."); zero, ";;;;" and
// "150." show dashes.
TEST_F(StandbyValues, Dme1Text) {
    struct Case {
        const char* simText;
        double companionDistance;
        const char* shown;
    } cases[] = {
        {"00.4", 0, "0.4"},  {"12.5", 0, "12.5"}, {"5.3", 0, "5.3"},
        {"", 12.34, "12.3"}, {"150.", 0, "----"}, {";;;;", 0, "----"},
        {"", 0, "----"},     {"00.0", 0, "----"}, {"", 123.4, "123."},
    };
    for (const Case& c : cases) {
        Radio.fsNavsOut5 = Packed(c.simText);
        Radio.Vor0Out6 = c.companionDistance;
        EXPECT_EQ(Dme1Text(), c.shown) << c.simText << " / " << c.companionDistance;
    }
}

TEST_F(StandbyValues, Dme2TextBlanksTheLeadingZeroBelowTen) {
    struct Case {
        const char* simText;
        const char* shown;
    } cases[] = {{"05.3", " 5.3"}, {"12.5", "12.5"}, {";   ", "----"}, {"", "----"}};
    for (const Case& c : cases) {
        Radio.Nav2Var = Packed(c.simText);
        EXPECT_EQ(Dme2Text(), c.shown) << c.simText;
    }
}

// Up to 80 kt the pointer turns half a degree per knot (55 kt gives 12.5); above that the scale is
// wider, 250 kt standing at about 244.6.
TEST_F(StandbyValues, AirspeedPointerSpreadsTheMiddleOfTheDial) {
    EXPECT_DOUBLE_EQ(StandbySpeedPointerAngle(20), 0);
    EXPECT_DOUBLE_EQ(StandbySpeedPointerAngle(55), 12.5);
    EXPECT_DOUBLE_EQ(StandbySpeedPointerAngle(80), 25);
    EXPECT_NEAR(StandbySpeedPointerAngle(250), 244.58, 0.01);
    EXPECT_NEAR(StandbySpeedPointerAngle(450), 320, 0.01);
}

TEST_F(StandbyValues, AltitudeFollowsTheStandbySettingUnlessTheCaptainsIsUsed) {
    Sim.Altitude = 5000;
    Sim.AltitudeGps = 4800;
    EXPECT_DOUBLE_EQ(StandbyAltitude(), 5000);      // no standby setting published
    // 0.2992 inHg times 10/3 gives about 0.997 inHg, so 4800 ft of GPS altitude plus 1000 reads
    // 5800, and the setting rounds to 30.92.
    Standby.StandbyBaro = 29.92 + 0.2992 * 10 / 3;  // 1000 ft above standard
    EXPECT_NEAR(StandbyAltitude(), 5800, 1e-6);
    EXPECT_NEAR(StandbySetting(), 30.92, 1e-9);
    Settings.StbyUsesCaptQNH = true;
    // The captain's 29.876 is shown rounded to two decimals, 29.88.
    Sim.BaroInHg = 29.876;
    EXPECT_DOUBLE_EQ(StandbyAltitude(), 5000);
    EXPECT_NEAR(StandbySetting(), 29.88, 1e-9);
    Settings.StbyUsesCaptQNH = false;
    // With no standby setting published, the setting falls back to the selected baro.
    Standby.StandbyBaro = 0;
    Display.BaroSelected = 29.5;
    EXPECT_NEAR(StandbySetting(), 29.5, 1e-9);
}
