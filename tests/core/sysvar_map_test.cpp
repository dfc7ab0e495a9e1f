#include "core/sysvar_map.h"

#include <filesystem>

#include "core/sysvar_access.h"
#include "core_fixture.h"
#include "support/file_override.h"

namespace fs = std::filesystem;

namespace {

using SysVarMap = CoreTest;

TEST_F(SysVarMap, ParsesDefinitionLines) {
    const struct {
        const char* line;
        int32_t offset;
        int16_t size;
        const char* name;
        double factor;
    } cases[] = {
        {"XXXX 2 fs1n1", 0, 2, "fs1n1", 0},
        {"0262 2 fsPause", 0x262, 2, "fsPause", 0},
        {"04F0 .0 Ap1Active", 0x4F0, 100, "Ap1Active", 0},
        {"04F0 .1 Ap2Active", 0x4F0, 101, "Ap2Active", 0},
        {"56CE 0.3 x", 0x56CE, 103, "x", 0},
        {"0574 4 ft1 .03", 0x574, 4, "ft1", 0.03},
        {"56A4 2 CabinClimb 10", 0x56A4, 2, "CabinClimb", 10},
        {"04F4 2 qo4F4 INT", 0x4F4, 2, "qo4F4", 0},
        {"8000 2 low", -32768, 2, "low", 0},
        {"FFFF 1 high", -1, 1, "high", 0},
        {"12345 4 five", 0x12345, 4, "five", 0},
        {"5600 2.6 rounded", 0x5600, 126, "rounded", 0},
        {"5600 2.5x even", 0x5600, 125, "even", 0},
        {"5600  2 gap", 0x5600, 0, "2", 0},
        {"5600 2 tab\t", 0x5600, 2, "tab\t", 0},
        {"5600", 0x5600, 0, "", 0},
    };
    for (const auto& c : cases) {
        SysVars = {};
        AddVarDef(c.line);
        ASSERT_EQ(SysVarCount(), 1);
        const SysVarDef& def = SysVars.SysVarTable[1];
        EXPECT_EQ(def.offset, c.offset) << c.line;
        EXPECT_EQ(def.size, c.size) << c.line;
        EXPECT_EQ(def.name, c.name) << c.line;
        EXPECT_DOUBLE_EQ(def.factor, c.factor) << c.line;
    }
}

TEST_F(SysVarMap, LoadsOnFirstLookupWithBuiltInsAroundTheFile) {
    dir.write("sysvar.txt",
              "// qoSystems SysVar.TXT\r\n"
              "   0574 4 ft1 .03 //??? What is this?\r\n"
              "\r\n"
              "5600 2 a32fire\r\n"
              "5602 2 SETAPALT\r\n"
              "5604 2 APUn\r\n"
              "5606 2 APUn\r\n"
              "5608 2 tabbed\t\r\n");
    const SysVarDef* def = LookupSysVar("ft1");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->offset, 0x574);
    EXPECT_DOUBLE_EQ(def->factor, 0.03);
    EXPECT_EQ(SysVars.SysVarOffset, 0x574);
    EXPECT_EQ(SysVars.SysVarSize, 4);
    EXPECT_EQ(SysVarCount(), 13);  // 1 built-in, 6 lines, 6 built-ins

    EXPECT_EQ(LookupSysVar("A32FIRE")->offset, 0x564B);   // the first built-in stays
    EXPECT_EQ(LookupSysVar("setapalt")->offset, 0x5602);  // the later ones can be redefined
    EXPECT_EQ(LookupSysVar("SETAPHDG")->offset, 0x5406);
    EXPECT_EQ(LookupSysVar("atrim")->size, 8);
    const SysVarDef* upper = LookupSysVar("APUN");
    EXPECT_EQ(upper->offset, 0x5604);  // the first definition wins
    EXPECT_EQ(LookupSysVar("apun"), upper);
    EXPECT_EQ(LookupSysVar("tabbed"), nullptr);
    EXPECT_EQ(LogCount("tabbed"), 1);
}

