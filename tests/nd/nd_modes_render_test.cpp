// The ND modes drawn offscreen through the ND frame, against reviewed reference pictures
// and pixel probes at the places the geometry gives.
#include <cmath>

#include "core/state/plan_state.h"
#include "nd/navaid_database.h"
#include "nd/nd_frame.h"
#include "nd_fixture.h"
#include "support/temp_dir.h"

namespace {

constexpr Rgb kNavMagenta{255, 0, 255};
constexpr Rgb kCyan{0, 255, 255};
constexpr Rgb kRouteGreen{25, 255, 25};

class RenderNd : public RenderNdFixture {
  protected:
    void SetUp() override {
        RenderNdFixture::SetUp();
        Sim.Heading = 0;
        Sim.ApHeading = 20;
        Sim.GroundSpeed = 280;
        Sim.Altitude = 12000;
        Display.NDPointer1Source = 2;
        Display.NDPointer2Source = 2;
    }
    // One ND frame at the centre; the model-view stack must be back where it was.
    RgbaImage draw() {
        const int depth = stackDepth();
        crtND(0, 0);
        EXPECT_EQ(stackDepth(), depth) << "matrix pushes balanced";
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return capture();
    }
    // Selects and compiles the fixture navaids for the current mode.
    void loadNavaids() {
        UseNavaidDatabase(TwelveNavaids());
        Nav.NavaidBoxLat = -99.0;
        LoadNavaids();
    }
    void expectPicture(const RgbaImage& image, const std::string& name) {
        SaveTestImage(image, name);
        EXPECT_EQ(CompareWithReference(image, name), "");
    }
};

}  // namespace

TEST_F(RenderNd, RoseIlsPutsTheGlideSlopeDiamond49UnitsUp) {
    Display.NDSubModeFlag = -1;
    Sim.fsNavsOut1 = 2;         // localiser received
    Radio.fsNavsOut4 = 30;      // course
    Sim.fsNavsOut8 = 1;         // glide slope received
    Sim.fsNavsOut7 = 200 << 8;  // glide-slope needle byte 200, localiser centred
    Nav.RoseGsSmooth = 49;      // settled
    const RgbaImage image = draw();
    const auto [gx, gy] = colourNear(image, {255, 25, 255}, 170, 49, 16);
    EXPECT_NEAR(gx, 170, 2);
    EXPECT_NEAR(gy, 49, 2);
    EXPECT_NEAR(Nav.RoseGsSmooth, 49, 1e-9);
    expectPicture(image, "nd_rose_ils");
}

TEST_F(RenderNd, RoseVorShowsTheBarWithItsToFromArrow) {
    Radio.Vor0Out2 = 45;   // course
    Radio.Vor0Out4 = 220;  // radial: the station lies ahead, TO
    Radio.Vor0Out3 = 10;   // signal
    Sim.AutoTuneStatus = 1 << 2;
    Sim.AutoTuneIdent = "SMO";
    Radio.fsNavsOut9 = 4;
    Radio.fsNavsOut14 = 200;
    Sim.AdfIdent = "LA";
    Radio.AdfBearing = 300;
    Display.NDPointer2Source = 1;
    const RgbaImage image = draw();
    expectPicture(image, "nd_rose_vor");
}

TEST_F(RenderNd, RoseNavDrawsTheFixtureNavaidsAroundTheAircraft) {
    Display.NDMode = 2;
    loadNavaids();
    RgbaImage image = draw();
    const auto [x, y] = colourNear(image, kNavMagenta, 0, 34, 6);
    EXPECT_NEAR(x, 0, 3) << "the VOR 5 NM north";
    EXPECT_NEAR(y, 34, 3);
    expectPicture(image, "nd_rose_nav");

    Radio.Nav1Freq = 0x1310;  // tunes that VOR: blue at the next selection
    glClear(GL_COLOR_BUFFER_BIT);
    loadNavaids();
    image = draw();
    const auto [bx, by] = colourNear(image, kCyan, 0, 34, 6);
    EXPECT_NEAR(bx, 0, 3);
    EXPECT_NEAR(by, 34, 3);
}

TEST_F(RenderNd, ArcDrawsTheVorTwentyMilesAhead126UnitsAboveTheAircraft) {
    Display.NDMode = 1;
    loadNavaids();
    const RgbaImage image = draw();
    const auto [x, y] = colourNear(image, kNavMagenta, 0, -100 + 126, 6);
    EXPECT_NEAR(x, 0, 3);
    EXPECT_NEAR(y, 26, 3);
    expectPicture(image, "nd_arc");
}

