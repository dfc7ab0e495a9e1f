// Loading the aircraft type file and, in CDU mode, the companion's record.
#include "core/type_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <utility>
#include <vector>

#include "core/byte_record.h"
#include "core/cdu_record.h"
#include "core/settings_writer.h"
#include "core/state/cdu_data.h"
#include "core/state/display_state.h"
#include "core/state/fma_text.h"
#include "core/state/program_state.h"
#include "core/state/sim_data.h"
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

// The type file that a fresh installation ships, found under the default "Type" name.
class ShippedTypeFile : public TypeFile {
  protected:
    void SetUp() override {
        TypeFile::SetUp();
        Sim = {};
        Display = {};
        fs::copy_file(fs::path(LUMENFOLD_SOURCE_DIR) / "data" / "A320.txt", "A320.txt");
    }
    void LoadAt(double weightLb, const char* flapConfig = "") {
        Sim.GrossWeightShown = weightLb;
        Display.FlapConfigText = flapConfig;
        Reload();
    }
};

struct Speeds {
    double v1, vr, v2, vref;
    std::vector<double> stall;  // clean, 1, 1+F, 2, 3, FULL
};

Speeds CurrentSpeeds() {
    const TypeDataRecord& t = TypeData;
    return {
        t.V1Speed, t.VRSpeed, t.V2Speed, t.CduVSpeed4, {t.VssTable.begin() + 1, t.VssTable.end()}};
}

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

TEST_F(TypeFile, AnnunciatorKeysRenameTheirCellsInUpperCase) {
    FmaText = {};
    FmaText.Cells[1][3].Text = "SPEED";
    dir.write("a320.txt",
              "salt13=Final Dep\n"
              "aspd3 = Thr Ref\n"
              "acmd05=ap3\n"
              "shdg99=nothing\n"
              "aalt = nothing\n");
    Settings.TypeFileName = "a320.txt";
    Reload();
    EXPECT_EQ(FmaText(7, 13).Text, "FINAL DEP");
    EXPECT_EQ(FmaText(1, 3).Text, "THR REF");
    EXPECT_EQ(FmaText(4, 5).Text, "AP3");
    for (int column = 1; column < FmaTextTable::Columns; ++column)
        for (int mode = 0; mode < FmaTextTable::Modes; ++mode)
            EXPECT_NE(FmaText(column, mode).Text, "NOTHING") << column << " " << mode;
    FmaText = {};
}

// Lines whose values overflow, and shared settings out of their display range, are named
// in one log line for the load, however many there are; the lines after them still count.
TEST_F(TypeFile, ValuesThatOverflowOrLeaveTheirRangeCostOneLogLinePerLoad) {
    std::string text = "menuy=1e300\n";
    for (int i = 0; i < 3000; ++i) text += "radioalt=" + std::to_string(99999 + i) + "\n";
    dir.write("a320.txt", text + "aircrafttype=after\n");
    Settings.TypeFileName = "a320.txt";
    Settings.MenuY = 40;
    Reload();
    EXPECT_EQ(TypeData.AircraftType, "AFTER");
    EXPECT_EQ(Settings.MenuY, 0);
    ASSERT_EQ(LogTexts().size(), 1u);
    EXPECT_EQ(LogTexts()[0].rfind("a320.txt: 1 value out of range, default used (MenuY=1e300, "
                                  "range -270 to 270, default 0), 3000 lines skipped (first: "
                                  "radioalt=99999: ",
                                  0),
              0u)
        << LogTexts()[0];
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

TEST_F(ShippedTypeFile, DescribesAnA320AndLeavesTheUserSettingsAlone) {
    ASSERT_EQ(Settings.TypeFileName, "A320.txt");
    const std::string settingsBefore = SettingsFileText();
    LoadAt(140000);
    EXPECT_EQ(SettingsFileText(), settingsBefore);

    const TypeDataRecord& t = TypeData;
    EXPECT_EQ(t.AircraftType, "A320");
    EXPECT_NE(t.EngineMaker.find("CFM"), std::string::npos);
    EXPECT_FALSE(t.IsWidebody || t.IsA330 || t.IsA380);
    EXPECT_DOUBLE_EQ(t.maxmach, 0.82);
    EXPECT_EQ(t.egtfactor, 1);
    EXPECT_GT(t.netweight, 100000);
    EXPECT_GT(CduData.RunwayLength, 0);
    EXPECT_GT(t.togapitch, t.togapitch1eng);
    EXPECT_GT(t.togapitch1eng, 0);

    // UP, 1, 1+F, 2, 3 and FULL: VMO clean, then the VFE of each configuration.
    ASSERT_EQ(t.FlapPosCount, 6);
    const double configs[] = {0, 1, 11, 2, 3, 4};
    const double limits[] = {350, 230, 215, 200, 185, 177};
    for (int row = 1; row <= 6; ++row) {
        EXPECT_EQ(t.TypeApLines[2][row], configs[row - 1]) << row;
        EXPECT_EQ(t.TypeApLines[6][row], limits[row - 1]) << row;
        if (row > 1) {
            EXPECT_GT(t.TypeApLines[1][row], t.TypeApLines[1][row - 1]) << row;
            EXPECT_LT(t.TypeApLines[3][row], t.TypeApLines[3][row - 1]) << row;
        }
    }
    EXPECT_EQ(t.TypeApLines[1][1], 0);
    EXPECT_EQ(t.TypeApLines[1][6], 40);
    EXPECT_LT(t.flpadd1, t.flpadd2);
    EXPECT_GT(t.flpkts2, t.flpkts1);
    EXPECT_GT(t.flpkts1, 0);

    EXPECT_EQ(t.VssKeys, (std::vector<std::string>{"", "0", "1", "11", "2", "3", "4"}));
    EXPECT_EQ(t.VSpeedKeys, (std::vector<std::string>{"", "3", "4"}));
}

// Writes that would make a file longer than nothing fail while this lives, as on a full disk.
class FullDisk {
  public:
    FullDisk() : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &limit_);
        rlimit full = limit_;
        full.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &limit_);
        std::signal(SIGXFSZ, handler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    void (*handler_)(int);
    rlimit limit_{};
};

