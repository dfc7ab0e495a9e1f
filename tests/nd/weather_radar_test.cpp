// The weather-radar picture: its size from the file length, the trailer's code, placement
// at the map scale of the rose and the arc, the tint by range, the sweep and the test
// pattern, drawn offscreen from generated pictures.
#include "nd/weather_radar.h"

#include "core/clock.h"
#include "core/nav_math.h"
#include "nd/nd_frame.h"
#include "nd_fixture.h"
#include "support/temp_dir.h"

namespace {

constexpr int kBlockLeft = 168, kBlockTop = 84, kBlockSide = 8;

// A square picture, black but for one red block, with its reference point and code.
std::string SquarePicture(double lat, double lon, double code) {
    std::string bytes(256 * 256 * 3, '\0');
    for (int row = kBlockTop; row < kBlockTop + kBlockSide; ++row)
        for (int col = kBlockLeft; col < kBlockLeft + kBlockSide; ++col)
            bytes[3 * (row * 256 + col)] = '\xff';
    RecordWriter trailer;
    for (double v : {lat, lon, 0.0, code}) trailer.Field(v);
    return bytes + trailer.Bytes();
}

class WeatherRadar : public RenderNdFixture {
  protected:
    void SetUp() override {
        RenderNdFixture::SetUp();
        Settings.ShowRadar = true;
        Settings.ShowSweep = false;
        SetMonotonicClock([this] { return now_; });
    }
    void TearDown() override {
        SetMonotonicClock({});
        Settings.ShowRadar = false;
        Settings.ShowSweep = true;
    }
    void load(const std::string& bytes) {
        folder_.dir().write("qowx.dat", bytes);
        LoadWxImage();
    }
    RgbaImage drawNd() {
        glClear(GL_COLOR_BUFFER_BIT);
        const int depth = stackDepth();
        crtND(0, 0);
        EXPECT_EQ(stackDepth(), depth);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return capture();
    }
    // Where the middle of the red block lies from the aircraft at units per NM: one
    // pixel is 0.0235 degree, the picture's middle on the reference point.
    static std::pair<double, double> blockPlace(double unitsPerNm) {
        const double px = kBlockLeft + kBlockSide / 2.0 - 128,
                     py = 128 - kBlockTop - kBlockSide / 2.0;
        const double perLon = CalcDistance(kAcftLat, kAcftLon, kAcftLat + 0.000001, kAcftLon + 1);
        const double perLat = CalcDistance(kAcftLat, kAcftLon, kAcftLat + 1, kAcftLon);
        return {px * 0.0235 * perLon * unitsPerNm, py * 0.0235 * perLat * unitsPerNm};
    }

    InFolder folder_;
    double now_ = 100;
};

}  // namespace

TEST(WeatherCode, ValueFourSetsLayoutTiltAndTurbulence) {
    struct Case {
        double code;
        bool wide, turbulence;
        double tilt;
    };
    Nav = {};
    Nav.WxTilt = 3;
    for (const Case& c : {Case{10005, true, false, 3}, Case{125, false, false, 5},
                          Case{230, false, true, 10}, Case{95, false, false, 10},
                          Case{100.5, false, false, 10}, Case{101, false, false, -19}}) {
        SCOPED_TRACE(c.code);
        Nav.WxTurbulence = -1;
        DecodeWxCode(c.code);
        EXPECT_EQ(Nav.WxWideImage != 0, c.wide);
        EXPECT_EQ(Nav.WxTurbulence != 0, c.turbulence);
        EXPECT_DOUBLE_EQ(Nav.WxTilt, c.tilt);
    }
}

TEST(WeatherCode, OnlyTheTwoLayoutsPlusTheTrailerMakeAPicture) {
    EXPECT_EQ(WxPictureSizeForLength(196640).rowLength, 256);
    EXPECT_EQ(WxPictureSizeForLength(614432).rows, 320);
    for (uint64_t bad : {0ull, 32ull, 196608ull, 196639ull, 196641ull, 614400ull, 614433ull})
        EXPECT_FALSE(WxPictureSizeForLength(bad).valid()) << bad;
}

