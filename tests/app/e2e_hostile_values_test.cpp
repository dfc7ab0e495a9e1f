// The whole program against simhost while a script fills the offsets of the attitude, the
// speeds, the altitude and the heading with extreme values: the PFD keeps drawing and each
// offset is logged once.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "core/log.h"
#include "core/state/program_state.h"
#include "platform/png_image.h"
#include "program_fixture.h"
#include "simhost/sim_host.h"
#include "simhost/sim_script.h"
#include "support/render_check.h"

namespace {

class E2eHostileValues : public ProgramFixture {
  protected:
    E2eHostileValues() : ProgramFixture(20) {}
};

// Each block puts one extreme value into every offset of the flight data: the largest and
// the most negative 32-bit values and all bits set, with not-a-number, an infinity and the
// largest double in the 64-bit vertical speed.
std::string HostileScript() {
    const char* words[] = {"0x7FFFFFFF", "0x80000000", "0xFFFFFFFF"};
    const char* doubles[] = {"0x7FF8000000000000", "0xFFF0000000000000", "0x7FEFFFFFFFFFFFFF"};
    std::string text;
    for (int i = 0; i < 3; ++i) {
        for (const char* offset :
             {"0578", "057C", "02BC", "02B8", "0570", "0574", "3324", "0580", "02C8", "31E4"})
            text += std::string("set ") + offset + " 4 " + words[i] + "\n";
        text += "set 11C6 2 0xFFFF\n";
        for (const char* offset : {"31A0", "0918", "09B0", "30C0", "3070", "3068", "3078", "0A48",
                                   "0AE0", "0908", "2ED0", "2ED8"})
            text += std::string("set ") + offset + " 8 " + doubles[i] + "\n";
        for (const char* offset : {"07BC", "07D4", "0BF0", "5424", "5420", "3101", "086C"})
            text += std::string("set ") + offset + " 4 " + words[i] + "\n";
        text += "wait 1\n";
    }
    return text + "loop\n";
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST_F(E2eHostileValues, ThePfdKeepsDrawingAndEachOffsetIsLoggedOnce) {
    SimHost host;
    ASSERT_TRUE(host.start());
    host.setI32(0x0564, static_cast<int32_t>(47.5 / 8.998425275576774e-06));  // 47.5 N
    SimScript script;
    std::string error;
    ASSERT_TRUE(ParseSimScript(HostileScript(), &script, &error)) << error;

    // Each wait lets lmfd run 5 connected cycles, however fast the machine is.
    std::atomic<int> connectedCycles{0};
    std::atomic<bool> stop{false};
    std::thread player([&] {
        RunSimScript(script, host, [&](uint32_t) {
            const int target = connectedCycles.load() + 5;
            while (connectedCycles.load() < target && !stop.load()) std::this_thread::yield();
            return !stop.load();
        });
    });
    int drawn = 0;
    RgbaImage frame;
    SetAfterCycleHook([&] {
        if (Program.LinkConnected && Program.RunWithData) ++connectedCycles;
        if (connectedCycles.load() > 10 && LitPixels(window_.lastFrame()) > 5000) ++drawn;
        if (connectedCycles.load() >= 150 && frame.pixels.empty()) {
            frame = window_.lastFrame();
            window_.requestClose();
        }
    });
    window_.setCaptureOnSwap(true);
    const auto [code, err] = RunProgram();
    stop = true;
    player.join();
    host.stop();
    ASSERT_EQ(code, 0) << err;
    const std::filesystem::path out =
        std::filesystem::path(LUMENFOLD_BIN_DIR).parent_path() / "test-output";
    std::filesystem::create_directories(out);
    for (size_t i = 3; i < frame.pixels.size(); i += 4) frame.pixels[i] = 255;
    WritePng((out / "e2e_hostile_values.png").string(), frame);

    const std::string log = dir_.read(LogFileName());
    EXPECT_EQ(Count(log, "frame abandoned"), 0) << log;
    EXPECT_EQ(Count(log, "data cycle step skipped"), 0) << log;
    EXPECT_GT(drawn, 100);
    EXPECT_GT(LitPixels(frame), 5000);
    // The attitude and heading words always give angles; the others reach beyond their fields.
    for (const char* field :
         {"altitude (fsReadData output 3, offset 0x0570)",
          "true airspeed (fsReadData output 8, offset 0x02B8)",
          "vertical speed (fsReadData output 9, offset 0x02C8)", "fsWeights argument 1"}) {
        EXPECT_EQ(Count(log, std::string("link value ") + field), 1) << field << "\n" << log;
    }
}
