// Reading and writing the settings file "lumvex.ini".
#include "core/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "core/load_report.h"
#include "core/main_window.h"
#include "core/number_format.h"
#include "core/path_mapper.h"
#include "core/settings_keys.h"
#include "core/settings_writer.h"
#include "core/state/program_state.h"
#include "core/state/type_data.h"
#include "core/text_fields.h"
#include "in_temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Each test runs in a fresh InTempFolder folder that holds lumvex.ini, with Program and TypeData
// cleared and the window title at its default; the tests that need it reset Settings themselves.
class SettingsFile : public InTempFolder {
  protected:
    void SetUp() override {
        InTempFolder::SetUp();
        Program = {};
        TypeData = {};
        SetMainWindowTitle(DefaultWindowTitle());
    }
    // Reads a settings file of the given lines as a start does: early pass, then DoIni.
    SettingsFollowUp ReadSettings(const std::string& content) {
        dir.write("lumvex.ini", content);
        // FirstIni marks the reading as a start's first one; only then does DoIni report the
        // window switches, and it clears the flag afterwards.
        Program.FirstIni = true;
        DoIniEarly();
        return DoIni();
    }
    // Every written key with its written value.
    static std::map<std::string, std::string> WrittenValues() {
        std::map<std::string, std::string> values;
        // Keys with an empty name have no line in the file and are left out.
        for (const SettingsKey& k : SettingsKeys())
            if (!k.name.empty()) values[std::string(k.name)] = WrittenValue(k);
        return values;
    }
};

std::string Fixture(const std::string& name) {
    std::string content;
    // EXPECT_TRUE only records a failure, so a missing fixture returns whatever was read and the
    // comparison after it fails.
    EXPECT_TRUE(
        ReadWholeFile(std::string(LUMENFOLD_SOURCE_DIR) + "/tests/fixtures/" + name, content));
    return content;
}

}  // namespace

TEST_F(SettingsFile, DefaultsAreWrittenAsTheReferenceFile) {
    Program.FirstIni = true;
    // With no lumvex.ini in the folder, DoIni leaves the start values in place, so the save writes
    // the defaults.
    static_cast<void>(DoIni());
    ASSERT_TRUE(SaveIni());
    EXPECT_EQ(dir.read("lumvex.ini"), Fixture("lumvex_defaults.ini"));
    // opfd.ini is the temporary file of the save and must be gone after a successful one.
    EXPECT_FALSE(fs::exists("opfd.ini"));
}

TEST_F(SettingsFile, EveryWrittenItemNamesAKeyOfTheTable) {
    std::map<std::string, int> seen;
    for (const std::string& line : SplitLines(SettingsFileText())) {
        size_t eq = line.find('=');
        // Empty lines, remark lines that start with a blank, and lines without '=' such as section
        // headers name no key.
        if (line.empty() || line[0] == ' ' || eq == std::string::npos) continue;
        std::string name = line.substr(0, eq);
        EXPECT_NE(FindWrittenKey(name), nullptr) << name;
        ++seen[name];
    }
    for (const SettingsKey& k : SettingsKeys()) {
        if (!k.name.empty()) {
            // Each named key of the table must appear exactly once; seen yields 0 for a key that
            // was never written.
            EXPECT_EQ(seen[std::string(k.name)], 1) << k.name;
        }
    }
}

