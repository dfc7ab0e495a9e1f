// The electrical start-up of the whole program against simhost: with StartElecOff the
// displays wait dark behind the start-up word the program leaves at 0x0510 (510 with
// StartElecSingle, 1 without) until a companion writes 0 there, and then light within 4 s.
// The program's clock moves 100 ms a cycle, however long a cycle takes here.
#include <gtest/gtest.h>

#include <string>

#include "core/clock.h"
#include "program_fixture.h"
#include "simhost/sim_host.h"
#include "support/render_check.h"

namespace {

constexpr double kCycleSeconds = 0.1;
constexpr int kDarkCycles = 30;  // past the warm-up cycles, which draw no frame
constexpr int kLit = 5000;       // lit pixels of a frame whose displays are drawn

class E2ePowerUp : public ProgramFixture {
  protected:
    E2ePowerUp() : ProgramFixture(1) {}

    struct Run {
        int code = -1;
        std::string err;
        int startWord = -1;    // the word at 0x0510 before the companion's power-on
        RgbaImage dark, lit;   // the last frame before it, the first lit frame after it
        double litAfter = -1;  // seconds from the power-on to the first lit frame
        int wordAtEnd = -1;
    };

    // Starts the program in its folder with the given settings file, lets it wait dark for
    // 3 s, then plays the companion's power-on and runs until a frame is lit or 6 s have
    // passed.
    Run PowerOnByCompanion(const std::string& ini) {
        dir_.write("lumvex.ini", ini);
        ResetEveryProgramRecord();
        Run run;
        SimHost host;
        FakeWindow window;
        if (!host.start() || !window.create(512, 512)) {
            ADD_FAILURE() << "no simulator or no drawing surface";
            return run;
        }
        host.setI32(0x0564, static_cast<int32_t>(47.5 / 8.998425275576774e-06));  // 47.5 N
        double now = 1000, powerOn = 0;
        int darkCycles = 0, cycles = 0;
        SetMonotonicClock([&] { return now; });
        SetAfterCycleHook([&] {
            now += kCycleSeconds;
            if (++cycles > 5000) window.requestClose();
            if (powerOn == 0) {
                const int word = host.u16(0x0510);
                if (!Program.LinkConnected || word == 0) return;
                run.startWord = word;
                run.dark = window.lastFrame();
                if (++darkCycles < kDarkCycles) return;
                host.setU16(0x0510, 0);  // the companion switches the power on
                powerOn = now;
                return;
            }
            if (LitPixels(window.lastFrame()) > kLit) {
                run.lit = window.lastFrame();
                run.litAfter = now - powerOn;
                window.requestClose();
            } else if (now - powerOn > 6) {
                window.requestClose();
            }
        });
        window.setCaptureOnSwap(true);
        testing::internal::CaptureStderr();
        run.code = RunLmfd(options_, window);
        run.err = testing::internal::GetCapturedStderr();
        SetAfterCycleHook(nullptr);
        SetMonotonicClock(nullptr);
        Program.MainWindow = nullptr;
        run.wordAtEnd = host.u16(0x0510);
        host.stop();
        return run;
    }

    static std::string Replaced(std::string text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        if (at == std::string::npos) {
            ADD_FAILURE() << "no \"" << from << "\" in the settings file";
            return text;
        }
        return text.replace(at, from.size(), to);
    }
};

}  // namespace

TEST_F(E2ePowerUp, ACompanionsPowerOnLightsTheDisplaysWithinFourSecondsInBothStartModes) {
    const std::string shipped =
        Replaced(dir_.read("lumvex.ini"), "StartElecOff=Off", "StartElecOff=On");
    const struct {
        const char* name;
        bool single;  // each display lit on its own
        int startWord;
    } modes[] = {{"single", true, 510}, {"together", false, 1}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.name);
        const Run run = PowerOnByCompanion(
            m.single ? Replaced(shipped, "StartElecSingle=Off", "StartElecSingle=On") : shipped);
        EXPECT_EQ(run.code, 0) << run.err;
        SaveTestImage(run.dark, std::string("e2e_power_up_") + m.name + "_dark");
        SaveTestImage(run.lit, std::string("e2e_power_up_") + m.name + "_lit");
        EXPECT_EQ(run.startWord, m.startWord);
        EXPECT_LT(LitPixels(run.dark), kLit);
        EXPECT_GE(run.litAfter, 0) << "still dark 6 s after the power-on; word " << run.wordAtEnd;
        EXPECT_LE(run.litAfter, 4);
        EXPECT_EQ(run.wordAtEnd, 0);
    }
}
