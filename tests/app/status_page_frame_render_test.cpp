// Page 7 with the SD on STATUS, drawn by the program's frame: the E/WD above
// runs the warning pass whose flap placard the STATUS page of the SD below
// reads in the same frame, an engine fire's lists win over the failure code's,
// the STATUS rows keep left of the separator, and the status script's test
// section shows through the test key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../platform/fake_window.h"
#include "app/frame/frame_composition.h"
#include "app/input/key_codes.h"
#include "app/input/key_delivery.h"
#include "app/program.h"
#include "app/startup/opengl_startup.h"
#include "core/clock.h"
#include "core/failure_codes.h"
#include "gl/text.h"
#include "support/a320_type.h"
#include "support/program_records.h"
#include "support/render_check.h"
#include "support/temp_dir.h"

namespace {

class RenderStatusPageFrame : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProgramRecords();
        SetMonotonicClock([] { return 500.0; });
        ASSERT_TRUE(window_.create(512, 512));
        AttachMainWindow(window_);
        SetupOpengl();
        window_.setCaptureOnSwap(true);
        Program.RunWithData = true;
        Layout.Page = 7;
        SimFlags.EngineCount = 2;
        SetFrameCallObserver([](const char* name, double, double) {
            if (std::strcmp(name, "crtEngine") == 0) ++displays_;
        });
        WatchTexts(&Record);
    }
    void TearDown() override {
        WatchTexts(nullptr);
        SetFrameCallObserver(nullptr);
        SetMonotonicClock(nullptr);
        ResetProgramRecords();
    }

    // One frame; afterwards lower_ holds the texts that the SD below the E/WD
    // drew.
    void Paint() {
        displays_ = 0;
        lower_.clear();
        myForm_Paint();
    }
    // Page 7 moved and brought nearer, so that the window shows the SD.
    static void SdInView() {
        Layout.Zoom1[7] = Layout.Zoom2[7] = -250;
        Layout.X1[7] = Layout.X2[7] = -447;
        Layout.Y1[7] = Layout.Y2[7] = 38;
    }
    // The lower display's single characters (the STATUS column) joined in drawing
    // order.
    static std::string LowerLetters() {
        std::string out;
        for (const DrawnText& t : lower_)
            if (t.text.size() == 1) out += t.text;
        return out;
    }
    static bool LowerDrew(const std::string& text) {
        for (const DrawnText& t : lower_)
            if (t.text == text) return true;
        return false;
    }
    // The STATUS column's characters above the data strip, in the page's frame in
    // which the separator stands at x = 50; rightmost is where the rightmost of
    // them starts.
    static std::vector<std::string> StatusRows(float& rightmost) {
        std::map<float, std::map<float, std::string>, std::greater<>> rows;
        rightmost = -1000;
        for (const DrawnText& t : lower_)
            if (t.text.size() == 1 && t.text != "_" && t.y > -120) {
                rows[t.y][t.x] += t.text;
                rightmost = std::max(rightmost, t.x);
            }
        std::vector<std::string> out;
        for (const auto& [y, row] : rows) {
            out.emplace_back();
            for (const auto& [x, letter] : row) out.back() += letter;
        }
        return out;
    }

    FakeWindow window_;
    static inline int displays_ = 0;
    static inline std::vector<DrawnText> lower_;

  private:
    static void Record(const DrawnText& t) {
        if (displays_ == 2) lower_.push_back(t);
    }
};

struct FrameRow {
    const char* name;
    std::function<void()> state;
    std::string statusLine;  // a STATUS row as drawn
    std::string inopEntry;   // an INOP SYS entry as drawn
    const char* picture;
};

TEST_F(RenderStatusPageFrame, StatusReadsTheEwdPassAndTheFireComesLast) {
    const std::vector<FrameRow> rows{
        {"flaps fault with the flaps at lever 3",
         [] {
             Ecam.AtaCode = kFailFlapsFault;
             UseA320FlapTable();
             Sim.fsControlsOut1 = 16383 * 0.5;
         },
         "MAX SPEED..........200", "FLAPS", "frame-page-7-status-flaps-fault"},
        {"engine 2 failure with the engine 1 fire",
         [] {
             Ecam.AtaCode = kFailEng2FailSeized;
             Ecam.FireStatus = 51;
         },
         "AVOID ICING CONDITIONS", "ENG 1 BLEED", "frame-page-7-status-eng1-fire"},
    };
    for (const FrameRow& row : rows) {
        SCOPED_TRACE(row.name);
        Ecam = {};
        TypeData = {};
        Sim = {};
        row.state();
        Ecam.StatusPageRequested = -1;
        Paint();
        SaveTestImage(window_.lastFrame(), row.picture);
        ASSERT_EQ(displays_, 2) << "the E/WD above, the SD below";
        EXPECT_TRUE(LowerDrew("STATUS"));
        EXPECT_NE(LowerLetters().find(row.statusLine), std::string::npos) << LowerLetters();
        EXPECT_TRUE(LowerDrew(row.inopEntry));
    }
}

// Slats locked with the GPWS flap switch not set: the landing distance line
// starts its own row, so no STATUS character reaches the separator.
TEST_F(RenderStatusPageFrame, SlatsLockedKeepsEveryStatusRowLeftOfTheSeparator) {
    Ecam.AtaCode = kFailSlatsLocked;
    Ecam.StatusPageRequested = -1;
    SdInView();
    Paint();
    SaveTestImage(window_.lastFrame(), "frame-page-7-status-slats-locked");
    ASSERT_EQ(displays_, 2);
    float rightmost = 0;
    const std::vector<std::string> rows = StatusRows(rightmost);
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "APPR PROC ", "-FOR LDG.......USE FLAP 3", "-GPWS LDG FLAP 3.......ON",
                        "-LDG DIST PROC......APPLY", "APPR SPD : VREF + 25 KT"}));
    EXPECT_LE(rightmost + 5.25f, 50) << "a character starts at " << rightmost;
    EXPECT_TRUE(LowerDrew("SLATS"));
}

// A test section with a block that lacks its "then" and one whose condition has
// no operator: the test key loads the script, and the page shows the section's
// other rows and items without the two blocks.
TEST_F(RenderStatusPageFrame, TestSectionShowsItsRowsAroundMalformedBlocks) {
    InFolder folder;
    folder.dir().write("320status.txt",
                       "[test]\r\nstatus\r\n|gFIRST ROW\r\nif fsPause = 0\r\n|NO THEN\r\n"
                       "endif\r\n|bSECOND ROW\r\nif fsPause then\r\n|NO OPERATOR\r\nendif\r\n"
                       "|THIRD ROW\r\ninop\r\nITEM A\r\n|\r\nITEM B\r\nend\r\n");
    Program.LinkConnected = false;
    Form_KeyDown(kVkHome, kCtrlBit);
    ASSERT_EQ(Ecam.StatusTestSection, 1);
    SdInView();
    Paint();
    SaveTestImage(window_.lastFrame(), "frame-page-7-status-test-section");
    ASSERT_EQ(displays_, 2);
    float rightmost = 0;
    EXPECT_EQ(StatusRows(rightmost),
              (std::vector<std::string>{"FIRST ROW", "SECOND ROW", "THIRD ROW"}));
    EXPECT_TRUE(LowerDrew("ITEM A"));
    EXPECT_TRUE(LowerDrew("ITEM B"));
}

}  // namespace
