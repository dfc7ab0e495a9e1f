/*
 * Draws the on-screen menu and acts on its clicks; MenuProc runs it once per frame while the menu
 * is open. Each call maps the previous pointer position into the menu's view, clears
 * Display.MenuItems, and compiles a fresh display list holding the panel, the title and the
 * entries of the current section. While compiling, it works out which entry lies under the
 * pointer. It then draws the list at the menu's offsets and, if a click is pending, passes that
 * entry's index to the handler for the section. Display.MenuSection picks the section: empty for
 * the top level, "SELECTIONS", or "BITMAP".
 */
#include "app/input/on_screen_menu.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "app/input/key_codes.h"
#include "app/input/key_delivery.h"
#include "app/input/mouse_input.h"
#include "core/setting_overrides.h"
#include "core/settings_file.h"
#include "core/state/display_state.h"
#include "core/state/kit_state.h"
#include "core/state/layout.h"
#include "core/state/settings.h"
#include "core/state/sim_data_flags.h"
#include "core/text_fields.h"
#include "gl/kit.h"
#include "gl/list_numbers.h"
#include "gl/relist.h"
#include "nd/weather_radar.h"
#include "platform/window.h"

namespace {

// Entries use slots 1 to 40 of Display.MenuItems, slots 1 to 20 in the left column and 21 to 40 in
// the right; slot 0 is never filled, so an index of 0 means no entry.
constexpr int kEntries = 40;
constexpr double kEntrySize = 12;
constexpr double kMenuDepth = -350;  // added to MenuZ
constexpr double kMenuDrop = -80;    // added to MenuY

// Slots 1 to 20 start at x = -170 and slots 21 to 40 at x = 10.
double EntryX(int i) {
    return i <= 20 ? -170 : 10;
}
// Both columns count rows from 1 and step 14 units down from 140: slot 1 and slot 21 sit at y =
// 126, and slot 20 and slot 40 at y = -140.
double EntryY(int i) {
    const int row = i <= 20 ? i : i - 20;
    return 140 - 14.0 * row;
}

// An entry is lit when it has text, the pointer lies less than 10 units above or below its row
// (after lowering the pointer by 4), and the pointer is on the entry's side of x = -10. Example:
// with MouseY = 130 and MouseX = -100, slot 1 (y = 126) gives |126 - 126| = 0, so it is lit, while
// slot 21 is not.
bool Highlighted(int i) {
    if (Display.MenuItems[i].empty()) return false;
    if (std::fabs((Display.MouseY - 4) - EntryY(i)) >= 10) return false;
    const bool leftPointer = Display.MouseX < -10;
    return leftPointer == (i <= 20);
}

// A translucent black 400-unit square with a bevelled edge: the top and left bands are lighter
// than the right and bottom bands, and short diagonals mark two corners.
void Panel() {
    glColor4d(0, 0, 0, 0.6);
    glRectd(-200, -200, 200, 200);
    glColor4d(1, 1, 1, 0.4);
    glRectd(-200, 200, 200, 195);    // top band
    glRectd(-200, 195, -195, -200);  // left band
    glColor4d(1, 1, 1, 0.1);
    glRectd(195, 195, 200, -200);    // right band
    glRectd(-195, -195, 195, -200);  // bottom band
    glColor4d(1, 1, 1, 0.6);
    glLine(-200, 200, -195, 195);
    glColor4d(0, 0, 0, 0.9);
    glLine(200, -200, 195, -195);
}

// Switch entries get a "+" or "-" prefix through MenuItem; DrawEntry turns that prefix into a tick
// box.
void Switch(int i, const char* text, bool on) {
    MenuItem(i, text, "", on);
}

// Stores the text unchanged, with no prefix, so DrawEntry draws it as a plain entry in upper case.
void Plain(int i, const std::string& text) {
    Display.MenuItems[i] = text;
}

// When both horizon flags are set, red is shown, because it is tested first.
std::string HorizonText() {
    if (Settings.HorizonRed) return "Horizon Red";
    if (Settings.HorizonBrown) return "Horizon Brown";
    return "Horizon Green";
}

std::string RotationText() {
    if (Settings.RotateLeft) return "Rotated Left";
    if (Settings.RotateRight) return "Rotated Right";
    return "Not Rotated";
}

// The unused slots (3, 4, 11, 16, 22 and 31) leave blank rows. Slots 24, 26 and 27 are listed only
// under their conditions, and a slot without text can never be lit or clicked.
void TopLevelEntries() {
    Plain(1, "Selections");
    Switch(2, "lock displays", Settings.LockDisplays);
    // The switch shows as on when FontQuality is 0.
    Switch(5, "font quality high", Settings.FontQuality == 0);
    Switch(6, "font smoothing", !Settings.FontSmoothViaLines);
    Switch(7, "Font Smoothing via Polygon", Settings.FontSmoothViaPolygons);
    Switch(8, "Bitmap Frame", Settings.FramedRequest);
    Plain(9, ">Select Bitmap Frame");
    Switch(10, "Bitmap Smoothing", Settings.BitmapSmooth);
    Switch(12, "Allow Dimming", Settings.AllowDimming);
    Switch(13, "Show Terrain", !Settings.TerrainOff);
    Switch(14, "Show Weather Radar", Settings.ShowRadar);
    Switch(15, "Show Radar Sweep", Settings.ShowSweep);
    Switch(17, "Standby Instruments", Layout.StandbyOverlay != 0);
    Switch(18, "Integr Stdby Instrument", Settings.ISISMode);
    Switch(19, "Stdby uses Capt QNH", Settings.StbyUsesCaptQNH);
    Switch(20, "NEO Fuel System", Settings.NewFuelSystem);
    Switch(21, "Captain Display", Settings.CaptainSide);
    Switch(23, "FD SMOOTH", Settings.FDSmooth);
    if (Settings.OldECAMPage) Switch(24, "SHOW CONTROLS", Settings.ShowControls);
    Switch(25, "SHOW GATE POSITIONS", Settings.ShowThrottleGate);
    if (SimFlags.PeerVersion3 == 0) Switch(26, "WEIGHT IN KGS (if no MCDU)", Settings.Kgs);
    if (!Settings.LowerECAMF3) Switch(27, "Lower Ecam Active", Settings.LowerECAMActive);
    Switch(28, "Lower Ecam on F3", Settings.LowerECAMF3);
    Switch(29, "OLD ECAM PAGE", Settings.OldECAMPage);
    Switch(30, "SHOW FLIGHT CONTROLS", Settings.ControlsActive);
    Plain(32, HorizonText());
    Plain(33, Settings.Sky ? "Sky Light Blue" : "Sky Dark Blue");
    Plain(34, RotationText());
    Plain(35, "Shift-S Status Page");
    Plain(36, "Shift-T Takeoff Checklist");
    Plain(37, "Shift-C Left CLR Button");
    Plain(38, "Shift-Y Right CLR Button");
    Plain(39, "Shift-R RCL Button");
}

void Toggle(bool& b) {
    b = !b;
}

// Deletes display lists 7000 to 7099 so they are compiled again with the new quality. FontQuality
// then flips between 0 and 1, and any other value ends at 0: for example 5 becomes -4 and then 0.
// Only the change to 0 turns blending and line smoothing on; the change to 1 leaves them as they
// were.
void FontQualityClick() {
    glDeleteLists(7000, 100);
    Settings.FontQuality = 1 - Settings.FontQuality;
    if (Settings.FontQuality != 1) Settings.FontQuality = 0;
    if (Settings.FontQuality != 0) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_LINE_SMOOTH);
}

