/*
 * Draws the terrain of the tile under the aircraft on the ND. BuildTerrainLists compiles the
 * loaded grid once per tile key: TileSource reads samples as metres, and TileCompiler walks the
 * sampled rows, writing each block of ten rows into its own display list in the tile's degree
 * coordinates. DrawTerrainND runs every frame. It recompiles the palette band lists when the
 * aircraft's band moves, then PlaceTerrain scales and shifts list TerrainAllTiles to the
 * aircraft's position. The lists, Nav.TerrainBandShown and Display.TerrainListKey are the state
 * shared between the build and the draw.
 */
#include "nd/terrain_display.h"

#include <cmath>
#include <exception>
#include <string>

#include "core/long_load.h"
#include "gl/display_room.h"
#include "nd/nd_map.h"
#include "nd/terrain_tiles.h"

namespace {

constexpr double kFeetPerMetre = 3.28;
constexpr int kPaletteBands = 200;
constexpr int kRowsPerBlock = 10;
constexpr int kMaxBlocks = static_cast<int>(ListId::TerrainTileLast - ListId::TerrainTileFirst);
// With step 1 a fine tile walks rows and columns 1 to Rows and Cols; a coarse one walks 100 to
// Rows − 100.
constexpr int kMargin = 100;  // samples left out at each edge of a coarse tile
constexpr double kMaxRangeArc = 80;
constexpr double kMaxRangeRose = 160;

TerrainRgb Rgb(double r, double g, double b) {
    return {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), true};
}

void SetColour(const TerrainRgb& c) {
    if (c.set) glColor3f(c.r, c.g, c.b);
}

// The tile being compiled: its trailer, sample coding and the samples of the loaded grid.
struct TileSource {
    const TerrainTileTrailer& t = Nav.TerrainTrailer;
    bool bytes = false;  // ".de1"
    // The raw sample of row i (counted from 1) at column j, 0 outside the grid.
    int32_t Raw(int i, int j) const {
        // Row i sits at offset (i − 1) × Cols in the flat grid; a negative index or one past the
        // loaded grid gives 0.
        const int64_t index = static_cast<int64_t>(i - 1) * t.Cols + j;
        if (index < 0) return 0;
        const auto k = static_cast<size_t>(index);
        if (bytes) return k < Nav.TerrainGridBytes.size() ? Nav.TerrainGridBytes[k] : 0;
        return k < Nav.TerrainGridWords.size() ? Nav.TerrainGridWords[k] : 0;
    }
    double Metres(int32_t raw) const {
        // ".de1" bytes are scaled through the trailer's Min and Scale; ".de2" words are already
        // metres.
        return bytes ? TerrainByteElevation(static_cast<uint8_t>(raw), t) : raw;
    }
    double At(int i, int j) const { return Metres(Raw(i, j)); }
};

// One pass over the sampled rows, compiling blocks of ten rows into their lists. The open
// list and primitive are closed on every way out, also when an error ends the pass.
class TileCompiler {
  public:
    // Holds a reference, so the TileSource must outlive the compiler.
    explicit TileCompiler(const TileSource& src) : src_(src) {}
    // Run can end early or throw between glNewList and glEndList, and OpenGL does not allow a
    // second glNewList while one is open.
    ~TileCompiler() {
        EndPrimitive();
        if (listOpen_) glEndList();
    }
    TileCompiler(const TileCompiler&) = delete;
    TileCompiler& operator=(const TileCompiler&) = delete;

    void Run() {
        const TerrainTileTrailer& t = src_.t;
        const bool fine = Settings.TerrSize > 1;
        const int first = fine ? 1 : kMargin;
        int lastRow = fine ? t.Rows : t.Rows - kMargin;
        const int lastCol = fine ? t.Cols : t.Cols - kMargin;
        // For modes 2 and 3 each cell also reads row i + step_, so the last row walked ends one
        // step earlier.
        if (mode_ > 1) lastRow -= step_;  // the row below must lie in the grid
        OpenList(ListId::TerrainTileFirst);
        for (int i = first; i <= lastRow; i += step_) {
            if (!RowChange(i)) return;
            for (int j = first; j <= lastCol; j += step_) Sample(i, j);
        }
    }

