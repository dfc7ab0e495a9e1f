// The navigation display's costs: loading and indexing a world-sized navaid file of
// 100,000 records, one selection around the aircraft, and one ND frame per mode drawn
// offscreen at 1024 x 1024 with the navaids of that selection; the build of the terrain
// lists of a tile, and the ND frame with terrain and the weather picture shown, and with
// 100 traffic targets; and the growth of the ARC frame with the navaids in range, drawn side
// by side from per-navaid lists, in label batches with a list call a symbol, and in label and
// symbol batches; and the ND frame with the shipped route beside a plan of each source at
// the most points a plan may hold, spread along a route or crowded around the aircraft.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "bench/bench_setup.h"
#include "core/byte_record.h"
#include "core/fake_link.h"
#include "core/long_load.h"
#include "core/nav_math.h"
#include "core/state/display_state.h"
#include "core/state/layout.h"
#include "core/state/nav_state.h"
#include "core/state/plan_state.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/traffic_state.h"
#include "gl/glyph_lists.h"
#include "gl/map_labels.h"
#include "gl/relist.h"
#include "nd/navaid_database.h"
#include "nd/nd_frame.h"
#include "nd/terrain_display.h"
#include "nd/terrain_tiles.h"
#include "nd/traffic.h"
#include "nd/weather_radar.h"
#include "plan/load_plan.h"
#include "plan/plan_files.h"
#include "platform/gl_offscreen.h"
#include "platform/outline_font.h"
#include "support/plan_sources.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRecords = 100000;
constexpr int kSide = 1024;
constexpr double kLat = 34.0, kLon = -118.4;

// A folder holding a navaid file of kRecords records spread over the world, with a
// denser cluster around the aircraft as in a real database.
const fs::path& NavaidFolder() {
    static const fs::path folder = [] {
        const fs::path dir = fs::temp_directory_path() / "lumenfold_nd_bench";
        fs::create_directories(dir);
        std::mt19937 random(7);
        std::uniform_real_distribution<double> lat(-80, 80), lon(-180, 180), near(-2, 2);
        static const char* kTypes[] = {"VOR", "NDB", "FIX", "FIX", "FIX", "ICA", "ILS"};
        std::vector<std::pair<double, double>> places;
        for (int i = 0; i < kRecords; ++i)
            places.push_back(i % 200 == 0 ? std::pair{kLat + near(random), kLon + near(random)}
                                          : std::pair{lat(random), lon(random)});
        std::sort(places.begin(), places.end());
        RecordWriter out;
        for (int i = 0; i < kRecords; ++i) {
            out.Text(kTypes[i % 7], 3);
            out.Text("N" + std::to_string(i % 9999), 5);
            out.Field(places[i].first);
            out.Field(places[i].second);
            out.Field(113.1f);
            out.Field(static_cast<float>(i % 400));
        }
        std::ofstream(dir / "lumvex.nav", std::ios::binary) << out.Bytes();
        return dir;
    }();
    return folder;
}

void LoadDatabase() {
    const fs::path previous = fs::current_path();
    fs::current_path(NavaidFolder());
    Nav = {};
    NavaidsLoader_Timer();
    fs::current_path(previous);
}

void BM_NavaidLoadAndIndex(benchmark::State& state) {
    NavaidFolder();
    Program.OpenGLReady = false;
    for (auto _ : state) LoadDatabase();
    state.counters["records"] = static_cast<double>(Nav.NavaidDB.size() - 1);
}
BENCHMARK(BM_NavaidLoadAndIndex)->Unit(benchmark::kMillisecond);

void BM_NavaidSelection(benchmark::State& state) {
    Program.OpenGLReady = false;
    LoadDatabase();
    Display.NDRange = static_cast<double>(state.range(0));
    Display.NDMode = 1;
    for (auto _ : state) SelectNavaids(kLat, kLon);
    state.counters["selected"] = static_cast<double>(Nav.NavaidsInRange.size() - 1);
}
BENCHMARK(BM_NavaidSelection)->Arg(40)->Arg(320)->Unit(benchmark::kMicrosecond);

