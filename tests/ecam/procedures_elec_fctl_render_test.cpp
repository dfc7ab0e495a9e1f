// The longest pages of the emergency configuration, AC bus and SEC procedures drawn on the
// E/WD warning area: the dotted action lines stay in the left column, clear of the
// right-hand column that the "#" starts.
#include <string>

#include "elec_fctl_golden.h"
#include "gl/colours.h"
#include "warning_area_canvas.h"

namespace {

using namespace warning_area;

constexpr double kRightColumn = -24.125;  // first cell of the right-hand column
constexpr Rgb kCyan{0, 255, 255}, kRed{255, 51, 51}, kAmber{255, 179, 0};

class RenderElecFctlProcedures : public ElecFctlGolden {
  protected:
    static void SetUpTestSuite() { Canvas::Open(); }
    static void TearDownTestSuite() { Canvas::Close(); }
    void SetUp() override {
        ElecFctlGolden::SetUp();
        ASSERT_TRUE(Canvas::Select());
    }

    // The text of one frame of the failure at the page, drawn as the E/WD draws it.
    RgbaImage DrawProcedure(int32_t code, int16_t step, const std::string& name) {
        Start(code);
        Ecam.EcamPageStep = step;
        Call();
        const RgbaImage image = Canvas::Draw(Ecam.EcamMsgText);
        SaveTestImage(image, name);
        return image;
    }
};

TEST_F(RenderElecFctlProcedures, ActionLinesStayInTheLeftColumn) {
    struct Case {
        const char* name;
        int32_t code;
        int16_t step;
        Rgb rightColour;  // the first item of the right-hand column
    };
    for (const Case& c : {Case{"emer_config_page_1", kFailElecEmerConfig, 1, kRed},
                          Case{"ac_bus_1_page_3", kFailAcBus1Fault, 3, kAmber},
                          Case{"sec_123_page_1", kFailSec123Fault, 1, {0, 0, 0}}}) {
        SCOPED_TRACE(c.name);
        const RgbaImage image = DrawProcedure(c.code, c.step, c.name);
        const PixelBox cyan = BoxOfColour(image, kCyan, 40);
        ASSERT_FALSE(cyan.empty()) << "dotted action lines";
        EXPECT_GE(cyan.left, Px(-200) - 1);
        EXPECT_LT(cyan.right, Px(kRightColumn)) << "clear of the right-hand column";
        if (c.rightColour.r + c.rightColour.g + c.rightColour.b == 0) continue;
        int rightInk = 0;
        for (int x = Px(kRightColumn) - 1; x < kWidth; ++x)
            for (int y = 0; y < kHeight; ++y)
                if (ColourNear(PixelAt(image, x, y), c.rightColour, 40)) ++rightInk;
        EXPECT_GT(rightInk, 30) << "the right-hand column is drawn";
    }
}

}  // namespace