// Steps two switches that are never on together: neither, first, second, neither.
void StepPair(bool& first, bool& second) {
    if (first) {
        first = false;
        second = true;
    } else if (second) {
        second = false;
    } else {
        first = true;
    }
}

// Horizon colours step red, brown, green, red.
void HorizonClick() {
    StepPair(Settings.HorizonRed, Settings.HorizonBrown);
    Relist();
}

// Rotation steps none, left, right, none.
void RotationClick() {
    StepPair(Settings.RotateLeft, Settings.RotateRight);
    Relist();
}

// h is the lit slot from BuildMenu. Slots 1 and 9 change the section and keep the menu open. A
// click on an empty spot (h = 0), or on a slot without a case here (35, 36, 37, 39), closes the
// menu by clearing MenuActive. Slot 38 returns without a change.
void TopLevelClick(int h) {
    switch (h) {
        case 1:
            Display.MenuSection = "SELECTIONS";
            return;
        case 2:
            Toggle(Settings.LockDisplays);
            return;
        case 5:
            FontQualityClick();
            return;
        case 6:
            Toggle(Settings.FontSmoothViaLines);
            return;
        case 7:
            Toggle(Settings.FontSmoothViaPolygons), Relist();
            return;
        case 8:
            Toggle(Settings.FramedRequest);
            // Framed copies the request, so both flags agree after every click.
            Settings.Framed = Settings.FramedRequest;
            Relist();
            return;
        case 9:
            Display.MenuSection = "BITMAP";
            return;
        case 10:
            Toggle(Settings.BitmapSmooth);
            // Clearing the flag makes the frame bitmap load again with the new smoothing, and the
            // radar image is loaded again as well.
            Kit.FrameTextureLoaded = false;
            LoadWxImage();
            return;
        case 12:
            Toggle(Settings.AllowDimming);
            return;
        case 13:
            Toggle(Settings.TerrainOff);
            return;
        case 14:
            Toggle(Settings.ShowRadar);
            // The new value is passed to OperatorSetSetting by address after the toggle.
            OperatorSetSetting(&Settings.ShowRadar);
            if (Settings.ShowRadar) LoadWxImage();
            return;
        case 15:
            Toggle(Settings.ShowSweep);
            return;
        case 17:
            Layout.StandbyOverlay = Layout.StandbyOverlay == 0 ? 1 : 0;
            return;
        case 18:
            Toggle(Settings.ISISMode);
            return;
        case 19:
            Toggle(Settings.StbyUsesCaptQNH);
            return;
        case 20:
            Toggle(Settings.NewFuelSystem);
            return;
        case 21:
            Toggle(Settings.CaptainSide);
            OperatorSetSetting(&Settings.CaptainSide);
            return;
        case 23:
            Toggle(Settings.FDSmooth);
            return;
        case 24:
            Toggle(Settings.ShowControls);
            return;
        case 25:
            Toggle(Settings.ShowThrottleGate);
            return;
        case 26:
            Toggle(Settings.Kgs);
            return;
        case 27:
            Toggle(Settings.LowerECAMActive);
            // While Lower Ecam on F3 is set, this switch cannot end up off.
            if (Settings.LowerECAMF3) Settings.LowerECAMActive = true;
            return;
        case 28:
            Toggle(Settings.LowerECAMF3);
            // Turning F3 on forces Lower Ecam Active on; turning it off leaves Lower Ecam Active
            // as it was.
            if (Settings.LowerECAMF3) Settings.LowerECAMActive = true;
            return;
        case 29:
            Toggle(Settings.OldECAMPage);
            return;
        case 30:
            Toggle(Settings.ControlsActive);
            return;
        case 32:
            HorizonClick();
            return;
        case 33:
            Toggle(Settings.Sky), Relist();
            return;
        case 34:
            RotationClick();
            return;
        case 38:
            return;
        default:
            Display.MenuActive = 0;
            return;
    }
}