  private:
    void OpenList(GLuint id) {
        glNewList(id, GL_COMPILE);
        listOpen_ = true;
        BeginPrimitive();
    }
    void CloseList() {
        EndPrimitive();
        glEndList();
        listOpen_ = false;
    }
    void BeginPrimitive() {
        // Modes 1 and 3 share one glBegin for a whole row. Mode 2 opens its own GL_LINE_LOOP per
        // cell in Geometry, so nothing is opened here for it.
        if (mode_ == 1) glBegin(GL_LINES);
        if (mode_ == 3) glBegin(GL_TRIANGLES);
        inPrimitive_ = mode_ == 1 || mode_ == 3;
    }
    void EndPrimitive() {
        if (inPrimitive_) glEnd();
        inPrimitive_ = false;
    }

    // A new row ends the primitive; a new block of ten rows also ends the list, runs one
    // long-load cycle and opens the next list. False once the blocks are used up.
    bool RowChange(int i) {
        // The first row only records its number: its list was opened by Run.
        if (prevRow_ < 0) {
            prevRow_ = i;
            return true;
        }
        // Blocks follow i / 10, not the count of rows walked. With step 1, rows 1 to 9 share a
        // block and row 10 starts the next; with step 2, rows 9 and 11 fall in different blocks.
        const bool newBlock = i / kRowsPerBlock != prevRow_ / kRowsPerBlock;
        prevRow_ = i;
        if (!newBlock) {
            EndPrimitive();
            BeginPrimitive();
            return true;
        }
        CloseList();
        RunLongLoadCycle();
        // block_ numbers the lists in use, so blocks 0 to kMaxBlocks fill TerrainTileFirst to
        // TerrainTileLast, and later rows are dropped.
        if (++block_ > kMaxBlocks) {
            LogMsg("terrain tile " + Nav.TerrainTileKey + ": rows beyond " +
                   std::to_string(kMaxBlocks) + " blocks of ten left out");
            return false;
        }
        OpenList(ListId::TerrainTileFirst + static_cast<GLuint>(block_));
        // Forces a colour on the new list's first sample, since the colour set in the previous
        // list is not part of this one.
        havePrevious_ = false;
        return true;
    }

    // c_ carries over between calls. Modes 2 and 3 take the mean of the cell's four corners. Mode
    // 1 takes the mean of this sample and the next column (for example, 100 and 200 give 150). For
    // ".de1" it instead averages the previous colour height with the next column.
    double ColourHeight(double h00, double h01, double h10, double h11) {
        if (mode_ > 1) return c_ = (h00 + h01 + h10 + h11) / 4;
        if (src_.bytes) return c_ = (c_ + h01) / 2;
        return c_ = (h00 + h01) / 2;
    }

    void EmitColour(int32_t raw, double c) {
        const TerrainTileTrailer& t = src_.t;
        switch (Settings.TerrColour) {
            case 0:
                SetColour(TerrainHeightColour(c));
                break;
            case 1: {
                // In double: a scale near the 32-bit limit over a negative minimum spans more.
                const double span = src_.bytes ? static_cast<double>(t.Scale) - t.Min : t.Scale;
                if (span == 0) break;
                // Green from 0.2 to 1 over the tile's range. For example, Min 0, Scale 1000 and c
                // 500 give g = 0.6.
                const double g = 0.2 + 0.8 * (src_.bytes ? c - t.Min : c) / span;
                glColor3d(0, g, 0);
                break;
            }
            case 2: {
                // A ".de1" byte is its band directly. A ".de2" word maps to 0..200 through Scale:
                // raw 250 with Scale 1000 gives band 50.
                double band = raw;
                if (!src_.bytes) {
                    if (t.Scale == 0) break;
                    band = RoundHalfEven(raw / static_cast<double>(t.Scale) * kPaletteBands);
                }
                // Band lists exist only for 0 to 200, so ".de1" bytes above 200 and negative words
                // set no colour.
                if (band < 0 || band > kPaletteBands) break;
                // A list called inside an open primitive is not compiled safely by every
                // driver: the samples' primitives are whole, so close and reopen around it.
                const bool open = inPrimitive_;
                EndPrimitive();
                glCallList(ListId::TerrainBandFirst + static_cast<GLuint>(band));
                if (open) BeginPrimitive();
                break;
            }
            default:
                break;
        }
    }