// Below the aircraft the ARC map, its navaids (KSMO and LA lie south of the aircraft) and
// the lower half of the compass are clipped away; only the text layer draws there.
TEST_F(RenderNd, ArcLeavesTheAreaBelowTheAircraftClear) {
    Display.NDMode = 1;
    Sim.Heading = 200;         // the fixture's navaids turned about the screen, some to each side
    Nav.NdOrientation = "HM";  // as the previous frame left it: labels upright
    loadNavaids();
    const RgbaImage image = draw();
    struct Area {
        const char* where;
        int left, right, bottom, top;
    };
    for (const Area& a : {Area{"under the aircraft", -95, 95, -250, -125},
                          Area{"right of the arc's lower half", 176, 255, -250, -125},
                          Area{"left of the arc's lower half", -256, -176, -250, -125}}) {
        int lit = 0;
        for (int y = a.bottom; y <= a.top; ++y)
            for (int x = a.left; x <= a.right; ++x) {
                const Rgb p = at(image, x, y);
                if (p.r + p.g + p.b > 0) ++lit;
            }
        EXPECT_EQ(lit, 0) << a.where;
    }
    SaveTestImage(image, "nd_arc_below_aircraft");
}

// The ARC frame draws from the readings of the data cycle without changing them, so a second
// frame, or another display drawn after it, sees the same values and gives the same picture.
TEST_F(RenderNd, ArcFrameLeavesTheReadingsItDrawsUnchanged) {
    Display.NDMode = 1;
    Settings.CaptainSide = false;
    Sim.BaroInHg = 29.92;
    Sim.CopilotBaro = 30.12;  // the first officer's setting, not applied by the display
    Sim.GroundSpeed = 1250;   // shown as 999
    Sim.TAS = 1500;
    Sim.WindSpeed = 0.5;  // shown without a direction
    Sim.WindDir = 123;
    Sim.RadioAltSmooth = 3000;
    loadNavaids();
    const SimData before = Sim;
    const RgbaImage first = draw();
    EXPECT_EQ(Sim.BaroInHg, before.BaroInHg);
    EXPECT_EQ(Sim.GroundSpeed, before.GroundSpeed);
    EXPECT_EQ(Sim.TAS, before.TAS);
    EXPECT_EQ(Sim.WindDir, before.WindDir);
    const RgbaImage second = draw();
    SaveTestImage(second, "nd_arc_readings_unchanged");
    EXPECT_EQ(first.pixels, second.pixels);
}

TEST_F(RenderNd, PlanMovesTheNavaidListsByTheOffsetOfThePlanCentre) {
    Display.NDMode = 2;
    Display.NDPlanIndex = 1;
    Plan.PlanWaypoints.resize(4);
    Plan.PlanWaypoints[1].Lat = kAcftLat;
    Plan.PlanWaypoints[1].Lon = kAcftLon;
    Nav.PlanCentreLat = kAcftLat + 10.0 / 60;  // 10 NM north of waypoint 1
    Nav.PlanCentreLon = kAcftLon;
    Nav.PlanAcftY = -68;
    loadNavaids();
    const RgbaImage image = draw();
    // The VOR 5 NM north of waypoint 1 lies 5 NM south of the centre: 34 units down.
    const auto [x, y] = colourNear(image, kNavMagenta, 0, -34, 6);
    EXPECT_NEAR(x, 0, 3);
    EXPECT_NEAR(y, -34, 3);
    expectPicture(image, "nd_plan");
}

namespace {

struct ArcPointerCase {
    const char* name;
    double relativeBearing;  // of the station, clockwise from the nose
    void (*tune)(double bearing);
};

const ArcPointerCase kArcPointers[] = {
    {"VOR1", 40,
     [](double b) {
         Sim.AutoTuneIdent = "SMO";
         Sim.AutoTuneStatus = 4;
         Radio.Vor0Out4 = b + 180;  // the radial: 180 degrees from the station's bearing
     }},
    {"VOR2", -52,
     [](double b) {
         Radio.fsNavsOut9 = 4;
         Radio.fsNavsOut14 = b + 180 + 360;
     }},
    {"ADF1", 55,
     [](double b) {
         Sim.AdfIdent = "LA";
         Radio.AdfBearing = b;
         Display.NDPointer1Source = 1;
         Display.NDPointer2Source = 0;
     }},
    {"ADF2", -30,
     [](double b) {
         Sim.AdfIdent = "LA";
         Radio.AdfBearing = b + 360;
         Display.NDPointer1Source = 0;
         Display.NDPointer2Source = 1;
     }},
};

// Centre of the pixels that differ between two pictures at 185 to 205 units from (cx, cy),
// where the inner ends of every ARC pointer lie; count 0 when none differ.
struct ChangedPixels {
    int count = 0;
    double x = 0, y = 0;
};
ChangedPixels ChangedNearPointerEnds(const RgbaImage& with, const RgbaImage& without, int side,
                                     double cx, double cy) {
    ChangedPixels c;
    for (int py = 0; py < with.height; ++py)
        for (int px = 0; px < with.width; ++px) {
            const double x = px - side / 2, y = side / 2 - 1 - py;
            const double r = std::hypot(x - cx, y - cy);
            if (r < 185 || r > 205) continue;
            const Rgb a = PixelAt(with, px, py), b = PixelAt(without, px, py);
            if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
            c.x += x, c.y += y, ++c.count;
        }
    if (c.count > 0) c.x /= c.count, c.y /= c.count;
    return c;
}

}  // namespace

