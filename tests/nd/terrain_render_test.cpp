// Terrain on the ND and the vertical display, drawn offscreen from generated tiles: the
// lists of a tile, their colours and placement on the rose and arc, the long-load cycles
// of a build, and the side view with its scales, profile and terrain bars.
#include <filesystem>

#include "core/clock.h"
#include "core/file_helpers.h"
#include "core/log.h"
#include "core/long_load.h"
#include "nd/nd_frame.h"
#include "nd/terrain_display.h"
#include "nd/terrain_profile.h"
#include "nd/terrain_tiles.h"
#include "nd/vertical_display.h"
#include "nd_fixture.h"
#include "support/file_override.h"
#include "support/temp_dir.h"
#include "terrain_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr Rgb kLowland{0, 166, 0};       // 500 m: (0, 0.65, 0)
constexpr Rgb kHighland{153, 92, 0};     // 2500 m: (0.6, 0.36, 0)
constexpr Rgb kTerrainBar{204, 153, 0};  // the vertical display's bars
constexpr Rgb kYellow{255, 255, 0};

// 500 m west of the aircraft's meridian, 2500 m east of it, sea (0 m) in the north.
int TwoLevels(int row, int col) {
    if (row < 20) return 0;
    return col < 60 ? 500 : 2500;
}

class RenderTerrain : public RenderNdFixture {
  protected:
    void SetUp() override {
        RenderNdFixture::SetUp();
        Sim.Latitude = 34.5;
        Sim.Longitude = -118.5;
        Sim.Altitude = 12000;
        Sim.AltitudeGps = 12000;
        Sim.GroundSpeed = 280;
        Settings.TerrSize = 2;
        Settings.TerrMode = 1;
        Settings.TerrColour = 0;
        Settings.TerrainOff = false;
        SetMonotonicClock([this] { return now_; });
    }
    void TearDown() override {
        SetMonotonicClock({});
        SetLongLoadCycle({});
        Settings.TerrSize = Settings.TerrMode = Settings.TerrColour = 0;
    }
    // Drops the tile, scans it in and builds its lists.
    void useTile(int (*sample)(int, int), TileSpec t = {}) {
        folder_.dir().write("tile.de2", TileBytes(t, sample, 2));
        LoadTerrainIndex();
    }
    RgbaImage drawNd() {
        const int depth = stackDepth();
        crtND(0, 0);
        EXPECT_EQ(stackDepth(), depth);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return capture();
    }

    InFolder folder_;
    double now_ = 5000;
};

}  // namespace

TEST(TerrainColours, HeightsAndBandsGiveTheirColours) {
    struct Case {
        double c;
        float r, g, b;
    };
    for (const Case& k :
         {Case{500, 0, 0.65f, 0}, Case{2500, 0.6f, 0.36f, 0}, Case{-5, 0, 0.8f, 0},
          Case{-1, 0, 0, 1}, Case{0, 0, 0, 0}, Case{1500, 0.6f, 0.6f, 0},
          Case{3500, 0.75f, 0.75f, 0.75f}, Case{4500, 0.75f, 0.75f, 0.75f}, Case{6000, 1, 1, 1}}) {
        SCOPED_TRACE(k.c);
        const TerrainRgb c = TerrainHeightColour(k.c);
        EXPECT_NEAR(c.r, k.r, 1e-6);
        EXPECT_NEAR(c.g, k.g, 1e-6);
        EXPECT_NEAR(c.b, k.b, 1e-6);
    }
    // Aircraft band 100, 4 bands per 1000 ft.
    const TerrainRgb below = TerrainBandColour(96, 100, 4);  // 1000 ft below
    EXPECT_FLOAT_EQ(below.g, 0.7f);
    EXPECT_FLOAT_EQ(below.r, 0);
    const TerrainRgb above = TerrainBandColour(108, 100, 4);  // 2000 ft above
    EXPECT_FLOAT_EQ(above.r, 0.7f);
    EXPECT_FLOAT_EQ(above.g, 0);
    EXPECT_FLOAT_EQ(TerrainBandColour(10, 100, 4).r, 0.03f);   // far below: grey
    EXPECT_FLOAT_EQ(TerrainBandColour(170, 190, 4).g, 0.36f);  // a high band widens the steps
    EXPECT_FALSE(TerrainBandColour(100, 100, 0).set);          // no scale: own band uncoloured
}

