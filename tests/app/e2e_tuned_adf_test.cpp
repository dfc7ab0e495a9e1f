// The tuned ADF against the whole program: simhost holds an ADF frequency of 1000 kHz or
// more (the thousands digit in the extension word), and lmfd, looking the station up in its
// own navaid file, finds the NDB of that frequency and points the ND's ADF needle at it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/byte_record.h"
#include "core/nav_math.h"
#include "core/state/display_state.h"
#include "core/state/layout.h"
#include "core/state/nav_state.h"
#include "core/state/program_state.h"
#include "core/state/radio_nav_data.h"
#include "core/state/sim_data.h"
#include "program_fixture.h"
#include "simhost/sim_host.h"
#include "support/render_check.h"

namespace {

constexpr double kLat = 47.5;
constexpr double kLon = 8.5;

struct Ndb {
    const char* ident;
    double bearing;  // from the aircraft, 20 NM away
    float kHz;
};

// A navaid file of a fix far south (the loader's lists start after the first record) and
// the NDBs, south to north as the file is sorted.
std::string NavaidFile(const std::vector<Ndb>& ndbs) {
    RecordWriter out;
    auto record = [&](const std::string& type, std::string ident, double lat, double lon,
                      float freq) {
        ident.resize(5, ' ');
        out.Text(type, 3);
        out.Text(ident, 5);
        out.Field(lat);
        out.Field(lon);
        out.Field(freq);
        out.Field(0.0f);
    };
    record("FIX", "SOUTH", -80, 0, 0);
    for (const Ndb& n : ndbs) {
        double lat = kLat, lon = kLon;
        PosFromBrgDist(lat, lon, n.bearing, 20);
        record("NDB", n.ident, lat, lon, n.kHz);
    }
    return out.Bytes();
}

class E2eTunedAdf : public ProgramFixture {
  protected:
    E2eTunedAdf() : ProgramFixture(20) {}
    void SetUp() override {
        ProgramFixture::SetUp();
        ChangeSetting("Benchmark=On", "Benchmark=Off");
    }
};

}  // namespace

// Both NDBs end in 234.5: one east at 234.5 kHz, one west at 1234.5 kHz. The receiver is
// tuned to 1234.5 kHz (0x0234 with the extension 0x0105).
TEST_F(E2eTunedAdf, AnAdfAt1234Point5KhzFindsThe1234Point5KhzNdb) {
    dir_.write("lumvex.nav", NavaidFile({{"LOW", 90, 234.5f}, {"HIGH", 270, 1234.5f}}));
    SimHost host;
    ASSERT_TRUE(host.start());
    host.setI32(0x0564, static_cast<int32_t>(kLat / 8.998425275576774e-06));
    host.setI32(0x056C, static_cast<int32_t>(kLon / 8.381903171539307e-08));
    host.setU16(0x5550, 1);  // the companion leaves radio navigation to the displays
    host.setU16(0x034C, 0x0234);
    host.setU16(0x0356, 0x0105);

    // A companion panel shows the ND alone (command 10 from page 1) and puts bearing
    // pointer 1 on the ADF (74), each once the word is free again.
    int cycles = 0, shown = 0;
    RgbaImage frame;
    SetAfterCycleHook([&] {
        if (++cycles > 20000) return window_.requestClose();
        if (!Program.RunWithData || !Program.LinkConnected || Nav.FoundAdf == 0) return;
        const uint16_t word = host.u16(0x04F4);
        if (Layout.Page == 1 && word == 0) host.setU16(0x04F4, 10);
        if (Layout.Page == 2 && word == 0 && Display.NDPointer1Source != 1) host.setU16(0x04F4, 74);
        if (Layout.Page != 2 || Display.NDPointer1Source != 1 || ++shown != 60) return;
        frame = window_.lastFrame();
        window_.requestClose();
    });
    window_.setCaptureOnSwap(true);
    const auto [code, err] = RunProgram();
    host.stop();
    ASSERT_EQ(code, 0) << err;
    SaveTestImage(frame, "e2e_adf_1234_5");

    EXPECT_EQ(Radio.AdfFreq, 0x12345);
    ASSERT_GT(Nav.FoundAdf, 0);
    EXPECT_EQ(Nav.NavaidDB[static_cast<size_t>(Nav.FoundAdf)].Frequency, 1234.5f);
    EXPECT_EQ(Sim.AdfIdent, "HIGH");
    // West, at the 1234.5 kHz NDB, eased an eighth of the way toward the simulator's own
    // relative bearing, 0 here.
    EXPECT_NEAR(Radio.AdfBearing, 270 + 90 / 8.0, 0.5);
}