OffscreenContext* NdContext() {
    static OffscreenContext context;
    static bool ready = [] {
        if (!context.create(kSide, kSide)) return false;
        Program.ClientWidth = Program.ClientHeight = kSide;
        Program.WindowMaximised = true;
        Program.OpenGLReady = true;
        Layout.Page = 2;
        BuildShippedGlyphLists();
        Relist();
        return true;
    }();
    return ready ? &context : nullptr;
}

// Times whole ND frames drawn around the origin of a 512-unit square; with reselect each
// frame first picks the navaids in range again, as the program's cycle does.
void TimeNdFrames(benchmark::State& state, bool reselect) {
    SquareProjection(256, 1);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        if (reselect) LoadNavaids();
        crtND(0, 0);
        glFinish();
    }
}

// A companion's plan of 100 waypoints with a path point on each, winding north-west from
// the aircraft, with constraints, a discontinuity and pseudo waypoints; the companion runs.
void UseHundredWaypointPlan() {
    const fs::path net = NavaidFolder() / "net";
    fs::create_directories(net);
    std::string bytes = EncodePlanRecord(PlanWaypoint{});
    for (int i = 1; i <= 100; ++i) {
        PlanWaypoint w;
        w.Ident = "WP" + std::to_string(i);
        w.Ident.resize(8, ' ');
        w.Name = std::string(22, ' ');
        w.LegCode = "    ";
        w.Lat = kLat + i * 0.05;
        w.Lon = kLon - i * 0.03 + (i % 2) * 0.02;
        w.Altitude = i % 7 == 0 ? -12500.0f : 10000.0f + i * 100;
        w.Speed = i % 9 == 0 ? -250 : 0;
        w.Flags = i == 3 ? 1 : 0;
        if (i == 50) w.Ident = "DIS/    ";
        if (i == 20) w.Ident = "T/C     ";
        if (i == 80) w.Ident = "T/D     ";
        bytes += EncodePlanRecord(w);
        PlanWaypoint path = w;
        path.Ident = std::string(8, ' ');
        bytes += EncodePlanRecord(path);
    }
    std::ofstream(net / "pfd.pln", std::ios::binary) << bytes;
    Program.NetDir = net.string() + "/";
    Program.LinkConnected = true;
    SimFlags.PeerVersion3 = 1;
}

// One load of the 100-waypoint plan: copies, reading and compiling the route list.
void BM_LoadPlan(benchmark::State& state) {
    if (!NdContext()) {
        state.SkipWithError("no offscreen OpenGL context");
        return;
    }
    UseHundredWaypointPlan();
    Display.NDMode = 1;
    Display.NDRange = 80;
    Nav.NavaidBoxLat = kLat;
    Nav.NavaidBoxLon = kLon;
    const fs::path previous = fs::current_path();
    fs::current_path(NavaidFolder());
    for (auto _ : state) LoadPlan();
    fs::current_path(previous);
    state.counters["waypoints"] = static_cast<double>(Plan.PlanWaypoints.size() - 1);
}
BENCHMARK(BM_LoadPlan)->Unit(benchmark::kMicrosecond);

// Range 80 in rose VOR (0), ARC (1), rose NAV (2) and PLAN (3), every navaid list shown;
// with a second argument of 1 the 100-waypoint plan is loaded.
void BM_NdFrame(benchmark::State& state) {
    if (!NdContext()) {
        state.SkipWithError("no offscreen OpenGL context");
        return;
    }
    LoadDatabase();
    Program.RunWithData = true;
    Sim.Latitude = kLat;
    Sim.Longitude = kLon;
    Sim.Heading = 70;
    Display.NDRange = 80;
    Display.EfisOptionBits = 15;
    const int mode = static_cast<int>(state.range(0));
    Display.NDMode = static_cast<int16_t>(mode == 3 ? 2 : mode);
    Display.NDPlanIndex = mode == 3 ? 1 : 0;
    // The PLAN map centred on the aircraft's position, so its navaids are on the screen.
    Nav.PlanCentreLat = mode == 3 ? kLat : 0;
    Nav.PlanCentreLon = mode == 3 ? kLon : 0;
    if (state.range(1) != 0) UseHundredWaypointPlan();
    const fs::path previous = fs::current_path();
    fs::current_path(NavaidFolder());
    Nav.NavaidBoxLat = -99.0;
    LoadNavaids();
    TimeNdFrames(state, true);
    fs::current_path(previous);
    state.counters["navaids"] = static_cast<double>(Nav.NavaidsInRange.size() - 1);
    state.counters["waypoints"] = static_cast<double>(Plan.PlanWaypoints.size() - 1);
    Program.NetDir.clear();
    Program.LinkConnected = false;
    SimFlags.PeerVersion3 = 0;
    Settings.FMCExclusive = false;
}
BENCHMARK(BM_NdFrame)
    ->ArgsProduct({{0, 1, 2, 3}, {0}})
    ->Args({1, 1})
    ->Args({3, 1})
    ->Unit(benchmark::kMicrosecond);

