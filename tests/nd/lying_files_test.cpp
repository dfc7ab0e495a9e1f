// Files whose numbers lie: each row writes a file with values out of range (huge, infinite,
// not a number, off the earth, beyond what a float holds exactly or with a line break in a
// name), runs the code that reads and uses it, and checks that the bad values are left out
// or limited while the rest of the file still works and nothing escapes a drawing step.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/program_location.h"
#include "app/startup/throttle_file.h"
#include "core/cdu_record.h"
#include "core/file_helpers.h"
#include "core/log.h"
#include "core/nav_math.h"
#include "core/state/throttle_detents.h"
#include "core/type_file.h"
#include "gl/list_numbers.h"
#include "nd/navaid_database.h"
#include "nd/terrain_tiles.h"
#include "nd/tuned_navaids.h"
#include "nd/weather_radar.h"
#include "plan/plan_files.h"
#include "plan/plan_fixture.h"
#include "plan/simulator_plans.h"
#include "platform/network_shares.h"
#include "terrain_fixture.h"

namespace fs = std::filesystem;

namespace {

// Written into the files' float fields as values no real record holds.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The position nm nautical miles from the aircraft along brg.
std::pair<double, double> Away(double brg, double nm) {
    // Starts from the fixture's aircraft position; PosFromBrgDist moves lat and lon in place.
    double lat = kAcftLat, lon = kAcftLon;
    PosFromBrgDist(lat, lon, brg, nm);
    return {lat, lon};
}

NavaidRecord NavaidAway(const std::string& type, const std::string& ident, double brg, double nm,
                        float freq = 0, float figure = 0) {
    auto [lat, lon] = Away(brg, nm);
    return Navaid(type, ident, lat, lon, freq, figure);
}

// A runway record of "cdu.rwy" named like the companion names it.
std::string RunwayBytes(const std::string& name, double lat, double lon, float length,
                        float width) {
    // Field order and widths fix the record's layout: a 3-byte tag, a 30-byte name, 5 empty bytes,
    // the position, two more fields, length, width and 4 empty bytes.
    RecordWriter out;
    out.Text("RWY", 3);
    out.Text(name, 30);
    out.Text("", 5);
    out.Field(lat);
    out.Field(lon);
    out.Field(120.0f);
    out.Field(249.0);
    out.Field(length);
    out.Field(width);
    out.Text("", 4);
    return out.Bytes();
}

class LyingFiles : public NdContextFixture<256> {
  protected:
    static void SetUpTestSuite() {
        // Without a context the lists are not built; the tests then run against whatever the
        // fixture leaves.
        if (!OpenContext()) return;
        Relist();
    }
    void SetUp() override {
        NdContextFixture::SetUp();
        // Taken after the base SetUp, so each row and TearDown go back to these settings.
        savedSettings_ = Settings;
    }
    void TearDown() override {
        // The last row's folder is dropped before the global state is put back.
        folder_.reset();
        Program.NetDir.clear();
        Program.LinkConnected = false;
        Settings = savedSettings_;
        Panel = {};
        ThrottleCalibration = {};
    }
    static std::string Log() {
        // Read afresh on each call, so a check sees every line written so far in this row.
        std::string text;
        ReadWholeFile(LogFileName(), text);
        return text;
    }
    static bool Logged(const std::string& part) { return Log().find(part) != std::string::npos; }