void SelectionEntries() {
    Plain(1, "PFD");
    Plain(2, "ND");
    Plain(3, "ECAM");
    Plain(4, "PFD/ND");
    Plain(5, "upper/lower ecam");
    Plain(6, "standby");
    Plain(21, "change upper ECAM");
    Plain(22, "change lower ECAM");
    // Slot 23 appears only while page 3 is shown.
    if (Layout.Page == 3) Plain(23, "switch to upper/lower ECAM");
}

// Slot 0, a click away from every entry, returns to the top level. Any other click keeps this
// section open and sends the entry's key as if typed, with KeyOrigin::Menu.
void SelectionClick(int h) {
    if (h == 0) {
        Display.MenuSection.clear();
        return;
    }
    // The entry text is matched against the table without regard to case, so the table needs no
    // slot numbers. An entry with no match sends nothing.
    const std::string entry = Display.MenuItems[h];
    const struct {
        const char* text;
        int16_t key, shift;
    } keys[] = {{"PFD", kVkF1, 0},
                {"ND", kVkF1 + 1, 0},
                {"ECAM", kVkF1 + 2, 0},
                {"PFD/ND", kVkF1 + 2, 0},
                {"upper/lower ecam", kVkF1 + 6, 0},
                {"standby", kVkF1 + 9, 0},
                {"change upper ECAM", kVkTab, 0},
                {"change lower ECAM", kVkTab, kCtrlBit},
                {"switch to upper/lower ECAM", kVkTab, kShiftBit}};
    for (const auto& k : keys) {
        if (LowerCase(entry) != LowerCase(k.text)) continue;
        Form_KeyDown(k.key, k.shift, KeyOrigin::Menu);
        return;
    }
}