TEST_F(RenderTerrain, TheRoseShowsTheTileAtItsPlaceAndColours) {
    Settings.TerrMode = 3;  // filled triangles
    useTile(TwoLevels);
    ASSERT_EQ(Nav.TerrainTileKey, "terrain/tile.de2");
    EXPECT_EQ(Display.TerrainListKey, Nav.TerrainTileKey);
    Display.NDMode = 2;  // rose NAV
    const RgbaImage image = drawNd();
    SaveTestImage(image, "nd_terrain_rose");
    EXPECT_EQ(CompareWithReference(image, "nd_terrain_rose"), "");
    EXPECT_TRUE(ColourNear(at(image, -80, 40), kLowland, 12));
    EXPECT_TRUE(ColourNear(at(image, 80, 40), kHighland, 12));
    // The land begins 20 rows (10 NM) south of the north edge, 20 NM north of the
    // aircraft: beyond the rose at range 40, in view at range 160.
    Display.NDRange = 160;
    glClear(GL_COLOR_BUFFER_BIT);
    const RgbaImage wide = drawNd();
    const double seaEdge = (35 - 20 / 120.0 - 34.5) * 60 * 272 / 160;
    EXPECT_TRUE(ColourNear(at(wide, -30, static_cast<int>(seaEdge) - 3), kLowland, 12));
    EXPECT_TRUE(ColourNear(at(wide, -30, static_cast<int>(seaEdge) + 3), {0, 0, 0}, 12));
}

TEST_F(RenderTerrain, TheArcShowsTerrainUpTo80NmAndNoneBeyond) {
    useTile(TwoLevels);
    Display.NDMode = 1;
    Nav.NdPlanScale = 252;
    for (double range : {80.0, 81.0}) {
        SCOPED_TRACE(range);
        Display.NDRange = range;
        glClear(GL_COLOR_BUFFER_BIT);
        DrawTerrainND();
        const PixelBox box = BoxOfColour(capture(), kLowland, 12);
        EXPECT_EQ(box.empty(), range > 80);
    }
    Display.NDMode = 2;
    Nav.NdPlanScale = 136;
    for (double range : {160.0, 161.0}) {
        Display.NDRange = range;
        glClear(GL_COLOR_BUFFER_BIT);
        DrawTerrainND();
        EXPECT_EQ(BoxOfColour(capture(), kLowland, 12).empty(), range > 160);
    }
}

TEST_F(RenderTerrain, TheArcColoursTerrainByItsHeightAgainstTheAircraft) {
    // Palette bands of 20 m (scale 4000 m over 200 bands); the aircraft at 6000 ft is in
    // band 91: the 500 m ground far below is dark grey, the 2500 m ground above it red.
    TileSpec t;
    t.scale = 4000;
    Settings.TerrColour = 2;
    Settings.TerrMode = 3;
    useTile(TwoLevels, t);
    Sim.AltitudeGps = 6000;
    Display.NDMode = 1;
    const RgbaImage image = drawNd();
    SaveTestImage(image, "nd_terrain_arc");
    EXPECT_EQ(CompareWithReference(image, "nd_terrain_arc"), "");
    EXPECT_EQ(Nav.TerrainBand, 91);
    EXPECT_TRUE(ColourNear(at(image, 80, -20), {179, 0, 0}, 12));
    EXPECT_TRUE(ColourNear(at(image, -80, -20), {21, 21, 21}, 8));
    // Climbing to 9000 ft puts the high ground some 800 ft below: green.
    Sim.AltitudeGps = 9000;
    const RgbaImage higher = drawNd();
    EXPECT_TRUE(ColourNear(at(higher, 80, -20), {0, 179, 0}, 12));
}