// A 600 x 600 tile of 1/120-degree samples (5 degrees square) of rolling hills around the
// aircraft, and a 256 x 256 weather picture with a few cells, in the bench folder.
void WriteTerrainAndWeather() {
    const fs::path& dir = NavaidFolder();
    constexpr int kTileSide = 600;
    RecordWriter tile;
    for (int row = 0; row < kTileSide; ++row)
        for (int col = 0; col < kTileSide; ++col)
            tile.Field(static_cast<int16_t>(
                1200 + 1100 * std::sin(row / 37.0) * std::cos(col / 23.0) - row));
    for (double v : {kLat - 2.5, kLat + 2.5, kLon - 2.5, kLon + 2.5}) tile.Field(v);
    for (int32_t v : {kTileSide, kTileSide, 0, 0, 0}) tile.Field(v);
    tile.Field(int16_t{1});
    for (double v : {kLat - 2, kLat + 2, kLon - 2, kLon + 2}) tile.Field(v);
    fs::create_directories(dir / "terrain");
    std::ofstream(dir / "terrain" / "hills.de2", std::ios::binary) << tile.Bytes();
    std::string picture(256 * 256 * 3, '\0');
    for (int i = 0; i < 256 * 256; ++i)
        if ((i / 256 / 24 + i % 256 / 24) % 5 == 0) picture[3 * i + (i % 3)] = '\xc0';
    RecordWriter trailer;
    for (double v : {kLat, kLon, 0.0, 95.0}) trailer.Field(v);
    std::ofstream(dir / "qowx.dat", std::ios::binary) << picture + trailer.Bytes();
}

// Indexes the tile and builds its lists (TerrMode 1 lines or 3 triangles, TerrSize 0).
void BuildTerrain(int mode) {
    Settings.TerrMode = static_cast<int16_t>(mode);
    Settings.TerrSize = 0;
    Settings.TerrColour = 0;
    Nav.TerrainTiles.assign(1, TerrainTile{});
    Nav.TerrainTileKey.clear();
    Nav.TerrainProfileKey.clear();
    Display.TerrainListKey.clear();
    Display.TerrainScanTime = 0;
    LoadTerrainIndex();
}