// Each bearing pointer of the ARC mode lies on the line from the aircraft symbol towards
// its station, wherever the ND sits on the page: the pixels the pointer adds near its inner
// ends are centred on that line.
TEST_F(RenderNd, ArcBearingPointersPassThroughTheAircraft) {
    constexpr double kOriginX = 30, kOriginY = 60;    // the ND away from the page centre
    const double ax = kOriginX, ay = kOriginY - 100;  // the aircraft symbol
    for (const ArcPointerCase& c : kArcPointers) {
        SCOPED_TRACE(c.name);
        SetUp();  // the records and the picture afresh for each pointer
        Display.NDMode = 1;
        c.tune(c.relativeBearing);
        const int16_t src1 = Display.NDPointer1Source, src2 = Display.NDPointer2Source;
        Display.NDPointer1Source = Display.NDPointer2Source = 0;  // the picture without it
        crtND(kOriginX, kOriginY);
        const RgbaImage without = capture();
        Display.NDPointer1Source = src1;
        Display.NDPointer2Source = src2;
        glClear(GL_COLOR_BUFFER_BIT);
        const int depth = stackDepth();
        crtND(kOriginX, kOriginY);
        EXPECT_EQ(stackDepth(), depth);
        const RgbaImage image = capture();
        const ChangedPixels p = ChangedNearPointerEnds(image, without, kSide, ax, ay);
        ASSERT_GT(p.count, 10);
        const double b = c.relativeBearing * M_PI / 180;
        const double across = (p.x - ax) * std::cos(b) - (p.y - ay) * std::sin(b);
        const double along = (p.x - ax) * std::sin(b) + (p.y - ay) * std::cos(b);
        EXPECT_LT(std::fabs(across), 2) << "the line passes this far beside the aircraft";
        EXPECT_GT(along, 0) << "towards the station";
        if (std::string(c.name) == "VOR2") {
            SaveTestImage(image, "nd_arc_vor2_pointer");
            EXPECT_EQ(CompareWithReference(image, "nd_arc_vor2_pointer"), "");
        }
    }
}

// A simulator plan read in PLAN mode, without a companion to publish the centre: the map is
// centred on the plan point shown, with the navaids around it at their places.
TEST_F(RenderNd, PlanCentresASimulatorPlanOnItsPoint) {
    InFolder folder;
    std::filesystem::create_directories("fs/Pilots");
    Program.FsPath2 = (folder.dir().path() / "fs").string() + "/";
    // Point 1 lies 10 NM north of the aircraft, point 2 20 NM north (on the VOR AHEAD).
    folder.dir().write("fs/Pilots/north.pln",
                       "[flightplan]\r\n"
                       "waypoint.0=, ONE, , ONE, I, N34* 10.00', W118* 24.00', +0,\r\n"
                       "waypoint.1=, TWO, , TWO, I, N34* 20.00', W118* 24.00', +0,\r\n");
    Display.NDMode = 2;
    Display.NDPlanIndex = 1;
    loadNavaids();
    ASSERT_EQ(Plan.PlanWaypoints.size(), 3u);
    const RgbaImage image = draw();
    // 6.8 units a mile: the VOR NEAR, 5 NM north of the aircraft, lies 34 units below the
    // centre, the aircraft symbol 68 below it.
    const auto [vx, vy] = colourNear(image, kNavMagenta, 0, -34, 8);
    EXPECT_NEAR(vx, 0, 3);
    EXPECT_NEAR(vy, -34, 3);
    EXPECT_NEAR(Nav.PlanAcftY, -68, 1);
    const auto [rx, ry] = colourNear(image, kRouteGreen, 0, 34, 4);  // the leg from ONE to TWO
    EXPECT_NEAR(rx, 0, 2);
    EXPECT_NEAR(ry, 34, 4);
    expectPicture(image, "nd_plan_simulator_plan");
}
