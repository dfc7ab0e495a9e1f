// The companion's CDU type record and the window-layout record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "core/byte_record.h"
#include "core/cdu_record.h"
#include "core/layout_file.h"
#include "core/layout_reset.h"
#include "core/state/cdu_data.h"
#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "in_temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Little-endian value of a type at a byte offset, read independently of the readers.
template <typename T>
T At(const std::string& bytes, size_t offset) {
    // memcpy reads from any offset, even an odd one such as 0x0043, without an alignment fault.
    T v;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

// A CDU record with a distinct value in every used field, at the documented offsets.
std::string MakeCduRecord() {
    RecordWriter w;
    // PadTo moves the writer to the offset and the ASSERT checks it arrived exactly there, so a
    // field written past the next offset fails here instead of shifting every later field.
    auto put = [&w](size_t offset, auto value) {
        w.PadTo(offset);
        ASSERT_EQ(w.Bytes().size(), offset);
        w.Field(value);
    };
    // Text is written into a fixed count of bytes; the reader gives it back padded with spaces,
    // e.g. "PW1100G" in 12 as "PW1100G     ".
    auto text = [&w](size_t offset, const std::string& t, size_t count) {
        w.PadTo(offset);
        w.Text(t, count);
    };
    // A non-zero leading byte shows the reader does not need unused bytes to be zero.
    put(0x0000, int8_t{0x55});  // unused leading bytes hold something
    put(0x003B, 91.5f);
    put(0x0043, int16_t{-142});
    put(0x0045, int16_t{150});
    put(0x0047, int16_t{145});
    put(0x0049, int16_t{132});
    text(0x0057, "PW1100G", 12);
    put(0x0093, 64500.25);
    put(0x00AB, 3600.0);
    put(0x00B5, int16_t{210});
    put(0x00B7, int16_t{180});
    put(0x00B9, int16_t{3900});
    put(0x00BB, int16_t{1});
    put(0x00BD, int16_t{1500});
    put(0x00C1, int16_t{1});
    text(0x00C5, "2", 2);
    put(0x00D3, int16_t{-12});
    put(0x00D5, int16_t{34});
    put(0x00D7, int16_t{60});
    put(0x289B, int16_t{1});
    put(0x28BB, int16_t{45});
    put(0x28DF, int32_t{-480});
    put(0x28E3, int16_t{3});
    put(0x28E5, int16_t{4});
    put(0x28E7, int16_t{5});
    put(0x28E9, int16_t{6});
    put(0x28EB, int32_t{1500000});
    put(0x28F1, int16_t{250});
    put(0x28FD, int32_t{3200});
    text(0x2909, "ILS27L", 10);
    put(0x2915, int16_t{4});
    put(0x291F, int32_t{18000});
    // The last field, 4 bytes at 0x291F, ends at 0x2923, which is 10531, the record size the tests
    // expect.
    return w.Bytes();
}

}  // namespace

using CduRecord = InTempFolder;

