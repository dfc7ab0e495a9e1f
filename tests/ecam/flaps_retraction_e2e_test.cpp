// The slats and flaps indicator follows the flap words set in simhost through the built link
// library and the data cycle's control steps: retracting from 3 to 2 moves only the flaps, so
// the slat mark stays at its point of 2 and 3 while the flaps run from 3 into 2.
#include <filesystem>

#include "app/cycle/flight_controls.h"
#include "ecam/ewd/lower_area.h"
#include "ecam_link_render_fixture.h"

namespace {

// Flap words of the shipped A320 type: angle a of 40 over the whole travel; the lever has six
// evenly spaced positions.
constexpr uint16_t PositionAt(double angle) {
    return static_cast<uint16_t>(angle / 40 * 16383);
}
constexpr uint16_t kLever2 = 9830, kLever3 = 13107;

class E2eFlapsRetraction : public EcamLinkRender {
  protected:
    void SetUp() override {
        EcamLinkRender::SetUp();
        // A lever change reads the aircraft type again, flap table included.
        std::filesystem::copy_file(
            std::filesystem::path(LUMENFOLD_SOURCE_DIR) / "data" / "A320.txt",
            dir_.path() / "A320.txt");
        Sim.OnGround = 0;
        Sim.RadioAltSmooth = Sim.RadioAlt = 1500;
        Prime([] {
            ShowDataControlsEngines();
            ShowDataFlightControls();
        });
    }

    // One cycle: the poll, the control steps, then the E/WD lower area as page 3 places it.
    RgbaImage Frame() {
        Poll();
        ShowDataControlsEngines();
        ShowDataFlightControls();
        NewFrame();
        glScaled(1.4, 1.4, 1);
        glTranslated(0, 70, 0);
        crtContrA(70, -80);
        Advance(0.05);
        return CaptureImage(*context_);
    }
    void Flaps(uint16_t position, uint16_t lever) {
        host_.setU16(0x0BE0, position);
        host_.setU16(0x0BDC, lever);
    }
};

TEST_F(E2eFlapsRetraction, From3To2TheSlatsStayAtTheirPoint) {
    Flaps(PositionAt(30), kLever3);
    for (int i = 0; i < 30; ++i) Frame();
    ASSERT_EQ(Ecam.StableFlapConfig, "3");
    ASSERT_EQ(Ecam.LastSlatsPos, 3);
    ASSERT_EQ(Ecam.LastFlapsPos, 4);
    // The flaps run in, one step a cycle, through the range of 3 into that of 2 and stop.
    for (double angle : {28.0, 26.0, 24.0, 22.0, 20.0}) {
        SCOPED_TRACE(angle);
        Flaps(PositionAt(angle), kLever2);
        const RgbaImage image = Frame();
        if (angle == 22) SaveTestImage(image, "e2e_flaps_3_to_2_moving");
        ASSERT_TRUE(Sim.FlapsMoving);
        EXPECT_EQ(Ecam.LastSlatsPos, 3) << "the slats stay";
        EXPECT_EQ(Ecam.LastFlapsPos, angle > 24 ? 4 : 3);
    }
    for (int i = 0; i < 20; ++i) Frame();
    SaveTestImage(Frame(), "e2e_flaps_2_settled");
    EXPECT_EQ(Ecam.StableFlapConfig, "2");
    EXPECT_EQ(Ecam.LastSlatsPos, 3);
    EXPECT_EQ(Ecam.LastFlapsPos, 3);
}

}  // namespace
