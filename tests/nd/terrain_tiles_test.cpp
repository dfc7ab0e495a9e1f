// Terrain tiles: moving dropped tiles into the terrain folder, the checked trailer index,
// the choice of the tile every 30 seconds, and the profile along the heading.
#include "nd/terrain_tiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "core/clock.h"
#include "core/file_helpers.h"
#include "core/load_report.h"
#include "core/log.h"
#include "nd/terrain_profile.h"
#include "nd_fixture.h"
#include "support/bounded_step.h"
#include "support/temp_dir.h"
#include "terrain_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFeetPerMetre = 3.28;

class TerrainTiles : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetNdState();
        Program.OpenGLReady = false;  // the index only; no lists without a context
        Sim.Latitude = 34.5;
        Sim.Longitude = -118.9;
        Sim.Heading = 90;
        SetMonotonicClock([this] { return now_; });
    }
    void TearDown() override { SetMonotonicClock({}); }

    void drop(const std::string& name, const TileSpec& t, int (*sample)(int, int) = RampSample) {
        folder_.dir().write(name, TileBytes(t, sample, TerrainSampleSize(name)));
    }
    void scan(double at) {
        now_ = at;
        LoadTerrainIndex();
    }
    static size_t indexed() { return Nav.TerrainTiles.size() - 1; }

    InFolder folder_;
    double now_ = 1000;
};

}  // namespace

TEST_F(TerrainTiles, ADroppedRampTileIsMovedIndexedAndProfiledInFeet) {
    drop("Ramp.de2", TileSpec{});
    Sim.Longitude = -118.895;
    scan(1000);
    EXPECT_FALSE(fs::exists("Ramp.de2"));
    EXPECT_TRUE(fs::exists("terrain/Ramp.de2"));
    ASSERT_EQ(indexed(), 1u);
    EXPECT_EQ(Nav.TerrainTileKey, "terrain/ramp.de2");

    DrawTerrainDirect();
    // Column 12 (0.105 degree east of the west edge) under the aircraft; 40 NM east along
    // the latitude of 34.5 degrees is 0.8094 degree further, column 109.
    EXPECT_NEAR(Nav.TerrainProfile[0], 120 * kFeetPerMetre, 1e-3);
    EXPECT_NEAR(Nav.TerrainProfile[100], 1090 * kFeetPerMetre, 1e-3);
    for (int k = 1; k <= 100; ++k) EXPECT_GE(Nav.TerrainProfile[k], Nav.TerrainProfile[k - 1]);
    // At range 40 one column (10 m) is passed every 0.41 NM, the profile steps every 0.4.
    EXPECT_NEAR(Nav.TerrainProfile[50] - Nav.TerrainProfile[0], 48 * 10 * kFeetPerMetre,
                2 * 10 * kFeetPerMetre);
}

// A tile that a pipe has taken the place of since it was indexed gives no grid, without
// waiting for a writer, and the log says so.
TEST_F(TerrainTiles, ATileThatBecameAPipeGivesNoGridWithoutWaiting) {
    drop("Ramp.de2", TileSpec{});
    scan(1000);
    ASSERT_EQ(indexed(), 1u);
    fs::remove("terrain/Ramp.de2");
    ASSERT_EQ(mkfifo("terrain/Ramp.de2", 0600), 0);
    Nav.TerrainProfileKey.clear();
    bool read = true;
    // A writer that comes and goes lets a waiting read end.
    EXPECT_TRUE(
        ReturnsWithin([&] { read = EnsureTerrainGrid(Nav.TerrainTileKey, Nav.TerrainTrailer); },
                      [] { close(open("terrain/Ramp.de2", O_RDWR | O_CLOEXEC)); }));
    EXPECT_FALSE(read);
    EXPECT_TRUE(Nav.TerrainGridBytes.empty() && Nav.TerrainGridWords.empty());
    std::string log;
    ReadWholeFile(LogFileName(), log);
    EXPECT_NE(log.find("terrain/ramp.de2 refused: it is not a regular file"), std::string::npos)
        << log;
    EXPECT_NE(log.find("terrain tile terrain/ramp.de2: grid could not be read"), std::string::npos)
        << log;
}

TEST_F(TerrainTiles, AByteSampleIsMinPlusItsShareOfTheScale) {
    TileSpec t;
    t.min = 100;
    t.scale = 2000;
    drop("high.de1", t, [](int, int) { return 255; });
    scan(1000);
    DrawTerrainDirect();
    EXPECT_FLOAT_EQ(Nav.TerrainProfile[0], 6888.0f);
    EXPECT_FLOAT_EQ(Nav.TerrainProfile[100], 6888.0f);
}

