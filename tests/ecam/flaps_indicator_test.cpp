// The configuration texts and the picture choice of the slats and flaps indicator.
#include "ecam/ewd/flaps_indicator.h"

#include "ecam_fixture.h"

namespace {

// Gives the type six flap positions, rows 1 to 6 of the table; the loop starts at 1, so index 0 of
// each local array is never stored.
class FlapsIndicator : public EcamTest {
  protected:
    void SetUp() override {
        EcamTest::SetUp();
        TypeData.FlapPosCount = 6;
        const double angles[] = {0, 0, 10, 15, 20, 35, 40};
        const double settings[] = {0, 0, 1, 11, 2, 3, 4};
        for (size_t i = 1; i <= 6; ++i) {
            TypeData.TypeApLines[1][i] = angles[i];
            TypeData.TypeApLines[2][i] = settings[i];
        }
    }
};

TEST_F(FlapsIndicator, ConfigurationFromThePositionWord) {
    EXPECT_EQ(FlapConfigFromPosition(0, "kept"), "UP");
    // With 16383 as 40 degrees, 6144 is 15 degrees, the row whose setting 11 is shown as 1+F;
    // 16383 reaches the 40-degree row, shown as FULL.
    EXPECT_EQ(FlapDisplayText(FlapConfigFromPosition(6144, "kept")), "1+F");
    EXPECT_EQ(FlapDisplayText(FlapConfigFromPosition(16383, "kept")), "FULL");
    // Once no row matches, the second argument comes back unchanged.
    TypeData.TypeApLines[1][6] = 30;  // no row reaches 40 degrees
    EXPECT_EQ(FlapConfigFromPosition(16383, "kept"), "kept");
    EXPECT_EQ(FlapDisplayText("UP"), "");
}

TEST_F(FlapsIndicator, LeverWordsOfAnyValueStayInTheTable) {
    struct Case {
        double lever;
        const char* text;
    } cases[] = {{0, "0"}, {6554, "11"}, {16383, "4"}, {40000, "4"}, {-5000, "0"}, {65535, "4"}};
    // Six evenly spaced lever positions lie 16383/5 apart, so 6554 is the second step above zero:
    // the third row, setting 11. Words below 0 or above 16383 take the first or the last row.
    for (const Case& c : cases) EXPECT_EQ(FlapLeverFromWord(100, c.lever), c.text) << c.lever;
    EXPECT_EQ(FlapLeverFromWord(0, 16383), "UP") << "retracted by the position, not the lever";
    // Tables of one position or none still give the first row's text.
    TypeData.FlapPosCount = 1;
    EXPECT_EQ(FlapLeverFromWord(100, 16383), "0");
    TypeData.FlapPosCount = 0;
    EXPECT_EQ(FlapLeverFromWord(100, 16383), "0");
}

TEST_F(FlapsIndicator, TransitionPictures) {
    struct Case {
        const char *config, *lever, *stable;
        double delta;
        bool early;
        const char *key, *boxes;
    } cases[] = {
        {"2", "2", "1+F", 100, true, "2S", "2S"},
        {"2", "2", "1+F", 100, false, "2", "2"},
        {"2", "1+F", "2", -100, true, "2F", "1+FF"},
        {"2", "2", "3", -100, true, "2", "2"},
        {"2", "2", "2", 100, true, "2", "2"},
        {"FULL", "FULL", "3", 100, true, "FULLS", "FULL"},
        {"FULL", "FULL", "FULL", -100, true, "FULLF", "FULL"},
        {"FULL", "FULL", "FULL", -100, false, "FULL", "FULL"},
        {"1", "1", "", 100, true, "1", "1"},
    };
    // In these rows, S is added when extending into a config other than a non-empty stable one,
    // and F when retracting with config equal to stable, both only while early is set. The boxes
    // add the same letter to the lever name, except at FULL.
    for (const Case& c : cases) {
        const FlapPicture p = ChooseFlapPicture(c.config, c.lever, c.stable, c.delta, c.early);
        EXPECT_EQ(p.key, c.key) << c.config << " from " << c.stable;
        EXPECT_EQ(p.lever, c.boxes) << c.config << " from " << c.stable;
    }
}

TEST_F(FlapsIndicator, TextWhileMoving) {
    // The next config in the direction of travel, padded with four spaces when retracting and
    // three when extending; when config and lever differ, the text has no padding.
    EXPECT_EQ(MovingFlapText("FULL", "FULL", -100), "    3") << "retracting from FULL";
    EXPECT_EQ(MovingFlapText("1+F", "1+F", 100), "   2");
    EXPECT_EQ(MovingFlapText("2", "1+F", 100), "2") << "the lever already shows the target";
    EXPECT_EQ(MovingFlapText("", "", -100), "    0");
    EXPECT_EQ(MovingFlapText("", "0", 100), "   1");
}

}  // namespace
