#pragma once
// The navaid database "lumvex.nav": loading, the radio-aid indexes, and the selection of
// the navaids around a centre into the ND's symbol lists 95 to 98. Also the runway table
// from the companion's "cdu.rwy" and the map transform lists 88, 89, 91, 92, 93.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/state/nav_state.h"

inline constexpr size_t kNavaidRecordSize = 32;
inline constexpr size_t kRunwayRecordSize = 78;

// Parses whole 32-byte records; a partial last record is left out and logged.
std::vector<NavaidRecord> ParseNavaidRecords(std::string_view bytes, const std::string& name);
std::vector<RunwayRecord> ParseRunwayRecords(std::string_view bytes, const std::string& name);

// True when an ILS record's figure (course x 10 in its whole part, elevation in its
// fraction) gives a course from 0 to 360 degrees. The loader leaves other ILS records out,
// as it does records whose position is off the earth; "cdu.rwy" loses records off the
// earth or with a length or width beyond a 32-bit integer. Each file logs its count.
bool UsableIlsFigure(float figure);

// Moves "pfd.nav" or "qorix.nav" to "lumvex.nav" while no "lumvex.nav" exists.
void MigrateOldNavaidFiles();

// The navaid loader (the event of the "NavaidsLoader" timer): reads the database once,
// then builds the VOR/ILS and NDB indexes.
void NavaidsLoader_Timer();
// True while a database load runs; the ND and the selection leave navaid work alone then.
bool NavaidLoadUnderWay();
// True while no database is loaded (the settings reading then starts the loader).
bool NavaidDatabaseEmpty();

// Index of the first record from which a scan for latitudes of at least south must start.
size_t NavaidSearchStart(const std::vector<NavaidRecord>& db, double south);
// True when lon lies strictly between west and east, the box wrapping across 180 degrees.
bool InLongitudeBox(double lon, double west, double east);

// Selects the records around (lat, lon) into Nav.NavaidsInRange and sets the box.
void SelectNavaids(double centreLat, double centreLon);
// The centre the selection follows: waypoint 1 on the PLAN map, else the aircraft.
void SelectionCentre(double& lat, double& lon);

// One symbol of a navaid list: label, position in ND units, symbol kind, tuned (blue).
struct NavaidSymbol {
    std::string Label;
    double East = 0;
    double North = 0;
    double Kind = 0;
    bool Tuned = false;
};
// The symbols that list 95 + group (group 0 VOR, 1 NDB, 2 FIX, 3 airports) shows.
std::vector<NavaidSymbol> NavaidGroupSymbols(int group);

// Draws the symbols of list 95 + group as one batch, in the frame of the lists.
void DrawNavaidGroup(int group);
// Calls list 95 + group. With batches, a selection leaves the list empty and it is compiled
// here, as list calls, at its first call after the selection.
void CallNavaidGroupList(int group);
// Navaid batches on (the default), or each list compiled label by label and called, for
// comparing both ways of drawing.
void UseNavaidBatches(bool on);
bool NavaidBatchesOn();

// Reads "cdu.rwy" when it is new or changed and, with the runway view on, fills the
// runway table with the runways within 20 NM of the aircraft.
void UpdateRunwayTable();

// Selection and compilation, called by the ND pages every frame and by the companion
// scan every 5 seconds; re-selects after 10 NM of movement or on request (-99).
void LoadNavaids();
// Compiles the map transform lists 91, 93, 92, 88, 89 for the current orientation; a list
// whose turn is unchanged since its last compile is kept.
void CompileMapTransformLists();