void BM_TerrainListBuild(benchmark::State& state) {
    if (!NdContext()) {
        state.SkipWithError("no offscreen OpenGL context");
        return;
    }
    WriteTerrainAndWeather();
    const fs::path previous = fs::current_path();
    fs::current_path(NavaidFolder());
    Sim.Latitude = kLat;
    Sim.Longitude = kLon;
    int cycles = 0;
    SetLongLoadCycle([&cycles] { ++cycles; });
    for (auto _ : state) BuildTerrain(static_cast<int>(state.range(0)));
    SetLongLoadCycle({});
    fs::current_path(previous);
    state.counters["cycles"] = benchmark::Counter(cycles, benchmark::Counter::kAvgIterations);
    state.SetLabel(state.range(0) == 1 ? "lines" : "triangles");
}
BENCHMARK(BM_TerrainListBuild)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// Range 40 in ARC (1) and rose NAV (2), with terrain (triangles) and the weather picture
// and its sweep (argument 1), or neither (argument 0).
void BM_NdFrameTerrainWeather(benchmark::State& state) {
    if (!NdContext()) {
        state.SkipWithError("no offscreen OpenGL context");
        return;
    }
    WriteTerrainAndWeather();
    LoadDatabase();
    const fs::path previous = fs::current_path();
    fs::current_path(NavaidFolder());
    const bool shown = state.range(1) != 0;
    Program.RunWithData = true;
    Sim.Latitude = kLat;
    Sim.Longitude = kLon;
    Sim.Heading = 70;
    Sim.AltitudeGps = 9000;
    Display.NDRange = 40;
    Display.EfisOptionBits = 15;
    Display.NDMode = static_cast<int16_t>(state.range(0));
    Display.NDPlanIndex = 0;
    Settings.TerrainOff = !shown;
    Settings.ShowRadar = shown;
    Settings.ShowSweep = shown;
    if (shown) {
        BuildTerrain(3);
        LoadWxImage();
    }
    Nav.NavaidBoxLat = -99.0;
    LoadNavaids();
    fs::current_path(previous);
    TimeNdFrames(state, false);
    Settings.TerrainOff = false;
    Settings.ShowRadar = false;
    state.SetLabel(std::string(state.range(0) == 1 ? "arc" : "rose NAV") +
                   (shown ? ", terrain and weather" : ", plain"));
}
BENCHMARK(BM_NdFrameTerrainWeather)->ArgsProduct({{1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

// A TCAS table of n targets around the aircraft, each read served at once.
class TrafficTable : public FakeLink {
  public:
    explicit TrafficTable(int n) : count_(n) {}
    int32_t TcasHeader(int32_t o[2]) override {
        o[0] = count_;
        o[1] = 0;
        return 0;
    }
    int32_t Tcas(int32_t offset, TcasSlotRecord& r) override { return serve(offset / 40, r); }
    int32_t TcasClose(int32_t offset, TcasSlotRecord& r) override { return serve(offset / 40, r); }
    int32_t TcasLabel(char label[19]) override {
        std::snprintf(label, 19, "TFC%d", last_);
        return 0;
    }

  private:
    int32_t serve(int32_t slot, TcasSlotRecord& r) {
        last_ = slot;
        r = TcasSlotRecord{};
        r.Id = 100 + slot;
        r.Latitude = kLat;
        r.Longitude = kLon;
        PosFromBrgDist(r.Latitude, r.Longitude, slot * 3.6, 2 + slot * 0.3);
        r.Altitude = 10000 + 100 * (slot % 40 - 20);
        r.Heading = (slot * 655) % 65536;
        r.GroundSpeed = 250;
        r.VerticalSpeed = (slot % 3 - 1) * 1000;
        return 0;
    }
    int32_t count_;
    int32_t last_ = 0;
};

// One ARC frame at range 40 with 0 or 100 targets in the traffic table, after a sweep
// that has read every target and built every list.
void BM_NdFrameTraffic(benchmark::State& state) {
    if (!NdContext()) {
        state.SkipWithError("no offscreen OpenGL context");
        return;
    }
    TrafficTable table(static_cast<int>(state.range(0)));
    LoadDatabase();
    Program.RunWithData = true;
    Program.LinkConnected = true;
    Sim.Latitude = kLat;
    Sim.Longitude = kLon;
    Sim.AltitudeGps = Sim.Altitude = Sim.RadioAltSmooth = 10000;
    Sim.GroundSpeed = 300;
    Display.NDRange = 40;
    Display.NDMode = 1;
    Display.NDPlanIndex = 0;
    Display.TcasMode = 5;
    Layout.TrafficMode = 1;
    Traffic = {};
    Nav.NavaidBoxLat = -99.0;
    LoadNavaids();
    for (int i = 0; i < 2 * (state.range(0) + 1) + 100; ++i) crtNDTraffic(0, 0);
    TimeNdFrames(state, true);
    state.counters["targets"] = static_cast<double>(Traffic.TcasTargets.size() - 1);
    Program.LinkConnected = false;
}
BENCHMARK(BM_NdFrameTraffic)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

// A database of n navaids spread evenly over the box that ARC 40 selects around the
// aircraft (60 NM each way), of every kind, south to north.
void UseNavaidsAround(int n) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> lat(-0.95, 0.95), lon(-1.1, 1.1);
    static const char* kTypes[] = {"VOR", "NDB", "FIX", "FIX", "FIX", "ICA"};
    std::vector<NavaidRecord> db(1);
    for (int i = 0; i < n; ++i) {
        NavaidRecord r;
        r.Type = kTypes[i % 6];
        r.Ident = "N" + std::to_string(i % 9999);
        r.Ident.resize(5, ' ');
        r.Latitude = kLat + lat(random);
        r.Longitude = kLon + lon(random);
        r.Frequency = i % 6 == 0 ? 113.1f : 350.0f;
        r.Figure = 100;
        db.push_back(r);
    }
    std::sort(db.begin() + 1, db.end(),
              [](const NavaidRecord& a, const NavaidRecord& b) { return a.Latitude < b.Latitude; });
    db.emplace_back();
    Nav = {};
    Nav.NavaidDB = std::move(db);
}

// The ways of drawing the navaid symbols that the growth benchmark compares.
enum class NavaidDrawing { PerNavaidLists = 0, LabelBatches = 1, SymbolBatches = 2 };

const char* NavaidDrawingName(NavaidDrawing way) {
    switch (way) {
        case NavaidDrawing::PerNavaidLists:
            return "per-navaid lists";
        case NavaidDrawing::LabelBatches:
            return "label batches, a list call a symbol";
        case NavaidDrawing::SymbolBatches:
            return "label and symbol batches";
    }
    return "";
}

void UseNavaidDrawing(NavaidDrawing way) {
    UseNavaidBatches(way != NavaidDrawing::PerNavaidLists);
    UseSymbolBatches(way == NavaidDrawing::SymbolBatches);
}

// The line segments one ND frame sends inside the view volume, counted in feedback mode
// (texts are drawn from their shapes there, so their triangles are not counted).
double CountSentLines() {
    std::vector<GLfloat> buffer(1 << 22);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    crtND(0, 0);
    const GLint size = glRenderMode(GL_RENDER);
    double lines = 0;
    for (GLint i = 0; i < size;) {
        const auto token = static_cast<GLint>(buffer[static_cast<size_t>(i)]);
        if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            ++lines;
            i += 5;
        } else if (token == GL_POLYGON_TOKEN) {
            i += 2 + 2 * static_cast<GLint>(buffer[static_cast<size_t>(i) + 1]);
        } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN ||
                   token == GL_DRAW_PIXEL_TOKEN || token == GL_COPY_PIXEL_TOKEN) {
            i += 3;
        } else {
            i += 2;  // pass-through token and its value
        }
    }
    return lines;
}

