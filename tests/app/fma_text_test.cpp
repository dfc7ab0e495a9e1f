/*
 * Checks the FMA text table that FillFmaText builds and FmaText reads by column and mode. Named
 * cells lie in columns 1 to 7 and modes 1 to 15, and their padding spaces are compared exactly.
 * Column 0, mode 0 and indices past the table, such as column 8, mode 16 or -1, read as empty
 * text, and At gives nullptr there. A refill restores changed cells, and the fixture test loads a
 * type file whose line fills an empty cell, with the loader measuring its width.
 */
#include "core/state/fma_text.h"

#include <gtest/gtest.h>

#include "app/startup/fma_fill.h"
#include "app/startup/reading_follow_ups.h"
#include "core/state/settings.h"
#include "core/state/type_data.h"
#include "core/type_file.h"
#include "folder_fixture.h"
#include "gl/text.h"

TEST(FmaText, FillsTheNamedCellsExactly) {
    FillFmaText();
    struct Case {
        int column, mode;
        const char* text;
    } cases[] = {
        {1, 3, "SPEED"},    {1, 15, "THR LVR"},   {2, 15, "APP NAV"}, {3, 11, "VNAV ALT"},
        {4, 4, "AP1+2"},    {5, 1, "ARM"},        {6, 5, "     NAV"}, {7, 5, "ALT  "},
        {7, 6, "CLB     "}, {7, 10, "FINAL APP"}, {7, 14, "ALT CRZ"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FmaText(c.column, c.mode).Text, c.text) << c.column << "," << c.mode;
    }
}

TEST(FmaText, EmptyCellsAndRowZeroShowNothing) {
    FillFmaText();
    for (int mode : {1, 2, 12}) EXPECT_EQ(FmaText(1, mode).Text, "");
    // Column 5 holds text only at mode 1.
    for (int mode = 2; mode < 16; ++mode) EXPECT_EQ(FmaText(5, mode).Text, "") << mode;
    for (int column = 0; column < 8; ++column) EXPECT_EQ(FmaText(column, 0).Text, "");
    for (int mode = 0; mode < 16; ++mode) EXPECT_EQ(FmaText(0, mode).Text, "");
    EXPECT_EQ(FmaText(7, 13).Text, "");
}

TEST(FmaText, AttributesAndOutOfRangeLookups) {
    FillFmaText();
    EXPECT_EQ(FmaText(1, 1).AttrB, 1);
    EXPECT_EQ(FmaText(3, 6).AttrB, 1);
    EXPECT_EQ(FmaText(4, 5).AttrB, 2);
    EXPECT_EQ(FmaText(3, 7).AttrB, 0);
    EXPECT_EQ(FmaText(2, 1).AttrA, 0);
    EXPECT_EQ(FmaText(8, 1).Text, "");
    EXPECT_EQ(FmaText(1, 16).Text, "");
    EXPECT_EQ(FmaText(-1, -1).Text, "");
    EXPECT_EQ(FmaText.At(7, 16), nullptr);
}

TEST(FmaText, RefillRestoresReplacedCells) {
    FillFmaText();
    FmaText.At(7, 13)->Text = "TEST";
    FmaText.At(1, 3)->Text = "X";
    FillFmaText();
    EXPECT_EQ(FmaText(7, 13).Text, "");
    EXPECT_EQ(FmaText(1, 3).Text, "SPEED");
}

class FmaTypeFile : public InTempFolder {
  protected:
    void TearDown() override {
        // Both records are global, so they are reset after each test to keep a loaded type out of
        // later tests.
        TypeData = {};
        Settings = {};
        InTempFolder::TearDown();
    }
};

TEST_F(FmaTypeFile, ATypeFileLineFillsAnEmptyCellAndTheLoaderMeasuresIt) {
    FillFmaText();
    Settings = {};
    TypeData = {};
    dir_.write("A320.txt", "aircrafttype=a320\nsalt13=Final Dep\n");
    // With TypeReload set, doType reads the folder's type file, and its salt13 line fills cell 7,
    // 13 in upper case.
    TypeData.TypeReload = true;
    FollowTypeReading(doType());
    EXPECT_EQ(FmaText(7, 13).Text, "FINAL DEP");
    // The width stored in the cell is the measured length of the new text, so a shorter
    // replacement also shrinks it.
    EXPECT_FLOAT_EQ(FmaText(7, 13).Width, TestLen("FINAL DEP"));
    EXPECT_LT(FmaText(7, 13).Width, FmaText(7, 12).Width);  // "TCAS" is narrower
}