    void Geometry(double x, double y, double h00, double h01, double h10, double h11) {
        // The trailer's Spacing is in 1/120 of a degree, so Spacing 1 with step 2 gives a cell of
        // 1/60 degree.
        const double d = step_ * src_.t.Spacing / 120.0;
        // Heights are divided by 100 here; PlaceTerrain's z scale then stretches them (2) or
        // flattens them (0).
        auto v = [](double vx, double vy, double h) { glVertex3d(vx, vy, h / 100); };
        // Mode 1 draws a line to the next column, mode 2 the outline of the cell, and mode 3 the
        // cell as two triangles.
        if (mode_ == 1) {
            v(x, y, h00);
            v(x + d, y, h01);
        } else if (mode_ == 2) {
            glBegin(GL_LINE_LOOP);
            v(x, y, h00);
            v(x + d, y, h01);
            v(x + d, y - d, h11);
            v(x, y - d, h10);
            glEnd();
        } else if (mode_ == 3) {
            v(x, y, h00);
            v(x + d, y, h01);
            v(x + d, y - d, h11);
            v(x, y, h00);
            v(x, y - d, h10);
            v(x + d, y - d, h11);
        }
    }

    void Sample(int i, int j) {
        const TerrainTileTrailer& t = src_.t;
        // Products in double: tens of thousands of columns times a wide spacing are beyond
        // a 32-bit integer.
        const double x = t.West + static_cast<double>(j) * t.Spacing / 120.0 - Nav.TerrainCentreLon;
        // Row i (counted from 1) holds the samples of grid row i - 1, at that row's latitude.
        const double y =
            t.North - static_cast<double>(i - 1) * t.Spacing / 120.0 - Nav.TerrainCentreLat;
        const int32_t raw = src_.Raw(i, j);
        const double h00 = src_.Metres(raw);
        // In the last column there is no next column, so h01_ keeps the value from the previous
        // sample.
        if (j + step_ <= t.Cols) h01_ = src_.At(i, j + step_);
        double h10 = 0, h11 = 0;
        if (mode_ > 1) {
            h10 = src_.At(i + step_, j);
            h11 = src_.At(i + step_, j + step_);
        }
        const double c = ColourHeight(h00, h01_, h10, h11);
        // The colour is sent only when the raw sample changes, because OpenGL keeps the current
        // colour for the following vertices.
        if (!havePrevious_ || raw != prevRaw_) EmitColour(raw, c);
        havePrevious_ = true;
        prevRaw_ = raw;
        // Ground at or below 0 m gets no geometry, but its colour was still emitted.
        if (h00 > 0) Geometry(x, y, h00, h01_, h10, h11);
    }

    const TileSource& src_;
    const int mode_ = Settings.TerrMode;
    const int step_ = Nav.TerrainStep;
    int block_ = 0;
    int prevRow_ = -1;
    bool listOpen_ = false;
    bool inPrimitive_ = false;
    bool havePrevious_ = false;
    int32_t prevRaw_ = 0;
    double h01_ = 0;
    double c_ = 0;
};

void CompileEmptyTerrainLists() {
    // Tile lists 1 to the last and band lists 1 to the last become empty, so lists left unused by
    // a short tile draw nothing. List TerrainTileFirst is compiled by the build itself.
    for (GLuint id = ListId::TerrainTileFirst + 1; id <= ListId::TerrainTileLast; ++id)
        CompileList(id, [] {});
    for (GLuint id = ListId::TerrainBandFirst + 1; id <= ListId::TerrainBandLast; ++id)
        CompileList(id, [] {});
    CompileList(ListId::TerrainAllTiles, [] {
        for (GLuint id = ListId::TerrainTileFirst; id <= ListId::TerrainTileLast; ++id)
            glCallList(id);
        // White is restored after the tiles, so the colour of the last sample does not carry into
        // later drawing.
        glColor3f(1, 1, 1);
    });
    // −1 matches no band, so the next CompilePalette recompiles every band list.
    Nav.TerrainBandShown = -1;
}

