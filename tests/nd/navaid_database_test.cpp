// The navaid file, its indexes, the migration of older names, the selection box and the
// symbols of the navaid lists, and the runway table.
#include "nd/navaid_database.h"

#include <filesystem>
#include <fstream>

#include "core/file_helpers.h"
#include "core/nav_math.h"
#include "nd_fixture.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Each test starts from reset ND records. Files are written through folder_ and then checked by
// bare names, so those names resolve inside its folder.
class NavaidFile : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetNdState();
        Program.OpenGLReady = false;  // no lists are compiled without a context
    }
    InFolder folder_;
};

}  // namespace

TEST_F(NavaidFile, WholeRecordsAreReadAndAnEmptyElementFollows) {
    const auto records = TwelveNavaids();
    std::string bytes = NavaidFileBytes({records[0], records[1], records[2]});
    // A record takes 32 bytes, as the migrated one-record file below shows. The 10-byte tail
    // therefore cannot form a fourth record and is dropped, and element 3 is the empty one the
    // loader appends.
    folder_.dir().write("lumvex.nav", bytes + "VORPARTIAL");  // 10 bytes of a fourth record
    NavaidsLoader_Timer();
    ASSERT_EQ(Nav.NavaidDB.size(), 4u) << "elements 0 to 3";
    EXPECT_EQ(Nav.NavaidDB[0].Ident, records[0].Ident);
    EXPECT_EQ(Nav.NavaidDB[2].Type, records[2].Type);
    EXPECT_DOUBLE_EQ(Nav.NavaidDB[2].Latitude, records[2].Latitude);
    EXPECT_EQ(Nav.NavaidDB[3].Type, "") << "the last element stays empty";
    EXPECT_EQ(Nav.NavaidBoxLat, -99.0) << "the load requests a selection";
}

TEST_F(NavaidFile, IndexesHoldTheRadioAidsFromElementOne) {
    folder_.dir().write("lumvex.nav", NavaidFileBytes(TwelveNavaids()));
    NavaidsLoader_Timer();
    ASSERT_EQ(Nav.NavaidDB.size(), 13u);
    // File order: FAR(VOR, element 0, never indexed), KSMO, LA(NDB), SEAVU, IOSS(ILS),
    // NEAR(VOR), WEST, EAST(NDB), KVNY, AHEAD(VOR), NORTH, POLE(VOR).
    EXPECT_EQ(Nav.VorIlsList, (std::vector<int32_t>{0, 4, 5, 9, 11}));
    // Both lists begin with a 0 entry ahead of the matching elements: 4, 5, 9 and 11 for the VORs
    // and ILS, and 2 and 7 for the NDBs.
    EXPECT_EQ(Nav.NdbList, (std::vector<int32_t>{0, 2, 7}));
    NavaidsLoader_Timer();  // a second call rebuilds the indexes, it does not append
    EXPECT_EQ(Nav.VorIlsList.size(), 5u);
}

// Without a file, the loader creates an empty one and leaves only the empty element, with the
// VOR/ILS list holding only its leading entry. The second call still reads the file written after
// the first.
TEST_F(NavaidFile, AnEmptyOrMissingFileLeavesNoDatabaseSoTheNextReadTriesAgain) {
    NavaidsLoader_Timer();
    EXPECT_TRUE(fs::exists("lumvex.nav")) << "created empty";
    EXPECT_EQ(Nav.NavaidDB.size(), 1u);
    EXPECT_EQ(Nav.VorIlsList.size(), 1u);
    folder_.dir().write("lumvex.nav", NavaidFileBytes(TwelveNavaids()));
    NavaidsLoader_Timer();
    EXPECT_EQ(Nav.NavaidDB.size(), 13u);
}

