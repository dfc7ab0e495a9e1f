#pragma once
// Terrain on the ND: the tile under the aircraft compiled once into display lists (blocks of
// ten rows, 8900 to 9000, called by list 8888) in the tile's own degrees, coloured by
// elevation or through the palette of height bands 8300 to 8500 relative to the aircraft;
// placed every frame at the map scale of the rose or the arc.
#include <cstdint>

struct TerrainRgb {
    float r = 0, g = 0, b = 0;
    bool set = false;  // false: this colour leaves the current one as it is
};

// Colour of scheme 0: by the colour height c in metres.
TerrainRgb TerrainHeightColour(double c);
// Colour of palette band i for the aircraft's band and k bands per 1000 ft (k = 0: no
// elevation scale).
TerrainRgb TerrainBandColour(int i, int32_t aircraftBand, double bandsPer1000Ft);

// Compiles the lists of the keyed tile (Nav.TerrainTileKey) unless they are built already,
// running a long-load cycle between blocks of rows. Empty or unchanged keys do nothing.
void BuildTerrainLists();
// Keeps the palette at the aircraft's band and calls list 8888 at the map scale, in the
// caller's heading-up map frame; nothing above 160 NM (80 NM in ARC mode).
void DrawTerrainND();