TEST_F(CduRecord, ReadsEveryUsedFieldAtItsOffset) {
    std::string bytes = MakeCduRecord();
    ASSERT_EQ(bytes.size(), CduRecordSize);
    CduData = {};
    dir.write("cdutype.bin", bytes);
    ASSERT_TRUE(ReadCduRecordFile("cdutype.bin"));
    // Each field holds its own value, so a field read from a neighbour's offset gives a wrong
    // number.
    const CduTypeRecord& c = CduData;
    EXPECT_EQ(c.TakeoffThrustLimit, 91.5f);
    EXPECT_EQ(c.TakeoffV1, -142);
    EXPECT_EQ(c.TakeoffV2, 150);
    EXPECT_EQ(c.TakeoffVR, 145);
    EXPECT_EQ(c.ApproachVRef, 132);
    EXPECT_EQ(c.EngineText, "PW1100G     ");
    EXPECT_EQ(c.FmsWeightEntry, 64500.25);
    EXPECT_EQ(c.ClockOffset, 3600.0);
    EXPECT_EQ(c.SlatRetractSpeed, 210);
    EXPECT_EQ(c.FlapRetractSpeed, 180);
    EXPECT_EQ(c.CruiseAltDiv10, 3900);
    EXPECT_EQ(c.WeightKgs, 1);
    EXPECT_EQ(c.ThrustReductionAlt, 1500);
    EXPECT_EQ(c.SpeedsCleared, 1);
    EXPECT_EQ(c.LandingConf, "2 ");
    EXPECT_EQ(c.FdClimbLow, -12);
    EXPECT_EQ(c.FdClimbHigh, 34);
    EXPECT_EQ(c.TransitionLevel, 60);
    EXPECT_EQ(c.ClockSource, 1);
    EXPECT_EQ(c.FlexTemp, 45);
    EXPECT_EQ(c.Minimum, -480);
    EXPECT_EQ(c.NdFlagCaptain, 3);
    EXPECT_EQ(c.NdFlagFirstOfficer, 4);
    EXPECT_EQ(c.NdValue1, 5);
    EXPECT_EQ(c.NdValue2, 6);
    EXPECT_EQ(c.AccelerationAlt, 1500000);
    EXPECT_EQ(c.FmaValue, 250);
    EXPECT_EQ(c.RunwayLength, 3200);
    EXPECT_EQ(c.ApproachType, "ILS27L    ");
    EXPECT_EQ(c.FmsPhase, 4);
    EXPECT_EQ(c.TransitionAlt, 18000);
}

