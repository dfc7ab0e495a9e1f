#pragma once
// NavState: navaid, plan, terrain and weather data of the navigation display. The navaid
// loader and selection (nd/navaid_database.cpp) write the navaid part, the ND modes the
// frame part; the flight-plan display writes the plan part.
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// One record of the navaid file "lumvex.nav" (32 bytes on file).
struct NavaidRecord {
    std::string Type;      // "VOR", "ILS", "NDB", "FIX" or "ICA" (airport), 3 characters
    std::string Ident;     // 5 characters, padded by the writer
    double Latitude = 0;   // degrees; in NavaidsInRange the north offset in ND units
    double Longitude = 0;  // degrees; in NavaidsInRange the east offset in ND units
    float Frequency = 0;   // MHz (VOR, ILS), kHz (NDB); a runway figure for "ICA"
    float Figure = 0;      // range figure; for an ILS the course and elevation value
};

// One record of the companion's runway file "cdu.rwy" (78 bytes on file).
struct RunwayRecord {
    std::string Name;  // 30 characters; characters 5 to 7 are the runway label
    double Latitude = 0;
    double Longitude = 0;
    float Elevation = 0;
    double Heading = 0;
    float Length = 0;
    float Width = 0;
};

// A runway near the aircraft, for the PFD's runway view.
struct RunwayEntry {
    double Latitude = 0;
    double Longitude = 0;
    int32_t Length = 0;
    int32_t Width = 0;
    double Elevation = 0;
    double Heading = 0;
    std::string Label;  // 3 characters
};

// The last 86 bytes of a terrain tile (".de1" or ".de2"): bounds, grid counts, the
// elevation coding of ".de1" samples, sample spacing and the inner area of the tile.
struct TerrainTileTrailer {
    double South = 0;  // degrees
    double North = 0;
    double West = 0;
    double East = 0;
    int32_t Cols = 0;  // samples per row
    int32_t Rows = 0;  // rows, north to south
    int32_t Unused = 0;
    int32_t Scale = 0;      // F: metres of a ".de1" byte 255 above Min
    int32_t Min = 0;        // metres of a ".de1" byte 0
    int16_t Spacing = 0;    // sample spacing, 1/120 degree
    double InnerSouth = 0;  // the tile is chosen while the aircraft is inside these
    double InnerNorth = 0;
    double InnerWest = 0;
    double InnerEast = 0;
};

// One indexed tile of the "terrain" folder.
struct TerrainTile {
    std::string Path;  // "terrain/" and the file name as found
    double CentreLat = 0;
    double CentreLon = 0;
    TerrainTileTrailer Trailer;
};

// One navaid symbol of the ND's navaid lists: label (Windows-1252), place in ND units
// from the selection centre, symbol kind, and whether it is a tuned VOR (drawn blue).
struct NavaidMark {
    std::string Label;
    float East = 0;
    float North = 0;
    float Kind = 0;
    bool Tuned = false;
};

struct NavState {
    // Latitude of the centre of the last navaid selection; -99 makes the ND select again.
    double NavaidBoxLat = 0;
    // Latitude and longitude (degrees) of the NDB that the stand-alone ADF frequency tuned;
    // 0 = none.
    double Adf2Lat = 0;
    double Adf2Lon = 0;
    // Weather-radar picture "qowx.dat": the pixels, the row length (WxImageHeight, 256 or
    // 640) and the row count (WxImageWidth, 256 or 320) as the loader read them.
    bool WxImageLoaded = false;
    float WxImageWidth = 0;
    float WxImageHeight = 0;
    std::vector<uint8_t> WxImageBytes;  // RGB, 3 bytes a pixel, top row first
    // Weather-image header: reference latitude and longitude, heading of a wide picture;
    // the fourth carries the layout, tilt and turbulence code.
    double WxHeader[4] = {};
    int16_t WxTurbulence = 0;  // turbulence mode, from the last decode
    int16_t WxWideImage = 0;   // 640 x 320 layout, from the last decode
    double WxTilt = 0;         // antenna tilt, degrees
    double WxGain = 0;         // radar gain figure
    double WxCentreLat = 0;    // reference point of the picture
    double WxCentreLon = 0;
    double WxSweepAngle = 0;  // degrees turned by the sweep, without wrap
    double WxSweepTime = 0;   // monotonic seconds of the last sweep step; 0 = none yet
    double WxrTestStart = 0;  // monotonic seconds the radar test began; 0 = not yet

    // Navaid database: element k holds file record k, the last element stays empty; a
    // single element means no database is loaded.
    std::vector<NavaidRecord> NavaidDB = std::vector<NavaidRecord>(1);
    std::vector<int32_t> VorIlsList = {0};  // indices of "VOR" and "ILS" records, from 1
    std::vector<int32_t> NdbList = {0};     // indices of "NDB" records, from 1
    std::vector<NavaidRecord> NavaidsInRange = std::vector<NavaidRecord>(1);

    // Selection centre (with NavaidBoxLat above) and box.
    double NavaidBoxLon = 0;
    double NavaidBoxNorth = 0;
    double NavaidBoxSouth = 0;
    double NavaidBoxEast = 0;
    double NavaidBoxWest = 0;
    // "HM" while the ND draws heading-up (set by the ND modes every frame).
    std::string NdOrientation;
    // True while a navaid-database load runs (the loader timer is armed).
    bool NavaidLoadRunning = false;

    // Runway file and the runways near the aircraft; element 0 of each stays empty.
    std::vector<RunwayRecord> RunwayFile = std::vector<RunwayRecord>(1);
    std::vector<RunwayEntry> RunwayTable = std::vector<RunwayEntry>(1);
    int64_t RunwayFileTime = 0;  // modification time of the runway file last read
    bool RunwayFileMissing = false;