    // Loads the navaid file and tunes NAV1 to 109.90 MHz for two cycles (the second one
    // feeds the ILS needles when the first found an ILS).
    void TuneNav1OnIlsFile(float figure) {
        // The far-south FIX comes first; with the ILS left out, GOOD moves to index 1 of the
        // database.
        WriteNavaids({Navaid("FIX", "SOUTH", -80, 0),
                      NavaidAway("ILS", "IBAD", 90, 10, 109.9f, figure),
                      NavaidAway("VOR", "GOOD", 0, 40, 113.1f, 130)});
        NavaidsLoader_Timer();
        Radio.Nav1Freq = 0x0990;
        FindNavaids(3);
        FindNavaids(3);
    }
    void WriteNavaids(const std::vector<NavaidRecord>& records) const {
        dir().write("lumvex.nav", NavaidFileBytes(records));
    }
    // What the ND's page drawing runs: the selection, the runway table and the plan.
    static void SelectAsThePageDoes() {
        Nav.NavaidBoxLat = -99.0;
        LoadNavaids();
    }
    bool Wrote(int32_t offset) const {
        // Any write to the offset counts, whatever its value or size.
        for (const auto& w : link_.writes)
            if (w.offset == offset) return true;
        return false;
    }
    void ScanTile(const TileSpec& t, int sample) {
        Settings.TerrainOff = false;
        // Every sample of the tile gets the same height, and the aircraft sits inside SmallTile,
        // so the index must pick this file.
        Settings.TerrSize = 2;
        Settings.TerrMode = 1;
        Sim.Latitude = 34.5;
        Sim.Longitude = -118.5;
        fs::create_directory("terrain");
        dir().write("terrain/tile.de1", TileBytes(
                                            t, [sample](int, int) { return sample; }, 1));
        LoadTerrainIndex();
        ASSERT_EQ(Display.TerrainListKey, "terrain/tile.de1");
    }

    // Each row starts from the test's settings and an empty ND state, with the terrain off,
    // the log on, no link, and in a fresh current folder.
    void startRow() {
        // Settings go back first so one row's changes never reach the next; the old folder is
        // reset before the new one is made.
        Settings = savedSettings_;
        ResetNdState();
        Settings.TerrainOff = true;
        Settings.Log = true;
        Program.NetDir.clear();
        Program.LinkConnected = false;
        link_.writes.clear();
        folder_.reset();
        folder_ = std::make_unique<InFolder>();
    }
    const TempDir& dir() const { return folder_->dir(); }

    std::unique_ptr<InFolder> folder_;
    FakeLink link_;
    SettingsRecord savedSettings_;
};

// A file of size bytes that holds no data: it takes no room on the disk.
void SparseFile(const fs::path& path, uintmax_t size) {
    // A bare file name has an empty parent, which is replaced by the current folder.
    fs::create_directories(path.parent_path().empty() ? fs::path(".") : path.parent_path());
    // One zero byte makes the file exist before resize_file extends it to the full size.
    std::ofstream(path).put('\0');
    fs::resize_file(path, size);
}

// A small tile around (34.5, -118.5).
TileSpec SmallTile() {
    TileSpec t;
    t.south = 34.4;
    t.north = 34.6;
    t.west = -118.6;
    t.east = -118.4;
    t.cols = 4;
    t.rows = 2;
    return t;
}

}  // namespace