// ARC 40 frames drawn in each way of NavaidDrawing (argument 0), side by side, with 0 to
// 4000 navaids in range (argument 1), steady or selecting anew every frame (argument 2).
// Each case is repeated; the medians of real and CPU time are reported, with the line
// segments a frame sends. On the software renderer the main thread's cost grows with the
// primitives sent (0.2 to 0.5 us a segment or triangle), not with our own calls.
void BM_NdArcNavaidGrowth(benchmark::State& state) {
    if (!NdContext()) {
        state.SkipWithError("no offscreen OpenGL context");
        return;
    }
    const auto way = static_cast<NavaidDrawing>(state.range(0));
    const bool reselect = state.range(2) != 0;
    UseNavaidsAround(static_cast<int>(state.range(1)));
    Program.RunWithData = true;
    Program.LinkConnected = false;
    Plan = {};
    Sim.Latitude = kLat;
    Sim.Longitude = kLon;
    Sim.Heading = 70;
    Display.NDRange = 40;
    Display.NDMode = 1;
    Display.NDPlanIndex = 0;
    Display.EfisOptionBits = 15;
    Settings.TerrainOff = true;
    Settings.ShowRadar = false;
    UseNavaidDrawing(way);
    Nav.NavaidBoxLat = -99.0;
    LoadNavaids();
    SquareProjection(256, 1);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        if (reselect) Nav.NavaidBoxLat = -99.0;
        LoadNavaids();
        crtND(0, 0);
        glFinish();
    }
    const double lines = CountSentLines();
    UseNavaidDrawing(NavaidDrawing::SymbolBatches);
    Settings.TerrainOff = false;
    state.counters["lines"] = lines;
    state.counters["in range"] = static_cast<double>(Nav.NavaidsInRange.size() - 1);
    state.SetLabel(std::string(reselect ? "reselecting, " : "steady, ") + NavaidDrawingName(way));
}
BENCHMARK(BM_NdArcNavaidGrowth)
    ->ArgsProduct({{0, 1, 2}, {0, 100, 400, 1000, 4000}, {0, 1}})
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->MinTime(0.1)
    ->Unit(benchmark::kMillisecond);

