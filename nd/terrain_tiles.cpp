/*
 * Manages the ".de1" and ".de2" terrain tiles. LoadTerrainIndex runs at most once per scan
 * interval. While only the empty entry 0 exists, it creates the terrain folder, moves dropped
 * tiles into it, and indexes every tile whose trailer checks out. It then keys the tile nearest
 * the aircraft and asks for its display lists. The key, trailer and grid live in Nav:
 * EnsureTerrainGrid loads the whole grid once per key, and TerrainGridElevation and the display
 * code read it from there.
 */
#include "nd/terrain_tiles.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "core/byte_record.h"
#include "core/clock.h"
#include "core/file_helpers.h"
#include "core/load_report.h"
#include "core/log.h"
#include "core/main_window.h"
#include "core/nav_math.h"
#include "core/state/display_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/text_fields.h"
#include "nd/navaid_database.h"
#include "nd/terrain_display.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTileExtensions[] = {".de1", ".de2"};

std::string TilePath(const std::string& name) {
    return std::string(kTerrainFolder) + "/" + name;
}

bool SameSize(const std::string& a, const std::string& b) {
    std::error_code e1, e2;
    const auto sa = fs::file_size(ResolvePathNoCase(a), e1);
    const auto sb = fs::file_size(ResolvePathNoCase(b), e2);
    return !e1 && !e2 && sa == sb;
}

// A tile that cannot be copied (an empty file among them) stays where it is; the tile of
// the same name already in the folder is kept then.
void MoveTile(const std::string& name) {
    const std::string target = TilePath(name);
    if (!FileExists(name)) {
        LogMsg("terrain tile " + name + " is empty or unreadable; not moved");
        return;
    }
    SafeFileCopy(name, target);
    if (FileExists(target) && SameSize(name, target)) {
        std::error_code ec;
        fs::remove(ResolvePathNoCase(name), ec);
    } else {
        LogMsg("terrain tile " + name + " could not be moved to " + kTerrainFolder);
    }
    ProcessMainWindowMessages();
}

void MakeTerrainFolder() {
    std::error_code ec;
    // An existing folder with files is left alone. A missing one makes is_empty fail, and the
    // directory is then created.
    if (!fs::is_empty(kTerrainFolder, ec) && !ec) return;
    fs::create_directory(kTerrainFolder, ec);
}

bool InsideInnerArea(const TerrainTileTrailer& t, double lat, double lon) {
    return lat > t.InnerSouth && lat < t.InnerNorth && lon > t.InnerWest && lon < t.InnerEast;
}

// The grid at the start of the tile; left empty when the tile cannot be read, so that no
// elevation is taken from it.
template <class Sample>
bool ReadGrid(const std::string& path, size_t count, std::vector<Sample>& grid) {
    std::string bytes;
    // The grid lies in front of the trailer, from offset 0, at count samples of the sample type's
    // size.
    if (ReadFilePart(path, 0, count * sizeof(Sample), bytes) != FileTake::Done) return false;
    grid.assign(count, 0);
    RecordReader reader(bytes);
    for (Sample& s : grid) reader.Field(s);
    return true;
}

}  // namespace

TerrainTileTrailer ParseTerrainTrailer(std::string_view bytes) {
    RecordReader in(bytes);
    TerrainTileTrailer t;
    in.Field(t.South);
    in.Field(t.North);
    in.Field(t.West);
    in.Field(t.East);
    in.Field(t.Cols);
    in.Field(t.Rows);
    in.Field(t.Unused);
    in.Field(t.Scale);
    in.Field(t.Min);
    in.Field(t.Spacing);
    in.Field(t.InnerSouth);
    in.Field(t.InnerNorth);
    in.Field(t.InnerWest);
    in.Field(t.InnerEast);
    return t;
}

int TerrainSampleSize(std::string_view path) {
    return LowerCase(std::string(path)).find(".de1") != std::string::npos ? 1 : 2;
}

std::string TerrainTrailerProblem(const TerrainTileTrailer& t, uint64_t fileLength,
                                  int sampleSize) {
    // Checks run from cheap to dependent, so that later checks can rely on positive counts and a
    // length of at least 86.
    if (fileLength < kTerrainTrailerSize) return "shorter than its 86-byte trailer";
    if (t.Cols <= 0 || t.Rows <= 0) return "row or column count not positive";
    if (!(t.North > t.South) || !(t.East > t.West)) return "bounds span no area";
    if (t.Spacing <= 0) return "sample spacing not positive";
    // room is the number of samples that fit before the trailer. Comparing Rows with room / Cols
    // avoids overflowing Rows × Cols. For example, 20086 bytes of ".de2" leaves 10000 samples, so
    // 100 columns allow at most 100 rows.
    const uint64_t room = (fileLength - kTerrainTrailerSize) / static_cast<uint64_t>(sampleSize);
    if (static_cast<uint64_t>(t.Rows) > room / static_cast<uint64_t>(t.Cols))
        return "grid of " + std::to_string(t.Rows) + " x " + std::to_string(t.Cols) +
               " samples does not fit the file";
    return {};
}