TEST_F(SettingsFile, ReadWriteReadKeepsEveryKey) {
    // The frame file must exist, or reading FrameFile would empty it, as the FrameFile=none.img
    // case shows.
    dir.write("frame.img", "x");
    // A value other than the default for every written key.
    for (const SettingsKey& k : SettingsKeys()) {
        // Flipping every bool and offsetting every number makes each written value differ from its
        // default, so a key the reader dropped shows up as a difference.
        if (auto* b = std::get_if<bool*>(&k.target)) **b = !**b;
        if (auto* i = std::get_if<int16_t*>(&k.target)) **i = static_cast<int16_t>(**i + 123);
        // Small steps, so the numbers that place or scale a display stay in their ranges.
        if (auto* i = std::get_if<int32_t*>(&k.target)) **i += 17;
        if (auto* d = std::get_if<double*>(&k.target)) **d += 0.25;
    }
    // Keys whose file form is a word, a hex colour, a file name or a mapping get explicit values
    // the file can express, such as EPR 4 for on and UseqoRudder -1 for yes.
    Settings.Quality = true;
    Settings.HorizonRed = true;
    Settings.Magenta = true;
    Settings.RotateRight = true;
    Settings.EPR = 4;
    Settings.UseqoRudder = -1;
    Settings.SkyRGB = 0x88FF00;
    Settings.StdByHorRGB = 0x0000FF;
    Settings.TypeFileName = Settings.TypeSetting = "a321.txt";
    Settings.IPT = "left seat";
    Settings.PathMap = "c:\\fs9 > /srv/fs9 | \\\\pc2\\qo > /mnt/qo";
    Settings.FrameFile = "frame.img";
    Settings.TCASAltRange = 2700;
    Settings.DH = -200;
    SetMainWindowTitle("captain pfd");
    ASSERT_TRUE(SaveIni());
    // before holds the file form of every key, taken from the state just saved.
    std::map<std::string, std::string> before = WrittenValues();

    // Clearing the state and the title first means every value compared below came from the file.
    Settings = {};
    SetMainWindowTitle("");
    Program.FirstIni = true;
    // Both passes are needed: keys such as Log and Title are applied only by DoIniEarly.
    DoIniEarly();
    static_cast<void>(DoIni());
    std::map<std::string, std::string> after = WrittenValues();
    for (auto& [name, value] : before) {
        // Font is reset after reading, FontQuality written from the fonts in use, and the
        // type-file switches are written but not read back.
        const SettingsKey* key = FindWrittenKey(name);
        if (name == "Font" || name == "FontQuality" || key->pass == SettingsPass::WrittenOnly)
            continue;
        EXPECT_EQ(after[name], value) << name;
    }
    // The saved DH of -200 also comes back in DHReset.
    EXPECT_EQ(Settings.DHReset, -200);
    // Font is set back to qolmfd after reading, whatever the file held.
    EXPECT_EQ(Settings.Font, "qolmfd");
}

TEST_F(SettingsFile, PathMapSurvivesSavingAndStillFindsMixedCaseFolders) {
    fs::create_directories("Sim PC/FS9/Flights");
    const std::string root = (dir.path() / "Sim PC").string();
    // The reader lower-cases the whole value and keeps its blanks, so the local side loses the
    // case the folders have on disk.
    ReadSettings("[User]\r\nPathMap = C:\\FS9 > " + root + "/FS9 | \\\\PC2\\QO > /mnt/QO\r\n");
    const std::string read = Settings.PathMap;
    EXPECT_EQ(read, LowerCase("c:\\fs9 > " + root + "/fs9 | \\\\pc2\\qo > /mnt/qo"));

    ASSERT_TRUE(SaveIni());
    const std::string text = dir.read("lumvex.ini");
    // Saving puts the value under [Paths] exactly as it was read.
    EXPECT_NE(text.find("\r\n[Paths]\r\nPathMap=" + read + "\r\n"), std::string::npos);
    Settings = {};
    ReadSettings(text);
    EXPECT_EQ(Settings.PathMap, read);
    // The reader lower-cased the local folder; the mapper still finds it as it is spelt.
    EXPECT_EQ(MapWindowsPath("C:\\fs9\\flights\\", "test").value_or(""), root + "/FS9/Flights/");
}

