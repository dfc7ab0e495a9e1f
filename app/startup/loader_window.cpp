/*
 * Draws the loader picture in memory and runs the start-up steps tied to it. Main_Initialize sets
 * start values, runs the update check, builds the build label, shows the picture through the
 * screen given to SetLoaderScreen and fills the annunciator texts. ShowLoaderWindow wraps this
 * with message passes, a two-second display and a hide. CloseLoaderWindow closes the screen, and
 * with no screen set each screen step is skipped.
 */
#include "app/startup/loader_window.h"

#include <cmath>

#include "app/startup/fma_fill.h"
#include "app/startup/self_update.h"
#include "core/build_number.h"
#include "core/clock.h"
#include "core/log.h"
#include "core/main_window.h"
#include "core/number_format.h"
#include "core/state/fma_text.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "platform/raster_font.h"
#include "platform/splash_window.h"

namespace {

constexpr int kWidth = 440;
constexpr int kHeight = 220;
constexpr const char* kFace = "Tahoma";
constexpr const char* kLabel1 = "Glass cockpit displays";

LoaderScreen* screen = nullptr;
std::string buildLabel = "Build";

class SplashLoaderScreen : public LoaderScreen {
  public:
    void show(const RgbaImage& picture) override {
        std::string error;
        // A window that fails to open is only logged; start-up continues without the picture.
        if (!window_.open(ProductTitle, picture, error)) LogMsg("loader window: " + error);
    }
    void keepShowing(int milliseconds) override { window_.keepShowing(milliseconds); }
    void hide() override { window_.hide(); }
    void close() override { window_.close(); }

  private:
    SplashWindow window_;
};

// Writes one opaque pixel from a 0xRRGGBB colour; there is no bounds check, so callers must keep x
// and y inside the picture.
void Put(RgbaImage& picture, int x, int y, uint32_t colour) {
    uint8_t* px = &picture.pixels[(static_cast<size_t>(y) * picture.width + x) * 4];
    px[0] = colour >> 16 & 0xFF;
    px[1] = colour >> 8 & 0xFF;
    px[2] = colour & 0xFF;
    px[3] = 255;
}

// Half-open: x1 and y1 are excluded, so (0,0) to (440,3) paints rows 0 to 2.
void FillRect(RgbaImage& picture, int x0, int y0, int x1, int y1, uint32_t colour) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) Put(picture, x, y, colour);
}

// The picture: a small attitude sphere, sky over ground, with its horizon and a fixed
// aircraft symbol, in a grey ring.
void DrawSphere(RgbaImage& picture, int cx, int cy, int radius) {
    for (int y = cy - radius - 3; y <= cy + radius + 3; ++y) {
        for (int x = cx - radius - 3; x <= cx + radius + 3; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            if (d > radius + 3) continue;
            // Beyond the radius lies the 3-pixel ring; inside it, rows above cy-2 are sky and the
            // rest ground, and rows cy-1 to cy+1 are overpainted white as the horizon.
            uint32_t colour = d > radius ? 0x9098A0 : y < cy - 2 ? 0x1E90E0 : 0x8B5A2B;
            if (d <= radius && std::abs(y - cy) <= 1) colour = 0xFFFFFF;
            Put(picture, x, y, colour);
        }
    }
    FillRect(picture, cx - radius / 2, cy - 2, cx - 8, cy + 2, 0xFFD000);
    FillRect(picture, cx + 8, cy - 2, cx + radius / 2, cy + 2, 0xFFD000);
    FillRect(picture, cx - 3, cy - 3, cx + 3, cy + 3, 0xFFD000);
}

void DrawText(RgbaImage& picture, int pixelHeight, int x, int baseline, const std::string& text,
              uint32_t colour) {
    // A face that cannot be selected leaves the text out instead of failing.
    RasterFont font;
    if (font.select(kFace, pixelHeight)) font.draw(picture, x, baseline, text, colour);
}

}  // namespace

void SetLoaderScreen(LoaderScreen* s) {
    screen = s;
}

std::unique_ptr<LoaderScreen> MakeSplashLoaderScreen() {
    return std::make_unique<SplashLoaderScreen>();
}

const std::string& LoaderBuildLabel() {
    return buildLabel;
}

RgbaImage DrawLoaderPicture(const std::string& label) {
    RgbaImage picture;
    picture.width = kWidth;
    picture.height = kHeight;
    picture.pixels.assign(static_cast<size_t>(kWidth) * kHeight * 4, 0);
    FillRect(picture, 0, 0, kWidth, kHeight, 0x10161E);
    FillRect(picture, 0, 0, kWidth, 3, 0x00C8C8);
    FillRect(picture, 0, kHeight - 3, kWidth, kHeight, 0x00C8C8);
    // Centre (95,105) and radius 60 put the ring at x 32 to 158 and y 42 to 168, inside the 440 by
    // 220 picture.
    DrawSphere(picture, 95, 105, 60);
    DrawText(picture, 40, 185, 100, ProductTitle, 0xFFFFFF);
    DrawText(picture, 15, 187, 128, kLabel1, 0xB0B8C0);
    DrawText(picture, 13, 187, 196, label, 0x00E000);
    return picture;
}

bool Main_Initialize() {
    Program.DemoActive = -1;
    Program.LoaderStartTime = MonotonicSeconds();
    Settings.TCASRange = 40;
    FmaText = {};
    Settings.FontQuality = 1;
    ShortName = "lmfd";
    // A started update ends initialisation at once, before any picture is shown.
    if (chkUpdate(UpdateMoment::Startup) == UpdateResult::Started) return false;
    buildLabel = "Lumenfold - Build" + NumberText(BuildNumber);
    if (screen) screen->show(DrawLoaderPicture(buildLabel));
    ProcessMainWindowMessages();
    // A quit handled in the message pass above leaves the annunciator table empty.
    if (!Program.Exiting) FillFmaText();
    return true;
}

bool ShowLoaderWindow(bool silent) {
    if (!silent) ProcessMainWindowMessages();
    if (Program.Exiting) return true;
    if (!Main_Initialize()) return false;
    if (silent || Program.Exiting) {
        if (screen) screen->hide();
        return true;
    }
    if (screen) {
        screen->keepShowing(2000);
        screen->hide();
    }
    ProcessMainWindowMessages();
    return true;
}

void CloseLoaderWindow() {
    if (screen) screen->close();
}