// The bezel pictures of the program folder, by name regardless of case; the menu holds
// the first 40.
std::vector<std::string> ImageFiles() {
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code overload makes a folder that cannot be read give an empty or shortened list
    // instead of throwing. The search covers the current directory only, not its subfolders.
    for (const auto& entry : std::filesystem::directory_iterator(".", ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::string name = entry.path().filename().string();
        // The name must be longer than its extension: a file called only ".img" is skipped, while
        // "A.IMG" is kept.
        if (name.size() > 4 && LowerCase(name.substr(name.size() - 4)) == ".img")
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return LowerCase(a) < LowerCase(b);
    });
    // Names are sorted before the list is cut, so the 40 kept are the first 40 in case-blind
    // order.
    if (names.size() > kEntries) names.resize(kEntries);
    return names;
}

void BitmapEntries() {
    std::vector<std::string> names = ImageFiles();
    // Name n goes to slot n + 1, so the names fill the left column first and then the right.
    for (size_t i = 0; i < names.size(); ++i) Display.MenuItems[i + 1] = names[i];
}

// Every click leaves the section. A lit name becomes the frame file and clears FrameTextureLoaded
// so the new picture is loaded; a click on no name only goes back.
void BitmapClick(int h) {
    if (h != 0) {
        Settings.FrameFile = Display.MenuItems[h];
        Kit.FrameTextureLoaded = false;
    }
    Display.MenuSection.clear();
}

void DrawEntry(int i, bool lit) {
    const std::string& entry = Display.MenuItems[i];
    const double x = EntryX(i), y = EntryY(i);
    // Callers pass only slots with text, so entry[0] exists here. Text without a switch prefix is
    // drawn in upper case.
    if (entry[0] != '+' && entry[0] != '-') {
        MenuTextSel(UpperCase(entry), x, y, kEntrySize, lit);
        return;
    }
    MenuTextSel(entry.substr(1), x, y, kEntrySize, lit);
    // The box sits 2 to 8 units left of the text. Only "+" adds the cross, drawn at line width 2,
    // and the width goes back to 1 afterwards.
    glBox(x - 2, y + 0.5, x - 8, y + 6.5);
    if (entry[0] != '+') return;
    Mygllinewidth(2);
    glLine(x - 2, y + 0.5, x - 8, y + 6.5);
    glLine(x - 2, y + 6.5, x - 8, y + 0.5);
    Mygllinewidth(1);
}