// Forty trailing bytes do not stop the read; the record is taken from the start of the file, and
// the note on the extra length is logged only on the first of two reads.
TEST_F(CduRecord, ALongerFileGivesItsFirstRecordAndLogsTheExtraLengthOnce) {
    std::string bytes = MakeCduRecord() + std::string(40, '\x7F');
    dir.write("cdutype.bin", bytes);
    for (int read = 0; read < 2; ++read) {
        CduData = {};
        ASSERT_TRUE(ReadCduRecordFile("cdutype.bin"));
        EXPECT_EQ(CduData.RunwayLength, 3200);
        EXPECT_EQ(CduData.TransitionAlt, 18000);
    }
    int lines = 0;
    for (const std::string& text : LogTexts())
        if (text.find("holds 40 bytes after its record") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

TEST_F(CduRecord, AShorterRecordIsIgnoredAndLogged) {
    std::string bytes = MakeCduRecord();
    // Sizes 0, 100 and one byte short are each refused whole: RunwayLength stays 77, so a short
    // file never fills part of the record.
    for (size_t size : {size_t{0}, size_t{100}, CduRecordSize - 1}) {
        CduData = {};
        CduData.RunwayLength = 77;
        std::string other = bytes;
        other.resize(size, '\x7F');
        dir.write("cdutype.bin", other);
        EXPECT_FALSE(ReadCduRecordFile("cdutype.bin")) << size;
        EXPECT_EQ(CduData.RunwayLength, 77);
    }
    EXPECT_TRUE(Logged("instead of 10531"));
    EXPECT_FALSE(ReadCduRecordFile("missing.bin"));
}

namespace {

// Every field gets a value that differs from its neighbours and from its default, so a wrong
// offset or a field left out shows in the checks. Per-page arrays have indexes 0 to 10, item
// tables 4 entries, standby items 5 and bitmaps 14.
LayoutSettings DistinctLayout() {
    LayoutSettings l;
    l.Page = 7;
    l.ItemShiftX = -30;
    for (int i = 0; i <= 10; ++i) {
        l.X1[i] = i + 0.5, l.Y1[i] = -i, l.Zoom1[i] = -150 - i;
        l.X2[i] = 2 * i, l.Y2[i] = 3.25 * i, l.Zoom2[i] = -300 + i;
        l.WinTop[i] = 15 * i, l.WinLeft[i] = 30 * i, l.WinWidth[i] = 9000 + i;
        l.WinHeight[i] = 7000 + i;
        l.NDZoomAdjust[i] = 0.25f * i;
    }
    l.WindowState = 0;
    l.SpareLong = 99;
    l.NDMode = 2;
    l.NDPlanIndex = 12;
    for (int i = 0; i < 4; ++i) {
        l.ItemTableA[i] = static_cast<int16_t>(100 + i), l.ItemTableB[i] = static_cast<int16_t>(-i);
        l.ItemTableC[i] = static_cast<int16_t>(200 + i), l.ItemTableD[i] = static_cast<int16_t>(i);
        l.ItemTableE[i] = 1000 + i, l.ItemTableF[i] = -1000 - i, l.ItemTableG[i] = 5 * i;
        l.ItemTableH[i] = 70000 + i;
    }
    l.SavedNDRange = 40;
    l.SavedEfisOptions = 0x15;
    l.MetricAltitude = -1;
    l.StandbyOverlay = 1;
    l.Reserved32[0] = 'Q';
    l.Reserved32[31] = 'Z';
    for (int i = 0; i < 5; ++i) l.StbyX[i] = 10 * i, l.StbyY[i] = -10 * i, l.StbySize[i] = 0.5f + i;
    l.StbySelect = 3;
    for (int i = 0; i < 14; ++i) l.BitmapX[i] = i, l.BitmapY[i] = -i, l.BitmapSize[i] = 220 + i;
    l.TrafficMode = 2;
    l.LayoutInit = 1;
    l.SavedSdPage = 9;
    return l;
}

// A field spoiled in a record and the check that loading mended it.
struct LayoutRepair {
    const char* what;
    void (*spoil)(LayoutSettings&);
    bool (*repaired)(const LayoutSettings&);
};

}  // namespace

struct LayoutRecord : InTempFolder {
    // Writes the layout file with the case's fault in l, loads it and checks the mend.
    void LoadSpoiled(const LayoutRepair& c, LayoutSettings l = DistinctLayout()) {
        // The spoiled record is encoded and written as the file, then loaded into a cleared
        // Layout, so the mend has to come from LoadLayout's checks.
        c.spoil(l);
        dir.write("lumvex.set", EncodeLayout(l));
        Layout = {};
        ASSERT_TRUE(LoadLayout());
        EXPECT_TRUE(c.repaired(Layout));
    }
};

TEST_F(LayoutRecord, FieldsLieAtTheirDocumentedOffsets) {
    LayoutSettings l = DistinctLayout();
    std::string b = EncodeLayout(l);
    ASSERT_EQ(b.size(), LayoutRecordSize);
    // Page takes 2 bytes and ItemShiftX 4, so X1 starts at 6; each 11-double array takes 88 bytes,
    // giving 94, 182, 270, 358 and 446, and each 11-int32 array takes 44, giving 534, 578, 622,
    // 666 and 710.
    EXPECT_EQ(At<int16_t>(b, 0), 7);
    EXPECT_EQ(At<int32_t>(b, 2), -30);
    EXPECT_EQ(At<double>(b, 6 + 8), 1.5);        // X1[1]
    EXPECT_EQ(At<double>(b, 94 + 8 * 2), -2);    // Y1[2]
    EXPECT_EQ(At<double>(b, 182), -150);         // Zoom1[0]
    EXPECT_EQ(At<double>(b, 270 + 8 * 10), 20);  // X2[10]
    EXPECT_EQ(At<double>(b, 358 + 8), 3.25);     // Y2[1]
    EXPECT_EQ(At<double>(b, 446), -300);         // Zoom2[0]
    EXPECT_EQ(At<int32_t>(b, 534 + 4), 15);      // WinTop[1]
    EXPECT_EQ(At<int32_t>(b, 578 + 4), 30);      // WinLeft[1]
    EXPECT_EQ(At<int32_t>(b, 622), 9000);        // WinWidth[0]
    EXPECT_EQ(At<int32_t>(b, 666 + 40), 7010);   // WinHeight[10]
    EXPECT_EQ(At<int32_t>(b, 710), 0);           // WindowState
    EXPECT_EQ(At<int32_t>(b, 714), 99);          // SpareLong
    EXPECT_EQ(At<int16_t>(b, 718), 2);           // NDMode
    EXPECT_EQ(At<int16_t>(b, 720), 12);          // NDPlanIndex
    EXPECT_EQ(At<int16_t>(b, 722 + 2), 101);     // ItemTableA[1]
    EXPECT_EQ(At<int16_t>(b, 738), 200);         // ItemTableC[0]
    EXPECT_EQ(At<int32_t>(b, 754 + 4), 1001);    // ItemTableE[1]
    EXPECT_EQ(At<int32_t>(b, 802 + 12), 70003);  // ItemTableH[3]
    EXPECT_EQ(At<int16_t>(b, 818), 40);          // SavedNDRange
    EXPECT_EQ(At<int16_t>(b, 820), 0x15);        // SavedEfisOptions
    EXPECT_EQ(At<int16_t>(b, 822), -1);          // MetricAltitude
    EXPECT_EQ(At<int16_t>(b, 824), 1);           // StandbyOverlay
    // Reserved32 covers bytes 826 to 857, so its first and last characters are checked.
    EXPECT_EQ(b[826], 'Q');                      // Reserved32
    EXPECT_EQ(b[857], 'Z');
    EXPECT_EQ(At<int32_t>(b, 858 + 8), 20);    // StbyX[2]
    EXPECT_EQ(At<int32_t>(b, 878 + 4), -10);   // StbyY[1]
    EXPECT_EQ(At<int16_t>(b, 898), 3);         // StbySelect
    EXPECT_EQ(At<float>(b, 900 + 4), 1.5f);    // StbySize[1]
    EXPECT_EQ(At<int32_t>(b, 920 + 52), 13);   // BitmapX[13]
    EXPECT_EQ(At<int32_t>(b, 976 + 4), -1);    // BitmapY[1]
    EXPECT_EQ(At<int32_t>(b, 1032), 220);      // BitmapSize[0]
    EXPECT_EQ(At<float>(b, 1088 + 40), 2.5f);  // NDZoomAdjust[10]
    EXPECT_EQ(At<int16_t>(b, 1132), 2);        // TrafficMode
    EXPECT_EQ(At<int16_t>(b, 1134), 1);        // LayoutInit
    // SavedSdPage's 2 bytes at 1136 end the record at 1138, the LayoutRecordSize that the
    // longer-record test names.
    EXPECT_EQ(At<int16_t>(b, 1136), 9);        // SavedSdPage
}

TEST_F(LayoutRecord, SaveAndLoadRoundTrip) {
    Program = {};
    Layout = DistinctLayout();
    ASSERT_TRUE(SaveLayout());
    EXPECT_EQ(fs::file_size("lumvex.set"), LayoutRecordSize);
    std::string saved = dir.read("lumvex.set");
    Layout = {};
    ASSERT_TRUE(LoadLayout());
    // The file is exactly one record long, and loading it back encodes to the same bytes.
    EXPECT_EQ(EncodeLayout(Layout), saved);
}

// A new installation's record shows each page at its first-run view and passes validation
// unchanged, so a first start draws whole instruments instead of the fallback depth.
TEST_F(LayoutRecord, InitialLayoutHoldsTheFirstRunViewOfEveryPage) {
    const LayoutSettings initial = InitialLayout();
    LayoutSettings checked = initial;
    // Validation changes nothing in the initial layout, so a first start uses these views as they
    // are.
    ValidateLayout(checked);
    EXPECT_EQ(EncodeLayout(checked), EncodeLayout(initial));
    struct Row {
        int page;
        double x1, y1, zoom1, x2, y2, zoom2;
    };
    const Row rows[] = {
        {1, -10, -90, -350, -10, -120, -400},  {2, -10, -90, -350, -10, -90, -320},
        {3, 0, -22, -210, 0, -22, -210},       {5, -280, -91, -435, -280, -91, -435},
        {6, -242, 68, -480, -242, 68, -480},   {7, 0, 121, -445, 0, 121, -445},
        {8, -207, -82, -400, -207, -82, -400}, {9, -230, -84, -415, -230, -84, -415}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.page);
        EXPECT_EQ(initial.X1[r.page], r.x1);
        EXPECT_EQ(initial.Y1[r.page], r.y1);
        EXPECT_EQ(initial.Zoom1[r.page], r.zoom1);
        EXPECT_EQ(initial.X2[r.page], r.x2);
        EXPECT_EQ(initial.Y2[r.page], r.y2);
        EXPECT_EQ(initial.Zoom2[r.page], r.zoom2);
    }
    EXPECT_EQ(initial.ItemTableA[1], 25);
    EXPECT_EQ(initial.ItemTableD[1], 38) << "page 5's ND in the same place in both states";
    EXPECT_EQ(initial.NDZoomAdjust[5], 0);
    EXPECT_EQ(initial.ItemTableE[2], 190);
    EXPECT_EQ(initial.BitmapX[5], 497);
    EXPECT_EQ(initial.NDZoomAdjust[4], 44);
    EXPECT_EQ(initial.Page, 1);
    EXPECT_EQ(initial.SavedNDRange, 80);
    EXPECT_EQ(initial.SavedEfisOptions, 1);
}

// The standby page's reset: items 1 to 4 (the group origin, altimeter, airspeed indicator
// and RMI) sit at indexes 0 to 3 and go back to 0; index 4, the sizes and the page's view
// are no part of it.
TEST(StandbyLayoutReset, ItemsOneToFourReturnToTheGroupOrigin) {
    LayoutSettings l;
    // Five standby items, with index 4 given values that must survive the reset.
    l.StbyX = {-125, 250, 40, 250, 7};
    l.StbyY = {125, 210, 160, 370, 8};
    l.StbySize = {0.5f, 1.2f, 0.8f, 0.9f, 2};
    l.X1[10] = 30, l.Y1[10] = 40, l.Zoom1[10] = -450;
    ResetPageLayout(l, 10);
    struct Row {
        int index;
        int32_t x, y;
        float size;
    };
    const Row rows[] = {
        {0, 0, 0, 0.5f}, {1, 0, 0, 1.2f}, {2, 0, 0, 0.8f}, {3, 0, 0, 0.9f}, {4, 7, 8, 2}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        EXPECT_EQ(l.StbyX[r.index], r.x);
        EXPECT_EQ(l.StbyY[r.index], r.y);
        EXPECT_EQ(l.StbySize[r.index], r.size);
    }
    // The page's own view is not touched by the reset.
    EXPECT_EQ(l.X1[10], 30);
    EXPECT_EQ(l.Y1[10], 40);
    EXPECT_EQ(l.Zoom1[10], -450);
}

TEST_F(LayoutRecord, IptSelectsTheIsetFileAndFallsBackToSet) {
    Program = {};
    Settings.IPT = "1";
    Layout = {};
    Layout.Page = 4;
    dir.write("lumvex.set", EncodeLayout(Layout));
    Layout = {};
    // Save then writes to lumvex.iset, and lumvex.set keeps page 4, which is read again once IPT
    // is cleared.
    ASSERT_TRUE(LoadLayout());  // no ".iset" yet: the ".set" file is read
    EXPECT_EQ(Layout.Page, 4);
    Layout.Page = 6;
    ASSERT_TRUE(SaveLayout());
    EXPECT_TRUE(fs::exists("lumvex.iset"));
    Layout = {};
    ASSERT_TRUE(LoadLayout());
    EXPECT_EQ(Layout.Page, 6);
    Settings.IPT.clear();
    ASSERT_TRUE(LoadLayout());
    EXPECT_EQ(Layout.Page, 4);
}

TEST_F(LayoutRecord, NoFileLeavesTheDefaults) {
    Program = {};
    Layout = {};
    EXPECT_FALSE(LoadLayout());
    // Both a missing and an empty file return false and leave Layout at its defaults: page 1, zoom
    // -200 and WindowState 2.
    dir.write("lumvex.set", "");
    EXPECT_FALSE(LoadLayout());
    EXPECT_EQ(Layout.Page, 1);
    EXPECT_EQ(Layout.Zoom1[5], -200);
    EXPECT_EQ(Layout.WindowState, 2);
}

TEST_F(LayoutRecord, ValidationReplacesImpossibleValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Pages 1 to 10 are kept, so 10 stays while 0, 11 and -2 become 1; a zoom of 0 becomes -200,
    // and an infinite standby size becomes 0.
    const LayoutRepair cases[] = {
        {"page 0", [](LayoutSettings& l) { l.Page = 0; },
         [](const LayoutSettings& l) { return l.Page == 1; }},
        {"page 11", [](LayoutSettings& l) { l.Page = 11; },
         [](const LayoutSettings& l) { return l.Page == 1; }},
        {"page -2", [](LayoutSettings& l) { l.Page = -2; },
         [](const LayoutSettings& l) { return l.Page == 1; }},
        {"page 10", [](LayoutSettings& l) { l.Page = 10; },
         [](const LayoutSettings& l) { return l.Page == 10; }},
        {"zoom 0", [](LayoutSettings& l) { l.Zoom2[3] = 0; },
         [](const LayoutSettings& l) { return l.Zoom2[3] == -200; }},
        {"standby select", [](LayoutSettings& l) { l.StbySelect = 9; },
         [](const LayoutSettings& l) { return l.StbySelect == 0; }},
        {"traffic mode", [](LayoutSettings& l) { l.TrafficMode = -1; },
         [](const LayoutSettings& l) { return l.TrafficMode == 0; }},
        {"plan index", [](LayoutSettings& l) { l.NDPlanIndex = -5; },
         [](const LayoutSettings& l) { return l.NDPlanIndex == 0; }},
        {"standby size",
         [](LayoutSettings& l) { l.StbySize[2] = std::numeric_limits<float>::infinity(); },
         [](const LayoutSettings& l) { return l.StbySize[2] == 0; }},
    };
    for (const LayoutRepair& c : cases) {
        LayoutSettings l = DistinctLayout();
        c.spoil(l);
        ValidateLayout(l);
        EXPECT_TRUE(c.repaired(l)) << c.what;
    }
    LayoutSettings l = DistinctLayout();
    // NaN and infinite values are mended on load: a zoom takes -200 and a position 0, and one log
    // line counts and names all three, while X1[3] at 3.5 shows neighbours are kept.
    l.Zoom1[4] = nan;
    l.X1[2] = inf;
    l.Y2[9] = -inf;
    dir.write("lumvex.set", EncodeLayout(l));
    Program = {};
    ASSERT_TRUE(LoadLayout());
    EXPECT_EQ(Layout.Zoom1[4], -200);
    EXPECT_EQ(Layout.X1[2], 0);
    EXPECT_EQ(Layout.Y2[9], 0);
    EXPECT_EQ(Layout.X1[3], 3.5);
    EXPECT_TRUE(Logged("Layout: 3 fields out of range, default used (X1[2]; Y2[9]; Zoom1[4])"));
}

TEST_F(LayoutRecord, AShortRecordFillsAsFarAsItGoes) {
    Program = {};
    LayoutSettings l = DistinctLayout();
    // 100 bytes cover Page, ItemShiftX and X1 (bytes 0 to 93) and only 6 of Y1[0]'s 8 bytes, so
    // Y1[0] and everything after it keep their defaults.
    std::string bytes = EncodeLayout(l).substr(0, 100);  // Page, ItemShiftX, X1, part of Y1
    dir.write("lumvex.set", bytes);
    Layout = {};
    ASSERT_TRUE(LoadLayout());
    EXPECT_EQ(Layout.Page, 7);
    EXPECT_EQ(Layout.X1[10], 10.5);
    EXPECT_EQ(Layout.Y1[0], 0);  // the element cut in the middle keeps its default
    EXPECT_EQ(Layout.Zoom1[0], -200);
    EXPECT_EQ(Layout.WindowState, 2);
}

// A zero page or zoom is what a new or short record holds: the window opens maximised on
// page 1 without a log line. Page 0's own entries are not used and stay as they are.
TEST_F(LayoutRecord, ZeroPageOrZoomOpensTheWindowMaximised) {
    Settings.Log = true;
    Program = {};
    const LayoutRepair cases[] = {
        {"page 0", [](LayoutSettings& l) { l.Page = 0; },
         [](const LayoutSettings& l) { return l.Page == 1; }},
        {"zoom 0 of page 5", [](LayoutSettings& l) { l.Zoom2[5] = 0; },
         [](const LayoutSettings& l) { return l.Zoom2[5] == -200 && l.Page == 7; }},
        {"zoom 0 of page 10", [](LayoutSettings& l) { l.Zoom1[10] = 0; },
         [](const LayoutSettings& l) { return l.Zoom1[10] == -200; }},
    };
    for (const LayoutRepair& c : cases) {
        SCOPED_TRACE(c.what);
        LayoutSettings l = DistinctLayout();
        // Page 0's zoom is zero in every case and is checked below to stay zero.
        l.Zoom1[0] = 0;
        ASSERT_NO_FATAL_FAILURE(LoadSpoiled(c, l));
        EXPECT_EQ(Layout.WindowState, 2);
        EXPECT_EQ(Layout.Zoom1[0], 0);
    }
    // With logging on, none of the zero cases wrote a log line.
    EXPECT_TRUE(LogTexts().empty());
    dir.write("lumvex.set", EncodeLayout(DistinctLayout()));
    ASSERT_TRUE(LoadLayout());
    EXPECT_EQ(Layout.WindowState, 0);  // a sound record keeps its normal window
}

// Each value out of its range is replaced by its default and logged with the field's name
// (and index); the rest of the record is kept.
TEST_F(LayoutRecord, OutOfRangeValuesAreReplacedAndLoggedByName) {
    Settings.Log = true;
    Program = {};
    const LayoutRepair cases[] = {
        {"WindowState", [](LayoutSettings& l) { l.WindowState = 7; },
         [](const LayoutSettings& l) { return l.WindowState == 2; }},
        {"NDMode", [](LayoutSettings& l) { l.NDMode = 3; },
         [](const LayoutSettings& l) { return l.NDMode == 0; }},
        {"SavedNDRange", [](LayoutSettings& l) { l.SavedNDRange = -40; },
         [](const LayoutSettings& l) { return l.SavedNDRange == 0; }},
        {"SavedNDRange", [](LayoutSettings& l) { l.SavedNDRange = 1280; },
         [](const LayoutSettings& l) { return l.SavedNDRange == 0; }},
        {"SavedSdPage", [](LayoutSettings& l) { l.SavedSdPage = 21; },
         [](const LayoutSettings& l) { return l.SavedSdPage == 0; }},
        {"ItemShiftX",
         [](LayoutSettings& l) { l.ItemShiftX = std::numeric_limits<int32_t>::max(); },
         [](const LayoutSettings& l) { return l.ItemShiftX == 0; }},
        {"ItemTableG[2]",
         [](LayoutSettings& l) { l.ItemTableG[2] = std::numeric_limits<int32_t>::min(); },
         [](const LayoutSettings& l) { return l.ItemTableG[2] == 0 && l.ItemTableG[3] == 15; }},
        {"WinTop[4]", [](LayoutSettings& l) { l.WinTop[4] = 600000; },
         [](const LayoutSettings& l) { return l.WinTop[4] == 0 && l.WinTop[5] == 75; }},
        {"WinWidth[4]", [](LayoutSettings& l) { l.WinWidth[4] = -1; },
         [](const LayoutSettings& l) { return l.WinWidth[4] == 0; }},
        {"StbyX[1]", [](LayoutSettings& l) { l.StbyX[1] = 700000; },
         [](const LayoutSettings& l) { return l.StbyX[1] == 0; }},
        {"BitmapSize[13]",
         [](LayoutSettings& l) { l.BitmapSize[13] = std::numeric_limits<int32_t>::max(); },
         [](const LayoutSettings& l) { return l.BitmapSize[13] == 0; }},
    };
    for (const LayoutRepair& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(LogFileName());
        ASSERT_NO_FATAL_FAILURE(LoadSpoiled(c));
        // X1[3] shows the rest of the record is kept; in the array cases the next element is kept
        // too, e.g. ItemTableG[3] stays 5 × 3 = 15 and WinTop[5] stays 15 × 5 = 75.
        EXPECT_EQ(Layout.X1[3], 3.5);
        EXPECT_EQ(LogTexts(),
                  std::vector<std::string>{std::string("Layout: 1 field out of range, default "
                                                       "used (") +
                                           c.what + ")"});
    }
}

TEST_F(LayoutRecord, ALongerRecordGivesItsFirstRecordAndIsLogged) {
    Settings.Log = true;
    Program = {};
    const std::string record = EncodeLayout(DistinctLayout());
    dir.write("lumvex.set", record + "extra");
    ASSERT_TRUE(LoadLayout());
    EXPECT_EQ(EncodeLayout(Layout), record);
    // A 1138-byte record plus the 5 bytes of "extra" makes the 1143 that the log names.
    EXPECT_TRUE(Logged("holds 1143 bytes instead of 1138"));
}
