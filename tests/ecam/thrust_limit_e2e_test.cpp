// The thrust limit through the built link library and the data cycle's thrust steps: while the
// thrust word at 0x04EC gives none (50 or less), the cycle stores the dials' 93.5 in the
// shared limit, so the E/WD shows it with the FLEX temperature, keeps the N1 pointers green
// below it with a failure active and puts the lever-detent marks at the detent.
#include <cmath>
#include <string>

#include "app/cycle/engine_values.h"
#include "app/cycle/failure_intake.h"
#include "core/failure_codes.h"
#include "ecam/ecam_frame.h"
#include "ecam_link_render_fixture.h"

namespace {

constexpr Rgb kGreen{25, 255, 25};
constexpr Rgb kAmber{255, 178, 0};
constexpr Rgb kCyan{0, 255, 255};

class E2eThrustLimit : public EcamLinkRender {
  protected:
    void SetUp() override {
        EcamLinkRender::SetUp();
        SimFlags.IsA330 = -1;  // the wide-twin layout the companion scan sets for two engines
        // Cruise with both levers in CL, the engines at 80 % N1 and a FLEX temperature that
        // the autothrust companion asks to show.
        Sim.OnGround = 0;
        Sim.RadioAltSmooth = Sim.RadioAlt = 10000;
        Sim.Throttle1 = Sim.Throttle2 = 70;
        Engines.Eng1N1 = Engines.Eng2N1 = 80;
        Engines.Eng1N2 = Engines.Eng2N2 = 92;
        Engines.Eng1EGT = Engines.Eng2EGT = 600;
        AutoFlight.ThrustDetent = 2;
        AutoFlight.AirbusExtra5Low = AutoFlight.AirbusExtra5High = 4;
        AutoFlight.ApModesReadFlag10 = 1;
        CduData.FlexTemp = 45;
        SetSimVar("AtaCode", kFailIr1Fault);
        Prime(ShowDataThrust);
    }

    // One cycle: the poll, the thrust steps and the failure intake, then the E/WD engine
    // display as page 3 places it.
    RgbaImage Frame() {
        Poll();
        ShowDataThrust();
        ShowDataFailureIntake();
        DefaultThrustLimit();
        NewFrame();
        glScaled(kScale, kScale, 1);
        glTranslated(kShiftX, kShiftY, 0);
        crtEngine(0, 0);
        Advance(0.05);
        return CaptureImage(*context_);
    }

    // The pixel of a point at radius r (dial units) and dial angle `angle` of the N1 dial of
    // engine 1 or 2: the wide-twin dials stand at (-180, 80) and (-70, 80), scaled by 0.9 and
    // raised by 25, right of the display origin by 120.
    static std::pair<int, int> DialPixel(int eng, double r, double angle) {
        const double dx = eng == 1 ? -180 : -70;
        const double rad = angle * M_PI / 180;
        const double x = 120 + 0.9 * (dx + r * std::sin(rad));
        const double y = 0.9 * (80 + 25 + r * std::cos(rad));
        return {static_cast<int>(std::lround(kSide / 2.0 + kScale * (x + kShiftX))),
                static_cast<int>(std::lround(kSide / 2.0 - kScale * (y + kShiftY)))};
    }
    // Pixels of the colour within a square of half-side 2 around a point of a dial.
    static int NearDialPoint(const RgbaImage& image, int eng, double r, double angle, Rgb c) {
        const auto [px, py] = DialPixel(eng, r, angle);
        int n = 0;
        for (int y = py - 2; y <= py + 2; ++y)
            for (int x = px - 2; x <= px + 2; ++x) n += ColourNear(PixelAt(image, x, y), c, 60);
        return n;
    }
    // Pixels of the colour along the inner part of a pointer, clear of the limit mark.
    static int AlongPointer(const RgbaImage& image, int eng, double angle, Rgb c) {
        int n = 0;
        for (double r = 8; r <= 24; r += 1) {
            const auto [px, py] = DialPixel(eng, r, angle);
            n += ColourNear(PixelAt(image, px, py), c, 60);
        }
        return n;
    }
    const ColouredText* Text(const std::string& text) const {
        for (const ColouredText& c : cells_) {
            const size_t first = c.text.find_first_not_of(' ');
            if (first != std::string::npos && c.text.substr(first) == text) return &c;
        }
        return nullptr;
    }

    // The FLEX temperature: its figure and the degree sign in the face's own code.
    const ColouredText* Flex() const {
        for (const ColouredText& c : cells_)
            if (c.text.size() == 3 && c.text.rfind("45", 0) == 0) return &c;
        return nullptr;
    }

    static constexpr double kScale = 1.3, kShiftX = -20, kShiftY = 0;
};

TEST_F(E2eThrustLimit, WithoutAThrustWordEveryReaderSees93Point5) {
    RgbaImage image;
    for (int i = 0; i < 120; ++i) image = Frame();  // the detent marks ease in
    SaveTestImage(image, "e2e_thrust_limit_default");
    ASSERT_EQ(Ecam.AtaCode, kFailIr1Fault);
    EXPECT_EQ(Engines.ThrustLimit, 93.5) << "stored for every reader";
    ASSERT_NE(Text("93"), nullptr) << "the thrust-limit figure";
    ASSERT_NE(Text(".5"), nullptr);
    EXPECT_TRUE(ColourNear(Text("93")->colour, kGreen, 60));
    ASSERT_NE(Flex(), nullptr) << "the FLEX temperature";
    EXPECT_TRUE(ColourNear(Flex()->colour, kCyan, 60));
    // 80 % N1 points at 30 degrees and the CL detent (85 %) at 40, the 25 % mark at 250.
    for (int eng : {1, 2}) {
        SCOPED_TRACE(eng);
        EXPECT_GT(AlongPointer(image, eng, 30, kGreen), 10) << "green pointer";
        EXPECT_EQ(AlongPointer(image, eng, 30, kAmber), 0) << "no amber pointer";
        EXPECT_GT(NearDialPoint(image, eng, 34, 40, kCyan), 0) << "detent mark at 85 %";
        EXPECT_EQ(NearDialPoint(image, eng, 34, 250, kCyan), 0) << "none at the 25 % mark";
    }
}

}  // namespace
