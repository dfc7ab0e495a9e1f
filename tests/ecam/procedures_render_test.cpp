// Procedures of the computer, air data and flight-control failures as the E/WD draws them:
// the chain builds the text, the warning area draws it offscreen, pixels show the rows.
#include <string>

#include "core/failure_codes.h"
#include "procedure_golden.h"
#include "warning_area_canvas.h"

namespace {

using namespace warning_area;

// Row n of the warning area lies at y -35 - 10 (n - 1).
constexpr Rgb kAmber{255, 179, 0}, kRed{255, 51, 51}, kCyan{0, 255, 255};

class RenderProcedures : public ProcedureGolden {
  protected:
    static void SetUpTestSuite() { Canvas::Open(); }
    static void TearDownTestSuite() { Canvas::Close(); }

    // Builds the procedure of the code with the shipped chain and draws it.
    RgbaImage DrawProcedure(int32_t code, const std::string& name) {
        EXPECT_TRUE(Canvas::Select());
        ResetForRow();
        Ecam.AtaCode = code;
        AtaHandle();
        const RgbaImage image = Canvas::Draw(Ecam.EcamMsgText);
        SaveTestImage(image, name);
        return image;
    }
    // Pixels of the colour in row n of the left column.
    static int InRow(const RgbaImage& image, Rgb colour, int row) {
        const double top = -35 - (row - 1) * 10 + 8;
        int count = 0;
        for (int x = Px(-200); x < Px(-30); ++x)
            for (int y = Py(top); y < Py(top - 10); ++y)
                if (ColourNear(PixelAt(image, x, y), colour, 40)) ++count;
        return count;
    }
};

TEST_F(RenderProcedures, AdrOnePlusTwoRedApOffAboveTheAmberTitleAndCyanActions) {
    const RgbaImage image = DrawProcedure(kFailAdr12Fault, "procedure_adr12");
    EXPECT_GT(InRow(image, kRed, 1), 20);
    EXPECT_EQ(InRow(image, kAmber, 1), 0);
    EXPECT_GT(InRow(image, kAmber, 2), 20);
    for (int row = 3; row <= 5; ++row) EXPECT_GT(InRow(image, kCyan, row), 20) << row;
}

TEST_F(RenderProcedures, SlatsAndFlapsTitlesOnTwoRows) {
    const RgbaImage image = DrawProcedure(kFailFlapsSlatsFault, "procedure_slats_flaps");
    EXPECT_GT(InRow(image, kAmber, 1), 20);
    EXPECT_GT(InRow(image, kAmber, 2), 20);
    EXPECT_EQ(InRow(image, kAmber, 3), 0);
}

TEST_F(RenderProcedures, AvionicsSmokeActionsStayCyanAfterTheWhiteCondition) {
    const RgbaImage image = DrawProcedure(kFailAvionicsSmoke, "procedure_avionics_smoke");
    EXPECT_GT(InRow(image, kAmber, 1), 20);
    EXPECT_GT(InRow(image, {255, 255, 255}, 2), 20);
    for (int row = 3; row <= 7; ++row) EXPECT_GT(InRow(image, kCyan, row), 20) << row;
}

}  // namespace
