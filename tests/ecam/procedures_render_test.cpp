// Procedures of the computer, air data and flight-control failures as the E/WD draws them:
// the chain builds the text, the warning area draws it offscreen, pixels show the rows.
#include <GL/gl.h>

#include <string>

#include "core/failure_codes.h"
#include "ecam/warnings/procedure_text_draw.h"
#include "gl/kit.h"
#include "gl/kit_fixture.h"
#include "procedure_golden.h"
#include "support/render_check.h"

namespace {

// The warning area from x -205 to 45 and y -120 to -15, two pixels a unit; row n lies at
// y -35 - 10 (n - 1).
constexpr double kLeft = -205, kBottom = -120, kScale = 2;
constexpr int kWidth = 500, kHeight = 210;
constexpr Rgb kAmber{255, 179, 0}, kRed{255, 51, 51}, kCyan{0, 255, 255};

class RenderProcedures : public ProcedureGolden {
  protected:
    static void SetUpTestSuite() {
        context_ = new OffscreenContext;
        if (!context_->create(kWidth, kHeight)) return;
        ResetKitRecords(kWidth);
        fonts_ = new ShippedFonts;
    }
    static void TearDownTestSuite() {
        delete fonts_;
        delete context_;
        fonts_ = nullptr;
        context_ = nullptr;
    }

    // Builds the procedure of the code with the shipped chain and draws it.
    RgbaImage DrawProcedure(int32_t code, const std::string& name) {
        EXPECT_TRUE(MadeCurrent(context_));
        ResetForRow();
        Ecam.AtaCode = code;
        AtaHandle();
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(kLeft, kLeft + kWidth / kScale, kBottom, kBottom + kHeight / kScale, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glWhite();
        DrawMsgText(Ecam.EcamMsgText);
        const RgbaImage image = CaptureImage(*context_);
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
    static int Px(double x) { return static_cast<int>((x - kLeft) * kScale); }
    static int Py(double y) { return static_cast<int>(kHeight - (y - kBottom) * kScale); }

    static OffscreenContext* context_;
    static ShippedFonts* fonts_;
};

OffscreenContext* RenderProcedures::context_ = nullptr;
ShippedFonts* RenderProcedures::fonts_ = nullptr;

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
