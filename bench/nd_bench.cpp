// The navigation display's costs: loading and indexing a world-sized navaid file of
// 100,000 records, one selection around the aircraft, and one ND frame per mode drawn
// offscreen at 1024 x 1024 with the navaids of that selection.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/byte_record.h"
#include "core/state/display_state.h"
#include "core/state/layout.h"
#include "core/state/nav_state.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "gl/glyph_lists.h"
#include "gl/relist.h"
#include "nd/navaid_database.h"
#include "nd/nd_frame.h"
#include "platform/gl_offscreen.h"
#include "platform/outline_font.h"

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
        const fs::path previous = fs::current_path();
        fs::current_path(NavaidFolder());
        for (const char* name : {"qolmfd.ttf", "qodigital.ttf"})
            fs::copy_file(fs::path(LUMENFOLD_BIN_DIR) / name, name,
                          fs::copy_options::overwrite_existing);
        Settings.Font = "qolmfd";
        CheckFont();
        RemoveApplicationFonts();
        fs::current_path(previous);
        Relist();
        return true;
    }();
    return ready ? &context : nullptr;
}

// Range 80 in rose VOR (0), ARC (1), rose NAV (2) and PLAN (3), every navaid list shown.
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
    Nav.NavaidBoxLat = -99.0;
    LoadNavaids();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-256, 256, -256, 256, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        LoadNavaids();
        crtND(0, 0);
        glFinish();
    }
    state.counters["navaids"] = static_cast<double>(Nav.NavaidsInRange.size() - 1);
}
BENCHMARK(BM_NdFrame)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