    // ND frame.
    double ModeChangeTime = 0;   // monotonic seconds of the last mode change; 0 none pending
    double RangeChangeTime = 0;  // monotonic seconds of the last range change; 0 none pending
    int16_t LastNdMode = 0;
    int16_t LastNdRange = 0;
    int16_t MapNotAvail = 0;         // map content left out (failure 2200053 outside the roses)
    int16_t PlanFlagSent = 0;        // PLAN-mode flag last written to the simulator
    int16_t TerrainDirectShown = 0;  // vertical-display switch the profile was built for
    double NdPlanScale = 136;        // 252 in ARC mode, 136 otherwise
    double MapRotation = 0;          // turn of the map lists, degrees
    double RoseGsSmooth = 0;         // glide-slope diamond, lagged
    double RoseLocSmooth = 0;        // localiser bar, lagged
    // Values the per-frame map lists were last compiled for (route colour: 1 magenta, 0
    // white; the turns in degrees); -1, false or NaN until the first compile.
    int16_t RouteColourShown = -1;
    bool MapScaleCompiled = false;
    double MapUprightShown = std::numeric_limits<double>::quiet_NaN();
    double MapForwardShown = std::numeric_limits<double>::quiet_NaN();
    double MagVarBackShown = std::numeric_limits<double>::quiet_NaN();
    double MagVarForwardShown = std::numeric_limits<double>::quiet_NaN();
    // The last non-zero NAV2 radial seen while the link was up (the receiver reads keep it),
    // and the text layer's TCAS caption, kept while the TCAS mode is outside 1 to 6.
    double NavsOut14Last = 0;
    std::string TcasCaption;

    // Tuned-navaid lookup: per receiver the frequency word of the last search (0 forces a
    // new one), the monotonic time of the last forced re-search, the NavaidDB index found
    // (0 = none) and the one found by the previous search.
    double Nav1SearchFreq = 0;
    double Nav2SearchFreq = 0;
    double AdfSearchFreq = 0;
    double Nav1SearchTime = 0;
    double Nav2SearchTime = 0;
    double AdfSearchTime = 0;
    int32_t FoundNav1 = 0;
    int32_t FoundNav2 = 0;
    int32_t FoundAdf = 0;
    int32_t Nav1LastFound = 0;
    int32_t Nav2LastFound = 0;
    int32_t AdfLastFound = 0;
    double Nav1NavLat = 0;  // NAV1 station
    double Nav1NavLon = 0;
    float Nav1IlsCourse = 0;     // localiser course of the NAV1 ILS, degrees
    float Nav1IlsElevation = 0;  // feet
    double Nav2NavLat = 0;       // NAV2 station
    double Nav2NavLon = 0;
    double StandAloneNdbFreq = 0;   // stand-alone ADF word at its last search
    double StandAloneNdbIndex = 0;  // NavaidDB index of that NDB

    // Auto-tuning of the companion's frequency (Vor0Out1).
    double AutoTuneIndex = 0;  // NavaidDB index of the station; 0 = none
    double AutoTuneLat = 0;
    double AutoTuneLon = 0;
    double AutoTuneLastFreq = 0;  // Vor0Out1 at the last search; 0 forces a new one
    double AutoTuneLastIndex = 0;

    // Flight plan as the ND reads it (the plan display fills it; arrays in PlanState).
    double PlanCentreLat = 0;  // waypoint centred on the PLAN display
    double PlanCentreLon = 0;
    double PlanAcftX = 0;  // aircraft symbol on the PLAN map, display units
    double PlanAcftY = 0;
    std::string TurnPointIdent;
    // Turning point in the units of the route list: despite the names, TurnPointLat is
    // the east (x) and TurnPointLon the north (y) offset.
    double TurnPointLat = 0;
    double TurnPointLon = 0;
    // Position of entry 1 of RunwayTable: the origin of the runway view's geometry.
    double RunwayRefLat = 0;
    double RunwayRefLon = 0;
    // Last plan centre used on each side.
    double CaptPlanLat = 0;
    double CaptPlanLon = 0;
    double FoPlanLat = 0;
    double FoPlanLon = 0;

    // Terrain tiles: the index (element 0 stays empty), the tile under the aircraft and
    // its trailer, the loaded grid of the profile, and the profile along the heading.
    std::vector<TerrainTile> TerrainTiles = std::vector<TerrainTile>(1);
    bool TerrainIndexReady = false;
    std::string TerrainTileKey;  // lower-cased path of the tile under the aircraft; "" none
    TerrainTileTrailer TerrainTrailer;
    double TerrainCentreLat = 0;
    double TerrainCentreLon = 0;
    double TerrainLatSpan = 0;
    double TerrainLonSpan = 0;
    std::string TerrainProfileKey;               // path of the grid loaded for the profile
    std::vector<uint8_t> TerrainGridBytes;       // ".de1" samples
    std::vector<int16_t> TerrainGridWords;       // ".de2" samples, metres
    std::array<float, 111> TerrainProfile = {};  // feet, every NDRange / 100 NM ahead
    bool TerrainBusy = false;                    // a profile or list build runs
    // Terrain lists: row step, the aircraft's elevation band and the band of the palette.
    int16_t TerrainStep = 2;
    int32_t TerrainBand = 0;
    int32_t TerrainBandShown = -1;

    // Navaid symbols (nd): what lists 95 to 98 show since the last selection, drawn by the
    // ND as one batch per list; element k belongs to list 95 + k.
    std::array<std::vector<NavaidMark>, 4> NavaidGroupMarks = {};
    // Lists 95 to 98 still to be compiled from those marks at their first call.
    std::array<bool, 4> NavaidGroupListsWaiting = {};
};

extern NavState Nav;