// n points spacing NM apart on a great circle that runs north-west past the aircraft, which
// is half-way along; with a spacing of 0, crowded evenly over a box of 1 degree around the
// aircraft, which puts every label on the ND.
std::vector<PlanPlace> RoutePlaces(size_t n, double spacing) {
    if (spacing == 0) return CrowdedPlaces(n, kLat, kLon);
    std::vector<PlanPlace> places;
    for (size_t i = 0; i < n; ++i) {
        double lat = kLat, lon = kLon;
        PosFromBrgDist(lat, lon, 225, 2);
        PosFromBrgDist(lat, lon, 135, spacing * (static_cast<double>(n / 2) - i));
        places.push_back({lat, lon});
    }
    return places;
}

// A folder whose plan of the source is the newest: the shipped route, or kPlanMaxPoints
// points as the source writes them (the companion's as kPlanMaxPoints records, a path point
// on each waypoint).
fs::path WriteRouteFolder(RouteSource source, double spacing) {
    const fs::path dir = NavaidFolder() / "route";
    fs::remove_all(dir);
    fs::create_directories(dir / "net");
    fs::create_directories(dir / "sim" / "pilots");
    if (source == RouteSource::Shipped)
        fs::copy_file(LUMENFOLD_SOURCE_DIR "/data/demo.sbp", dir / "demo.sbp");
    WriteSourcePlan(source, {dir, dir / "sim" / "pilots", dir / "net"},
                    RoutePlaces(kPlanMaxPoints, spacing), RoutePlaces(kPlanMaxPoints / 2, spacing));
    return dir;
}

// Range 40 in ARC (1) or rose NAV (2, argument 1) with the navaids around the aircraft and
// the plan of the source (argument 0), its points the NM of argument 2 apart along the route
// or crowded over a box of 1 degree around the aircraft (0). The medians of the repetitions
// are the figures to compare. What a plan costs a frame grows with its labels within the
// ND's reach, not with its length: its points farther out are left out of the route list.
void BM_NdFramePlanAtBound(benchmark::State& state) {
    if (!NdContext()) {
        state.SkipWithError("no offscreen OpenGL context");
        return;
    }
    const auto source = static_cast<RouteSource>(state.range(0));
    const auto spacing = static_cast<double>(state.range(2));
    const fs::path dir = WriteRouteFolder(source, spacing);
    LoadDatabase();
    Plan = {};
    Program.RunWithData = true;
    Sim.Latitude = kLat;
    Sim.Longitude = kLon;
    Sim.Heading = 70;
    Display.NDRange = 40;
    Display.EfisOptionBits = 15;
    Display.NDMode = static_cast<int16_t>(state.range(1));
    Display.NDPlanIndex = 0;
    Program.FsPath2 = (dir / "sim").string() + "/";
    const bool companion = FromCompanion(source);
    Program.NetDir = companion ? (dir / "net").string() + "/" : "";
    Program.LinkConnected = companion;
    SimFlags.PeerVersion3 = companion ? 1 : 0;
    const fs::path previous = fs::current_path();
    fs::current_path(dir);
    Nav.NavaidBoxLat = -99.0;
    LoadNavaids();
    TimeNdFrames(state, true);
    fs::current_path(previous);
    state.counters["waypoints"] = static_cast<double>(Plan.PlanWaypoints.size() - 1);
    std::string label =
        std::string(state.range(1) == 1 ? "arc, " : "rose NAV, ") + RouteSourceName(source);
    if (source != RouteSource::Shipped)
        label += spacing == 0 ? " at the bound, crowded"
                              : " at the bound, every " + std::to_string(state.range(2)) + " NM";
    state.SetLabel(label);
    Program.NetDir.clear();
    Program.FsPath2.clear();
    Program.LinkConnected = false;
    SimFlags.PeerVersion3 = 0;
    Settings.FMCExclusive = false;
}
BENCHMARK(BM_NdFramePlanAtBound)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1, 2}, {10}})
    ->ArgsProduct({{1, 5}, {1}, {5}})
    ->ArgsProduct({{1, 2, 3, 4, 5}, {1, 2}, {0}})
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->MinTime(0.2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