// Builds the menu's list and returns the highlighted entry (0 when none).
int BuildMenu() {
    int lit = 0;
    // lit is assigned inside the callback, so the value returned is the last lit slot the callback
    // saw. Two neighbouring rows are 14 units apart but each takes pointers within 10 units, so
    // where their bands overlap the higher slot wins.
    CompileList(ListId::OnScreenMenu, [&] {
        Panel();
        glWhite();
        glText("EXIT", 150, 180, 0, 14);
        if (Display.MenuSection.empty())
            MenuText("PROGRAM OPTIONS", -70, 150, kEntrySize * 1.5);
        else
            MenuText(Display.MenuSection, -60, 150, kEntrySize * 1.5);
        if (Display.MenuSection.empty()) TopLevelEntries();
        if (Display.MenuSection == "SELECTIONS") SelectionEntries();
        if (Display.MenuSection == "BITMAP") BitmapEntries();
        // Entry texts are filled in just above, inside the same callback, so the loop sees the
        // current section's entries.
        for (int i = 1; i <= kEntries; ++i) {
            if (Display.MenuItems[i].empty()) continue;
            const bool on = Highlighted(i);
            if (on) lit = i;
            DrawEntry(i, on);
        }
    });
    return lit;
}

// Any section other than the top level and "SELECTIONS" is handled as the bitmap list.
void HandleClick(int lit) {
    if (Display.MenuSection.empty())
        TopLevelClick(lit);
    else if (Display.MenuSection == "SELECTIONS")
        SelectionClick(lit);
    else
        BitmapClick(lit);
}

}  // namespace

// The black copy, offset by (+1, -1), is drawn first so the coloured text lies on top of its
// shadow.
void MenuText(const std::string& text, double x, double y, double size) {
    glBlack();
    glText(text, static_cast<float>(x + 1), static_cast<float>(y - 1), 0, size);
    glRealMagenta();
    glText(text, static_cast<float>(x), static_cast<float>(y), 0, size);
}

void MenuTextSel(const std::string& text, double x, double y, double size, bool sel) {
    glBlack();
    glText(text, static_cast<float>(x + 1), static_cast<float>(y - 1), 0, size);
    if (sel)
        glGreen();
    else
        glWhite();
    glText(text, static_cast<float>(x), static_cast<float>(y), 0, size);
}

void ShadowedTextAsWritten(const std::string& text, double x, double y, double size) {
    glBlack();
    glText2(text, static_cast<float>(x + 1), static_cast<float>(y - 1), 0, size);
    glWhite();
    glText2(text, static_cast<float>(x), static_cast<float>(y), 0, size);
}

// The off text is ignored; the switch state shows only through the "+" or "-" prefix.
void MenuItem(int i, const std::string& text, const std::string&, bool mark) {
    Display.MenuItems[i] = (mark ? "+" : "-") + UpperCase(text);
}

void MenuProc() {
    ScissorReSet();
    // The depth and offsets match the glTranslated below, so pointer positions come out in the
    // same units as EntryX and EntryY.
    const ViewFrame menu{Settings.MenuZ + kMenuDepth, Settings.MenuX, Settings.MenuY + kMenuDrop};
    double x = 0, y = 0;
    WindowToDisplay(Display.PointerPrevX, Display.PointerPrevY, menu, x, y);
    Display.MouseX = x;
    Display.MouseY = static_cast<float>(y);
    // Clearing every slot first means that no text is left over from a section with more entries,
    // such as a longer picture list.
    Display.MenuItems.fill({});
    const int lit = BuildMenu();
    glPushMatrix();
    glTranslated(Settings.MenuX, Settings.MenuY + kMenuDrop, Settings.MenuZ + kMenuDepth);
    glCallList(ListId::OnScreenMenu);
    glPopMatrix();
    // The click is handled after drawing, using the entry lit during this frame. Resetting
    // MenuClick makes each click act only once.
    if (Display.MenuClick) HandleClick(lit);
    Display.MenuClick = 0;
    // The list is deleted each frame because BuildMenu compiles it again on the next call.
    glDeleteLists(ListId::OnScreenMenu, 1);
}
