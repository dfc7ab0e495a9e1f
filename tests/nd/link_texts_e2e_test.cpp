// Texts the simulator hands over 8 bytes at a time in 64-bit floats, read as the program
// reads them: the built liblumvex.so, loaded through the binder, against simhost on a thread
// of its own. The simulator folder, a path of letters and backslashes, is found and its
// flight plan and weather picture are used; named stations keep their idents on the ND.
#include <cstring>
#include <filesystem>

#include "app/cycle/navaid_idents.h"
#include "core/link_values.h"
#include "core/log.h"
#include "core/receiver_reads.h"
#include "core/sim_folders.h"
#include "core/state/plan_state.h"
#include "nd/navaid_database.h"
#include "nd/nd_frame.h"
#include "nd/weather_radar.h"
#include "nd_fixture.h"
#include "simhost/sim_host.h"
#include "support/linked_host.h"
#include "support/temp_dir.h"
#include "text_recorder.h"

namespace {

namespace fs = std::filesystem;

constexpr Rgb kRouteGreen{25, 255, 25};

// Opening the link to simhost puts the binder's calls in force in place of the fixture's
// fake.
class E2eLinkTexts : public RenderNdFixture {
  protected:
    void SetUp() override {
        RenderNdFixture::SetUp();
        if (HasFatalFailure()) return;
        ResetLinkValueGuard();
        Settings.Log = true;
        Program.FsPathAttempts = 0;
        fs::create_directories("runtime");
        ASSERT_TRUE(OpenLinkToHost(host_, folder_.dir().path() / "runtime"));
    }
    void TearDown() override {
        CloseLinkToHost(host_);
        Settings.PathMap.clear();
        Settings.ShowRadar = false;
        Program.LinkConnected = false;
        Program.FsPath.clear();
        Program.FsPath2.clear();
        Program.FsPath2Windows.clear();
    }
    void Poll() { ASSERT_EQ(PollLink(), 0); }
    void SetText(uint32_t offset, const std::string& text) {
        host_.setBytes(offset, text.data(), text.size());
    }
    std::string Log() const { return folder_.dir().read(LogFileName()); }
    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }

    InFolder folder_;
    SimHost host_;
};

}  // namespace

TEST_F(E2eLinkTexts, TheSimulatorFolderOfLettersAndBackslashesIsFoundAndUsed) {
    const fs::path sims = folder_.dir().path() / "sims";
    Settings.PathMap = "c:\\sims > " + sims.string();
    // A plan of two points 10 and 20 NM north of the aircraft, and a weather picture.
    fs::create_directories(sims / "fs9" / "flight" / "pilots");
    folder_.dir().write("sims/fs9/flight/pilots/north.pln",
                        "[flightplan]\r\n"
                        "waypoint.0=, ONE, , ONE, I, N34* 10.00', W118* 24.00', +0,\r\n"
                        "waypoint.1=, TWO, , TWO, I, N34* 20.00', W118* 24.00', +0,\r\n");
    folder_.dir().write("sims/fs9/flight/qowx.dat", std::string(256 * 256 * 3 + 32, '\0'));
    // Every 8-byte piece of this text reads as a number far beyond any word.
    SetText(0x3E00, std::string("c:\\sims\\fs9\\flight\\\0", 20));
    host_.setU16(0x3306, 0x2850);

    getFSPath();
    EXPECT_EQ(Program.FsPath, (sims / "fs9" / "flight").string() + "/");
    EXPECT_EQ(Program.FsPath2, Program.FsPath);
    const std::string log = Log();
    EXPECT_EQ(Count(log, "looking for fspath"), 1) << log;
    EXPECT_EQ(Count(log, "FS Path Not Found"), 0) << log;
    EXPECT_EQ(Count(log, "link value"), 0) << log;
    EXPECT_EQ(Count(log,
                    "Please make sure you have FSUIPC Version 2.9 or later installed. "
                    "Current version:  2.85"),
              1)
        << log;

    // The PLAN map of the simulator's plan, centred on its point ONE.
    Display.NDMode = 2;
    Display.NDPlanIndex = 1;
    UseNavaidDatabase(TwelveNavaids());
    Nav.NavaidBoxLat = -99.0;
    LoadNavaids();
    ASSERT_EQ(Plan.PlanWaypoints.size(), 3u);
    crtND(0, 0);
    const RgbaImage image = capture();
    SaveTestImage(image, "e2e_nd_simulator_folder_plan");
    const auto [rx, ry] = colourNear(image, kRouteGreen, 0, 34, 4);  // the leg from ONE to TWO
    EXPECT_NEAR(rx, 0, 2);
    EXPECT_NEAR(ry, 34, 4);

    // Without a picture of the network folder's or its own, the radar takes the simulator's.
    Settings.ShowRadar = true;
    LoadWxImage();
    EXPECT_TRUE(fs::exists("qowx.dat"));
    EXPECT_TRUE(Nav.WxImageLoaded);
}

TEST_F(E2eLinkTexts, NamedStationsKeepTheirIdentsAndTheVor2DistanceLineShows) {
    // Each ident of 6 bytes is followed by the station's name.
    SetText(0x3000, std::string("LAX\0\0\0LOS ANGELES\0", 18));
    SetText(0x301F, std::string("SLI\0\0\0SEAL BEACH\0", 17));
    host_.setU16(0x3300, 4);  // NAV2 receives its station
    SetText(0x0C33, "12.5");  // NAV2's distance
    ShowDataNavaidIdents();   // asks for the radio values
    ReadNavReceivers();
    Poll();
    ShowDataNavaidIdents();
    ReadNavReceivers();
    EXPECT_EQ(Sim.Nav1Name, "LAX");
    EXPECT_EQ(Sim.Nav2Ident, "SLI");
    EXPECT_EQ(Count(Log(), "link value"), 0) << Log();

    Display.NDMode = 1;
    Display.NDPointer2Source = 2;
    TextRecorder rec;
    crtND(0, 0);
    SaveTestImage(capture(), "e2e_nd_named_stations");
    for (const char* text : {"VOR2", "SLI", "12.5", " NM"})
        EXPECT_NE(rec.find(text), nullptr) << "\"" << text << "\" not drawn:\n" << rec.dump();
}

TEST_F(E2eLinkTexts, ANumberReadWithFsReadDIsStillChecked) {
    host_.setF64(0x2EC0, 1e300);
    double trim = 0;
    ASSERT_EQ(ReadDNumber(0x2EC0, trim), 0);
    EXPECT_EQ(trim, 4294967295.0);
    EXPECT_EQ(Count(Log(), "link value fsReadD argument 2 was 1e+300"), 1) << Log();
    LinkBytes8 bytes{};
    ASSERT_EQ(LinkSeam().ReadD(0x2EC0, bytes), 0);
    double raw = 0;
    std::memcpy(&raw, bytes.data(), sizeof raw);
    EXPECT_EQ(raw, 1e300);  // as bytes the same 8 are handed over unchanged
}
