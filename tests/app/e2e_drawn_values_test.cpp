// The whole program against simhost and the built link library: values that the simulator
// and the companions publish, or leave out, reach the PFD, the ND and the E/WD as the program
// draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/layout_file.h"
#include "core/layout_reset.h"
#include "core/state/engine_data.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/sim_data.h"
#include "gl/text.h"
#include "program_fixture.h"
#include "simhost/sim_host.h"
#include "support/render_check.h"

namespace {

std::vector<std::string>& CycleTexts() {
    static std::vector<std::string> texts;
    return texts;
}

void RecordText(const DrawnText& t) {
    CycleTexts().push_back(t.text);
}

bool Drew(const std::string& text) {
    const auto& texts = CycleTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The same, with the leading blanks of a right-aligned figure left out.
bool DrewFigure(const std::string& figure) {
    return std::any_of(CycleTexts().begin(), CycleTexts().end(), [&](const std::string& t) {
        const size_t first = t.find_first_not_of(' ');
        return first != std::string::npos && t.substr(first) == figure;
    });
}

// The lit magenta pixels of a frame (the course marks), one flag a pixel.
std::vector<bool> MagentaMask(const RgbaImage& image) {
    std::vector<bool> mask(image.pixels.size() / 4);
    for (size_t i = 0; i < mask.size(); ++i) {
        const uint8_t* p = &image.pixels[i * 4];
        mask[i] = p[0] > 200 && p[1] < 80 && p[2] > 200;
    }
    return mask;
}

// Lit pixels of the mask in the columns from left to right (exclusive).
int CountInColumns(const std::vector<bool>& mask, int width, int left, int right) {
    int n = 0;
    for (size_t i = 0; i < mask.size(); ++i) {
        const int column = static_cast<int>(i) % width;
        if (mask[i] && column >= left && column < right) ++n;
    }
    return n;
}

// An aircraft at 47.5 N, 8.5 E, magnetic variation 11.25 degrees east, true heading 101.25
// (magnetic 90); a position of 0 counts as no data.
void PlaceAircraft(SimHost& host) {
    host.setI32(0x0564, static_cast<int32_t>(47.5 / 8.998425275576774e-06));
    host.setI32(0x056C, static_cast<int32_t>(8.5 / 8.381903171539307e-08 / 4294967296.0));
    host.setU16(0x02A0, 2048);
    host.setU32(0x0580, 1207959552u);
}

class E2eDrawnValues : public ProgramFixture {
  protected:
    E2eDrawnValues() : ProgramFixture(20) {}
    void SetUp() override {
        ProgramFixture::SetUp();
        // The start-up overview page would cover the displays for a while.
        std::string ini = dir_.read("lumvex.ini");
        const size_t at = ini.find("Overview=On");
        ASSERT_NE(at, std::string::npos);
        dir_.write("lumvex.ini", ini.replace(at, 11, "Overview=Off"));
        CycleTexts().clear();
        WatchTexts(&RecordText);
    }
    void TearDown() override {
        WatchTexts(nullptr);
        ProgramFixture::TearDown();
    }
    void StartOnPage(int16_t page) {
        LayoutSettings layout = InitialLayout();
        layout.Page = page;
        dir_.write("lumvex.set", EncodeLayout(layout));
        window_.setCaptureOnSwap(true);
    }
    // Runs the program against the host; after every connected cycle past the warm-up,
    // step sees that cycle's texts and frame and returns true to end the run.
    void Run(SimHost& host, const std::function<bool()>& step) {
        int cycles = 0, connected = 0;
        bool done = false;
        SetAfterCycleHook([&] {
            if (!done && Program.RunWithData && Program.LinkConnected && ++connected > 20)
                done = step();
            if (done || ++cycles > 20000) window_.requestClose();
            CycleTexts().clear();
        });
        const auto [code, err] = RunProgram();
        host.stop();
        ASSERT_EQ(code, 0) << err;
    }
};

}  // namespace

TEST_F(E2eDrawnValues, ANegativeSelectedVerticalSpeedKeepsItsSignOnTheFma) {
    StartOnPage(1);
    SimHost host;
    ASSERT_TRUE(host.start());
    PlaceAircraft(host);
    host.setU32(0x31E4, 300u << 16);  // 300 m above the ground
    host.setU16(0x0504, 0x1040);      // the companion's modes: AP1 engaged, V/S active
    host.setU16(0x04E6, 65536 - 1250);
    bool shown = false;
    RgbaImage frame;
    ASSERT_NO_FATAL_FAILURE(Run(host, [&] {
        if (Sim.RadioAltSmooth < 100) return false;
        shown = Drew("V/S-1200");
        frame = window_.lastFrame();
        return true;
    }));
    SaveTestImage(frame, "e2e-fma-selected-vs-minus-1250");
    EXPECT_TRUE(shown) << "-1250 ft/min rounds to the even hundred and keeps its sign";
    EXPECT_EQ(Sim.fsMCPModesOut2, -1250) << "the shared value is the signed one";
}

TEST_F(E2eDrawnValues, TheIlsCourseOfAVersion13SimulatorIsTheSameOnThePfdAndTheNd) {
    StartOnPage(4);
    SimHost host;
    ASSERT_TRUE(host.start());
    PlaceAircraft(host);
    host.setU16(0x0366, 1);   // on the ground
    host.setU16(0x3300, 64);  // NAV1 receives a localiser
    // Version 13 reports the course of 101.25 true with the variation in it: 90.
    host.setU16(0x3308, 13);
    host.setU16(0x0870, 49152);
    RgbaImage version13, otherVersion;
    double course13 = 0, courseOther = 0;
    // Each phase waits for the eased heading to settle.
    int settled = 0;
    ASSERT_NO_FATAL_FAILURE(Run(host, [&] {
        if (++settled < 60) return false;
        if (version13.pixels.empty()) {
            settled = 0;
            version13 = window_.lastFrame();
            course13 = Sim.IlsCourse;
            // Another version reports the same course as it is.
            host.setU16(0x3308, 12);
            host.setU16(0x0870, 51200);
            return false;
        }
        otherVersion = window_.lastFrame();
        courseOther = Sim.IlsCourse;
        return true;
    }));
    SaveTestImage(version13, "e2e-ils-course-version-13");
    SaveTestImage(otherVersion, "e2e-ils-course-other-version");
    EXPECT_NEAR(course13, 101.25, 0.01);
    EXPECT_NEAR(courseOther, 101.25, 0.01);
    // The PFD on the left half of the window, the ND on the right.
    const std::vector<bool> marks = MagentaMask(version13);
    const int width = version13.width;
    EXPECT_GT(CountInColumns(marks, width, 0, width / 2), 10) << "the PFD's course mark";
    EXPECT_GT(CountInColumns(marks, width, width / 2, width), 10) << "the ND's course mark";
    EXPECT_TRUE(marks == MagentaMask(otherVersion)) << "the same course marks for both versions";
}

// Without a thrust word from the autothrust companion, the data cycle stores the dials' 93.5:
// the E/WD shows the limit in green beside the engines of a cruise with a failure active.
TEST_F(E2eDrawnValues, WithoutAThrustWordTheEwdShowsTheDefaultThrustLimit) {
    StartOnPage(3);
    SimHost host;
    ASSERT_TRUE(host.start());
    PlaceAircraft(host);
    host.setU32(0x31E4, 3000u << 16);  // 3000 m above the ground
    host.setU16(0x0896, 15565);        // both engines at 95 % N2, 85 % N1
    host.setU16(0x0898, 13926);
    host.setU16(0x092E, 15565);
    host.setU16(0x0930, 13926);
    host.setU32(0x574A, 2400011);  // GEN 1 FAULT from the systems companion
    bool figure = false;
    RgbaImage frame;
    ASSERT_NO_FATAL_FAILURE(Run(host, [&] {
        if (Engines.Eng1N1 < 80) return false;
        figure = DrewFigure("93") && Drew(".5");
        frame = window_.lastFrame();
        return true;
    }));
    SaveTestImage(frame, "e2e-ewd-default-thrust-limit");
    EXPECT_EQ(Engines.ThrustLimit, 93.5) << "stored for every reader";
    EXPECT_TRUE(figure) << "the thrust-limit figure";
}