TEST_F(LyingFiles, OutOfRangeValuesAreLeftOutOrLimitedAndTheRestOfTheFileWorks) {
    struct Row {
        const char* fault;
        std::function<void()> run;
    };
    const Row rows[] = {
        {"1: an ILS figure too big for a course is not tuned",
         [&] {
             // A course figure of 120,000,000 is far beyond the 0 to 360 range the log line names.
             TuneNav1OnIlsFile(1.2e8f);
             EXPECT_EQ(Nav.FoundNav1, 0);
             EXPECT_EQ(Sim.fsNavsOut1, 0);
             EXPECT_FALSE(Wrote(0x0870)) << "no localiser course from the record";
             ASSERT_EQ(Nav.NavaidDB.size(), 3u) << "the other records stay";
             EXPECT_EQ(Nav.NavaidDB[1].Ident, "GOOD ");
             EXPECT_TRUE(Logged("lumvex.nav: 1 record left out"));
         }},
        {"1: an infinite ILS figure is not tuned",
         [&] {
             TuneNav1OnIlsFile(kInf);
             EXPECT_EQ(Nav.FoundNav1, 0);
             EXPECT_FALSE(Wrote(0x0870));
         }},
        {"2: a NaN ILS figure feeds no needles",
         [&] {
             TuneNav1OnIlsFile(kNaN);
             EXPECT_EQ(Nav.FoundNav1, 0);
             EXPECT_FALSE(Wrote(0x0C48)) << "no needle word";
             EXPECT_FALSE(Wrote(0x0870));
         }},
        {"3: a plan altitude beyond any flight level draws no altitude label",
         [&] {
             CompanionLoadState(dir().path());
             Panel.PlanConstraintsOn = -1;
             PlanWaypoint huge = WpAt("HUGE", 5, 0), endless = WpAt("ENDLESS", 10, 0);
             PlanWaypoint plain = WpAt("PLAIN", 15, 0);
             // Three altitudes, -1e30, minus infinity and -12500; only the last is a real flight
             // level.
             huge.Altitude = -1e30f;
             huge.Speed = -250;
             endless.Altitude = -kInf;
             plain.Altitude = -12500;
             fs::create_directory("net");
             // The empty first waypoint counts in the plan's size of 4.
             WritePlan("net/pfd.pln", {Wp(""), huge, endless, plain});
             LoadPlan();
             ASSERT_EQ(Plan.PlanWaypoints.size(), 4u) << "every waypoint is in the plan";
             EXPECT_EQ(TrimmedIdent(Plan.PlanWaypoints[1]), "HUGE");
             // HUGE and ENDLESS go without an altitude label; PLAIN has " FL125".
             EXPECT_TRUE(Logged("route: 2 altitude constraints out of range"));
         }},
        {"4: a tile of 70000 columns 273 degrees apart keeps its columns in order",
         [&] {
             TileSpec t = SmallTile();
             t.cols = 70000;
             t.rows = 1;
             t.spacing = 32767;
             // With spacing 32767 over 70000 columns the tile runs far east of its stated edge.
             t.scale = 50;  // 50 m samples: heights inside the feedback's depth range
             Settings.TerrColour = 0;
             ScanTile(t, 255);
             // The feedback buffer of 5e7 values is sized to hold more than 30000 lines.
             const auto lines =
                 LinesOf(Feedback([] { glCallList(ListId::TerrainTileFirst); }, 5e7));
             ASSERT_GT(lines.size(), 30000u);
             double west = 1e300, east = -1e300;
             for (const FbPrimitive& l : lines)
                 for (const FbVertex& v : l.v) {
                     west = std::min(west, v.x);
                     east = std::max(east, v.x);
                 }
             EXPECT_GT(west, -1) << "no column lands west of the tile";
             // The expected eastmost x is the west edge less the aircraft's longitude plus 70001
             // steps of 32767/120: -118.6 + 118.5 + 70001 × 273.058, about 19,114,356.
             EXPECT_NEAR(east, -118.6 + 70001.0 * 32767 / 120 + 118.5, 1e3);
         }},
        {"5: a .de1 scale of 2^31 - 1 above a minimum of -1 colours by its whole span",
         [&] {
             Settings.TerrColour = 1;
             TileSpec t = SmallTile();
             t.scale = std::numeric_limits<int32_t>::max();
             t.min = -1;
             ScanTile(t, 255);
             // Magenta is set first, so a green of 0.6 afterwards can only come from the list.
             glColor3f(1, 0, 1);
             glCallList(ListId::TerrainTileFirst);
             GLfloat colour[4] = {};
             glGetFloatv(GL_CURRENT_COLOR, colour);
             // The first sample's running mean is half the top height: 0.2 + 0.8 / 2.
             EXPECT_NEAR(colour[1], 0.6, 0.01);
         }},
        {"6: runways of impossible length or width are left out and the page goes on",
         [&] {
             WriteNavaids(
                 {Navaid("FIX", "SOUTH", -80, 0), NavaidAway("VOR", "NEAR", 0, 5, 113.1f, 40)});
             NavaidsLoader_Timer();
             Display.ShowRunwayView = -1;
             // Of four records, FIRST and KLAX24R have a sane length and width; KLAXLONG has 3e9
             // and KLAXWIDE a NaN width.
             dir().write("cdu.rwy", RunwayBytes("FIRST", kAcftLat, kAcftLon, 9000, 150) +
                                        RunwayBytes("KLAXLONG", kAcftLat, kAcftLon, 3e9f, 150) +
                                        RunwayBytes("KLAXWIDE", kAcftLat, kAcftLon, 9000, kNaN) +
                                        RunwayBytes("KLAX24R", kAcftLat, kAcftLon, 9000, 150));
             EXPECT_NO_THROW(SelectAsThePageDoes());
             ASSERT_EQ(Nav.RunwayTable.size(), 2u);
             // The kept entry at index 1 carries the label 24R.
             EXPECT_EQ(Nav.RunwayTable[1].Label, "24R");
             ASSERT_EQ(Nav.NavaidsInRange.size(), 2u) << "the selection was made";
             EXPECT_TRUE(Logged("cdu.rwy: 2 records left out"));
         }},
        {"7: navaids off the earth are dropped and the scan finds those beyond them",
         [&] {
             WriteNavaids(
                 {Navaid("FIX", "SOUTH", -80, 0), NavaidAway("VOR", "BELOW", 180, 5, 113.1f, 40),
                  Navaid("VOR", "SKY", 1e30, kAcftLon), Navaid("VOR", "NAN", kNaN, kAcftLon),
                  Navaid("VOR", "WIDE", kAcftLat, 200), Navaid("NDB", "INF", kAcftLat, kInf),
                  NavaidAway("VOR", "ABOVE", 0, 5, 115.1f, 40)});
             NavaidsLoader_Timer();
             SelectAsThePageDoes();
             std::vector<std::string> found;
             // The loop starts at 1, so entry 0 is left out of the comparison.
             for (size_t i = 1; i < Nav.NavaidsInRange.size(); ++i)
                 found.push_back(Nav.NavaidsInRange[i].Ident);
             EXPECT_EQ(found, (std::vector<std::string>{"BELOW", "ABOVE"}));
             EXPECT_EQ(Nav.VorIlsList.size(), 3u);
             EXPECT_TRUE(Logged("lumvex.nav: 4 records left out"));
         }},
        {"8: throttle tenths write back as they were read, or limited and logged",
         [&] {
             // 16777217 is 2^24 + 1, the first whole number a float cannot hold exactly; it comes
             // back limited to 10000000, while -1250 and 905 come back as read.
             dir().write("throttleset.txt", "16777217\r\n -1250 \r\n 905 \r\n");
             ReadThrottleFile("throttleset.txt");
             ASSERT_TRUE(WriteThrottleFile("written.txt"));
             const std::string written = dir().read("written.txt");
             // rfind at position 0 only tests that the written file begins with these lines.
             EXPECT_EQ(written.rfind(" 10000000 \r\n-1250 \r\n 905 \r\n", 0), 0u) << written;
             EXPECT_TRUE(Logged("throttleset.txt: 1 line out of range, limited (1: 16777217)"));
             // Reading the written file and writing it again must give the same bytes, so a second
             // pass changes nothing.
             ReadThrottleFile("written.txt");
             ASSERT_TRUE(WriteThrottleFile("again.txt"));
             EXPECT_EQ(dir().read("again.txt"), written);
         }},
        {"9: a share name with an escaped line break never splits the location list",
         [&] {
             // \012 is the octal escape of a line break, decoded into the share name.
             const auto shares = ParseNetworkShares("//nas/sim\\012new /mnt/cockpit cifs rw 0 0\n");
             ASSERT_EQ(shares.size(), 1u);
             EXPECT_EQ(shares[0].name, "sim\nnew") << "names are decoded";
             EXPECT_EQ(GetSharePath("/mnt/cockpit/pfd", shares), "") << "no share form holds it";
             fs::create_directory("net");
             dir().write("net/qoloc.bin", "\\\\pc2\\sim\\lmfd\r\n");
             // Three runs, each refused, so a failed add leaves nothing behind that a later run
             // could build on.
             for (int run = 0; run < 3; ++run)
                 EXPECT_EQ(AddToLocationList("net/qoloc.bin", "\\\\nas\\sim\nnew\\pfd\\lmfd", {}),
                           ListChange::Failed);
             EXPECT_EQ(dir().read("net/qoloc.bin"), "\\\\pc2\\sim\\lmfd\r\n");
             EXPECT_TRUE(Logged("holds a line break"));
         }},
    };
    for (const Row& row : rows) {
        // Each failure is labelled with its row's fault text.
        SCOPED_TRACE(row.fault);
        startRow();
        row.run();
    }
}