std::optional<TerrainTileTrailer> ReadTerrainTrailer(const std::string& path, LoadReport& report) {
    std::error_code ec;
    const std::string file = ResolvePathNoCase(path);
    const uint64_t length = fs::file_size(file, ec);
    if (ec) {
        report.Note("tile", "skipped", path + ": " + ec.message());
        return std::nullopt;
    }
    TerrainTileTrailer t;
    // In a file shorter than the trailer, t keeps its defaults and TerrainTrailerProblem reports
    // the short length.
    if (length >= kTerrainTrailerSize) {
        std::string bytes, why;
        if (ReadFilePart(file, length - kTerrainTrailerSize, kTerrainTrailerSize, bytes, &why) !=
            FileTake::Done) {
            report.Note("tile", "skipped", path + ": its trailer could not be read (" + why + ")");
            return std::nullopt;
        }
        t = ParseTerrainTrailer(bytes);
    }
    const std::string problem = TerrainTrailerProblem(t, length, TerrainSampleSize(path));
    if (!problem.empty()) {
        report.Note("tile", "skipped", path + ": " + problem);
        return std::nullopt;
    }
    return t;
}

double TerrainByteElevation(uint8_t b, const TerrainTileTrailer& t) {
    // For example, Min 100 and Scale 1000: byte 255 gives 1100 m, and byte 0 gives 100 m.
    return std::floor(t.Min + b / 255.0 * t.Scale);
}

double TerrainGridElevation(int64_t index) {
    if (index < 0) return 0;
    const auto i = static_cast<size_t>(index);
    // A non-empty byte grid means a ".de1" tile is loaded; otherwise the word grid is read.
    if (!Nav.TerrainGridBytes.empty())
        return i < Nav.TerrainGridBytes.size()
                   ? TerrainByteElevation(Nav.TerrainGridBytes[i], Nav.TerrainTrailer)
                   : 0;
    return i < Nav.TerrainGridWords.size() ? Nav.TerrainGridWords[i] : 0;
}

bool EnsureTerrainGrid(const std::string& key, const TerrainTileTrailer& t) {
    if (key == Nav.TerrainProfileKey)
        return !Nav.TerrainGridBytes.empty() || !Nav.TerrainGridWords.empty();
    // The key is stored before reading, so an unreadable tile is not read again. Later calls
    // return false from the empty grids.
    Nav.TerrainProfileKey = key;
    Nav.TerrainGridBytes.clear();
    Nav.TerrainGridWords.clear();
    const auto count = static_cast<size_t>(t.Rows) * static_cast<size_t>(t.Cols);
    const bool ok = TerrainSampleSize(key) == 1 ? ReadGrid(key, count, Nav.TerrainGridBytes)
                                                : ReadGrid(key, count, Nav.TerrainGridWords);
    if (!ok) LogMsg("terrain tile " + key + ": grid could not be read");
    return ok;
}

void SetTerrainTileFrame() {
    const TerrainTileTrailer& t = Nav.TerrainTrailer;
    Nav.TerrainCentreLat = (t.South + t.North) / 2;
    Nav.TerrainCentreLon = (t.West + t.East) / 2;
    Nav.TerrainLatSpan = t.North - t.South;
    Nav.TerrainLonSpan = t.East - t.West;
}

void MoveDroppedTerrainTiles() {
    for (const char* ext : kTileExtensions)
        for (const std::string& name : FilesWithExtension(".", ext)) MoveTile(name);
}

void IndexTerrainTiles() {
    LoadReport report(std::string(kTerrainFolder) + " folder", true);
    for (const char* ext : kTileExtensions) {
        for (const std::string& name : FilesWithExtension(kTerrainFolder, ext)) {
            const std::string path = TilePath(name);
            const std::optional<TerrainTileTrailer> t = ReadTerrainTrailer(path, report);
            if (!t) continue;
            TerrainTile tile;
            tile.Path = path;
            tile.CentreLat = (t->South + t->North) / 2;
            tile.CentreLon = (t->West + t->East) / 2;
            tile.Trailer = *t;
            Nav.TerrainTiles.push_back(std::move(tile));
        }
    }
}

size_t NearestTerrainTile() {
    // Entry 0 is the empty placeholder, so the loop starts at 1. A tile 10000 or more away is
    // never chosen, and the strict < keeps the first of equal distances.
    double best = 10000;
    size_t choice = 0;
    for (size_t i = 1; i < Nav.TerrainTiles.size(); ++i) {
        const TerrainTile& tile = Nav.TerrainTiles[i];
        const double d = CalcDistance(tile.CentreLat, tile.CentreLon, Sim.Latitude, Sim.Longitude);
        if (d < best) {
            best = d;
            choice = i;
        }
    }
    return choice;
}

void LoadTerrainIndex() {
    const double now = MonotonicSeconds();
    // fabs makes a clock that moved backwards also count as recent; a stored time of 0 forces a
    // scan.
    if (Display.TerrainScanTime != 0 &&
        std::fabs(now - Display.TerrainScanTime) <= kTerrainScanSeconds)
        return;
    Display.TerrainScanTime = now;  // shared: the terrain keys clear it to force a scan
    if (NavaidLoadUnderWay()) return;
    if (!Nav.TerrainIndexReady) {
        Nav.TerrainIndexReady = true;
        Nav.TerrainTiles.assign(1, TerrainTile{});
    }
    // The folder is scanned again at each interval while no usable tile has been indexed.
    if (Nav.TerrainTiles.size() <= 1) {
        MakeTerrainFolder();
        MoveDroppedTerrainTiles();
        IndexTerrainTiles();
    }
    const TerrainTile& tile = Nav.TerrainTiles[NearestTerrainTile()];
    Nav.TerrainTrailer = tile.Trailer;
    Nav.TerrainTileKey =
        InsideInnerArea(tile.Trailer, Sim.Latitude, Sim.Longitude) ? LowerCase(tile.Path) : "";
    BuildTerrainLists();
}