TEST_F(SysVarMap, UnknownNamesAreLoggedOncePerMinute) {
    dir.write("sysvar.txt", "5600 2 known\n");
    EXPECT_EQ(LookupSysVar("NoSuchName"), nullptr);
    EXPECT_EQ(SysVars.SysVarOffset, 0);
    EXPECT_EQ(SysVars.SysVarSize, 1);
    ASSERT_EQ(LogTexts().size(), 1u);
    EXPECT_EQ(LogTexts()[0], "not found in sysvar.txt/ub: NoSuchName 8");
    // The set was last emptied at time 0, so that first lookup emptied it again at 1000.
    SetNow(1030);
    LookupSysVar("nosuchname");
    EXPECT_EQ(LogCount("not found"), 2);
    SetNow(1060);
    LookupSysVar("NOSUCHNAME");
    EXPECT_EQ(LogCount("not found"), 2);
    SetNow(1061);  // more than 60 s since the set was emptied at 1000
    LookupSysVar("known");
    LookupSysVar("NoSuchName");
    EXPECT_EQ(LogCount("not found"), 3);
    EXPECT_EQ(LookupSysVar("   "), nullptr);
    EXPECT_EQ(LookupSysVar(""), nullptr);
    EXPECT_EQ(LogCount("not found"), 3);  // blank names are not looked for
}

TEST_F(SysVarMap, MissingMapDefinesNothingAndLoadsOnceItAppears) {
    EXPECT_EQ(LookupSysVar("APUn"), nullptr);  // the run's first lookup empties the set
    EXPECT_EQ(LookupSysVar("APUn"), nullptr);
    EXPECT_EQ(SysVarCount(), 0);  // not even the built-ins
    dir.write("sysvar.txt", "");
    EXPECT_EQ(LookupSysVar("a32fire"), nullptr);  // a zero-length map counts as missing
    EXPECT_EQ(SysVarCount(), 0);

    dir.write("sysvar.txt", "5604 2 APUn\n");
    SysVars.SysVarFileTime = 990;  // the network folder was checked 10 s ago
    EXPECT_EQ(LookupSysVar("egt"), nullptr);
    EXPECT_EQ(SysVarCount(), 0);
    SetNow(1021);
    EXPECT_NE(LookupSysVar("SETAPHDG"), nullptr);
    // A name looked up before the load stays unknown until the unknown set is emptied.
    EXPECT_EQ(LookupSysVar("APUn"), nullptr);
    SetNow(1061);
    LookupSysVar("other");  // empties the set
    EXPECT_NE(LookupSysVar("APUn"), nullptr);
}

TEST_F(SysVarMap, MissingMapIsLookedForAtMostOnceASecond) {
    EXPECT_EQ(LookupSysVar("APUn"), nullptr);
    dir.write("sysvar.txt", "5604 2 APUn\n");
    SetNow(1001);
    EXPECT_EQ(LookupSysVar("egt"), nullptr);  // within a second of finding it missing
    EXPECT_EQ(SysVarCount(), 0);
    SetNow(1001.5);
    EXPECT_NE(LookupSysVar("SETAPHDG"), nullptr);
    EXPECT_EQ(SysVarCount(), 8);
}

TEST_F(SysVarMap, FirstDefinitionWinsAmongManyNames) {
    std::string text;
    for (int i = 0; i < 3000; ++i) text += "5600 2 name" + std::to_string(i) + "\n";
    dir.write("sysvar.txt", text + "5602 2 NAME17\n");
    EXPECT_EQ(LookupSysVar("Name2999")->offset, 0x5600);
    EXPECT_EQ(LookupSysVar("NAME17")->offset, 0x5600);  // the file's later line does not count
    EXPECT_EQ(LookupSysVar("name3000"), nullptr);
    EXPECT_EQ(LogCount("name3000 3008"), 1);
}

TEST_F(SysVarMap, FileNamesMatchRegardlessOfCase) {
    dir.write("SysVar.TXT", "5604 2 APUn\n");
    dir.write("SysVarSets.txt", "APUn 7\n");
    EXPECT_NE(LookupSysVar("apun"), nullptr);
    EXPECT_EQ(RunSysVarPresets(), 1);
    EXPECT_EQ(link.space[0x5604], 7);
}

TEST_F(SysVarMap, TemplateBecomesTheMapWhenItIsMissing) {
    dir.write("sysvarbase.txt", "5604 2 APUn\n");
    dir.write("sysvar.txt", "");
    EnsureSysVarMap();
    EXPECT_EQ(dir.read("sysvar.txt"), "5604 2 APUn\n");
    dir.write("sysvar.txt", "5606 2 APUn\n");
    EnsureSysVarMap();  // an existing map is kept
    EXPECT_EQ(dir.read("sysvar.txt"), "5606 2 APUn\n");
}

// A map that exists but cannot be read is no empty map: it is read from its template from
// then on, as one that cannot be made, and the log says so in one line.
TEST_F(SysVarMap, AMapThatCannotBeReadIsReadFromItsTemplate) {
    dir.write("sysvar.txt", "5604 2 APUn\n");
    dir.write("sysvarbase.txt", "5606 2 APUn\n");
    fs::permissions("sysvar.txt", fs::perms::none);
    const NoFileOverride noOverride;
    ASSERT_TRUE(noOverride.held());
    ASSERT_NE(LookupSysVar("APUn"), nullptr);
    EXPECT_EQ(SysVars.SysVarOffset, 0x5606);
    EXPECT_EQ(SysVarCount(), 8);
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"sysvar.txt cannot be read (Permission denied); "
                                                   "the map is read from sysvarbase.txt"});
}

