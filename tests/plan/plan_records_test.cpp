// The 119-byte plan records: the byte layout, whole records only, and the working copies.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/byte_record.h"
#include "core/log.h"
#include "core/state/settings.h"
#include "plan/plan_files.h"
#include "plan_fixture.h"
#include "support/temp_dir.h"

namespace {

// Every field is set away from its default, several of them negative, so that a wrong offset,
// width or sign in the encoding shows up in the tests below.
PlanWaypoint FullRecord() {
    PlanWaypoint w = Wp("KLAX25R", 33.94, -118.41);
    w.Name = "KLAX25R";
    w.Name.resize(22, ' ');
    w.ConstraintAmber = 1;
    w.Heading = 263.0;
    w.Bearing = 90.5f;
    w.Extent = 5.5f;
    w.Altitude = -12500;
    w.LegCode = "*IB ";
    w.PointKind = 3200;
    w.LegDistance = 4;
    w.LegTime = 1;
    w.Flags = 1;
    w.Flags2 = 2048;
    w.TimeTens = 12;
    w.MagVar = 12.5f;
    w.Course10 = -2705;
    w.Speed = -250;
    return w;
}

}  // namespace

// The offsets are read back with RecordReader rather than the decoder, so a decoder that mirrors a
// wrong encoder cannot hide a shift: the 8-byte ident at 33 ends where the latitude starts at 41,
// and the 2-byte speed at 117 fills the last bytes up to 119.
TEST(PlanRecords, MembersLieAtTheirByteOffsets) {
    const std::string bytes = EncodePlanRecord(FullRecord());
    ASSERT_EQ(bytes.size(), kPlanRecordSize);
    EXPECT_EQ(bytes.substr(33, 8), "KLAX25R ");
    RecordReader in(bytes);
    double lat = 0, heading = 0;
    float altitude = 0, magVar = 0;
    int16_t flags2 = 0, speed = 0, course = 0;
    in.Seek(41), in.Field(lat);
    in.Seek(61), in.Field(heading);
    in.Seek(77), in.Field(altitude);
    in.Seek(105), in.Field(flags2);
    in.Seek(111), in.Field(magVar);
    in.Seek(115), in.Field(course);
    in.Seek(117), in.Field(speed);
    EXPECT_EQ(lat, 33.94);
    EXPECT_EQ(heading, 263.0);
    EXPECT_EQ(altitude, -12500);
    EXPECT_EQ(flags2, 2048);
    EXPECT_EQ(magVar, 12.5f);
    EXPECT_EQ(course, -2705);
    EXPECT_EQ(speed, -250);
    EXPECT_EQ(bytes.substr(85, 4), "*IB ");
}

// Two whole records are 2 × 119 = 238 bytes, and decoding them yields one element more than there
// are records.
TEST(PlanRecords, DecodeGivesTheRecordsAndOneEmptyElement) {
    const PlanWaypoint w = FullRecord();
    const std::string two = EncodePlanRecord(w) + EncodePlanRecord(Wp("SECOND"));
    const auto records = DecodePlanRecords(two, "wpfd.pln");
    ASSERT_EQ(records.size(), 3u) << "238 bytes: elements 0 to 2";
    EXPECT_EQ(records[0].Ident, "KLAX25R ");
    EXPECT_EQ(records[0].Course10, -2705);
    EXPECT_EQ(records[0].LegDistance, 4);
    EXPECT_EQ(records[0].Flags, 1);
    EXPECT_EQ(records[0].PointKind, 3200);
    EXPECT_EQ(records[1].Ident, "SECOND  ");
    // The element after the last record is zero-filled, so its ident is eight NUL bytes rather
    // than blanks.
    EXPECT_EQ(records[2].Ident, std::string(8, '\0')) << "the empty element holds code 0";
}

// The current folder is switched to the temporary one so that the log file is written there and
// can be read back.
TEST(PlanRecords, APartialLastRecordIsIgnoredAndLogged) {
    TempDir dir;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    Settings.Log = true;
    const std::string bytes =
        EncodePlanRecord(Wp("ONE")) + EncodePlanRecord(Wp("TWO")) + EncodePlanRecord(Wp("CUT"));
    // This writes 2 × 119 + 50 = 288 bytes: two whole records and the first 50 bytes of the third,
    // which the log message must report as 50.
    WriteFile("wpfd.pln", bytes.substr(0, 2 * kPlanRecordSize + 50));
    const auto records = ReadPlanFile("wpfd.pln");
    const std::string log = dir.read(LogFileName());
    // Logging and the current folder are restored before any ASSERT, because a failing ASSERT
    // returns at once and would leave both changed for later tests.
    Settings.Log = false;
    std::filesystem::current_path(previous);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(TrimmedIdent(records[1]), "TWO");
    EXPECT_EQ(records[2].Ident, std::string(8, '\0')) << "no half record";
    EXPECT_NE(log.find("partial last record of 50 bytes ignored"), std::string::npos) << log;
}

// A missing file and an empty file both give the single empty element, not an empty vector.
TEST(PlanRecords, MissingOrEmptyFilesGiveOnlyTheEmptyElement) {
    TempDir dir;
    WriteFile(dir.path() / "empty.pln", "");
    EXPECT_EQ(ReadPlanFile((dir.path() / "empty.pln").string()).size(), 1u);
    EXPECT_EQ(ReadPlanFile((dir.path() / "none.pln").string()).size(), 1u);
}
