#pragma once
// Terrain tiles (".de1", ".de2") in the "terrain" folder: the trailer format, gathering
// dropped tiles into the folder, the tile index, the choice of the tile under the aircraft
// every 30 seconds, the tile grid, and the terrain profile along the heading.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/state/nav_state.h"

class LoadReport;

inline constexpr size_t kTerrainTrailerSize = 86;
// Folder of the indexed tiles, below the program folder.
inline constexpr const char* kTerrainFolder = "terrain";
// Seconds between two tile choices.
inline constexpr double kTerrainScanSeconds = 30;

// The trailer fields of its 86 bytes (packed, little-endian).
TerrainTileTrailer ParseTerrainTrailer(std::string_view bytes);
// Bytes of one grid sample: 1 for ".de1" tiles, 2 for ".de2" (by the path's extension).
int TerrainSampleSize(std::string_view path);
// Why a trailer cannot describe a tile of fileLength bytes with samples of sampleSize
// bytes (counts, spans and spacing must be positive and the grid must fit in front of
// the trailer); empty when it can.
std::string TerrainTrailerProblem(const TerrainTileTrailer& t, uint64_t fileLength, int sampleSize);
// Reads and checks the trailer of a tile file; nothing (and a note in the report of the
// folder's scan) when it is unusable.
std::optional<TerrainTileTrailer> ReadTerrainTrailer(const std::string& path, LoadReport& report);

// Elevation in metres of a ".de1" byte (floor(min + b / 255 x F)).
double TerrainByteElevation(uint8_t b, const TerrainTileTrailer& t);
// The elevation in metres of grid element index of the loaded grid (0 outside it).
double TerrainGridElevation(int64_t index);
// Loads the whole grid of the tile at key into Nav.TerrainGridBytes or TerrainGridWords,
// unless it is loaded already (Nav.TerrainProfileKey); false when it could not be read, at
// every call for that tile.
bool EnsureTerrainGrid(const std::string& key, const TerrainTileTrailer& t);
// Centre and spans of the current tile from its trailer.
void SetTerrainTileFrame();

// Moves "*.de1" then "*.de2" files of the program folder into the terrain folder.
void MoveDroppedTerrainTiles();
// Index entries of the tiles in the terrain folder, ".de1" files before ".de2" files,
// each in name order; unusable tiles are logged and left out.
void IndexTerrainTiles();
// The tile scan: at most every 30 s (never while the navaid database loads), indexes the
// tiles while none is indexed, chooses the nearest tile, keys it when the aircraft is
// inside its inner area, and builds the terrain lists.
void LoadTerrainIndex();
// Index of the tile whose centre is nearest the aircraft (the first of equals); 0 none.
size_t NearestTerrainTile();