// With neither the map nor its template readable nothing is defined, as with no map: that is
// said once however often names are looked up, and the template is read once it can be.
TEST_F(SysVarMap, WithNoReadableMapNothingIsDefinedAndThatIsSaidOnce) {
    dir.write("sysvar.txt", "5604 2 APUn\n");
    dir.write("sysvarbase.txt", "5606 2 APUn\n");
    fs::permissions("sysvar.txt", fs::perms::none);
    fs::permissions("sysvarbase.txt", fs::perms::none);
    {
        const NoFileOverride noOverride;
        ASSERT_TRUE(noOverride.held());
        for (int second = 0; second < 5; ++second) {
            SetNow(1000 + 1.5 * second);
            EXPECT_EQ(LookupSysVar("APUn"), nullptr);
        }
        EXPECT_EQ(SysVarCount(), 0);
        EXPECT_EQ(LogCount("the map is read from sysvarbase.txt"), 1);
        EXPECT_EQ(LogCount("sysvarbase.txt cannot be read (Permission denied); no system "
                           "variable is defined"),
                  1);
        fs::permissions("sysvarbase.txt", fs::perms::owner_read);
        SetNow(1010);
        EXPECT_NE(LookupSysVar("SETAPHDG"), nullptr);
    }
    EXPECT_EQ(SysVarCount(), 8);
}

TEST_F(SysVarMap, PresetsWriteRawValues) {
    dir.write("sysvar.txt",
              "5600 1 hydelec1\n5602 2 BleedPSI1 .1\n5604 .3 sec1\n5605 1 slashed\n"
              "5606 1 blanklead\n");
    dir.write("sysvarsets.txt",
              "//default qosystems variables when qosystems is not running\r\n"
              "hydelec1 \r\n"
              "BleedPSI1 220\r\n"
              "sec1\r\n"
              "slashed/5\r\n"
              "\r\n"
              "  blanklead 7\r\n");
    EXPECT_EQ(RunSysVarPresets(), 5);
    EXPECT_EQ(link.space[0x5600], 1);
    EXPECT_EQ(link.space[0x5602], 220);  // no factor on writes
    EXPECT_EQ(link.space[0x5604], 0x08);
    EXPECT_EQ(link.space[0x5605], 1);
    EXPECT_EQ(link.space[0x5606], 7);
    EXPECT_EQ(RunSysVarPresets("missing.txt"), std::nullopt);
}

// A preset file that cannot be read is none: nothing is carried out, and that is said once.
TEST_F(SysVarMap, PresetsThatCannotBeReadAreSaidOnce) {
    dir.write("sysvar.txt", "5600 1 hydelec1\n");
    dir.write("sysvarsets.txt", "hydelec1 3\n");
    fs::permissions("sysvarsets.txt", fs::perms::none);
    const NoFileOverride noOverride;
    ASSERT_TRUE(noOverride.held());
    EXPECT_EQ(RunSysVarPresets(), std::nullopt);
    EXPECT_EQ(RunSysVarPresets(), std::nullopt);
    EXPECT_EQ(link.space[0x5600], 0);
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"sysvarsets.txt cannot be read (Permission "
                                                   "denied); no default is set"});
}

// A preset file of thousands of unknown names and values too large for their variable
// costs one log line; the lines that can be carried out still are.
TEST_F(SysVarMap, PresetsThatCannotBeCarriedOutCostOneLogLine) {
    dir.write("sysvar.txt", "5600 1 hydelec1\n5602 2 BleedPSI1\n");
    std::string presets = "BleedPSI1 70000\r\n";
    for (int i = 0; i < 5000; ++i) presets += "unknown" + std::to_string(i) + " 1\r\n";
    dir.write("sysvarsets.txt", presets + "hydelec1 3\r\n");
    EXPECT_EQ(RunSysVarPresets(), 5002);
    EXPECT_EQ(link.space[0x5600], 3);
    EXPECT_EQ(LogTexts(),
              std::vector<std::string>{
                  "sysvarsets.txt: 1 value not written, beyond its variable's range (BleedPSI1 "
                  "70000), 5000 names not found in sysvar.txt (first: unknown0; "
                  "unknown1; unknown2)"});
}

}  // namespace
