#pragma once
// The terrain profile of the vertical display: elevations in feet of the tile under the
// aircraft at 101 points along the true heading, NDRange / 100 NM apart.

// Fills Nav.TerrainProfile (elements 0 to 100); does nothing without a tile under the
// aircraft or while a terrain build runs.
void DrawTerrainDirect();
