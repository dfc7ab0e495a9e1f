/*
 * Checks the text lines that DiagnosticsLines builds from a DiagInputs record. With no simulator
 * it shows dashes and zeros; when connected it shows live values and the rate lines; and
 * CurrentDiagInputs gathers its values from the program's shared records. The number of lines
 * depends on which rates are set: 15 with none, 16 with only the data rate, and 18 with the cycle,
 * data and simulator frame rates. So each test checks the count before it indexes into the list.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/frame/diagnostics_page.h"
#include "core/state/nav_state.h"
#include "core/state/panel_state.h"
#include "core/state/pfd_tapes.h"
#include "core/state/sim_data_flags.h"

TEST(DiagnosticsPage, NoSimulatorShowsDashesAndNoRates) {
    DiagInputs in;
    // The backslashes come out as forward slashes and the letters in capitals, as the first line
    // shows.
    in.NetDir = "\\\\server\\share\\lmfd\\";
    std::vector<std::string> lines = DiagnosticsLines(in);
    // No rate is set here, so no rate line appears and the thresholds and speeds sit at indices 13
    // and 14.
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], "NETDIR=//SERVER/SHARE/LMFD/");
    EXPECT_EQ(lines[3], "CONNECTED ---");
    EXPECT_EQ(lines[4], "FS  ---");
    EXPECT_EQ(lines[8], "TYPE ---");
    EXPECT_EQ(lines[9], "MODE CAPTAIN");
    EXPECT_EQ(lines[10], "FSUIPC 0.000");
    EXPECT_EQ(lines[11], "NAVDATA 0 ENTRIES");
    EXPECT_EQ(lines[13], "THR RED/ACC 0/0");
    // The two protection speeds show with one decimal and the shown speed as a whole number.
    EXPECT_EQ(lines[14], "V AMIN APROT 0.0 0.0 0");
}

TEST(DiagnosticsPage, ConnectedWithRatesAndCompanions) {
    DiagInputs in;
    in.LinkConnected = true;
    in.Latitude = 0;
    in.SystemsData1 = 7;
    in.AircraftType = " a320 ";
    in.CaptainSide = false;
    in.IpcVersion = 3.45f;
    // 29.96 shows as 30.0 with one decimal, while the cycle rate and the data rate show as whole
    // numbers.
    in.SimFrameRate = 29.96;
    in.CycleRateValue = 20;
    in.DataRate = 18;
    in.ThrRedAlt = 1500;
    in.AccAlt = 3000;
    // 123.9 shows as 123: the shown speed drops its fraction instead of rounding it.
    in.VAlphaMaxShown = 123.9;
    std::vector<std::string> lines = DiagnosticsLines(in);
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[3], "CONNECTED YES");
    EXPECT_EQ(lines[4], "FS  ---");  // latitude 0 is no data
    EXPECT_EQ(lines[7], "QOSYSTEMS ACTIVE 7");
    // The type keeps its blanks and is put in capitals after "TYPE ".
    EXPECT_EQ(lines[8], "TYPE  A320 ");
    EXPECT_EQ(lines[9], "MODE FIRST OFFICER");
    EXPECT_EQ(lines[10], "FSUIPC 3.450");
    EXPECT_EQ(lines[13], "LMFD FRAME RATE 20");
    EXPECT_EQ(lines[14], "FS DATA RATE 18");
    EXPECT_EQ(lines[15], "FS FRAME RATE 30.0");
    EXPECT_EQ(lines[16], "THR RED/ACC 1500/3000");
    EXPECT_EQ(lines[17], "V AMIN APROT 0.0 0.0 123");
}

TEST(DiagnosticsPage, OnlyTheDataRateLineWhenNoSimulatorFrameRate) {
    DiagInputs in;
    in.DataRate = 28.5;  // halves round away from zero, as every number the displays show
    std::vector<std::string> lines = DiagnosticsLines(in);
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[13], "FS DATA RATE 29");
}

// The page reads the companions' words, the navaid database and the protection speeds
// from the records the program keeps them in.
TEST(DiagnosticsPage, CurrentInputsComeFromTheProgramRecords) {
    // The records are globals shared with every other test, so they are cleared before and after
    // this one.
    Panel = {};
    SimFlags = {};
    Nav = {};
    PfdTapes = {};
    Panel.fsCDUModesOut6 = 3;
    SimFlags.SystemsData1 = 12;
    Nav.NavaidDB.resize(5);  // four stations and the empty last element
    PfdTapes.VAlphaMax = 118.2;
    PfdTapes.VAlphaProt = 126.5;
    // 119.7 shows as 119, while the two speeds beside it keep one decimal.
    PfdTapes.VAlphaMaxShown = 119.7;
    const std::vector<std::string> lines = DiagnosticsLines(CurrentDiagInputs());
    // The lines are searched by content, not index, because their positions shift with the rate
    // lines that appear.
    for (const char* expected : {"FMC ACTIVE", "QOSYSTEMS ACTIVE 12", "NAVDATA 4 ENTRIES",
                                 "V AMIN APROT 118.2 126.5 119"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    }
    Panel = {};
    SimFlags = {};
    Nav = {};
    PfdTapes = {};
}
