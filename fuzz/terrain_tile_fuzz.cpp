// A terrain tile: the first byte picks ".de1" or ".de2" and the drawing settings, the rest
// is the file. The aircraft sits in the middle of its inner area, so the tile is chosen,
// compiled into the terrain lists, sampled for the profile and placed on the ND.
#include <filesystem>

#include "core/state/display_state.h"
#include "core/state/nav_state.h"
#include "core/state/sim_data.h"
#include "fuzz_support.h"
#include "nd/terrain_display.h"
#include "nd/terrain_profile.h"
#include "nd/terrain_tiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!FuzzSession::Get().HasContext() || size < 1 + kTerrainTrailerSize) return 0;
    const uint8_t pick = data[0];
    const std::string bytes = InputText(data + 1, size - 1);
    std::filesystem::remove_all(kTerrainFolder);
    std::filesystem::create_directory(kTerrainFolder);
    const std::string name = std::string(kTerrainFolder) + (pick & 1 ? "/tile.de1" : "/tile.de2");
    WriteInput(name, data + 1, size - 1);
    Nav = {};
    Display = {};
    Sim = {};
    const TerrainTileTrailer t =
        ParseTerrainTrailer(bytes.substr(bytes.size() - kTerrainTrailerSize));
    Sim.Latitude = (t.InnerSouth + t.InnerNorth) / 2;
    Sim.Longitude = (t.InnerWest + t.InnerEast) / 2;
    Sim.AltitudeGps = 5000;
    Sim.Heading = 90;
    Display.NDRange = 40;
    Display.NDMode = pick >> 1 & 1;
    Settings.TerrainOff = false;
    Settings.TerrColour = pick >> 2 & 3;
    Settings.TerrMode = (pick >> 4 & 3) + 1;
    Settings.TerrSize = (pick >> 6 & 3) + 1;
    LoadTerrainIndex();
    DrawTerrainDirect();
    DrawTerrainND();
    return 0;
}