void NormaliseTerrainMode() {
    if (Settings.TerrMode == 0) Settings.TerrMode = 1;  // shared: saved; the keys step from it
}

bool TerrainShownAtRange() {
    const double limit = Display.NDMode == 1 ? kMaxRangeArc : kMaxRangeRose;
    return Display.NDRange <= limit;
}

void CompilePalette() {
    const TerrainTileTrailer& t = Nav.TerrainTrailer;
    if (t.Scale == 0) return;
    // Altitude is in feet, converted to metres. When descending, the vertical speed is added,
    // which lowers the reference height.
    double a = Sim.AltitudeGps / kFeetPerMetre;
    if (Sim.VerticalSpeed < 0) a += Sim.VerticalSpeed / kFeetPerMetre;
    // For example, a = 500 m, Min 0 and Scale 1000 give band 100.
    Nav.TerrainBand = ToInt32((a - t.Min) / t.Scale * kPaletteBands);
    if (Nav.TerrainBand == Nav.TerrainBandShown) return;
    const double span = static_cast<double>(t.Scale) - t.Min;
    // k is the number of bands per 1000 ft. A span of 1000 m gives 16.4 ft per band, so k ≈ 61. A
    // zero span gives k = 0, the scheme without an elevation scale.
    const double k = span == 0 ? 0 : 1000 / (span * kFeetPerMetre / kPaletteBands);
    // All 201 band lists are recompiled, and only when the aircraft's band differs from the one
    // last compiled.
    for (int i = 0; i <= kPaletteBands; ++i) {
        const TerrainRgb c = TerrainBandColour(i, Nav.TerrainBand, k);
        CompileList(ListId::TerrainBandFirst + static_cast<GLuint>(i), [&c] { SetColour(c); });
    }
    Nav.TerrainBandShown = Nav.TerrainBand;
}

// Places the tile's degree coordinates at the map scale around the aircraft.
void PlaceTerrain() {
    const double lat = Sim.Latitude, lon = Sim.Longitude;
    // Distances of one degree of longitude and one degree of latitude at the aircraft. These turn
    // the tile's degree coordinates into distance, and MapUnitsPerNm turns that into map units.
    const double perLon = CalcDistance(lat, lon, lat + 0.000001, lon + 1);
    const double perLat = CalcDistance(lat, lon, lat + 1, lon);
    // The signed east and north distance from the aircraft to the tile centre, which is the origin
    // of the compiled coordinates.
    const double east = SignOf(Nav.TerrainCentreLon - lon) *
                        CalcDistance(lat, lon, lat + 0.000001, Nav.TerrainCentreLon);
    const double north =
        SignOf(Nav.TerrainCentreLat - lat) * CalcDistance(lat, lon, Nav.TerrainCentreLat, lon);
    const double f = MapUnitsPerNm();
    PushedMatrix m;
    glTranslated(east * f, north * f, 0);
    glScaled(perLon * f, perLat * f, Settings.Terr3D ? 2 : 0);
    // Line smoothing is turned off only while the terrain draws, and only if it is assumed on
    // (Quality set) and terrain smoothing is off.
    const bool unsmooth = !Settings.TerrSmooth && Settings.Quality;
    if (unsmooth) glDisable(GL_LINE_SMOOTH);
    glCallList(ListId::TerrainAllTiles);
    if (unsmooth) glEnable(GL_LINE_SMOOTH);
}

}  // namespace