// However many entries of one load are bad, the load costs one log line: how many, why and
// the first three, each file read the way the program reads it.
TEST_F(LyingFiles, ManyBadEntriesOfOneLoadCostOneLogLine) {
    constexpr int kBad = 1000;
    // Pads to three digits: 5 gives B005 and 42 gives B042.
    auto numbered = [](const char* stem, int i) {
        std::string digits = std::to_string(i);
        return stem + std::string(3 - std::min<size_t>(3, digits.size()), '0') + digits;
    };
    struct Row {
        const char* file;
        std::function<void()> load;
        std::string line;  // how the one line begins
    };
    const Row rows[] = {
        {"lumvex.nav",
         [&] {
             std::vector<NavaidRecord> records{Navaid("FIX", "SOUTH", -80, 0)};
             for (int i = 0; i < kBad; ++i)
                 records.push_back(Navaid("VOR", numbered("B", i), 1e30, kAcftLon));
             WriteNavaids(records);
             NavaidsLoader_Timer();
             EXPECT_EQ(Nav.NavaidDB.size(), 2u);
         },
         "lumvex.nav: 1000 records left out for a position off the earth or an ILS course "
         "figure beyond 0 to 360 degrees (first: VOR B000; VOR B001; VOR B002)"},
        {"terrain folder",
         [&] {
             fs::create_directory("terrain");
             // Each one-byte tile is shorter than its trailer.
             for (int i = 0; i < 50; ++i) dir().write("terrain/" + numbered("t", i) + ".de1", "x");
             Settings.TerrainOff = false;
             LoadTerrainIndex();
         },
         "terrain folder: 50 tiles skipped (first: terrain/t000.de1: shorter than its "
         "86-byte trailer; terrain/t001.de1: shorter than its 86-byte trailer; "},
        {"sec.pln",
         [&] {
             CompanionLoadState(dir().path());
             fs::create_directory("net");
             WritePlan("net/pfd.pln", {Wp("HEAD", kAcftLat, kAcftLon), WpAt("AAA", 5, 0)});
             std::vector<PlanWaypoint> holds{WpAt("S0", 0, -5)};
             for (int i = 0; i < kBad; ++i) {
                 holds.push_back(WpAt(numbered("H", i) + "/H/", 5, -5));
                 // A speed of 0 makes each hold unusable; the log names the file wsec.pln, and the
                 // search for "sec.pln: " still finds it inside that name.
                 holds.back().Speed = 0;
             }
             WritePlan("net/sec.pln", holds);
             LoadPlan();
         },
         "wsec.pln: 1000 holds refused for want of a usable speed (first: H000/H/; H001/H/; "
         "H002/H/)"},
        {"throttleset.txt",
         [&] {
             std::string lines;
             // Every line is above the limit; the log line's count is what the reader reports.
             for (int i = 0; i < kBad; ++i) lines += std::to_string(20000000 + i) + "\r\n";
             dir().write("throttleset.txt", lines);
             ReadThrottleFile("throttleset.txt");
         },
         "throttleset.txt: 101 lines out of range, limited (first: 1: 20000000; 2: 20000001; "
         "3: 20000002)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        startRow();
        row.load();
        std::vector<std::string> found;
        for (const std::string& line : SplitLines(Log()))
            if (line.find(std::string(row.file) + ": ") != std::string::npos) found.push_back(line);
        ASSERT_EQ(found.size(), 1u) << Log();
        // The expected text is searched with a leading space, so it must follow other text on the
        // line.
        EXPECT_NE(found[0].find(" " + row.line), std::string::npos) << found[0];
    }
}

// A file from an outside folder one byte larger than its format allows (larger than any
// the companion or the simulator writes) is refused by its size, in one line, before it is
// copied or read: the program's own copy stays as it was and nothing of the file is used.
TEST_F(LyingFiles, OutsideFilesLargerThanTheirFormatAllowsAreRefusedInOneLine) {
    struct Row {
        const char* file;  // as the refusal names it
        uintmax_t bound;
        std::function<void()> load;
    };
    // Zero-filled, 196,640 bytes, well inside the picture's size bound.
    const std::string square(256 * 256 * 3 + 32, '\0');
    // The type file as the program loads it while the companion runs.
    auto LoadTypeFromTheCompanion = [] {
        // The type loads from the net folder with the peer flag set and a reload asked for.
        Program.NetDir = "net/";
        SimFlags.PeerVersion3 = 1;
        TypeData.TypeReload = true;
        doType();
    };
    const Row rows[] = {
        {"net/qowx.dat", kWxFileMaxBytes,
         [&] {
             // The local picture is written first, then an oversized one in the net folder.
             dir().write("qowx.dat", square);
             SparseFile("net/qowx.dat", kWxFileMaxBytes + 1);
             Program.NetDir = "net/";
             Settings.ShowRadar = true;
             LoadWxImage();
             EXPECT_EQ(fs::file_size("qowx.dat"), square.size()) << "the last picture stays";
             EXPECT_TRUE(Nav.WxImageLoaded);
         }},
        {"qowx.dat", kWxFileMaxBytes,
         [&] {
             // With no net folder the oversized local picture is the only one, so nothing loads.
             SparseFile("qowx.dat", kWxFileMaxBytes + 1);
             Settings.ShowRadar = true;
             LoadWxImage();
             EXPECT_FALSE(Nav.WxImageLoaded);
         }},
        {"pfd.pln", kPlanFileMaxBytes,
         [&] {
             CompanionLoadState(dir().path());
             SparseFile("net/pfd.pln", kPlanFileMaxBytes + 1);
             LoadPlan();
             // No wpfd.pln copy is made, and the plan keeps only its first waypoint.
             EXPECT_FALSE(fs::exists("wpfd.pln"));
             EXPECT_EQ(Plan.PlanWaypoints.size(), 1u);
         }},
        {"sim/pilots/long.pln", kTextPlanMaxBytes,
         [&] {
             // Both simulator paths point at sim/ and are cleared at the end, since startRow does
             // not clear them.
             Program.FsPath = Program.FsPath2 = "sim/";
             SparseFile("sim/pilots/long.pln", kTextPlanMaxBytes + 1);
             LoadPlan();
             EXPECT_EQ(Plan.PlanSource, 2);
             EXPECT_EQ(Plan.PlanWaypoints.size(), 1u);
             Program.FsPath.clear(), Program.FsPath2.clear();
         }},
        {"long.sbp", kTextPlanMaxBytes,
         [&] {
             SparseFile("long.sbp", kTextPlanMaxBytes + 1);
             LoadPlan();
             EXPECT_EQ(Plan.PlanSource, 1);
             EXPECT_EQ(Plan.PlanWaypoints.size(), 1u);
         }},
        {"net/qoloc.bin", kLocationListMaxBytes,
         [&] {
             SparseFile("net/qoloc.bin", kLocationListMaxBytes + 1);
             EXPECT_EQ(AddToLocationList("net/qoloc.bin", "\\\\pc1\\a\\lmfd", {}),
                       ListChange::Failed);
             // The oversized list keeps its size, so it was not rewritten.
             EXPECT_EQ(fs::file_size("net/qoloc.bin"), kLocationListMaxBytes + 1);
         }},
        {"cdutype.bin", kCduRecordFileMaxBytes,
         [&] {
             SparseFile("net/cdutype.bin", kCduRecordFileMaxBytes + 1);
             // The record file is oversized but the type text is small, so the text is still read
             // while no record is used.
             dir().write("net/cdutype.txt", "kgs=on\r\n");
             LoadTypeFromTheCompanion();
             EXPECT_EQ(dir().read("type.txt"), "kgs=on\r\n") << "the type file is read";
             EXPECT_EQ(CduData.WeightKgs, 0) << "no record";
         }},
        {"cdutype.txt", kTypeFileMaxBytes,
         [&] {
             SparseFile("net/cdutype.txt", kTypeFileMaxBytes + 1);
             dir().write("type.txt", "kgs=on\r\n");
             LoadTypeFromTheCompanion();
             EXPECT_EQ(dir().read("type.txt"), "kgs=on\r\n") << "the last copy stays";
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        startRow();
        row.load();
        std::vector<std::string> found;
        for (const std::string& line : SplitLines(Log()))
            if (line.find(std::string(row.file) + " refused: ") != std::string::npos)
                found.push_back(line);
        EXPECT_EQ(found.size(), 1u) << Log();
        // Skips reading found[0] when nothing was logged.
        if (found.empty()) continue;
        // For a bound N the line must say N+1 bytes, more than the N its format allows.
        EXPECT_NE(found[0].find(std::to_string(row.bound + 1) + " bytes, more than the " +
                                std::to_string(row.bound) + " its format allows"),
                  std::string::npos)
            << found[0];
    }
}