TEST_F(NavaidFile, OlderNamesMigrateOnlyWhileNoDatabaseExists) {
    folder_.dir().write("qorix.nav", NavaidFileBytes({TwelveNavaids()[3]}));
    // The old file is moved rather than copied: it no longer exists, and lumvex.nav holds its one
    // 32-byte record.
    MigrateOldNavaidFiles();
    EXPECT_FALSE(fs::exists("qorix.nav"));
    EXPECT_EQ(fs::file_size("lumvex.nav"), 32u);

    folder_.dir().write("pfd.nav", NavaidFileBytes(TwelveNavaids()));
    MigrateOldNavaidFiles();
    EXPECT_EQ(fs::file_size("lumvex.nav"), 32u) << "an existing database is never overwritten";
    EXPECT_TRUE(fs::exists("pfd.nav"));
}

TEST_F(NavaidFile, RunwaysNearTheAircraftFillTheTableAndAChangedFileIsReadAgain) {
    auto runwayBytes = [](const std::vector<std::pair<std::string, double>>& rows) {
        RecordWriter out;
        for (const auto& [name, lat] : rows) {
            out.Text("RWY", 3);
            out.Text(name, 30);
            out.Text("", 5);
            out.Field(lat);
            out.Field(kAcftLon);
            out.Field(120.0f);
            out.Field(249.0);
            out.Field(9000.4f);
            out.Field(150.6f);
            out.Text("", 4);
        }
        return out.Bytes();
    };
    Display.ShowRunwayView = -1;
    folder_.dir().write(
        "cdu.rwy",
        runwayBytes({{"FIRST", kAcftLat}, {"KLAX24R", kAcftLat + 0.1}, {"KSFO28L", kAcftLat + 5}}) +
            "short");
    // FIRST, at element 0, stays out of the table although it sits on the aircraft. KLAX24R, 0.1
    // degree or 6 NM away, goes in; KSFO28L, 5 degrees or 300 NM away, does not; and the 5-byte
    // tail is dropped.
    UpdateRunwayTable();
    ASSERT_EQ(Nav.RunwayFile.size(), 4u) << "three whole records and the empty element";
    ASSERT_EQ(Nav.RunwayTable.size(), 2u) << "only the runway within 20 NM, from element 1";
    const RunwayEntry& e = Nav.RunwayTable[1];
    // The label is the name after its first four characters, and 9000.4 and 150.6 are rounded to
    // the nearest whole number.
    EXPECT_EQ(e.Label, "24R");
    EXPECT_EQ(e.Length, 9000);
    EXPECT_EQ(e.Width, 151);
    EXPECT_DOUBLE_EQ(e.Heading, 249.0);

    folder_.dir().write(
        "cdu.rwy",
        runwayBytes({{"FIRST", kAcftLat}, {"KLAX25L", kAcftLat}, {"KLAX24R", kAcftLat + 0.1}}));
    // The write time is moved 5 s ahead so the rewrite shows as a change even when both writes
    // fall within the same clock tick.
    fs::last_write_time("cdu.rwy", fs::last_write_time("cdu.rwy") + std::chrono::seconds(5));
    UpdateRunwayTable();
    EXPECT_EQ(Nav.RunwayTable.size(), 3u) << "the changed file is read again";
}

TEST(ShippedNavaids, TheDemonstrationAreaFileIsWholeAndSortedSouthToNorth) {
    std::string bytes;
    // The shipped file must hold whole records in latitude order, because the selection starts its
    // search at the first record of the south edge.
    ASSERT_TRUE(ReadWholeFile(std::string(LUMENFOLD_SOURCE_DIR) + "/data/lumvex.nav", bytes));
    ASSERT_EQ(bytes.size() % kNavaidRecordSize, 0u);
    const auto records = ParseNavaidRecords(bytes, "lumvex.nav");
    ASSERT_GE(records.size(), 10u);
    EXPECT_TRUE(std::is_sorted(
        records.begin(), records.end(),
        [](const NavaidRecord& a, const NavaidRecord& b) { return a.Latitude < b.Latitude; }));
}