TEST_F(SettingsFile, ValueRulesOfSingleLines) {
    // Each case is one line read on its own, and its check says what that line leaves behind. The
    // rules differ by key: an empty Kgs value counts as on while an empty DemoFlight stays off,
    // hex colours read 88ff00 as 8978176, and 0 or text for TCASAltRange gives 50000.
    struct Case {
        const char* line;
        std::function<bool()> check;
    } cases[] = {
        {"LockDisplays = OFF", [] { return !Settings.LockDisplays; }},
        {"  LockDisplays = On  ", [] { return Settings.LockDisplays; }},
        {"Kgs=", [] { return Settings.Kgs; }},
        {"Kgs", [] { return Settings.Kgs; }},
        {"Kgs=true", [] { return !Settings.Kgs; }},
        {"Kgs=1", [] { return !Settings.Kgs; }},
        {"Kgs\t=on", [] { return !Settings.Kgs; }},  // a tab makes the key unknown
        {"DemoFlight=", [] { return !Settings.DemoFlight; }},
        {"DemoFlight=yes", [] { return Settings.DemoFlight; }},
        {"CoPilot=On", [] { return !Settings.CaptainSide; }},
        {"CoPilot=Off", [] { return Settings.CaptainSide; }},
        {"CoPilot=", [] { return Settings.CaptainSide; }},
        {"Terrain=Off", [] { return Settings.TerrainOff; }},
        {"Overview=son", [] { return !Settings.Overview; }},  // "onyes" test
        {"Overview=ny", [] { return Settings.Overview; }},
        {"SkyRGB=0000FF", [] { return Settings.SkyRGB == 255; }},
        {"SkyRGB=88ff00", [] { return Settings.SkyRGB == 8978176; }},
        {"SkyRGB=000000", [] { return Settings.SkyRGB == 0; }},
        {"TCASAltRange=0", [] { return Settings.TCASAltRange == 50000; }},
        {"TCASAltRange=far", [] { return Settings.TCASAltRange == 50000; }},
        {"TCASAltRange=2700", [] { return Settings.TCASAltRange == 2700; }},
        {"MinIAS=12.5", [] { return Settings.MinIAS == 12; }},
        {"MinIAS=13.5", [] { return Settings.MinIAS == 14; }},
        {"MinIAS=fast", [] { return Settings.MinIAS == 0; }},
        {"Type=A320", [] { return Settings.TypeFileName == "a320.txt"; }},
        {"Type=my.type", [] { return Settings.TypeSetting == "my.type"; }},
        {"WindowName=Captain PFD", [] { return MainWindowTitle() == "captain pfd"; }},
        {"WindowName=", [] { return MainWindowTitle() == DefaultWindowTitle(); }},
        {"WindowName=My PFD in cockpit", [] { return MainWindowTitle() == DefaultWindowTitle(); }},
        {"FontQuality=150", [] { return Settings.FontQuality == 1.0; }},
        {"FontQuality=25", [] { return Settings.FontQuality == 0.75; }},
        {"IPT=a=b", [] { return Settings.IPT == "a=b"; }},
        {"Quality=high", [] { return Settings.Quality; }},
        {"Horizon=Green", [] { return !Settings.HorizonRed && !Settings.HorizonBrown; }},
        {"Horizon=Red", [] { return Settings.HorizonRed && !Settings.HorizonBrown; }},
        {"Sky=Dark", [] { return !Settings.Sky; }},
        {"AP=Elan", [] { return Settings.ApVariant == -1 && Settings.ApElan; }},
        {"AP=other", [] { return Settings.ApVariant == 0 && !Settings.ApElan; }},
        {"Rotate=Left", [] { return Settings.RotateLeft && !Settings.RotateRight; }},
        {"EPR=on", [] { return Settings.EPR == 4; }},
        {"EPR=off", [] { return Settings.EPR == 0; }},
        {"PolySmooth=on", [] { return Settings.FontSmoothViaLines; }},
        {"ChronoY2=12.5", [] { return Settings.ChronoPos[2][2] == 12.5; }},
        {"UseqoRudder=yes", [] { return Settings.UseqoRudder == -1; }},
        {"Benchmark=off", [] { return !Settings.Benchmark && Program.RunWithData; }},
        {"Font=arial", [] { return Settings.Font == "qolmfd"; }},
        {"FrameFile=none.img", [] { return Settings.FrameFile.empty(); }},
        {"Framed=on", [] { return Settings.Framed && Settings.FramedRequest; }},
        {"[User]\r\nKgs", [] { return Settings.Kgs; }},
        {";Kgs", [] { return !Settings.Kgs; }},
    };
    for (const Case& c : cases) {
        // Clearing Settings and Program before each case keeps one case's line from deciding
        // another case's check.
        Settings = {};
        Program = {};
        ReadSettings(std::string(c.line) + "\r\n");
        EXPECT_TRUE(c.check()) << c.line;
    }
}