TEST_F(WeatherRadar, AFileOfAnyOtherLengthIsRefusedAndNotLoaded) {
    load(SquarePicture(kAcftLat, kAcftLon, 95));
    EXPECT_TRUE(Nav.WxImageLoaded);
    EXPECT_EQ(Nav.WxImageHeight, 256);
    load(SquarePicture(kAcftLat, kAcftLon, 10005));  // a wide code does not make it wide
    EXPECT_EQ(Nav.WxImageWidth, 256);
    load(std::string(640 * 320 * 3, '\0') + std::string(32, '\0'));
    EXPECT_TRUE(Nav.WxImageLoaded);
    EXPECT_EQ(Nav.WxImageHeight, 640);
    EXPECT_EQ(Nav.WxImageWidth, 320);
    load(SquarePicture(kAcftLat, kAcftLon, 95).substr(100));  // cut short
    EXPECT_FALSE(Nav.WxImageLoaded);
    load(SquarePicture(kAcftLat, kAcftLon, 95) + "x");
    EXPECT_FALSE(Nav.WxImageLoaded);
}

TEST_F(WeatherRadar, TheRedBlockLiesWhereTheMapPutsItOnTheRoseAndTheArc) {
    load(SquarePicture(kAcftLat, kAcftLon, 95));
    Display.NDRange = 160;  // grey 0.5: the block shows half red
    Display.NDMode = 2;
    RgbaImage image = drawNd();
    SaveTestImage(image, "nd_weather_rose");
    auto [ex, ey] = blockPlace(272 / 160.0);
    PixelBox box = BoxOfColour(image, {128, 0, 0}, 20);
    ASSERT_FALSE(box.empty());
    auto [bx, by] = centreOf(box);
    EXPECT_NEAR(bx, ex, 2);
    EXPECT_NEAR(by, ey, 2);

    Display.NDMode = 1;  // the aircraft 100 units below the origin, 252 units for the range
    image = drawNd();
    SaveTestImage(image, "nd_weather_arc");
    std::tie(ex, ey) = blockPlace(252 / 160.0);
    box = BoxOfColour(image, {128, 0, 0}, 20);
    ASSERT_FALSE(box.empty());
    std::tie(bx, by) = centreOf(box);
    EXPECT_NEAR(bx, ex, 2);
    EXPECT_NEAR(by, ey - 100, 2);
}

TEST_F(WeatherRadar, ThePictureIsTintedGreenUpTo40NmAndGreyBeyond) {
    std::string bytes = SquarePicture(kAcftLat, kAcftLon, 95);
    for (size_t i = 0; i < 256 * 256 * 3; ++i) bytes[i] = '\xff';  // all white
    load(bytes);
    Display.NDMode = 2;
    struct Case {
        double range;
        Rgb colour;
    };
    for (const Case& c :
         {Case{40, {0, 102, 0}}, Case{160, {128, 128, 128}}, Case{640, {255, 255, 255}}}) {
        SCOPED_TRACE(c.range);
        Display.NDRange = c.range;
        const RgbaImage image = drawNd();
        if (c.range == 40) {
            SaveTestImage(image, "nd_weather_tint40");
            EXPECT_EQ(CompareWithReference(image, "nd_weather_tint40"), "");
        }
        EXPECT_TRUE(ColourNear(at(image, 30, 40), c.colour, 6));
    }
}

TEST_F(WeatherRadar, TheSweepTurns45DegreesASecondAndKeepsTimeWhileHidden) {
    load(SquarePicture(kAcftLat, kAcftLon, 95));
    Display.NDMode = 2;
    Settings.ShowSweep = true;
    drawNd();
    EXPECT_EQ(Nav.WxSweepAngle, 0);  // the first frame only notes the time
    now_ += 2;
    drawNd();
    EXPECT_DOUBLE_EQ(Nav.WxSweepAngle, 90);
    Settings.ShowSweep = false;
    now_ += 10;
    drawNd();
    Settings.ShowSweep = true;
    now_ += 0.5;
    const RgbaImage image = drawNd();
    EXPECT_DOUBLE_EQ(Nav.WxSweepAngle, 112.5);  // no jump for the hidden 10 s
    SaveTestImage(image, "nd_weather_sweep");
}

TEST_F(WeatherRadar, TheTestPatternUncoversItsRingsAt15DegreesASecond) {
    Display.WxrTestOn = -1;
    Display.NDMode = 1;
    drawNd();
    EXPECT_EQ(Nav.WxrTestStart, now_);
    now_ += 6;  // the cover has turned 90 degrees away
    const RgbaImage image = drawNd();
    SaveTestImage(image, "nd_weather_test");
    EXPECT_EQ(CompareWithReference(image, "nd_weather_test"), "");
    EXPECT_FALSE(BoxOfColour(image, {255, 51, 51}, 20).empty());
}