// A working copy that cannot be made (a folder in its place, a disk that fills up and leaves
// it empty) leaves the type to be read from the type file itself, said once: the aircraft
// type is never silently none.
TEST_F(ShippedTypeFile, ATypeFileThatCannotBeCopiedIsReadFromItself) {
    fs::create_directory("type.txt");
    LoadAt(140000);
    LoadAt(140000);
    EXPECT_EQ(TypeData.AircraftType, "A320");
    EXPECT_EQ(TypeData.FlapPosCount, 6);
    EXPECT_EQ(LogTexts(), std::vector<std::string>{
                              "type.txt could not be made from a320.txt (cannot write type.txt: Is "
                              "a directory); the aircraft type is read from a320.txt"});

    fs::remove("type.txt");
    TypeData = {};
    {
        const FullDisk full;
        LoadAt(140000);
    }
    EXPECT_EQ(fs::file_size("type.txt"), 0u);
    EXPECT_EQ(TypeData.AircraftType, "A320");
}

TEST_F(ShippedTypeFile, SpeedsAtAMidWeightAreOrderedAndWithinTheTables) {
    LoadAt(0);
    const Speeds lightest = CurrentSpeeds();
    LoadAt(1e6);
    const Speeds heaviest = CurrentSpeeds();
    LoadAt(136000);  // about 61.7 t, between two rows
    const Speeds mid = CurrentSpeeds();

    EXPECT_LT(mid.v1, mid.vr);
    EXPECT_LT(mid.vr, mid.v2);
    EXPECT_LT(mid.vref, mid.v2);
    ASSERT_EQ(mid.stall.size(), 6u);
    for (size_t i = 1; i < mid.stall.size(); ++i) EXPECT_LT(mid.stall[i], mid.stall[i - 1]) << i;
    EXPECT_GT(mid.vref, mid.stall[5]);       // VREF (FULL) above the FULL stall speed
    EXPECT_GT(mid.v2, 1.13 * mid.stall[2]);  // V2 keeps its margin over the 1+F stall speed

    const std::pair<double Speeds::*, const char*> speeds[] = {
        {&Speeds::v1, "V1"}, {&Speeds::vr, "VR"}, {&Speeds::v2, "V2"}, {&Speeds::vref, "VREF"}};
    for (const auto& [speed, name] : speeds) {
        EXPECT_LT(lightest.*speed, mid.*speed) << name;
        EXPECT_LT(mid.*speed, heaviest.*speed) << name;
    }
    for (size_t i = 0; i < mid.stall.size(); ++i) {
        EXPECT_LT(lightest.stall[i], mid.stall[i]) << i;
        EXPECT_LT(mid.stall[i], heaviest.stall[i]) << i;
    }

    // Plausible for the airliner: V2 at the maximum take-off weight, VREF at the maximum
    // landing weight.
    LoadAt(171961);
    EXPECT_GE(TypeData.V2Speed, 150);
    EXPECT_LE(TypeData.V2Speed, 170);
    LoadAt(142198);
    EXPECT_GE(TypeData.CduVSpeed4, 125);
    EXPECT_LE(TypeData.CduVSpeed4, 140);
}

TEST_F(ShippedTypeFile, TheFlapConfigurationPicksItsTables) {
    LoadAt(136000, " 3");
    const double vlsConf3 = TypeData.CduVSpeed4;
    EXPECT_EQ(TypeData.VssCurrent, TypeData.VssTable[5]);
    LoadAt(136000, "UP");
    EXPECT_EQ(TypeData.VssCurrent, TypeData.VssTable[1]);
    EXPECT_GT(vlsConf3, TypeData.CduVSpeed4);  // without a landing configuration: FULL
    LoadAt(136000, " 11");
    EXPECT_EQ(TypeData.VssCurrent, TypeData.VssTable[3]);
    EXPECT_EQ(TypeData.VssByFlap[2], TypeData.VssTable[2]);  // in the air lever 1 is CONF 1
    Sim.OnGround = -1;
    LoadAt(136000);
    EXPECT_EQ(TypeData.VssByFlap[2], TypeData.VssTable[3]);  // on the ground it is 1+F
}
