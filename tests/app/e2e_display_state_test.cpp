/*
 * Runs the whole program against a simhost simulator with a parked aircraft and checks what it
 * keeps as display state. A brightness byte set in the simulator dims the drawn engine display.
 * The first cycle shows the starting values of the ECAM, display and program records. The layout
 * file written at a clean exit keeps a saved ND mode, range, options and SD page, or the fresh
 * defaults. The fixture swaps in a white square for the engine display and restores the registered
 * one in TearDown. RunUntilConnected closes the window on the first connected cycle, and
 * SavedLayout decodes what the exit wrote.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/layout_file.h"
#include "core/state/display_state.h"
#include "core/state/ecam_state.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/sim_data.h"
#include "gl/display_registry.h"
#include "platform/png_image.h"
#include "program_fixture.h"
#include "simhost/sim_host.h"

namespace {

// The whole program against simhost, its time running 20 times faster than the steady clock.
class E2eDisplayState : public ProgramFixture {
  protected:
    E2eDisplayState() : ProgramFixture(20) {}
    void TearDown() override {
        // Registers saved_ back into the slot before the base fixture tears down, so later tests
        // draw with what was there before.
        RegisterDisplay(DisplaySlot::EcamDisplay, saved_);
        ProgramFixture::TearDown();
    }
    // Stands in for the engine and warning display: a white square at its origin.
    void RegisterWhiteEngineDisplay() {
        // RegisterDisplay returns the draw it replaces, which is kept for TearDown. The square
        // spans 200 units around the given origin, enough pixels to count.
        saved_ = RegisterDisplay(DisplaySlot::EcamDisplay, [](double x, double y, double) {
            glColor3f(1, 1, 1);
            glRectd(x - 100, y - 100, x + 100, y + 100);
        });
    }
    void WriteLayout(const LayoutSettings& layout) {
        // Written before RunProgram, so the program loads it at start-up.
        dir_.write("lumvex.set", EncodeLayout(layout));
    }
    // Runs the program against simhost with a parked aircraft and closes it on the first
    // connected cycle; onCycle, when given, runs after every cycle before that check.
    void RunUntilConnected(const std::function<void()>& onCycle = {});
    LayoutSettings SavedLayout() {
        LayoutSettings written;
        DecodeLayout(dir_.read("lumvex.set"), written);
        return written;
    }

    DisplayDraw saved_;
};

// A parked aircraft at 47.5 N, 8.5 E: a position of 0 counts as no data.
void ParkAircraft(SimHost& host) {
    // The latitude and longitude are written as degrees divided by the host's unit size. They are
    // nonzero, so the position counts as data.
    host.setI32(0x0564, static_cast<int32_t>(47.5 / 8.998425275576774e-06));
    host.setI32(0x056C, static_cast<int32_t>(8.5 / 8.381903171539307e-08 / 4294967296.0));
}

// The frames go beside the build's other test pictures, outside the temporary folder.
void SaveFrame(const RgbaImage& image, const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::path(LUMENFOLD_BIN_DIR).parent_path() / "test-output";
    // Does nothing when the folder exists, so repeated runs overwrite the same file names.
    std::filesystem::create_directories(dir);
    WritePng((dir / (name + ".png")).string(), image);
}

bool Connected() {
    // A cycle counts only when the program runs with data and the link to simhost is up.
    return Program.RunWithData && Program.LinkConnected;
}

// Steps four bytes a pixel through the RGBA buffer and tests only red, inclusive at both ends. The
// square is white, so its red byte follows its brightness.
int PixelsWithRed(const RgbaImage& image, int low, int high) {
    int count = 0;
    for (size_t i = 0; i < image.pixels.size(); i += 4)
        if (image.pixels[i] >= low && image.pixels[i] <= high) ++count;
    return count;
}

}  // namespace

void E2eDisplayState::RunUntilConnected(const std::function<void()>& onCycle) {
    SimHost host;
    ASSERT_TRUE(host.start());
    ParkAircraft(host);
    SetAfterCycleHook([&] {
        if (onCycle) onCycle();
        if (Connected()) window_.requestClose();
    });
    const auto [code, err] = RunProgram();
    host.stop();
    ASSERT_EQ(code, 0) << err;
}

TEST_F(E2eDisplayState, DimmerValueSetInTheSimulatorDimsTheDrawnPage) {
    LayoutSettings layout;
    layout.Page = 3;
    WriteLayout(layout);
    RegisterWhiteEngineDisplay();
    SimHost host;
    ASSERT_TRUE(host.start());
    ParkAircraft(host);

    // The phases run in order: wait for more than five connected cycles, keep a frame once the
    // square is drawn bright, set the dimmer in simhost, then wait until the program reads 50 back
    // and more than three further cycles have drawn with it.
    enum Phase { Connecting, Bright, Dimming, Done } phase = Connecting;
    int cycles = 0, settled = 0;
    RgbaImage bright, dimmed;
    SetAfterCycleHook([&] {
        // The cap ends a run that never reaches Done; the assertion on phase below then reports
        // it.
        if (++cycles > 20000) window_.requestClose();
        switch (phase) {
            case Connecting:
                if (Connected() && ++settled > 5) phase = Bright;
                break;
            case Bright:
                // No red between 250 and 255 means the square is not drawn at full brightness yet,
                // so this phase waits for a later frame.
                if (PixelsWithRed(window_.lastFrame(), 250, 255) == 0) break;
                bright = window_.lastFrame();
                host.setU8(0x55F2, 50);  // brightness of the engine and warning display
                settled = 0;
                phase = Dimming;
                break;
            case Dimming:
                if (Sim.qoDimmerOut3 == 50 && ++settled > 3) {
                    dimmed = window_.lastFrame();
                    phase = Done;
                    window_.requestClose();
                }
                break;
            case Done:
                break;
        }
    });
    window_.setCaptureOnSwap(true);
    const auto [code, err] = RunProgram();
    host.stop();
    ASSERT_EQ(code, 0) << err;
    ASSERT_EQ(phase, Done) << err;
    SaveFrame(bright, "e2e_dimmer_off");
    SaveFrame(dimmed, "e2e_dimmer_50");
    // The white square at full brightness, then at half of it.
    EXPECT_GT(PixelsWithRed(bright, 250, 255), 1000);
    // At 50 nothing of the square stays at 200 or above, and more than 1000 pixels fall between
    // 115 and 140.
    EXPECT_EQ(PixelsWithRed(dimmed, 200, 255), 0);
    EXPECT_GT(PixelsWithRed(dimmed, 115, 140), 1000);
}

TEST_F(E2eDisplayState, TheRunningProgramStartsFromTheDocumentedValues) {
    bool seen = false;
    double oxygen = 0, n1Limit = 0, panelHeight = 0;
    int pointer1 = 0, commandPrev = 0;
    bool isisLs = false;
    // Cleared first, so the values checked can only come from the program's own start-up and not
    // from an earlier test.
    Ecam = {};
    Ecam.CrewOxyPress = Ecam.N1Limit = 0;
    Display.IsisLsOn = false;
    ASSERT_NO_FATAL_FAILURE(RunUntilConnected([&] {
        // onCycle runs on every cycle, so this keeps the values of the first cycle after start-up,
        // connected or not; later cycles return here.
        if (seen) return;
        seen = true;
        oxygen = Ecam.CrewOxyPress;
        n1Limit = Ecam.N1Limit;
        panelHeight = Display.ControlsPanelHeight;
        pointer1 = Display.NDPointer1Source;
        commandPrev = Program.CduCommandPrev;
        isisLs = Display.IsisLsOn;
    }));
    ASSERT_TRUE(seen);
    EXPECT_EQ(oxygen, 1850);
    EXPECT_EQ(n1Limit, 102);
    EXPECT_EQ(panelHeight, 280);
    EXPECT_EQ(pointer1, -1);
    EXPECT_EQ(commandPrev, -1);
    EXPECT_TRUE(isisLs);
}

TEST_F(E2eDisplayState, TheSavedDisplayStateSurvivesAStartAndACleanExit) {
    LayoutSettings saved;
    // The values differ from the fresh defaults of range 80 and options 1 checked in the next
    // test, so a file that fell back to defaults would fail here.
    saved.NDMode = 2;
    saved.SavedNDRange = 160;
    saved.SavedEfisOptions = 5;
    saved.SavedSdPage = 4;
    saved.LayoutInit = 1;
    WriteLayout(saved);
    ASSERT_NO_FATAL_FAILURE(RunUntilConnected());
    const LayoutSettings written = SavedLayout();
    EXPECT_EQ(written.NDMode, 2);
    EXPECT_EQ(written.SavedNDRange, 160);
    EXPECT_EQ(written.SavedEfisOptions, 5);
    EXPECT_EQ(written.SavedSdPage, 4);
}

TEST_F(E2eDisplayState, AFreshInstallationSavesTheDefaultRangeAndOptions) {
    // This test writes no layout before the run, so the file checked is the one the exit writes.
    ASSERT_NO_FATAL_FAILURE(RunUntilConnected());
    const LayoutSettings written = SavedLayout();
    EXPECT_EQ(written.SavedNDRange, 80);
    EXPECT_EQ(written.SavedEfisOptions, 1);
}