TerrainRgb TerrainHeightColour(double c) {
    // Scheme 0 bands by metres. Below 1000 m, green falls from 1 to 0.3: c = 500 gives 0.65. A
    // value of exactly 0 is drawn black.
    if (c < -1) return Rgb(0, 0.8, 0);
    if (c == -1) return Rgb(0, 0, 1);
    if (c == 0) return Rgb(0, 0, 0);
    if (c < 1000) return Rgb(0, 1 - 0.7 * c / 1000, 0);
    if (c < 2000) {
        const double v = 1 - 0.8 * (c - 1000) / 1000;
        return Rgb(v, v, 0);
    }
    if (c < 3000) {
        const double v = 1 - 0.8 * (c - 2000) / 1000;
        return Rgb(v, 0.6 * v, 0);
    }
    if (c < 4000) {
        const double v = 0.5 + 0.5 * (c - 3000) / 1000;
        return Rgb(v, v, v);
    }
    if (c < 5000) {
        const double v = 0.5 + 0.5 * (c - 4000) / 1000;
        return Rgb(v, v, v);
    }
    return Rgb(1, 1, 1);
}

TerrainRgb TerrainBandColour(int i, int32_t aircraftBand, double bandsPer1000Ft) {
    // Without an elevation scale: grey rising with the band below the aircraft, green above it,
    // and no colour set at the aircraft's own band.
    if (bandsPer1000Ft == 0) {
        if (i < aircraftBand) return Rgb(i / 200.0, i / 200.0, i / 200.0);
        if (i > aircraftBand) return Rgb(0, 0.3 + 0.7 * i / 200.0, 0);
        return {};
    }
    // The band's height in feet relative to the aircraft. With k = 61, band i = aircraft band + 61
    // gives 1000 ft, which is yellow 0.7.
    const auto t = static_cast<float>((i - aircraftBand) / bandsPer1000Ft * 1000);
    // Above band 180 the grey and dark-green limits widen to −6000 and −3000 ft.
    const bool high = aircraftBand > 180;
    if (t < (high ? -6000 : -2000)) {
        const double v = aircraftBand != 0 ? 0.3 * i / aircraftBand : 0;
        return Rgb(v, v, v);
    }
    if (t < (high ? -3000 : -1000)) return Rgb(0, 0.36, 0);
    if (t < -250) return Rgb(0, 0.7, 0);
    if (t < 1000) return Rgb(0.45, 0.45, 0);
    if (t < 2000) return Rgb(0.7, 0.7, 0);
    return Rgb(0.7, 0, 0);
}

void BuildTerrainLists() {
    // An empty key, a key already built, a build under way, or OpenGL not ready leaves the lists
    // as they are.
    if (Nav.TerrainTileKey.empty() || Nav.TerrainTileKey == Display.TerrainListKey ||
        Nav.TerrainBusy || !Program.OpenGLReady)
        return;
    BusyScope busy(Nav.TerrainBusy);
    // The key is stored before the build, so a tile that fails is not retried on every call.
    Display.TerrainListKey = Nav.TerrainTileKey;  // shared: the terrain keys clear it to rebuild
    try {
        NormaliseTerrainMode();
        CompileEmptyTerrainLists();
        SetTerrainTileFrame();
        // A tile whose grid cannot be read keeps the empty lists: no flat ground is drawn.
        if (!EnsureTerrainGrid(Nav.TerrainTileKey, Nav.TerrainTrailer)) return;
        // TerrSize 1 or 3 keeps every sample; the other sizes take every second row and column.
        Nav.TerrainStep = (Settings.TerrSize == 1 || Settings.TerrSize == 3) ? 1 : 2;
        TileSource src;
        src.bytes = TerrainSampleSize(Nav.TerrainTileKey) == 1;
        TileCompiler(src).Run();
    } catch (const std::exception& e) {
        LogMsg(std::string("terrain lists: ") + e.what());
    }
}

void DrawTerrainND() {
    NormaliseTerrainMode();
    if (Settings.TerrainOff || Nav.TerrainTileKey.empty() || !TerrainShownAtRange()) return;
    try {
        // Band lists matter only for colour scheme 2, where the samples call them.
        if (Settings.TerrColour == 2) CompilePalette();
        PlaceTerrain();
    } catch (const std::exception& e) {
        LogMsg(std::string("terrain drawing: ") + e.what());
    }
}
