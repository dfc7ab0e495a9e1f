/*
 * Loads the navaid file and the "cdu.rwy" runway file into tables in Nav, picks the navaids inside
 * a box around a centre point, and compiles the ND display lists that draw them.
 * NavaidsLoader_Timer reads the database once while it is empty and sets NavaidBoxLat to -99.0 to
 * request a selection. LoadNavaids then runs each time it is called: it compiles the map rotation
 * lists, and it reselects only on that request or once the centre has moved more than 10 NM. A
 * selection copies the records in the box into NavaidsInRange, turned into ND offsets, and
 * refreshes the runway table. Each of the four symbol groups is then either kept as marks,
 * compiled later by CallNavaidGroupList, or compiled at once label by label.
 */
#include "nd/navaid_database.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "core/byte_record.h"
#include "core/convert.h"
#include "core/file_helpers.h"
#include "core/load_report.h"
#include "core/main_window.h"
#include "core/nav_math.h"
#include "core/nd_radii.h"
#include "core/state/cdu_data.h"
#include "core/text_fields.h"
#include "gl/display_room.h"
#include "nd/terrain_tiles.h"
#include "plan/load_plan.h"
#include "platform/window.h"

namespace fs = std::filesystem;

namespace {

// A selection is kept until the centre has moved this far, NM.
constexpr double kReselectDistance = 10.0;
// The box reaches this far beyond the selected range, NM.
constexpr double kBoxMargin = 20.0;
// Runways nearer than this go into the runway table, NM.
constexpr double kRunwayTableRadius = 20.0;
// Above this range only the bigger navaids and airports are selected, NM.
constexpr double kSmallNavaidRange = 80.0;
// Above this many entries only every third fix is drawn.
constexpr size_t kFixThinningCount = 200;

// The ini base name plus ".nav"; MigrateOldNavaidFiles copies older file names to it.
std::string NavaidFileName() {
    return Program.IniBaseName + ".nav";
}

// Reads a 3-character type and a 5-character ident, then latitude, longitude, frequency and
// figure, in that order.
void ReadNavaid(RecordReader& in, NavaidRecord& r) {
    in.Text(r.Type, 3);
    in.Text(r.Ident, 5);
    in.Field(r.Latitude);
    in.Field(r.Longitude);
    in.Field(r.Frequency);
    in.Field(r.Figure);
}

// Skips 3 bytes before the 30-character name and 5 after it.
void ReadRunway(RecordReader& in, RunwayRecord& r) {
    in.Skip(3);
    in.Text(r.Name, 30);
    in.Skip(5);
    in.Field(r.Latitude);
    in.Field(r.Longitude);
    in.Field(r.Elevation);
    in.Field(r.Heading);
    in.Field(r.Length);
    in.Field(r.Width);
}

// Null until the main window exists, so every caller tests the result.
Timer* LoaderTimer() {
    return Program.MainWindow ? Program.MainWindow->timer("NavaidsLoader") : nullptr;
}

bool IsType(const NavaidRecord& r, std::string_view type) {
    return r.Type == type;
}

// Signed difference of two longitudes, the short way round.
double LongitudeDelta(double lon, double centre) {
    // fmod keeps the sign of lon - centre, so d starts in (-360, 360) and the two steps fold it
    // into [-180, 180]; lon 179, centre -179 gives 358, then -2.
    double d = std::fmod(lon - centre, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

double Sign(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// Removes the records that fail the test and logs how many in one line, naming what they
// lack and the first of them.
template <class Record, class Usable, class Describe>
void LeaveOut(std::vector<Record>& records, Usable usable, Describe describe,
              const std::string& name, const std::string& why) {
    // One report per call collects every removed record.
    LoadReport report(name, true);
    // erase_if keeps the remaining records in their order, which the latitude search in
    // SelectNavaids needs.
    std::erase_if(records, [&](const Record& r) {
        if (usable(r)) return false;
        report.Note("record", "left out for " + why, describe(r));
        return true;
    });
}

std::string DescribeNavaid(const NavaidRecord& r) {
    return r.Type + " " + std::string(TrimBlanks(r.Ident));
}

std::string DescribeRunway(const RunwayRecord& r) {
    return std::string(TrimBlanks(r.Name));
}

// A position off the earth would stop the latitude search early; an ILS course figure
// outside 0 to 360 degrees has no localiser word.
bool UsableNavaid(const NavaidRecord& r) {
    return OnEarth(r.Latitude, r.Longitude) && (!IsType(r, "ILS") || UsableIlsFigure(r.Figure));
}

// The runway table holds length and width as 32-bit integers.
bool UsableRunway(const RunwayRecord& r) {
    return OnEarth(r.Latitude, r.Longitude) && FitsInt32(r.Length) && FitsInt32(r.Width);
}

void BuildNavaidIndexes() {
    // Both lists start with a 0 entry ahead of the indices found, and the scan starts at element
    // 1.
    Nav.VorIlsList = {0};
    Nav.NdbList = {0};
    for (size_t i = 1; i < Nav.NavaidDB.size(); ++i) {
        const NavaidRecord& r = Nav.NavaidDB[i];
        if (IsType(r, "VOR") || IsType(r, "ILS")) Nav.VorIlsList.push_back(static_cast<int32_t>(i));
        if (IsType(r, "NDB")) Nav.NdbList.push_back(static_cast<int32_t>(i));
    }
}

// Gives every navaid group list an empty body, so calling one before any selection draws nothing.
void CompileEmptyNavaidLists() {
    for (GLuint id = ListId::NavaidGroupFirst; id <= ListId::NavaidGroupLast; ++id)
        CompileList(id, [] {});
}

void ReadNavaidDatabase() {
    const std::string name = NavaidFileName();
    const std::string path = ResolvePathNoCase(name);
    // A missing file is created empty; it then parses to no records and the database holds only
    // the trailing empty element.
    if (!fs::exists(path)) WriteFileInPlace(path, "");
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        LogMsg(name + " could not be read");
        return;
    }
    std::vector<NavaidRecord> records = ParseNavaidRecords(bytes, name);
    LeaveOut(records, UsableNavaid, DescribeNavaid, name,
             "a position off the earth or an ILS course figure beyond 0 to 360 degrees");
    // Callers treat a size of 1 or less as no data and stop their scans before this element.
    records.emplace_back();  // the last element stays empty
    Nav.NavaidDB = std::move(records);
}

// Offsets of a selected record from the centre, in ND units.
void PlaceRecord(NavaidRecord& r, double lat, double lon, double scale) {
    // Each offset is a distance signed by direction: north along the centre's meridian, east
    // measured at the centre's latitude.
    const double north = Sign(r.Latitude - lat) * CalcDistance(lat, lon, r.Latitude, lon);
    const double east = Sign(LongitudeDelta(r.Longitude, lon)) *
                        CalcDistance(lat, lon, lat + 0.000001, r.Longitude);
    // The record now holds ND units in place of degrees; SelectNavaids passes a copy, so NavaidDB
    // keeps its positions.
    r.Latitude = static_cast<float>(north * scale);
    r.Longitude = static_cast<float>(east * scale);
}

bool TakenAtRange(NavaidRecord& r) {
    // Above 80 NM an airport needs |Frequency| of at least 400 and any other record a Figure of at
    // least 200; at 80 NM or less every record passes.
    const bool longRange = Display.NDRange > kSmallNavaidRange;
    if (IsType(r, "ICA")) {
        Settings.AirportsAlways = true;  // shared: saved with the settings
        return !longRange || std::fabs(r.Frequency) >= 400;
    }
    return !longRange || r.Figure >= 200;
}

// Map scale of the selected lists, display units per NM.
double ListScale() {
    return CardUnitsPerNm(Display.NDMode, Display.NDRange);
}

void FillRunwayTable() {
    // With no runway records or the runway view off the table is left as it is.
    if (Nav.RunwayFile.size() <= 1 || !Display.ShowRunwayView) return;
    glDeleteLists(ListId::RunwayOutlines3d, 1);
    Nav.RunwayTable.assign(1, RunwayEntry{});
    for (size_t i = 1; i < Nav.RunwayFile.size(); ++i) {
        const RunwayRecord& r = Nav.RunwayFile[i];
        // Distance is taken from the aircraft, not from the selection centre, so a plan-mode
        // centre does not move this table.
        if (CalcDistance(r.Latitude, r.Longitude, Sim.Latitude, Sim.Longitude) >=
            kRunwayTableRadius)
            continue;
        RunwayEntry e;
        e.Latitude = r.Latitude;
        e.Longitude = r.Longitude;
        e.Length = ToInt32(r.Length);
        e.Width = ToInt32(r.Width);
        e.Elevation = r.Elevation;
        e.Heading = r.Heading;
        // Characters 4 to 6 of the name: "ABCD07L" gives "07L"; names shorter than 7 characters
        // give an empty label.
        e.Label = r.Name.size() >= 7 ? r.Name.substr(4, 3) : std::string();
        Nav.RunwayTable.push_back(e);
    }
}

// Reads "cdu.rwy" when it is new or has changed since the last read.
void RefreshRunwayFile() {
    const std::string path = ResolvePathNoCase("cdu.rwy");
    std::error_code ec;
    const auto stamp = fs::last_write_time(path, ec);
    // RunwayFileMissing lets the message be logged once for each stretch of absence.
    if (ec || !FileExists(path)) {
        if (!Nav.RunwayFileMissing) LogMsg("cdu.rwy not found; no runway table");
        Nav.RunwayFileMissing = true;
        return;
    }
    Nav.RunwayFileMissing = false;
    const int64_t time = stamp.time_since_epoch().count();
    // Rereads only when the table is empty or the raw write-time count differs from the last read.
    if (Nav.RunwayFile.size() > 1 && time == Nav.RunwayFileTime) return;
    std::string bytes, why;
    if (ReadFileWithin(path, kAnyFileSize, bytes, &why) != FileTake::Done) {
        // A failed read keeps the previous table and time, so the next call tries again.
        LogFileOnce(path, "cdu.rwy cannot be read (" + why + "); the runway table stays as it was");
        return;
    }
    std::vector<RunwayRecord> records = ParseRunwayRecords(bytes, "cdu.rwy");
    LeaveOut(records, UsableRunway, DescribeRunway, "cdu.rwy",
             "a position off the earth or a length or width beyond a 32-bit integer");
    // Same trailing empty element as the navaid database.
    records.emplace_back();
    Nav.RunwayFile = std::move(records);
    Nav.RunwayFileTime = time;
}

// A function-local static that starts on; UseNavaidBatches and NavaidBatchesOn reach it.
bool& BatchesOn() {
    static bool on = true;
    return on;
}

// Each symbol compiled as its own label, its glyphs copied into the list.
void CompileNavaidGroupPerLabel(int group) {
    CompileList(ListId::NavaidGroupFirst + group, [group] {
        glNavMagenta();
        for (const NavaidSymbol& s : NavaidGroupSymbols(group)) {
            // Tuned labels switch to blue and back to magenta, so the rest of the list stays
            // magenta.
            if (s.Tuned) glBlue();
            glNavText(s.Label, s.East, s.North, s.Kind, 10);
            if (s.Tuned) glNavMagenta();
        }
    });
}

void KeepNavaidGroupMarks(int group) {
    // The marks of this group are replaced wholesale by the current selection.
    std::vector<NavaidMark>& marks = Nav.NavaidGroupMarks[static_cast<size_t>(group)];
    marks.clear();
    for (const NavaidSymbol& s : NavaidGroupSymbols(group))
        marks.push_back({KitText(s.Label).bytes(), static_cast<float>(s.East),
                         static_cast<float>(s.North), static_cast<float>(s.Kind), s.Tuned});
}

void RotationList(GLuint id, double angle, double& shown) {
    // glRotatef normalises the (0, 0, 0.1) axis, so this is a plain rotation about z.
    CompileListOnChange(id, angle, shown,
                        [angle] { glRotatef(static_cast<float>(angle), 0, 0, 0.1f); });
}

}  // namespace

std::vector<NavaidRecord> ParseNavaidRecords(std::string_view bytes, const std::string& name) {
    return ReadWholeRecords<NavaidRecord>(bytes, kNavaidRecordSize, name, ReadNavaid);
}

std::vector<RunwayRecord> ParseRunwayRecords(std::string_view bytes, const std::string& name) {
    return ReadWholeRecords<RunwayRecord>(bytes, kRunwayRecordSize, name, ReadRunway);
}

bool UsableIlsFigure(float figure) {
    // floor(figure) / 10 must not pass 360: 3600.9 gives 360 and passes, 3601 gives 360.1 and
    // fails.
    return figure >= 0 && std::floor(figure) / 10 <= 360;  // false for NaN as well
}

void MigrateOldNavaidFiles() {
    const std::string target = NavaidFileName();
    for (const char* old : {"pfd.nav", "qorix.nav"}) {
        // Once the target exists, any later old name is skipped.
        if (FileExists(target) || !FileExists(old)) continue;
        const std::string oldPath = ResolvePathNoCase(old);
        SafeFileCopy(oldPath, target);
        std::error_code ec1, ec2;
        const auto oldSize = fs::file_size(oldPath, ec1);
        const auto newSize = fs::file_size(ResolvePathNoCase(target), ec2);
        // The old file is removed only when both sizes were read and match; otherwise it stays and
        // the copy is left in place.
        if (ec1 || ec2 || oldSize != newSize) {
            LogMsg(std::string(old) + " could not be copied to " + target + "; it is kept");
            continue;
        }
        fs::remove(oldPath, ec1);
        LogMsg(std::string(old) + " moved to " + target);
    }
}

bool NavaidLoadUnderWay() {
    // A set flag or an enabled timer both count as under way, so LoadNavaids waits for either.
    if (Nav.NavaidLoadRunning) return true;
    const Timer* t = LoaderTimer();
    return t && t->enabled();
}

void NavaidsLoader_Timer() {
    if (Nav.NavaidLoadRunning) return;  // the timer fired inside a running load
    Nav.NavaidLoadRunning = true;
    // Only an empty database is read; otherwise the call just rebuilds the indexes and stops the
    // timer.
    if (Nav.NavaidDB.size() <= 1) {
        try {
            MigrateOldNavaidFiles();
            LoadPlan();
            if (Program.OpenGLReady) CompileEmptyNavaidLists();
            ReadNavaidDatabase();
        } catch (const std::exception& e) {
            LogMsg(std::string("navaid database load failed: ") + e.what());
        }
        // -99.0 is the request mark that LoadNavaids tests to select without the distance check.
        Nav.NavaidBoxLat = -99.0;
        // A timer event handled here finds NavaidLoadRunning set and returns at once.
        ProcessMainWindowMessages();
    }
    BuildNavaidIndexes();
    if (Timer* t = LoaderTimer()) t->setEnabled(false);
    Nav.NavaidLoadRunning = false;
}

bool NavaidDatabaseEmpty() {
    return Nav.NavaidDB.size() <= 1;
}

size_t NavaidSearchStart(const std::vector<NavaidRecord>& db, double south) {
    // The last element is the empty one after the records.
    const auto end = db.size() > 1 ? db.end() - 1 : db.begin();
    auto first = std::lower_bound(
        db.begin(), end, south, [](const NavaidRecord& r, double lat) { return r.Latitude < lat; });
    return static_cast<size_t>(first - db.begin());
}

bool InLongitudeBox(double lon, double west, double east) {
    if (west < east) return west < lon && lon < east;
    // With west 170 and east -170, longitudes 175 and -175 are both inside.
    return lon > west || lon < east;  // the box spans the 180-degree meridian
}

void SelectionCentre(double& lat, double& lon) {
    const bool plan =
        Display.NDMode == 2 && Display.NDPlanIndex > 0 && Plan.PlanWaypoints.size() > 1;
    lat = plan ? Plan.PlanWaypoints[1].Lat : Sim.Latitude;
    lon = plan ? Plan.PlanWaypoints[1].Lon : Sim.Longitude;
}

void SelectNavaids(double centreLat, double centreLon) {
    Nav.NavaidBoxLat = centreLat;
    Nav.NavaidBoxLon = centreLon;
    // Edges lie 20 NM beyond the ND range: at 40 NM range, 60 NM north, east, south and west of
    // the centre.
    const double r = Display.NDRange + kBoxMargin;
    auto reach = [&](double brg, bool wantLat) {
        double lat = centreLat, lon = centreLon;
        PosFromBrgDist(lat, lon, brg, r);
        return wantLat ? lat : lon;
    };
    Nav.NavaidBoxNorth = reach(0.001, true);
    Nav.NavaidBoxEast = reach(90, false);
    Nav.NavaidBoxSouth = reach(180, true);
    Nav.NavaidBoxWest = reach(270, false);

    // Element 0 of both tables is a placeholder; readers start at 1.
    Nav.NavaidsInRange.assign(1, NavaidRecord{});
    Nav.RunwayTable.assign(1, RunwayEntry{});
    const double scale = ListScale();
    const std::vector<NavaidRecord>& db = Nav.NavaidDB;
    const size_t last = db.size() > 1 ? db.size() - 1 : 0;  // the empty element is not scanned
    for (size_t i = NavaidSearchStart(db, Nav.NavaidBoxSouth); i < last; ++i) {
        NavaidRecord r = db[i];
        // Latitude order means the first record north of the box ends the scan.
        if (r.Latitude > Nav.NavaidBoxNorth) break;
        if (!InLongitudeBox(r.Longitude, Nav.NavaidBoxWest, Nav.NavaidBoxEast)) continue;
        if (!TakenAtRange(r)) continue;
        PlaceRecord(r, centreLat, centreLon, scale);
        Nav.NavaidsInRange.push_back(std::move(r));
    }
}

std::vector<NavaidSymbol> NavaidGroupSymbols(int group) {
    static constexpr std::string_view kTypes[] = {"VOR", "NDB", "FIX", "ICA"};
    static constexpr double kKinds[] = {1, 3, 11, 6};
    const auto f1 = static_cast<float>(NavFrequencyFromBcd(Radio.Nav1Freq));
    const auto f2 = static_cast<float>(NavFrequencyFromBcd(Radio.Nav2Freq));
    const bool thinFixes = Nav.NavaidsInRange.size() - 1 > kFixThinningCount;
    std::vector<NavaidSymbol> out;
    int fixCount = 0;
    for (size_t i = 1; i < Nav.NavaidsInRange.size(); ++i) {
        const NavaidRecord& r = Nav.NavaidsInRange[i];
        if (!IsType(r, kTypes[group])) continue;
        // With more than 200 selected records only the 1st, 4th, 7th and so on fix is kept.
        if (group == 2 && thinFixes && fixCount++ % 3 != 0) continue;
        // An airport shows only when |Frequency| * 10 exceeds the CDU runway length.
        if (group == 3 && !(std::fabs(r.Frequency) * 10 > CduData.RunwayLength)) continue;
        // East and North come from Longitude and Latitude, which hold ND offsets after
        // PlaceRecord.
        NavaidSymbol s{" " + r.Ident, r.Longitude, r.Latitude, kKinds[group], false};
        // Only VORs can be tuned, by an exact match with either NAV frequency converted from its
        // BCD word.
        s.Tuned = group == 0 && (r.Frequency == f1 || r.Frequency == f2);
        out.push_back(std::move(s));
    }
    return out;
}

void UpdateRunwayTable() {
    RefreshRunwayFile();
    FillRunwayTable();
}

void CompileMapTransformLists() {
    const double orientation =
        Nav.NdOrientation == "HM" ? Sim.Heading - Sim.MagVarNeg : Sim.TrackTrue;
    RotationList(ListId::MapUpright, -orientation, Nav.MapUprightShown);
    CompileListOnChange(ListId::MapSymbolScale, true, Nav.MapScaleCompiled,
                        [] { glScalef(14, 14, 0); });
    RotationList(ListId::MapForward, orientation, Nav.MapForwardShown);
    RotationList(ListId::MagVarBack, -Sim.MagVarNeg, Nav.MagVarBackShown);
    RotationList(ListId::MagVarForward, Sim.MagVarNeg, Nav.MagVarForwardShown);
}

void LoadNavaids() {
    if (!Program.RunWithData || NavaidLoadUnderWay() || Layout.Page == 3) return;
    if (!Settings.TerrainOff) LoadTerrainIndex();
    CompileMapTransformLists();
    double lat = 0, lon = 0;
    SelectionCentre(lat, lon);
    // The -99.0 request mark skips the 10 NM reselect test.
    const bool requested = Nav.NavaidBoxLat == -99.0;
    if (!requested &&
        CalcDistance(lat, lon, Nav.NavaidBoxLat, Nav.NavaidBoxLon) <= kReselectDistance)
        return;
    if (!ValidNdRange(Display.NDRange)) return;  // the ND frame refuses and logs it
    SelectNavaids(lat, lon);
    UpdateRunwayTable();
    for (int group = 0; group < 4; ++group) {
        const bool batches = BatchesOn();
        // A waiting group gets its list compiled from the marks on its next call.
        Nav.NavaidGroupListsWaiting[static_cast<size_t>(group)] = batches;
        if (batches) {
            KeepNavaidGroupMarks(group);
            // Emptied so that no symbols of the previous selection are drawn before that compile.
            CompileList(ListId::NavaidGroupFirst + group, [] {});  // no symbols of the last one
        } else {
            Nav.NavaidGroupMarks[static_cast<size_t>(group)].clear();
            CompileNavaidGroupPerLabel(group);
        }
    }
    LoadPlan();
}

void DrawNavaidGroup(int group) {
    std::vector<MapLabel> plain, tuned;
    for (const NavaidMark& m : Nav.NavaidGroupMarks[static_cast<size_t>(group)])
        (m.Tuned ? tuned : plain).push_back({m.Label, m.East, m.North, m.Kind});
    glNavMagenta();
    glNavTexts(plain, 10);
    // Colour stays magenta when nothing is tuned.
    if (tuned.empty()) return;
    glBlue();
    glNavTexts(tuned, 10);
    glNavMagenta();
}

void CallNavaidGroupList(int group) {
    // Groups outside 0 to 3 are ignored.
    if (group < 0 || group > 3) return;
    bool& waiting = Nav.NavaidGroupListsWaiting[static_cast<size_t>(group)];
    // The list is compiled from the marks once after each selection, then only replayed.
    if (waiting) CompileList(ListId::NavaidGroupFirst + group, [group] { DrawNavaidGroup(group); });
    waiting = false;
    glCallList(ListId::NavaidGroupFirst + group);
}

void UseNavaidBatches(bool on) {
    BatchesOn() = on;
}

bool NavaidBatchesOn() {
    return BatchesOn();
}
