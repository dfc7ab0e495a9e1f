// Loading the aircraft type file and, in CDU mode, the companion's record.
#include "core/type_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/byte_record.h"
#include "core/cdu_record.h"
#include "core/state/cdu_data.h"
#include "core/state/program_state.h"
#include "core/state/sim_data_flags.h"
#include "core/state/type_data.h"
#include "in_temp_folder.h"

namespace fs = std::filesystem;

namespace {

class TypeFile : public InTempFolder {
  protected:
    void SetUp() override {
        InTempFolder::SetUp();
        TypeData = {};
        CduData = {};
        SimFlags = {};
        Program = {};
        SetMonotonicClock([this] { return now; });
    }
    // Requests a load and runs the loader as the main cycle does, later than any interval.
    void Reload() {
        now += 10;
        TypeData.TypeReload = true;
        doType();
    }
    double now = 100;
};

std::string CduRecordWithCruiseAlt(int16_t cruiseAltDiv10) {
    RecordWriter w;
    w.PadTo(0x00B9);
    w.Field(cruiseAltDiv10);
    w.PadTo(CduRecordSize);
    return w.Bytes();
}

}  // namespace

TEST_F(TypeFile, CduModeKeepsTheRecordDateAsDateText) {
    fs::create_directory("net");
    dir.write("net/cdutype.bin", CduRecordWithCruiseAlt(3900));
    dir.write("net/cdutype.txt", "aircrafttype=a321\n");
    const auto sysStamp = std::chrono::system_clock::now() - std::chrono::hours(30);
    const auto stamp = fs::file_time_type::clock::from_sys(sysStamp);
    fs::last_write_time("net/cdutype.bin", stamp);
    Program.NetDir = (dir.path() / "net").string();
    SimFlags.PeerVersion3 = 1;
    Reload();
    EXPECT_EQ(TypeData.CduCruiseAlt, 39000);
    EXPECT_EQ(TypeData.AircraftType, "A321");
    const std::string date = DateTimeText(sysStamp);
    EXPECT_EQ(TypeData.CduTypeFileDate, date);
    EXPECT_EQ(TypeData.CduTypeLastDate, date);

    // Same date: the record in memory stays; a new date reads the file again.
    dir.write("net/cdutype.bin", CduRecordWithCruiseAlt(3500));
    fs::last_write_time("net/cdutype.bin", stamp);
    Reload();
    EXPECT_EQ(TypeData.CduCruiseAlt, 39000);
    fs::last_write_time("net/cdutype.bin", stamp + std::chrono::hours(1));
    Reload();
    EXPECT_EQ(TypeData.CduCruiseAlt, 35000);
}

TEST_F(TypeFile, MoreThanFiftyEmptyLinesEndTheReading) {
    struct Case {
        int count;
        const char* line;
        const char* type;
    } cases[] = {
        {50, "", "SECOND"},
        {51, "", "FIRST"},
        {51, "   ", "FIRST"},
        {51, "\t", "SECOND"},  // a tab is no blank: the line is not empty
    };
    for (const Case& c : cases) {
        std::string text = "aircrafttype=first\n";
        for (int i = 0; i < c.count; ++i) text += std::string(c.line) + "\n";
        dir.write("a320.txt", text + "aircrafttype=second\n");
        Settings.TypeFileName = "a320.txt";
        Reload();
        EXPECT_EQ(TypeData.AircraftType, c.type) << c.count << " lines of '" << c.line << "'";
    }
}

TEST_F(TypeFile, AStallReferenceRowNamesAWholeTableKey) {
    struct Case {
        const char* row;
        double value;
    } cases[] = {
        {"vss1 1.1", 121},
        {"vss11 1.1", 132},  // not table "1" with a factor read from "1 1.1"
        {"vss3 1.1", 1.1},   // no such table: a data row of weight 0
    };
    for (const Case& c : cases) {
        dir.write("a320.txt", std::string("vss=1\n0 110\nvssend\nvss=11\n0 120\nvssend\n") +
                                  "vss=2\n" + c.row + "\nvssend\n");
        Settings.TypeFileName = "a320.txt";
        Reload();
        ASSERT_EQ(TypeData.VssKeys.size(), 4u);
        EXPECT_NEAR(TypeData.VssTable[3], c.value, 1e-9) << c.row;
    }
}
