// The procedure text drawn on the E/WD warning area: colours, underline, the right-hand
// column after "#", and the overflow arrow, checked by pixels and reviewed reference images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ecam/warnings/markup.h"
#include "warning_area_canvas.h"

namespace {

using namespace warning_area;

constexpr Rgb kAmber{255, 179, 0}, kRed{255, 51, 51}, kGreen{26, 255, 26};

class RenderProcedureText : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { Canvas::Open(); }
    static void TearDownTestSuite() { Canvas::Close(); }
    void SetUp() override { ASSERT_TRUE(Canvas::Select()); }

    static RgbaImage Draw(const std::string& text, bool* hash = nullptr) {
        return Canvas::Draw(text, hash);
    }
};

TEST_F(RenderProcedureText, AmberTitleUnderlinedAtRowOne) {
    bool hash = true;
    const RgbaImage image = Draw("auAUTO FLTn A/THR OFF|", &hash);
    SaveTestImage(image, "procedure_amber_title");
    EXPECT_FALSE(hash);
    const PixelBox amber = BoxOfColour(image, kAmber, 40);
    ASSERT_FALSE(amber.empty());
    EXPECT_NEAR(amber.left, Px(-200), 3) << "the first cell starts at x -200";
    EXPECT_LT(amber.right, Px(-200 + 18 * 5.25) + 2) << "eighteen cells, nothing after the bar";
    EXPECT_GE(amber.top, Py(-35 + 10)) << "row 1 lies at y -35";
    EXPECT_LE(amber.bottom, Py(-35 - 4));
    // The underline runs below "AUTO FLT" (cells 1 to 8) and stops before " A/THR OFF".
    int underlined = 0, beyond = 0;
    for (int x = 0; x < kWidth; ++x)
        for (int y = Py(-35) + 1; y <= amber.bottom; ++y)
            if (ColourNear(PixelAt(image, x, y), kAmber, 40)) {
                if (x < Px(-200 + 8 * 5.25)) ++underlined;
                if (x > Px(-200 + 9 * 5.25)) ++beyond;
            }
    EXPECT_GT(underlined, 40);
    EXPECT_EQ(beyond, 0);
    EXPECT_EQ(CompareWithReference(image, "procedure_amber_title"), "");
}

TEST_F(RenderProcedureText, HashPutsRedLandAsapAtTheTopOfTheRightColumn) {
    bool hash = false;
    const RgbaImage image = Draw("#%rLAND ASAP%aF/CTL", &hash);
    SaveTestImage(image, "procedure_land_asap");
    EXPECT_TRUE(hash);
    const PixelBox red = BoxOfColour(image, kRed, 40);
    const PixelBox amber = BoxOfColour(image, kAmber, 40);
    ASSERT_FALSE(red.empty());
    ASSERT_FALSE(amber.empty());
    EXPECT_NEAR(red.left, Px(-24.125), 3);
    EXPECT_NEAR(amber.left, Px(-24.125), 3);
    EXPECT_GE(red.top, Py(-25));
    EXPECT_LE(red.bottom, Py(-35) + 2) << "LAND ASAP on row 1";
    EXPECT_GE(amber.top, Py(-35)) << "F/CTL on row 2";
    EXPECT_LE(amber.bottom, Py(-45) + 2);
    EXPECT_EQ(CompareWithReference(image, "procedure_land_asap"), "");
}

TEST_F(RenderProcedureText, NineRowsShowSevenAndTheOverflowArrow) {
    std::string text;
    for (int row = 1; row <= 9; ++row)
        text += "g" + std::string(3, static_cast<char>('0' + row)) + "|";
    const RgbaImage image = Draw(text);
    SaveTestImage(image, "procedure_overflow");
    // Rows 1 to 7 in green from y -35 down to y -95; nothing of rows 8 and 9 at x -200.
    for (int row = 1; row <= 7; ++row) {
        const PixelBox cell = [&] {
            PixelBox b;
            for (int x = Px(-200); x < Px(-200 + 3 * 5.25); ++x)
                for (int y = Py(-35 - (row - 1) * 10 + 8); y < Py(-35 - (row - 1) * 10); ++y)
                    if (ColourNear(PixelAt(image, x, y), kGreen, 40)) ++b.count;
            return b;
        }();
        EXPECT_GT(cell.count, 10) << "row " << row;
    }
    for (int x = Px(-200); x < Px(-180); ++x)
        for (int y = Py(-97); y < kHeight; ++y)
            ASSERT_FALSE(ColourNear(PixelAt(image, x, y), kGreen, 40))
                << "rows 8 and 9 are not drawn";
    EXPECT_TRUE(ColourNear(PixelAt(image, Px(-36), Py(-97)), kGreen, 60)) << "arrow stem";
    EXPECT_TRUE(ColourNear(PixelAt(image, Px(-40.5), Py(-92)), {0, 0, 0}, 10)) << "arrow box";
    EXPECT_EQ(CompareWithReference(image, "procedure_overflow"), "");
}