TEST_F(SettingsFile, KeysApplyInFileOrder) {
    ReadSettings(
        "LowerECAMF3=On\r\nLowerECAMActive=Off\r\nQuality=Hi\r\nQuality=Lo\r\n"
        "DH=100\r\nMDA=200\r\n");
    // Lines act one after another: MDA=200 after DH=100 leaves DH at 200 and DHReset at 100, and
    // the later Quality=Lo does not clear Quality=Hi.
    EXPECT_FALSE(Settings.LowerECAMActive);
    EXPECT_TRUE(Settings.LowerECAMF3);
    EXPECT_TRUE(Settings.Quality);
    EXPECT_EQ(Settings.DH, 200);
    EXPECT_EQ(Settings.DHReset, 100);
}

TEST_F(SettingsFile, NumbersTooLargeForTheirVariablesKeepThePreviousValueInOneLine) {
    ReadSettings(
        "TCASRange=30\r\nTCASRange=99999999999\r\nTCASWarnNM=40000\r\n"
        "SkyRGB=FFFFFFFF\r\nDH=150\r\nMDA=-300\r\nDH=-1e20\r\nFontQuality=1e999\r\n"
        "TCASAltRange=2700\r\nTCASAltRange=3e9\r\nKgs=on\r\n");
    // A number too large keeps the value before it: TCASRange stays 30, TCASWarnNM keeps its start
    // value 0 against 40000, and DH=-1e20 leaves the -300 and 150 set by the lines before.
    EXPECT_EQ(Settings.TCASRange, 30);
    EXPECT_EQ(Settings.TCASWarnNM, 0);
    EXPECT_EQ(Settings.SkyRGB, 0);
    EXPECT_EQ(Settings.DH, -300);
    EXPECT_EQ(Settings.DHReset, 150);
    EXPECT_EQ(Settings.FontQuality, 1);
    EXPECT_EQ(Settings.TCASAltRange, 2700);
    // A refused line stops nothing: the Kgs line at the end is still read.
    EXPECT_TRUE(Settings.Kgs);
    // All six refusals make one log line that counts them and names the first three, lower-cased
    // as read.
    EXPECT_EQ(LogTexts(), std::vector<std::string>{
                              "lumvex.ini: 6 values too large, previous kept (first: "
                              "TCASRange=99999999999; TCASWarnNM=40000; SkyRGB=ffffffff)"});
}

