/*
 * Draws display lists as grids of cells for the named sheets. Each cell views one list number over
 * its centre plus or minus its half width, with an optional colour and grey background.
 * RenderSheet creates its own context, saves and fixes the global settings, builds the fonts and
 * lists, and draws every cell in its own viewport with a label and frame. It then reads the pixels
 * and restores the globals. RenderOneList and FindSheet are thin wrappers over the same cell
 * description.
 */
#include "gl/tools/list_sheet.h"

#include <string>

#include "core/state/layout.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "gl/kit.h"
#include "gl/relist.h"
#include "platform/gl_offscreen.h"

// Glyph lists of the shipped faces found in fontDir (sheet_fonts.cpp).
void BuildSheetFonts(const std::string& fontDir);

namespace {

SheetCell Cell(GLuint id, double cx, double cy, double half) {
    SheetCell c;
    c.id = id;
    c.cx = cx;
    c.cy = cy;
    c.half = half;
    return c;
}

// Takes the cell by value and returns the changed copy, so it can wrap a Cell call inside a list.
SheetCell Coloured(SheetCell c, float r, float g, float b) {
    c.colour[0] = r;
    c.colour[1] = g;
    c.colour[2] = b;
    return c;
}

SheetCell OnGrey(SheetCell c) {
    c.background[0] = c.background[1] = c.background[2] = 0.55f;
    return c;
}

// Each sheet has a name, a column count and cells of (list number, centre x, centre y, half
// width).
std::vector<Sheet> BuildSheets() {
    std::vector<Sheet> sheets;
    sheets.push_back(
        {"pfd", 6, {Cell(101, 0, 0, 300),    Cell(107, 0, 0, 310),         Cell(100, 0, 300, 320),
                    Cell(109, 0, -300, 320), OnGrey(Cell(106, 0, 0, 150)), Cell(108, 0, 100, 50),
                    Cell(102, 0, 110, 20),   Cell(119, -40, 0, 130),       Cell(219, -40, 0, 130),
                    Cell(121, -40, 0, 130),  Cell(123, -40, 0, 130),       Cell(122, -40, 0, 130),
                    Cell(201, 0, 95, 110),   Cell(202, 100, 100, 110),     Cell(203, 0, 22, 20),
                    Cell(204, 0, 8, 12),     Cell(301, 15, 100, 310),      Cell(306, 15, 100, 310),
                    Cell(302, 5, 0, 30),     Cell(401, 25, 300, 460),      Cell(13501, 15, 0, 130),
                    Cell(501, 20, 0, 150),   Cell(503, 20, 0, 150)}});
    sheets.push_back({"nd",
                      6,
                      {Cell(3002, 0, 0, 170),
                       Coloured(Cell(13101, 0, 0, 170), 1, 0.2f, 0.2f),
                       Cell(3001, 0, 0, 170),
                       Cell(3100, 0, 0, 280),
                       Cell(3101, 0, 0, 290),
                       Cell(3102, 0, 120, 230),
                       Cell(13102, 0, 120, 230),
                       Cell(3333, 0, 120, 150),
                       OnGrey(Cell(90, 0, 150, 260)),
                       Cell(3400, -110, 180, 60),
                       Coloured(Cell(3009, 0, 0, 160), 1, 0.1f, 1),
                       Coloured(Cell(3017, 0, 0, 160), 0, 1, 1),
                       Coloured(Cell(3003, 0, 0, 160), 1, 0.1f, 1),
                       Coloured(Cell(3004, 0, 0, 160), 1, 0.1f, 1),
                       Cell(3005, 170, 0, 100),
                       Cell(3008, 0, 140, 16),
                       Cell(3010, 0, 260, 16),
                       Cell(3015, 0, 143, 16),
                       Cell(3011, 0, 260, 16),
                       Cell(3012, 0, 0, 12),
                       Cell(3021, 0, 0, 150),
                       Cell(3022, 0, 0, 150),
                       Cell(3023, 0, 0, 150),
                       Cell(3024, 0, 0, 150),
                       Cell(3104, 0, 0, 260),
                       Coloured(Cell(3103, 0, 0, 260), 0.1f, 1, 0.1f),
                       Cell(3107, 0, 0, 260),
                       Coloured(Cell(3106, 0, 0, 260), 0.1f, 1, 0.1f),
                       Cell(80, 0, 0, 1),
                       Cell(81, 0, 0, 1),
                       Cell(82, 0, 0, 1),
                       Cell(84, 0, 0, 1),
                       Cell(85, 0, 0, 1),
                       Cell(86, 0, 0, 1),
                       Cell(183, 0, 0, 1.8),
                       Cell(184, 0, 0, 1),
                       Cell(185, 0, 0, 1),
                       Cell(1120, 0.25, 0.25, 0.5),
                       Cell(1095, 0.25, 0, 0.5)}});
    sheets.push_back({"ecam",
                      5,
                      {Cell(2001, 0, 0, 40), Cell(2017, 0, 0, 40), Cell(2011, 0, 0, 40),
                       Cell(2002, 0, 0, 40), Cell(2004, 0, 0, 40), Cell(2012, 0, 0, 40),
                       Cell(2008, 0, 0, 40), Cell(2006, -50, -20, 60), Cell(2009, 25, 25, 135),
                       Cell(2101, 15, -80, 50), Cell(2019, 25, -15, 120), Cell(2200, 0, 60, 110),
                       Cell(2202, 0, 60, 110), Cell(2203, 0, 60, 110)}});
    sheets.push_back(
        {"standby",
         4,
         {Cell(700, 0, 0, 110), Cell(711, 0, 0, 110), Cell(702, 40, 0, 50), Cell(710, 0, 0, 12),
          Cell(4003, 0, 0, 175), Cell(4004, 0, 0, 175), OnGrey(Cell(8201, 0, 0, 45))}});
    return sheets;
}

// The scissor limits the clear to this cell, since scissor testing is on in RenderSheet. The label
// then gets a fresh 0 to 100 frame, so it does not depend on the list's view.
void DrawCell(const SheetCell& cell, int left, int top, int size) {
    glViewport(left, top, size, size);
    glScissor(left, top, size, size);
    glClearColor(cell.background[0], cell.background[1], cell.background[2], 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(cell.cx - cell.half, cell.cx + cell.half, cell.cy - cell.half, cell.cy + cell.half, -1,
            1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(cell.colour[0], cell.colour[1], cell.colour[2]);
    glLineWidth(1);
    glCallList(cell.id);
    // The list number in the lower left corner, in a frame of its own.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 100, 0, 100, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(0.4f, 0.4f, 1);
    glText2(std::to_string(cell.id), 2, 2, 0, 9);
    glColor3f(0.25f, 0.25f, 0.25f);
    glLineWidth(1);
    glBox(0.2, 0.2, 99.8, 99.8);
}

}  // namespace

// Built once, on first call, and never changed, so pointers from FindSheet stay valid.
const std::vector<Sheet>& StandardSheets() {
    static const std::vector<Sheet> sheets = BuildSheets();
    return sheets;
}

// Returns null when no sheet has that name.
const Sheet* FindSheet(const std::string& name) {
    for (const Sheet& s : StandardSheets())
        if (s.name == name) return &s;
    return nullptr;
}

RgbaImage RenderOneList(GLuint id, double half, int pixels) {
    SheetCell cell;
    cell.id = id;
    cell.half = half;
    // One cell, with the centre and colours left at SheetCell's defaults.
    return RenderSheet(Sheet{"probe", 1, {cell}}, pixels, LUMENFOLD_BIN_DIR);
}

RgbaImage RenderSheet(const Sheet& sheet, int cellPixels, const std::string& fontDir,
                      std::string* error) {
    const int columns = std::max(1, sheet.columns);
    // Rows are rounded up: 23 pfd cells in 6 columns give 4 rows. An empty sheet still gets a
    // context one cell high.
    const int rows = (static_cast<int>(sheet.cells.size()) + columns - 1) / columns;
    OffscreenContext ctx;
    if (!ctx.create(columns * cellPixels, std::max(1, rows) * cellPixels)) {
        if (error) *error = ctx.error();
        return {};
    }
    // Program, Layout and Settings are global and are copied before anything changes, then
    // restored after the pixels are read.
    const ProgramState savedProgram = Program;
    const LayoutSettings savedLayout = Layout;
    const auto savedSettings = Settings;
    // Fixed settings, so the pictures do not follow the defaults of the moment.
    Settings.SkyRGB = 0x0099CC;  // the light sky
    Settings.HorRGB = 0x663300;  // the brown ground
    Settings.MinIAS = 0;
    Settings.FontFactor = 1;
    Settings.FontSmoothViaLines = 0;
    Settings.FontSmoothViaPolygons = 0;
    BuildSheetFonts(fontDir);
    Program.OpenGLReady = true;
    Program.WindowMaximised = true;
    Layout.Page = 1;
    Layout.Zoom1[1] = -350;  // nominal line widths
    Relist();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    for (size_t i = 0; i < sheet.cells.size(); ++i) {
        const int col = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        // GL puts row 0 of the viewport at the bottom, so the first grid row is placed at height -
        // cellPixels: with 4 rows of 200 pixels it starts at y 600.
        DrawCell(sheet.cells[i], col * cellPixels, ctx.height() - (row + 1) * cellPixels,
                 cellPixels);
    }
    RgbaImage image;
    image.width = ctx.width();
    image.height = ctx.height();
    image.pixels = ctx.readPixels();
    Program = savedProgram;
    Layout = savedLayout;
    Settings = savedSettings;
    return image;
}
