#include <GL/gl.h>

#include <filesystem>
#include <fstream>

#include "app/frame/diagnostics_page.h"
#include "app/input/controls_panel.h"
#include "app/input/on_screen_menu.h"
#include "app/startup/opengl_startup.h"
#include "core/clock.h"
#include "core/state/kit_state.h"
#include "gl/kit_fixture.h"
#include "input_fixture.h"
#include "support/render_check.h"
#include "support/temp_dir.h"

namespace {

class RenderOverlay : public InputTest {
  protected:
    static constexpr int kPictureSide = 768;
    void SetUp() override {
        InputTest::SetUp();
        // Large enough for the menu's small texts to keep their thin strokes.
        ASSERT_TRUE(window_.create(kPictureSide, kPictureSide));
        AttachMainWindow(window_);
        window_.setState(WindowState::Maximised);
        SetupOpengl();
        Program.RunWithData = true;
    }
    RgbaImage Draw(void (*overlay)()) {
        glClearColor(0.1f, 0.1f, 0.25f, 0);  // a dark page behind, so translucency shows
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        overlay();
        glFinish();
        return window_.capture();
    }
    // Puts the pointer on menu entry i (as the last move event left it).
    void PointAtEntry(int i) {
        const double x = i <= 20 ? -150 : 30;
        const double y = 140 - 14.0 * (i <= 20 ? i : i - 20) + 4;
        auto p = WindowPoint(x, y, Settings.MenuZ - 350, Settings.MenuX, Settings.MenuY - 80);
        Display.PointerPrevX = p.first;
        Display.PointerPrevY = static_cast<int32_t>(std::lround(p.second));
    }
    void ClickEntry(int i) {
        PointAtEntry(i);
        Display.MenuClick = -1;
        Draw(MenuProc);
    }
};

TEST_F(RenderOverlay, MenuTopLevelWithAHighlightedEntry) {
    Display.MenuActive = -1;
    Settings.LockDisplays = true;
    Settings.ShowSweep = true;
    Settings.ControlsActive = true;
    PointAtEntry(14);
    RgbaImage image = Draw(MenuProc);
    SaveTestImage(image, "menu-top-level");
    EXPECT_EQ(Display.MenuItems[2], "+LOCK DISPLAYS");
    EXPECT_EQ(Display.MenuItems[14], "-SHOW WEATHER RADAR");
    EXPECT_EQ(Display.MenuItems[24], "");  // only with the old ECAM page
    EXPECT_EQ(Display.MenuItems[32], "Horizon Brown");
    // The highlighted entry is green, in the left column's row 14.
    PixelBox green = BoxOfColour(image, {0, 255, 0}, 80);
    ASSERT_FALSE(green.empty());
    EXPECT_LT(green.right, kPictureSide / 2);
    EXPECT_EQ(CompareWithReference(image, "menu_top_level"), "");
}

TEST_F(RenderOverlay, MenuSelectionsSection) {
    Display.MenuActive = -1;
    Display.MenuSection = "SELECTIONS";
    Layout.Page = 3;
    PointAtEntry(21);
    RgbaImage image = Draw(MenuProc);
    SaveTestImage(image, "menu-selections");
    EXPECT_EQ(Display.MenuItems[23], "switch to upper/lower ECAM");
    EXPECT_EQ(CompareWithReference(image, "menu_selections"), "");
}

TEST_F(RenderOverlay, MenuClicksToggleSettingsAndCloseBesideTheEntries) {
    Display.MenuActive = -1;
    ClickEntry(2);
    EXPECT_TRUE(Settings.LockDisplays);
    ClickEntry(17);
    EXPECT_EQ(Layout.StandbyOverlay, 1);  // 1, not true
    ClickEntry(28);
    EXPECT_TRUE(Settings.LowerECAMF3);
    EXPECT_TRUE(Settings.LowerECAMActive);
    Settings.HorizonBrown = false;
    ClickEntry(32);  // green steps to red
    EXPECT_TRUE(Settings.HorizonRed);
    ClickEntry(38);  // a reminder that does nothing
    EXPECT_NE(Display.MenuActive, 0);
    ClickEntry(35);  // the other reminders close the menu
    EXPECT_EQ(Display.MenuActive, 0);

    Display.MenuActive = -1;
    // "EXIT" is no entry: a click there closes the menu.
    auto p = WindowPoint(160, 184, -350, 0, -80);
    Display.PointerPrevX = p.first;
    Display.PointerPrevY = static_cast<int32_t>(p.second);
    Display.MenuClick = -1;
    Draw(MenuProc);
    EXPECT_EQ(Display.MenuActive, 0);
    EXPECT_EQ(Display.MenuClick, 0);
}

TEST_F(RenderOverlay, MenuColumnsReactOnlyToThePointerOnTheirSide) {
    Display.MenuActive = -1;
    // Row 2 at the right column's side of x = -10 is entry 22 (empty), never entry 2.
    auto p = WindowPoint(-9, 140 - 28 + 4, -350, 0, -80);
    Display.PointerPrevX = p.first;
    Display.PointerPrevY = static_cast<int32_t>(std::lround(p.second));
    Display.MenuClick = -1;
    Draw(MenuProc);
    EXPECT_FALSE(Settings.LockDisplays);
    EXPECT_EQ(Display.MenuActive, 0);
}

TEST_F(RenderOverlay, MenuBitmapSectionListsImageFilesAndChoosesOne) {
    TempDir dir;
    std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    for (const char* name : {"b-bezel.img", "A-Frame.IMG", "notes.txt"}) std::ofstream(name) << "x";
    Display.MenuActive = -1;
    Display.MenuSection = "BITMAP";
    Draw(MenuProc);
    EXPECT_EQ(Display.MenuItems[1], "A-Frame.IMG");
    EXPECT_EQ(Display.MenuItems[2], "b-bezel.img");
    EXPECT_EQ(Display.MenuItems[3], "");
    Kit.FrameTextureLoaded = true;
    ClickEntry(2);
    std::filesystem::current_path(old);
    EXPECT_EQ(Settings.FrameFile, "b-bezel.img");
    EXPECT_FALSE(Kit.FrameTextureLoaded);
    EXPECT_EQ(Display.MenuSection, "");
}

TEST_F(RenderOverlay, NoticeBoxHoldsItsText) {
    // The hint after start, and a status line of figures and blanks as narrow as the box's
    // characters.
    for (const char* notice : {"Press -ESC- for MENU", "FPS 25/20 DATA RATE 0 FS FRAMES 0.0"}) {
        Display.NoticeText = notice;
        RgbaImage image = Draw(FixedTextProc);
        PixelBox grey = BoxOfColour(image, {76, 76, 76}, 40);
        PixelBox white = BoxOfColour(image, {255, 255, 255}, 40);
        ASSERT_FALSE(white.empty()) << notice;
        EXPECT_GT(white.count, 150) << notice;
        // The text lies inside its box, which is centred below the middle of the window.
        EXPECT_GT(white.left, grey.left + 2) << notice;
        EXPECT_LT(white.right, grey.right - 2) << notice;
        EXPECT_NEAR((grey.left + grey.right) / 2.0, kPictureSide / 2.0, 3) << notice;
        if (std::string(notice) == "Press -ESC- for MENU") {
            SaveTestImage(image, "notice-box");
            EXPECT_EQ(CompareWithReference(image, "notice_box"), "");
        }
    }
}

// The hint label shows its text as written: its lower-case letters are drawn, not left blank
// as the display face leaves them, so the ink runs through the whole text.
TEST_F(RenderOverlay, HintLabelShowsItsLowerCaseLetters) {
    const ShippedFonts fonts;  // the display face as the program folder holds it
    SetMonotonicClock([] { return 500.0; });
    Display.HintText = "Hor/Alt/Speed Selected";
    Display.HintStart = 499.5;
    const RgbaImage image = Draw(HintLabelProc);
    SetMonotonicClock({});
    SaveTestImage(image, "hint-label");
    const PixelBox grey = BoxOfColour(image, {76, 76, 76}, 40);
    const PixelBox white = BoxOfColour(image, {255, 255, 255}, 40);
    ASSERT_FALSE(white.empty());
    EXPECT_GT(white.left, grey.left);
    EXPECT_LT(white.right, grey.right);
    EXPECT_GT(white.right - white.left, (grey.right - grey.left) * 2 / 3) << "ink across the text";
}

class RenderPanel : public RenderOverlay {
  protected:
    void SetUp() override {
        RenderOverlay::SetUp();
        Program.SettingsParsed = true;
        Program.LinkConnected = true;
        Settings.ControlsActive = true;
        Settings.ApVariant = 1;
        Sim.RadioAltSmooth = 3000;
    }
};

TEST_F(RenderPanel, ControlsPanelInClimb) {
    Display.ControlsPanelHeight = 0;                                  // slid in
    AutoFlight.AirbusExtra5Low = 4, AutoFlight.AirbusExtra5High = 4;  // CLB
    Sim.Throttle1 = 84.5, Sim.Throttle2 = 84.5;
    Sim.fsControlsOut7 = 16383;  // gear down and locked
    Display.ControlsGearLever = 2;
    Display.ControlsFlapIndex = 1;
    Display.ControlsHelp = true;
    Ecam.SdPage = 3;
    RgbaImage image = Draw(ControlsProc);
    SaveTestImage(image, "controls-panel");
    EXPECT_EQ(AutoFlight.ThrustDetent, 2);
    EXPECT_EQ(Settings.MinIAS, 30);
    // The once-per-run initial writes: speedbrake armed, flaps up.
    ASSERT_GE(link_.writes.size(), 2u);
    EXPECT_EQ(link_.writes[0].offset, 0x5910);
    EXPECT_EQ(link_.writes[0].value, 3);
    EXPECT_EQ(link_.writes[1].offset, 0x5911);
    EXPECT_EQ(link_.writes[1].value, 1);
    EXPECT_EQ(CompareWithReference(image, "controls_panel"), "");
}

TEST_F(RenderPanel, ThePanelSlidesInAndShowsOnlyTheDetentLabelsAtFirst) {
    RgbaImage first = Draw(ControlsProc);
    EXPECT_DOUBLE_EQ(Display.ControlsPanelHeight, 270);
    EXPECT_TRUE(BoxOfColour(first, {0, 255, 255}, 60).empty());  // no blue parts yet
    for (int frame = 2; frame < 28; ++frame) Draw(ControlsProc);
    EXPECT_DOUBLE_EQ(Display.ControlsPanelHeight, 10);
    RgbaImage slidIn = Draw(ControlsProc);
    EXPECT_DOUBLE_EQ(Display.ControlsPanelHeight, 0);
    EXPECT_FALSE(BoxOfColour(slidIn, {0, 255, 255}, 60).empty());
}

TEST_F(RenderPanel, WithoutFcuOnlyTheNoticeShows) {
    Settings.ApVariant = 0;
    Display.ControlsPanelHeight = 0;
    RgbaImage image = Draw(ControlsProc);
    EXPECT_TRUE(BoxOfColour(image, {0, 255, 255}, 60).empty());
    EXPECT_FALSE(BoxOfColour(image, {255, 191, 0}, 80).empty());
}

TEST_F(RenderPanel, BelowFiftyFeetTheLeverGoesDownOnEveryFrameItIsUp) {
    Display.ControlsPanelHeight = 0;
    Sim.RadioAltSmooth = 40;
    Draw(ControlsProc);
    EXPECT_EQ(Display.ControlsGearLever, 2);
    Display.ControlsGearLever = 0;
    Draw(ControlsProc);
    int gearWrites = 0;
    for (const auto& w : link_.writes) gearWrites += w.offset == 0x0BE8 && w.value == 16383;
    EXPECT_EQ(gearWrites, 2);
}

}  // namespace