// Each number that sizes, places or scales a display, read at both ends of its range and
// just beyond them: beyond, when it is no number at all and when it is a denormal, the
// default stands and is what the file gets back; the whole file costs one log line.
TEST_F(SettingsFile, DisplayNumbersOutsideTheirRangeGiveWayToTheirDefaults) {
    struct Case {
        const char* key;
        double low, high, fallback;
        std::function<double()> held;
    } const cases[] = {
        {"MinIAS", 0, 39, 0, [] { return Settings.MinIAS; }},
        {"FontFactor", 0.75, 1.25, 1, [] { return Settings.FontFactor; }},
        {"NavFontFactor", 0.75, 2, 1, [] { return Settings.NavFontFactor; }},
        {"ChronoX1", -400, 400, -260, [] { return Settings.ChronoPos[1][1]; }},
        {"ChronoY2", -400, 400, 0, [] { return Settings.ChronoPos[2][2]; }},
        {"ChronoY3", -400, 400, -40, [] { return Settings.ChronoPos[3][2]; }},
        {"ChronoZ3", 0.5, 2, 1, [] { return Settings.ChronoPos[3][3]; }},
        {"RmiDmeX", -150, 150, 0, [] { return Settings.RmiDmeX; }},
        {"RmiDmeY", -150, 150, 0, [] { return Settings.RmiDmeY; }},
        {"RmiDmeZ", 50, 200, 100, [] { return Settings.RmiDmeZ; }},
        {"MenuX", -350, 350, 0, [] { return Settings.MenuX; }},
        {"MenuY", -270, 270, 0, [] { return Settings.MenuY; }},
        {"MenuZ", -350, 150, 0, [] { return Settings.MenuZ; }},
        {"SecondaryDisplay", -491505, 491505, 0, [] { return Settings.SecondaryDisplay; }},
        {"SecondaryDisplayY", -491505, 491505, 0, [] { return Settings.SecondaryDisplayY; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string key = c.key;
        // Both ends of a range are accepted and log nothing.
        for (double inside : {c.low, c.high}) {
            Settings = {};
            // Removing the log file before each reading leaves LogTexts with that reading's lines
            // alone.
            std::filesystem::remove(LogFileName());
            ReadSettings(key + "=" + NumberText(inside) + "\r\n");
            EXPECT_EQ(c.held(), inside);
            EXPECT_TRUE(LogTexts().empty());
        }
        // A twentieth of the range: for MinIAS, 0 to 39, the step is 1.95, so -1.95 and 40.95 are
        // tried.
        const double step = (c.high - c.low) / 20;
        // Texts that hold no number, and a number too small to be held in full (a
        // denormal), are no value of the range even where 0 lies inside it.
        for (std::string outside :
             {NumberText(c.low - step), NumberText(c.high + step), std::string("1e999"),
              std::string("abc"), std::string(), std::string("nan"), std::string("inf"),
              std::string("-inf"), std::string("1e-320")}) {
            Settings = {};
            std::filesystem::remove(LogFileName());
            ReadSettings(key + "=" + outside + "\r\n");
            // The fallback is held alike for numbers beyond the range, texts, nan, infinities and
            // the denormal.
            EXPECT_EQ(c.held(), c.fallback) << outside;
            EXPECT_EQ(LogTexts().size(), 1u) << outside;
            // Saving after the refusal writes the default back in the form NumberText gives it.
            ASSERT_TRUE(SaveIni());
            EXPECT_NE(dir.read("lumvex.ini").find(key + "=" + NumberText(c.fallback) + "\r\n"),
                      std::string::npos)
                << outside;
        }
    }
    std::filesystem::remove(LogFileName());
    Settings = {};
    // Three out-of-range values share one log line; each value appears as the file gave it but
    // lower-cased, and the range bounds drop the leading zero, as in .75.
    ReadSettings("FontFactor=0\r\nNavFontFactor=-1E+308\r\nMenuY=281474976710655\r\n");
    EXPECT_EQ(LogTexts(),
              std::vector<std::string>{
                  "lumvex.ini: 3 values out of range, default used (FontFactor=0, range "
                  ".75 to 1.25, default 1; NavFontFactor=-1e+308, range .75 to 2, default 1; "
                  "MenuY=281474976710655, range -270 to 270, default 0)"});
    std::filesystem::remove(LogFileName());
    Settings = {};
    // An empty value and "abc" count as not a number, while the denormal counts as out of range,
    // and both groups go into one line; ChronoY1's default here is 40.
    ReadSettings("ChronoX1=abc\r\nChronoY1=\r\nMenuY=1e-320\r\n");
    EXPECT_EQ(LogTexts(), std::vector<std::string>{
                              "lumvex.ini: 2 values not a number, default used (ChronoX1=abc, "
                              "range -400 to 400, default -260; ChronoY1=, range -400 to 400, "
                              "default 40), 1 value out of range, default used (MenuY=1e-320, "
                              "range -270 to 270, default 0)"});
}

TEST_F(SettingsFile, LineEndsCrLfLfAndCrReadAlike) {
    const char* text = "Kgs=on|MinIAS=35|Type=A321|Log=off|";
    for (const char* end : {"\r\n", "\n", "\r"}) {
        Settings = {};
        // In each round, every line, the last included, ends with the same sequence.
        std::string content = ReplaceAll(text, "|", end);
        ReadSettings(content);
        EXPECT_TRUE(Settings.Kgs) << end;
        EXPECT_EQ(Settings.MinIAS, 35);
        EXPECT_EQ(Settings.TypeFileName, "a321.txt");
        EXPECT_FALSE(Settings.Log);
    }
}

TEST_F(SettingsFile, WithoutAFileTheStartValuesStandAndTheTypeIsRequested) {
    dir.write("b.img", "x");
    dir.write("a.IMG", "x");
    Program.FirstIni = true;
    static_cast<void>(DoIni());
    // Of the two image files, a.IMG is taken, so an upper-case extension is accepted.
    EXPECT_EQ(Settings.FrameFile, "a.IMG");
    // With no file, the type is requested and FirstIni is cleared.
    EXPECT_TRUE(TypeData.TypeReload);
    EXPECT_FALSE(Program.FirstIni);
    EXPECT_EQ(Settings.Font, "qolmfd");
}

TEST_F(SettingsFile, TheReadingSaysWhatMustFollowIt) {
    struct Case {
        const char* content;
        bool rebuildLists, toggleTitleBar, toggleFrame;
    };
    const Case cases[] = {
        {"Kgs=on\r\n", false, false, false},
        {"Quality=Hi\r\n", true, false, false},
        {"Horizon=Red\r\n", true, false, false},
        {"Sky=Dark\r\n", true, false, false},
        {"Title=off\r\nNoFrame=on\r\n", false, true, true},
    };
    for (const Case& c : cases) {
        Settings = {};
        const SettingsFollowUp followUp = ReadSettings(c.content);
        EXPECT_EQ(followUp.rebuildLists, c.rebuildLists) << c.content;
        EXPECT_EQ(followUp.toggleTitleBar, c.toggleTitleBar) << c.content;
        EXPECT_EQ(followUp.toggleFrame, c.toggleFrame) << c.content;
        // reloadFont and checkNavaids come with every reading here, whatever the file held.
        EXPECT_TRUE(followUp.reloadFont);
        EXPECT_TRUE(followUp.checkNavaids);
    }
    // The window switches follow the first reading only.
    const SettingsFollowUp again = DoIni();
    EXPECT_FALSE(again.toggleTitleBar);
    EXPECT_FALSE(again.toggleFrame);
}

TEST_F(SettingsFile, EarlyKeysAreLeftToTheEarlyPass) {
    dir.write("lumvex.ini", "Log=off\r\n[x]\r\nTitle=off\r\nKgs=on\r\n");
    // DoIni alone leaves Log and Title at their start values even though the file sets them.
    static_cast<void>(DoIni());
    EXPECT_TRUE(Settings.Log);
    EXPECT_TRUE(Settings.Title);
    // The early pass applies them, and the [x] section line before Title does not hide Title from
    // it.
    DoIniEarly();
    EXPECT_FALSE(Settings.Log);
    EXPECT_FALSE(Settings.Title);
}

TEST_F(SettingsFile, SharedKeysComeThroughDoIniStuffOnly) {
    LoadReport report("type file");
    // DoIniStuff takes a lower-case key and value; kgs is applied, while minias leaves MinIAS at
    // 0.
    DoIniStuff("kgs", "on", report);
    DoIniStuff("minias", "80", report);
    EXPECT_TRUE(Settings.Kgs);
    EXPECT_EQ(Settings.MinIAS, 0);
    EXPECT_TRUE(Program.SettingsParsed);
}

TEST(CleanIniLine, StripsCommentsAndTrailingBlanks) {
    // Leading blanks go, a ';' starts a comment, and trailing blanks and tabs are cut, but a
    // leading tab stays.
    EXPECT_EQ(CleanIniLine("  aircrafttype = a330-300 ; comment"), "aircrafttype = a330-300");
    EXPECT_EQ(CleanIniLine("vmax=350\t \t"), "vmax=350");
    EXPECT_EQ(CleanIniLine("; only a comment"), "");
    EXPECT_EQ(CleanIniLine("\tkey"), "\tkey");
    EXPECT_EQ(CleanIniLine(""), "");
}

TEST(IniRemark, CutsLongTextsIntoWordPieces) {
    const std::string pad(30, ' ');
    using V = std::vector<std::string>;
    // Every piece starts with 30 blanks and "/ ", the text is broken only between words, and a
    // single 45-letter word stays whole in one piece.
    EXPECT_EQ(IniRemark("When set to Hi, the display quality is higher, enabling font and line "
                        "smoothing"),
              (V{pad + "/ When set to Hi, the display quality ",
                 pad + "/ is higher, enabling font and line ", pad + "/ smoothing"}));
    EXPECT_EQ(IniRemark("Enables/Disables Title Bar."), V{pad + "/ Enables/Disables Title Bar. "});
    EXPECT_EQ(IniRemark("Controls the colours "), V{pad + "/ Controls the colours"});
    EXPECT_EQ(IniRemark(""), V{pad + "/ "});
    EXPECT_EQ(IniRemark(std::string(45, 'x')), V{pad + "/ " + std::string(45, 'x') + " "});
}

TEST_F(SettingsFile, WriterWritesTheStateOfTheRun) {
    Settings.TCASAltRange = 50000;
    Settings.StdBySkyRGB = 0x123456;
    Settings.TypeFileName = "/net/cdutype.txt";
    Settings.RefBankClean = 0.5;
    std::string text = SettingsFileText();
    // TCASAltRange 50000 is written as 0, the form that reads back as 50000; numbers carry a
    // leading blank, and .5 a trailing one as well.
    EXPECT_NE(text.find("\r\nTCASAltRange= 0\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nSkyRGB=\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nStdBySkyRGB=123456\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nType=CDU\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nRefBankClean= .5 \r\n"), std::string::npos);
}

TEST_F(SettingsFile, AFailedSaveLeavesTheOldFile) {
    dir.write("lumvex.ini", "Kgs=on\r\n");
    fs::create_directory("opfd.ini");  // the temporary file cannot be created
    // The save fails before lumvex.ini is touched, so the old text remains.
    EXPECT_FALSE(SaveIni());
    EXPECT_EQ(dir.read("lumvex.ini"), "Kgs=on\r\n");
    EXPECT_TRUE(Logged("Could not save lumvex.ini"));
    fs::remove("opfd.ini");
    // With the folder gone the save goes through; Kgs was never read, so the file now holds
    // Kgs=Off.
    EXPECT_TRUE(SaveIni());
    EXPECT_NE(dir.read("lumvex.ini").find("Kgs=Off"), std::string::npos);
}

TEST_F(SettingsFile, SaveReplacesAFileNamedInOtherCase) {
    dir.write("LUMVEX.INI", "Kgs=on\r\n");
    ASSERT_TRUE(SaveIni());
    // The save writes into the file under its existing spelling and makes no second, lower-case
    // file.
    EXPECT_NE(dir.read("LUMVEX.INI").find("Kgs=Off"), std::string::npos);
    EXPECT_FALSE(fs::exists("lumvex.ini"));
}