TEST_F(TerrainTiles, UnusableTrailersAreSkippedAndTheScanGoesOn) {
    const std::string good = TileBytes(TileSpec{}, RampSample, 2);
    auto with = [](auto change) {
        TileSpec t;
        change(t);
        return TileBytes(t, RampSample, 2);
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"shorter than a trailer", std::string(40, '\x7f')},
        {"empty", std::string()},
        {"grid cut short", good.substr(1000)},
        {"more rows than the file holds",
         with([](TileSpec&) {}).substr(0, 120 * 120 * 2 - 240) + TileTrailerBytes(TileSpec{})},
        {"no columns", TileTrailerBytes([] {
             TileSpec t;
             t.cols = 0;
             return t;
         }())},
        {"negative rows", TileTrailerBytes([] {
             TileSpec t;
             t.rows = -5;
             return t;
         }())},
        {"counts whose product overflows", TileTrailerBytes([] {
             TileSpec t;
             t.rows = t.cols = 2147483647;
             return t;
         }())},
        {"south above north", with([](TileSpec& t) { std::swap(t.south, t.north); })},
        {"no longitude span", with([](TileSpec& t) { t.east = t.west; })},
        {"no spacing", with([](TileSpec& t) { t.spacing = 0; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetNdState();
        Sim.Latitude = 34.5;
        Sim.Longitude = -118.9;
        std::error_code ec;
        fs::remove_all("terrain", ec);
        fs::create_directory("terrain");
        // The bad tile sorts first, so the good one is only found when the scan goes on.
        folder_.dir().write("terrain/a_bad.de2", c.bytes);
        folder_.dir().write("terrain/b_good.de2", good);
        scan(now_ + 100);
        ASSERT_EQ(indexed(), 1u);
        EXPECT_EQ(Nav.TerrainTiles[1].Path, "terrain/b_good.de2");
        EXPECT_EQ(Nav.TerrainTileKey, "terrain/b_good.de2");
    }
}

TEST_F(TerrainTiles, AnEmptyDroppedTileStaysAndKeepsTheIndexedOne) {
    drop("keep.de2", TileSpec{});
    scan(1000);
    folder_.dir().write("keep.de2", "");
    Nav.TerrainTiles.assign(1, TerrainTile{});  // the next scan gathers again
    scan(1100);
    EXPECT_TRUE(fs::exists("keep.de2"));
    EXPECT_GT(fs::file_size("terrain/keep.de2"), 86u);
    EXPECT_EQ(indexed(), 1u);
}

TEST_F(TerrainTiles, TheTileIsChosenAgainOnlyAfter30Seconds) {
    TileSpec east;
    east.west = -118;
    east.east = -117;
    drop("west.de2", TileSpec{});
    drop("east.de2", east);
    scan(1000);
    EXPECT_EQ(Nav.TerrainTileKey, "terrain/west.de2");
    Sim.Longitude = -117.5;  // flown into the eastern tile
    scan(1029.9);
    EXPECT_EQ(Nav.TerrainTileKey, "terrain/west.de2");
    scan(1030.1);
    EXPECT_EQ(Nav.TerrainTileKey, "terrain/east.de2");
    Display.TerrainScanTime = 0;  // a key forces a scan at once
    Sim.Longitude = -118.5;
    scan(1031);
    EXPECT_EQ(Nav.TerrainTileKey, "terrain/west.de2");
}

TEST_F(TerrainTiles, TheInnerAreaAndEqualDistancesDecideTheKey) {
    TileSpec t;
    t.innerSouth = 34.2;
    t.innerNorth = 34.8;
    t.innerWest = -118.8;
    t.innerEast = -118.2;
    drop("b.de2", t);
    drop("a.de1", t);  // same centre: ".de1" files are indexed first
    Sim.Longitude = -118.5;
    scan(1000);
    EXPECT_EQ(Nav.TerrainTileKey, "terrain/a.de1");
    Sim.Latitude = 34.2;  // exactly on the inner boundary
    scan(1100);
    EXPECT_EQ(Nav.TerrainTileKey, "");
}

TEST_F(TerrainTiles, ProfilePointsOffTheGridKeepThePreviousElevation) {
    // Close to the west edge heading west: past the edge the column would be negative and
    // would read the end of the row above.
    drop("edge.de2", TileSpec{}, [](int row, int col) { return col == 0 ? 500 : 9000 - row; });
    Sim.Longitude = -118.995;
    Sim.Heading = 270;
    scan(1000);
    DrawTerrainDirect();
    EXPECT_FLOAT_EQ(Nav.TerrainProfile[0], 500 * kFeetPerMetre);
    EXPECT_FLOAT_EQ(Nav.TerrainProfile[100], 500 * kFeetPerMetre);
}

TEST_F(TerrainTiles, ShortFuzzOfTheTrailerReaderStaysInBounds) {
    std::mt19937 random(26);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> small(-3, 40);
    fs::create_directory("terrain");
    for (int round = 0; round < 300; ++round) {
        TileSpec t;
        t.cols = small(random);
        t.rows = small(random);
        t.spacing = static_cast<int16_t>(small(random));
        std::string bytes(static_cast<size_t>(std::max(0, small(random) * 20)), '\0');
        for (char& b : bytes) b = static_cast<char>(byte(random));
        std::string tile = bytes + TileTrailerBytes(t);
        if (round % 3 == 0)  // arbitrary trailer bytes too
            for (size_t i = tile.size() - 86; i < tile.size(); ++i)
                tile[i] = static_cast<char>(byte(random));
        folder_.dir().write("terrain/f.de2", tile);
        LoadReport report("terrain folder");
        const auto trailer = ReadTerrainTrailer("terrain/f.de2", report);
        if (!trailer) continue;
        EXPECT_LE(static_cast<uint64_t>(trailer->Rows) * trailer->Cols * 2 + 86, tile.size());
        Nav.TerrainTileKey = "terrain/f.de2";
        Nav.TerrainProfileKey.clear();
        Nav.TerrainTrailer = *trailer;
        Sim.Latitude = (trailer->South + trailer->North) / 2;
        Sim.Longitude = (trailer->West + trailer->East) / 2;
        DrawTerrainDirect();
    }
}