TEST_F(RenderTerrain, ABuildRunsACycleEveryTenRowsAndCannotBeEnteredFromIt) {
    int cycles = 0;
    bool busyInside = true;
    SetLongLoadCycle([&] {
        ++cycles;
        busyInside = busyInside && Nav.TerrainBusy;
        const auto profile = Nav.TerrainProfile;
        Display.TerrainListKey.clear();
        BuildTerrainLists();  // refused while the build runs
        DrawTerrainDirect();  // so is the profile
        EXPECT_EQ(Nav.TerrainProfile, profile);
    });
    useTile(TwoLevels);
    // Rows 1, 3, ... 119 in blocks of ten: a cycle before rows 11, 21, ... 111.
    EXPECT_EQ(cycles, 11);
    EXPECT_TRUE(busyInside);
    EXPECT_FALSE(Nav.TerrainBusy);

    // A cycle that fails ends the build with its list closed and the guard released.
    SetLongLoadCycle([] { throw std::runtime_error("cycle failed"); });
    Display.TerrainListKey.clear();
    BuildTerrainLists();
    EXPECT_FALSE(Nav.TerrainBusy);
    GLint open = -1;
    glGetIntegerv(GL_LIST_INDEX, &open);
    EXPECT_EQ(open, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(VerticalScale, TopFollowsTheAircraftAndHigherPseudoWaypoints) {
    const std::vector<PlanWaypoint> none(1);
    EXPECT_EQ(VerticalScaleTop(3000, none), 10000);
    EXPECT_EQ(VerticalScaleTop(36000, none), 40000);
    std::vector<PlanWaypoint> high(2);
    high[1].Altitude = 41000;
    EXPECT_EQ(VerticalScaleTop(36000, high), 45000);
    high[1].Altitude = 39000;
    EXPECT_EQ(VerticalScaleTop(36000, high), 40000);
}

// A tile whose grid cannot be read when its lists are built gives no ground at all, not a
// flat one at sea level: the lists stay empty, and the profile finds no grid at any later
// look, which the log says once.
TEST_F(RenderTerrain, ATileWhoseGridCannotBeReadGivesNoGround) {
    useTile(TwoLevels);
    fs::permissions(Nav.TerrainTileKey, fs::perms::none);
    const NoFileOverride noOverride;
    ASSERT_TRUE(noOverride.held());
    Display.TerrainListKey.clear();
    Nav.TerrainProfileKey.clear();
    BuildTerrainLists();
    for (int look = 0; look < 3; ++look) {
        EXPECT_FALSE(EnsureTerrainGrid(Nav.TerrainTileKey, Nav.TerrainTrailer));
        EXPECT_TRUE(Nav.TerrainGridBytes.empty() && Nav.TerrainGridWords.empty());
    }
    Display.NDMode = 2;
    EXPECT_FALSE(ColourNear(at(drawNd(), -80, 40), kLowland, 12));
    std::string log;
    ReadWholeFile(LogFileName(), log);
    EXPECT_EQ(log.find("grid could not be read"), log.rfind("grid could not be read")) << log;
}

TEST_F(RenderTerrain, TheVerticalDisplayShowsTheAircraftProfileAndTerrainBars) {
    // A ridge rising eastwards ahead of the aircraft.
    useTile([](int, int col) { return col < 70 ? 300 : 300 + 60 * (col - 70); });
    Sim.Altitude = 36000;
    Sim.Heading = 90;
    Sim.GroundSpeed = 450;
    Display.NDMode = 1;
    Display.NDRange = 40;
    auto pseudo = [](double northNm, double eastNm, float alt, const char* ident) {
        PlanWaypoint w;
        w.Ident = ident;
        w.Ident.resize(8, ' ');
        w.Lat = 34.5 + northNm / 60;
        w.Lon = -118.5 + eastNm / 60 / 0.824;
        w.Altitude = alt;
        return w;
    };
    Settings.TerrainOff = true;  // no terrain on the map: the bars alone in their colour
    // The plan's pseudo-waypoints as the plan loader leaves them; the third has no ident
    // (the zero bytes of an empty record) and gets no circle or label.
    Plan.PlanPseudoWaypoints = {{},
                                pseudo(0, 10, 36000, "T/D"),
                                pseudo(0, 22, -24000, "KEPEX"),
                                pseudo(0, 30, 18000, ""),
                                pseudo(0, 36, 12000, "DECEL"),
                                pseudo(0, 60, 3000, "RW25")};
    Plan.PlanPseudoWaypoints[3].Ident = std::string(8, '\0');
    Display.TerrainDirect = -1;  // the ND frame draws the vertical display
    const int depth = stackDepth();
    crtND(0, 0);
    Settings.TerrainOff = false;
    EXPECT_EQ(stackDepth(), depth);
    const RgbaImage image = capture();
    SaveTestImage(image, "nd_vertical_display");
    EXPECT_EQ(CompareWithReference(image, "nd_vertical_display"), "");
    // The frame draws the display from its origin raised by 2 (after the text layer).
    // The aircraft at 36000 ft under a top of 40000: y = 2 + 140 - 280 + 90 x 0.9.
    const PixelBox aircraft = BoxOfColour(image, kYellow, 30);
    ASSERT_FALSE(aircraft.empty());
    EXPECT_NEAR(kSide / 2.0 - 1 - aircraft.bottom, 2 + 140 - 280 + 81 - 1, 2);
    // Terrain bars from y = 2 + 140 - 283 up to the ridge's height in the profile.
    const PixelBox bars = BoxOfColour(image, kTerrainBar, 30);
    ASSERT_FALSE(bars.empty());
    EXPECT_NEAR(bars.left - kSide / 2.0, 10 - 90, 2);
    EXPECT_NEAR(bars.right - kSide / 2.0, 10 - 90 + 2.4 * 101, 3);
    const double ridgeTop = 2 + 140 - 280 + 90 * Nav.TerrainProfile[100] / 40000;
    EXPECT_NEAR(kSide / 2.0 - 1 - bars.top, ridgeTop, 2);
    // The T/D circle 10 NM ahead at 36000 ft: x = 10 - 90 + 240 x 10 / 40, y as the aircraft
    // (green under the translucent band).
    int green = 0;
    for (int y = -62; y <= -52; ++y)
        for (int x = -25; x <= -15; ++x) {
            const Rgb p = at(image, x, y);
            if (p.g > 200 && p.r < 120 && p.b < 120) ++green;
        }
    EXPECT_GT(green, 4) << "the first pseudo-waypoint's circle";
}
