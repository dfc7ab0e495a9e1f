/*
 * Builds the vertical display's terrain profile from the grid of the current tile.
 * DrawTerrainDirect takes the same busy flag as the list build, sets the tile frame, and ensures
 * the grid is loaded. SampleProfile then steps 101 points out from the aircraft along the true
 * heading, each NDRange / 100 NM apart. It maps each point to a grid element and stores its
 * elevation in feet in Nav.TerrainProfile.
 */
#include "nd/terrain_profile.h"

#include <cmath>
#include <exception>

#include "core/long_load.h"
#include "gl/display_room.h"
#include "nd/terrain_tiles.h"

namespace {

constexpr double kFeetPerMetre = 3.28;
constexpr int kProfilePoints = 101;

// Grid element under (lat, lon), or -1 when the point lies outside the grid.
int64_t GridIndexAt(double lat, double lon) {
    const TerrainTileTrailer& t = Nav.TerrainTrailer;
    // Column and row scale linearly over the tile's span. For example, a tile 1 degree wide with
    // 1200 columns puts a point 0.5 degree east of West in column 600.
    const double col = std::floor((lon - t.West) / Nav.TerrainLonSpan * t.Cols);
    const double row = std::floor((t.North - lat) / Nav.TerrainLatSpan * t.Rows);
    if (!(col >= 0 && col < t.Cols && row >= 0 && row < t.Rows)) return -1;
    return static_cast<int64_t>(row) * t.Cols + static_cast<int64_t>(col);
}

void SampleProfile() {
    const double heading = Sim.Heading - Sim.MagVarNeg;
    double elevation = 0;
    for (int k = 0; k < kProfilePoints; ++k) {
        double lat = Sim.Latitude, lon = Sim.Longitude;
        PosFromBrgDist(lat, lon, heading, k * Display.NDRange / 100);
        const int64_t index = GridIndexAt(lat, lon);
        // A point outside the grid repeats the last elevation found, or 0 if none has been found
        // yet.
        if (index >= 0) elevation = TerrainGridElevation(index);
        Nav.TerrainProfile[static_cast<size_t>(k)] = static_cast<float>(elevation * kFeetPerMetre);
    }
}

}  // namespace

void DrawTerrainDirect() {
    if (Nav.TerrainTileKey.empty() || Nav.TerrainBusy) return;
    BusyScope busy(Nav.TerrainBusy);
    try {
        SetTerrainTileFrame();
        if (!EnsureTerrainGrid(Nav.TerrainTileKey, Nav.TerrainTrailer)) return;
        SampleProfile();
    } catch (const std::exception& e) {
        LogMsg(std::string("terrain profile: ") + e.what());
    }
}