// Whether any pixel of the column lies lit between the rows of the band (image rows top first).
bool InkInColumn(const RgbaImage& image, int x, int top, int bottom) {
    for (int y = top; y <= bottom; ++y)
        if (!ColourNear(PixelAt(image, x, y), {0, 0, 0}, 60)) return true;
    return false;
}

// The clear gaps, in pixels, of one drawn row of a single-row procedure text: at each blank
// between two words, and between each pair of neighbouring characters of a word (keyed by the
// cell of the second; -1 where the two touch). The dots of a leader are no letters of a word.
struct RowGaps {
    std::vector<int> blanks;
    std::map<size_t, int> letters;
};

RowGaps GapsOf(const RgbaImage& image, const std::string& cells) {
    constexpr double kPitch = 5.25;
    const int top = Py(-35 + 7), bottom = Py(-35 - 1);  // row 1
    std::vector<std::pair<int, int>> clear;             // runs of columns without ink, between ink
    int lastInk = -1;
    for (int x = Px(-200) - 2; x < Px(-200 + (cells.size() + 1) * kPitch); ++x) {
        if (!InkInColumn(image, x, top, bottom)) continue;
        if (lastInk >= 0 && x > lastInk + 1) clear.push_back({lastInk + 1, x - 1});
        lastInk = x;
    }
    const auto leader = [&](size_t i) {
        return cells[i] == '.' &&
               ((i > 0 && cells[i - 1] == '.') || (i + 1 < cells.size() && cells[i + 1] == '.'));
    };
    RowGaps gaps;
    for (size_t i = 1; i < cells.size(); ++i)
        if (cells[i] != ' ' && cells[i - 1] != ' ' && !leader(i) && !leader(i - 1))
            gaps.letters[i] = -1;
    for (const auto& [first, last] : clear) {
        const double mid = (first + last) / 2.0;
        bool atBlank = false;
        for (size_t i = 0; i < cells.size(); ++i)
            atBlank |= cells[i] == ' ' && first <= Px(-200 + (i + 0.5) * kPitch) &&
                       Px(-200 + (i + 0.5) * kPitch) <= last;
        if (atBlank) {
            gaps.blanks.push_back(last - first + 1);
            continue;
        }
        const auto edge = static_cast<size_t>(std::lround((mid - Px(-200)) / (kPitch * kScale)));
        if (gaps.letters.count(edge)) gaps.letters[edge] = last - first + 1;
    }
    return gaps;
}

// A pilot reads the procedure rows as words: on the 5.25-unit grid the gap between two letters
// of a word, narrow ones (I, 1, ".", ":") and wide ones (M, W) alike, is clearly narrower than
// the gap at any blank of the rows, and no two letters touch.
TEST_F(RenderProcedureText, LettersOfAWordStandCloserThanTheWords) {
    const std::string rows[] = {
        "aAIR L WING LEAK",        "w.IF UNSUCCESSFUL :",
        "bFUEL IMBALANCE",         DotText(" bMIN RAT SPEED", "140KT", 31),
        "w.IF PERCEPTIBLE SMOKE:", "b" + DotText(" -ATC", "NOTIFY", 30),
        "bAVOID ICING CONDITIONS", "b-ADR 1 P/B.....OFF T.O",
        "gMAX WIND 1:10 WMM",
    };
    std::vector<int> blanks;
    std::vector<std::pair<std::string, int>> letters;  // the pair of letters and their gap
    for (const std::string& text : rows) {
        const RgbaImage image = Draw(text);
        std::string cells;
        for (char c : text)
            if (std::string_view("gabrwunst").find(c) == std::string_view::npos) cells += c;
        const RowGaps gaps = GapsOf(image, cells);
        blanks.insert(blanks.end(), gaps.blanks.begin(), gaps.blanks.end());
        for (const auto& [cell, gap] : gaps.letters)
            letters.push_back({cells.substr(cell - 1, 2) + " in " + cells, gap});
    }
    ASSERT_FALSE(blanks.empty());
    const int narrowestBlank = *std::min_element(blanks.begin(), blanks.end());
    for (const auto& [pair, gap] : letters) {
        EXPECT_GT(gap, 0) << pair << ": the letters touch";
        EXPECT_LE(gap * 5, narrowestBlank * 3)
            << pair << ": a gap near a blank's " << narrowestBlank;
    }
}

TEST_F(RenderProcedureText, TheEmptyTextDrawsNothing) {
    bool hash = true;
    const RgbaImage image = Draw("", &hash);
    EXPECT_FALSE(hash);
    EXPECT_TRUE(BoxOfColour(image, {255, 255, 255}, 10).empty());
}

}  // namespace
