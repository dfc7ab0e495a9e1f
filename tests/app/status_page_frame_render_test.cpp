// Page 7 with the SD on STATUS, drawn by the program's frame: the E/WD above runs the warning
// pass whose flap placard the STATUS page of the SD below reads in the same frame, and an
// engine fire's lists win over the failure code's.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../platform/fake_window.h"
#include "app/frame/frame_composition.h"
#include "app/program.h"
#include "app/startup/opengl_startup.h"
#include "core/clock.h"
#include "core/failure_codes.h"
#include "gl/text.h"
#include "support/a320_type.h"
#include "support/program_records.h"
#include "support/render_check.h"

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

    // One frame; afterwards lower_ holds the texts that the SD below the E/WD drew.
    void Paint() {
        displays_ = 0;
        lower_.clear();
        myForm_Paint();
    }
    // The lower display's single characters (the STATUS column) joined in drawing order.
    static std::string LowerLetters() {
        std::string out;
        for (const std::string& t : lower_)
            if (t.size() == 1) out += t;
        return out;
    }
    static bool LowerDrew(const std::string& text) {
        for (const std::string& t : lower_)
            if (t == text) return true;
        return false;
    }

    FakeWindow window_;
    static inline int displays_ = 0;
    static inline std::vector<std::string> lower_;

  private:
    static void Record(const DrawnText& t) {
        if (displays_ == 2) lower_.push_back(t.text);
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

}  // namespace
