// The STATUS page drawn by the system display dispatcher: NORMAL, a long INOP SYS list with
// its continuation arrow, a failure whose list comes from the list builder, and the page's
// own rules for the flaps fault and the engine fires.
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/failure_codes.h"
#include "ecam/warnings/ewd_message_display.h"
#include "ecam/warnings/markup.h"
#include "ecam/warnings/status_list.h"
#include "sd_fixture.h"
#include "support/a320_type.h"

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
    // The STATUS column as drawn, one text per row from the first: its characters in drawing
    // order, blanks included; the data strip below the separator's foot is not part of it.
    static std::vector<std::string> StatusRows() {
        std::map<int, std::string> rows;
        for (const SeenText& t : seen_)
            if (t.text.size() == 1 && t.text != "_" && t.x < 50 && t.y > -120)
                rows[static_cast<int>(std::lround((75 - t.y) / 10))] += t.text;
        std::vector<std::string> out;
        for (const auto& [row, text] : rows) {
            out.resize(static_cast<size_t>(row), "");
            out.push_back(text);
        }
        return out;
    }
    // The rows a STATUS text draws: its mark-up letters dropped, a row per "|" and per entry.
    static std::vector<std::string> RowsOf(const std::string& text) {
        std::vector<std::string> rows{""};
        for (char c : text) {
            if (c == '|' || c == '#') {
                rows.push_back("");
            } else if (std::string("gaybwunr").find(c) == std::string::npos) {
                rows.back() += c;
            }
        }
        rows.pop_back();  // nothing follows the last entry's end
        while (!rows.empty() && rows.back().empty()) rows.pop_back();
        return rows;
    }
    static std::vector<std::string> InopDrawn() {
        std::vector<std::string> out;
        for (const SeenText& t : seen_)
            if (t.x == 53) out.push_back(t.text);
        return out;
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

// One situation of the page rules: the state around the failure and what the page draws.
struct PageRuleRow {
    const char* name;
    std::function<void()> state;
    std::string status;             // the STATUS text, in its mark-up
    std::vector<std::string> inop;  // the INOP SYS entries as drawn
    const char* picture = nullptr;  // saved to look at
};

// The flaps fault reads the placard speed and lever position that the E/WD warning pass of the
// frame left (lever 3 gives 200 kt, lever 5 177 kt); an engine fire's lists are tested after
// every failure-code rule, whatever the code.
TEST_F(RenderStatusPage, FlapsFaultAndEngineFireRules) {
    auto flaps = [](double control, double flap3On, double flapOff) {
        return [=] {
            Ecam.AtaCode = kFailFlapsFault;
            UseA320FlapTable();
            Sim.fsControlsOut1 = control;
            Var("gpwsflap3on", flap3On);
            Var("gpwsflapoff", flapOff);
        };
    };
    auto fire = [](int32_t code, int16_t status) {
        return [=] {
            Ecam.AtaCode = code;
            Ecam.FireStatus = status;
        };
    };
    const std::string approach =
        "|bAPPR SPD......VREF+15KT|bLDG DIST PROC.....APPLY||gENG 1 APPR "
        "IDLE ONLY|gENG 2 APPR IDLE ONLY|gFUEL CONSUMPT INCRSD|FMS PRED "
        "UNRELIABLE|#";
    const std::string icing = "bAVOID ICING CONDITIONS||gCAT 3 SINGLE ONLY#";
    const std::vector<std::string> engine1{"WING A.ICE",  "CAT 3 DUAL", "ENG 1 BLEED", "PACK 1",
                                           "MAIN GALLEY", "GEN 1",      "G ENG 1 PUMP"};
    const std::vector<std::string> engine2{"WING A.ICE",  "CAT 3 DUAL", "ENG 2 BLEED", "PACK 2",
                                           "MAIN GALLEY", "GEN 2",      "Y ENG 2 PUMP"};
    const std::vector<PageRuleRow> rows{
        {"flaps fault at lever 3, GPWS switches not set",
         flaps(16383 * 0.5, 0, 0),
         "bMAX SPEED..........200||bFLAPS LEVER....RECYCLE||bFUEL CONSUMPT INCRSD|FMS PRED "
         "UNRELIABLE||wuAPPRPROC:n|" +
             DotText("b -FOR LDG", "USE FLAP 3", 24) + "|" +
             DotText("b -GPWS FLAP MODE", "OFF", 24) + "|" +
             DotText("b -GPWS LDG FLAP 3", "ON", 24) + "|" + approach,
         {"FLAPS", "AP 1+2", "A/THR"},
         "sd_status_flaps_fault"},
        {"flaps fault at lever 5, GPWS switches set",
         flaps(16383, 1, 1),
         "bMAX SPEED..........177||bFLAPS LEVER....RECYCLE||bFUEL CONSUMPT INCRSD|FMS PRED "
         "UNRELIABLE||wuAPPRPROC:n|" +
             DotText("bFLAPS", "KEEP CONF FULL", 24) + "|" + approach,
         {"FLAPS", "AP 1+2", "A/THR"}},
        {"flaps up after lever 3: the last placard, no fuel lines",
         [flaps] {
             flaps(16383 * 0.5, 1, 0)();
             MessageDisplay(1);
             Sim.fsControlsOut1 = 0;
         },
         "bMAX SPEED..........200||bFLAPS LEVER....RECYCLE||wuAPPRPROC:n|" +
             DotText("b -GPWS FLAP MODE", "OFF", 24) + "|" + approach,
         {"FLAPS", "AP 1+2", "A/THR"}},
        {"engine 2 failure alone", fire(kFailEng2FailSeized, 0), icing, engine2},
        {"engine 2 failure with the engine 1 fire", fire(kFailEng2FailSeized, 51), icing, engine1,
         "sd_status_eng2_fail_eng1_fire"},
        {"engine 1 failure with the engine 2 fire", fire(kFailEng1FailSeized, 52), icing, engine2},
        {"engine 1 windmilling with the engine 2 fire", fire(kFailEng1FailWindmill, 52), icing,
         engine2},
    };
    for (const PageRuleRow& row : rows) {
        SCOPED_TRACE(row.name);
        Ecam = {};
        TypeData = {};
        Sim.fsControlsOut1 = 0;
        row.state();
        MessageDisplay(1);  // the E/WD's warning pass of the frame
        Ecam.StatusPageRequested = -1;
        Draw("ENG");
        EXPECT_EQ(StatusRows(), RowsOf(row.status));
        EXPECT_EQ(InopDrawn(), row.inop);
        if (row.picture) SaveTestImage(Capture(), row.picture);
    }
}

}  // namespace
