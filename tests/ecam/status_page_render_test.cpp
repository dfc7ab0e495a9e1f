// The STATUS page drawn by the system display dispatcher: NORMAL, a long INOP SYS list with
// its continuation arrow, and a failure whose list comes from the list builder.
#include "core/clock.h"
#include "ecam/warnings/status_list.h"
#include "sd_fixture.h"

namespace {

class RenderStatusPage : public SdTest {
  protected:
    void SetUp() override {
        SdTest::SetUp();
        Ecam.StatusPageRequested = -1;
        SetMonotonicClock([] { return 500.0; });
        Var("adr1", 1);
    }
    void TearDown() override {
        SetMonotonicClock(nullptr);
        SdTest::TearDown();
    }
    // The lists as the builder left them; no rebuild in the drawn frame.
    static void Lists(const std::string& status, const std::string& inop) {
        Ecam.StatusItems = status;
        Ecam.InopItems = inop;
        Ecam.StatusLastRun = {true, 500.0};
    }
    static int ArrowPixels(const RgbaImage& image) {
        return CountColour(image, Rgb{26, 255, 26}, 48, -124, 56, -108);
    }
    void CheckReference(const char* name) {
        const RgbaImage image = Capture();
        SaveTestImage(image, name);
        EXPECT_EQ(CompareWithReference(image, name), "");
    }
};

TEST_F(RenderStatusPage, NormalIsGreenAtRowTenWithoutInopTitle) {
    Lists("g|||||||||                NORMAL##", "");
    Draw("ENG");
    const SeenText* n = Find("N");
    ASSERT_NE(n, nullptr);
    EXPECT_FLOAT_EQ(n->x, -90 + 16 * 5.25f);  // column 17
    EXPECT_FLOAT_EQ(n->y, -15);               // row 10
    EXPECT_TRUE(IsGreen(*n));
    EXPECT_TRUE(Seen("STATUS"));
    EXPECT_FALSE(Seen("INOP SYS"));
    CheckReference("sd_status_normal");
}

TEST_F(RenderStatusPage, AcBusOneListPagesWithTheArrow) {
    Ecam.AtaCode = 2400090;
    Lists("#", "");
    Ecam.EcamPageStep = 9;
    Draw("ENG");
    EXPECT_TRUE(Seen("INOP SYS"));
    ASSERT_TRUE(Seen("B ELEC PUMP"));
    EXPECT_FALSE(Seen("B ELEC PUMPp"));
    EXPECT_FLOAT_EQ(Find("B ELEC PUMP")->y, 75 - 160);
    EXPECT_GT(ArrowPixels(Capture()), 10);
    CheckReference("sd_status_ac_bus1_first");

    Ecam.EcamPageStep = 10;
    Draw("ENG");
    EXPECT_TRUE(Seen("BSCU CH 1"));
    EXPECT_FALSE(Seen("B ELEC PUMP"));
    EXPECT_EQ(ArrowPixels(Capture()), 0);
    CheckReference("sd_status_ac_bus1_second");
}

TEST_F(RenderStatusPage, AutopilotOneFaultShowsAmberAp1FromTheBuilder) {
    Ecam.AtaCode = 2200011;
    Systems.MessageAnalyzeVar1 = {3000, 3000, 3000};
    Draw("ENG");  // the builder runs at the frame's start
    const SeenText* ap = Find("AP 1");
    ASSERT_NE(ap, nullptr);
    EXPECT_TRUE(IsAmber(*ap));
    EXPECT_TRUE(Seen("INOP SYS"));
    CheckReference("sd_status_ap1_off");
}

TEST_F(RenderStatusPage, OnlyTwentyInopEntriesAreDrawn) {
    std::string inop;
    for (int i = 1; i <= 30; ++i) inop += "ITEM " + std::to_string(i) + "#";
    Lists("gA#", inop);
    Draw("ENG");
    EXPECT_TRUE(Seen("ITEM 20"));
    EXPECT_FALSE(Seen("ITEM 21"));
}

}  // namespace
