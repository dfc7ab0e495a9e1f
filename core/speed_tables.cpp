/*
 * Reduces each speed table of the type file to one value at the shown gross weight while its rows
 * are read through a TypeLineCursor, then picks the speeds of the current configuration. Stall and
 * reference tables go to TypeData slots numbered from 1. Take-off values stay in the load object
 * until SelectSpeeds copies them out. Rows must rise in weight, because the first row heavier than
 * the aircraft ends the search.
 */
#include "core/speed_tables.h"

#include <cmath>

#include "core/convert.h"
#include "core/number_parse.h"
#include "core/settings_file.h"
#include "core/state/cdu_data.h"
#include "core/state/display_state.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/type_data.h"
#include "core/text_fields.h"

namespace {

TypeDataRecord& T = TypeData;

// Any row containing "end" ends a table, "vssend" included.
bool IsEndRow(const std::string& row) {
    return row.find("end") != std::string::npos;
}

// The next table row that holds something; empty at the end of the file.
bool NextRow(TypeLineCursor& cursor, std::string& row) {
    while (!cursor.AtEnd()) {
        row = CleanIniLine(ReplaceAll(cursor.Next(), "\t", " "));
        if (!row.empty()) return true;
    }
    return false;
}

// Draws a straight line through (w0, v0) and (w1, v1). A weight of 55 between 50 at 120 and 60 at
// 130 gives 125.
double Interpolate(double weight, double w0, double v0, double w1, double v1) {
    return v0 + (weight - w0) / (w1 - w0) * (v1 - v0);
}

std::string WithoutLeadingBlanks(const std::string& s) {
    size_t b = s.find_first_not_of(' ');
    return b == std::string::npos ? "" : s.substr(b);
}

// Stores a table's key and a fresh value at index n of the lists, dropping later entries.
void StartTable(std::vector<std::string>& keys, std::vector<double>& values, int n,
                const std::string& key) {
    // Tables are numbered from 1, so slot 0 stays unused. The resize drops any slots above n.
    keys.resize(n + 1);
    values.resize(n + 1);
    keys[n] = key;
    values[n] = 0;
}

}  // namespace

std::vector<double> TableRowFields(const std::string& row, size_t count) {
    std::vector<double> fields(count, 0.0);
    std::string work;
    for (size_t i = 0; i < count; ++i)
        fields[i] = Val(NthField(row, static_cast<int>(i) + 1, work));
    return fields;
}

void SpeedTableLoad::SingleValueRow(Search& search, const std::vector<double>& f, double& value) {
    double weight = f[0];
    value = f[1];
    // The first heavier row ends the search. The value is interpolated from the previous row, or
    // taken from this row when it is the first row.
    if (weight > Sim.GrossWeightShown) {
        value = search.hasPrevious
                    ? RoundHalfEven(Interpolate(Sim.GrossWeightShown, search.previousWeight,
                                                search.previous[0], weight, f[1]))
                    : RoundHalfEven(f[1]);
        search.done = true;
        return;
    }
    // If every row is lighter, the last row's value stands. A zero value ends the search at 0.
    search.hasPrevious = true;
    search.previousWeight = weight;
    search.previous = {f[1]};
    if (f[1] == 0) search.done = true;
}

void SpeedTableLoad::ReadTakeoffTable(TypeLineCursor& cursor) {
    // Once one take-off table has found its values, later take-off tables are read past without
    // changing them.
    bool readOver = takeoffDone_;
    Search search;
    std::string row;
    while (NextRow(cursor, row) && !IsEndRow(row)) {
        if (readOver || search.done) continue;
        std::vector<double> f = TableRowFields(row, 4);
        double weight = f[0];
        if (weight > Sim.GrossWeightShown) {
            tableV1_ = f[1], tableVR_ = f[2], tableV2_ = f[3];
            if (search.hasPrevious) {
                const std::vector<double>& p = search.previous;
                double gw = Sim.GrossWeightShown, pw = search.previousWeight;
                // V1 and VR are interpolated only when the lower row's V1 is not 0, and V2 only
                // when the lower row's V2 exceeds 100. Otherwise the heavier row's values stay.
                // Example: a gross weight of 65 between 60 (130, 135, 140) and 70 (140, 145, 150)
                // gives 135, 140, 145.
                if (p[0] != 0) {
                    tableV1_ = RoundHalfEven(Interpolate(gw, pw, p[0], weight, f[1]));
                    tableVR_ = RoundHalfEven(Interpolate(gw, pw, p[1], weight, f[2]));
                }
                if (p[2] > 100) tableV2_ = RoundHalfEven(Interpolate(gw, pw, p[2], weight, f[3]));
            }
            search.done = true;
        } else {
            search.hasPrevious = true;
            search.previousWeight = weight;
            search.previous = {f[1], f[2], f[3]};
            tableV1_ = f[1], tableVR_ = f[2], tableV2_ = f[3];
            if (f[3] == 0) search.done = true;
        }
    }
    // A table without a heavier row keeps its last row's values but leaves takeoffDone_ false. A
    // later take-off table may then replace those values.
    if (!readOver && search.done) takeoffDone_ = true;
}

void SpeedTableLoad::ReadStallTable(const std::string& key, TypeLineCursor& cursor) {
    int n = ++stallTables_;
    StartTable(T.VssKeys, T.VssTable, n, key);
    Search search;
    std::string row;
    while (NextRow(cursor, row) && !IsEndRow(row)) {
        // A row "vss<key> <factor>" makes this table a multiple of table <key>, which may be this
        // table itself. For example, "vss1 1.05" with table 1 at 110 gives 115.5. Such a row
        // applies even after the search ended.
        if (row != "vssend" && row.find("vss") != std::string::npos) {
            bool matched = false;
            for (int i = 1; i <= n && !matched; ++i) {
                std::string prefix = "vss" + T.VssKeys[i];
                // The key must end where the factor's blank begins ("vss1" is not "vss11").
                if (row.compare(0, prefix.size(), prefix) == 0 &&
                    (row.size() == prefix.size() || row[prefix.size()] == ' ')) {
                    T.VssTable[n] = T.VssTable[i] * Val(row.substr(prefix.size()));
                    matched = true;
                }
            }
            if (matched) continue;
        }
        if (search.done) continue;
        SingleValueRow(search, TableRowFields(row, 2), T.VssTable[n]);
    }
}

void SpeedTableLoad::ReadReferenceTable(const std::string& key, TypeLineCursor& cursor) {
    int n = ++referenceTables_;
    StartTable(T.VSpeedKeys, T.VSpeedTable, n, key);
    Search search;
    std::string row;
    while (NextRow(cursor, row) && !IsEndRow(row)) {
        if (search.done) continue;
        SingleValueRow(search, TableRowFields(row, 2), T.VSpeedTable[n]);
    }
    lastReference_ = T.VSpeedTable[n];
}

bool SpeedTableLoad::FlapRowSpeed(const std::string& key, const std::string& value, double& speed) {
    if (value.find("vref") == std::string::npos) {
        speed = Val(value);
        return true;
    }
    // The offset is read from the value's last two characters, so "vref+5" adds 5 and "vref+10"
    // adds 10.
    double offset = Val(value.size() >= 2 ? value.substr(value.size() - 2) : value);
    // vret and vmax add the offset to CduVSpeed4 as it stands when called. vext with "vref+" adds
    // it to the first reference table and fails when none was read.
    if (key == "vret" || key == "vmax") {
        speed = T.CduVSpeed4 + offset;
        return true;
    }
    if (key == "vext" && value.find("vref+") != std::string::npos) {
        if (T.VSpeedTable.size() < 2) return false;
        speed = T.VSpeedTable[1] + offset;
        return true;
    }
    bool found = false;
    // Otherwise the value names a table as "vref<key>". When several keys match, the last one
    // wins.
    for (size_t i = 1; i < T.VSpeedKeys.size(); ++i) {
        if (value.find("vref" + T.VSpeedKeys[i]) != std::string::npos) {
            speed = T.VSpeedTable[i] + offset;
            found = true;
        }
    }
    return found;
}

void SpeedTableLoad::SelectSpeeds() {
    // Reference speed of the configuration.
    double r = lastReference_;
    std::string config = WithoutLeadingBlanks(Display.FlapConfigText);
    if (!config.empty())
        for (size_t i = 1; i < T.VSpeedKeys.size(); ++i)
            if (T.VSpeedKeys[i] == config) r = T.VSpeedTable[i];
    // When no reference was found, the table whose key reads as the smallest number under 100 is
    // used. For example, keys "3" and "1" pick table 1.
    if (r == 0) {
        double smallest = 100;
        for (size_t i = 1; i < T.VSpeedKeys.size(); ++i) {
            double k = Val(T.VSpeedKeys[i]);
            if (k < smallest) {
                smallest = k;
                r = T.VSpeedTable[i];
            }
        }
    }

    // Stall speed of the configuration.
    double s = 0;
    for (size_t i = 1; i < T.VssKeys.size(); ++i) {
        const std::string& key = T.VssKeys[i];
        // Without the external throttle mode, the flap label picks the table, with "UP" meaning
        // key "0". With it, mode m picks key m - 1, so mode 3 picks "2". The first match wins, and
        // s stays 0 when nothing matches.
        bool match = SimFlags.ExtThrottleMode == 0
                         ? (Display.FlapConfigText == "UP" && key == "0") || key == config
                         : key == std::to_string(SimFlags.ExtThrottleMode - 1);
        if (match) {
            s = T.VssTable[i];
            break;
        }
    }
    // Entries 1 to 5 map to keys "0" to "4", except that entry 2 reads key "11" on the ground. An
    // entry with no matching table keeps its earlier value.
    const std::string byFlap[6] = {"", "0", Sim.OnGround ? "11" : "1", "2", "3", "4"};
    for (int entry = 1; entry <= 5; ++entry) {
        for (size_t i = 1; i < T.VssKeys.size(); ++i) {
            if (T.VssKeys[i] == byFlap[entry]) {
                T.VssByFlap[entry] = T.VssTable[i];
                break;
            }
        }
    }
    T.VssCurrent = s;

    // Take-off speeds and landing reference, with the companion's record when it runs.
    if (SimFlags.PeerVersion3 == 0) {
        T.V1Speed = tableV1_, T.VRSpeed = tableVR_, T.V2Speed = tableV2_;
        T.CduVSpeed4 = r;
        return;
    }
    const CduTypeRecord& c = CduData;
    bool cleared = c.SpeedsCleared != 0;
    // A negative companion speed wins as its magnitude. Cleared speeds give 0, and the reference
    // turns negative. Otherwise VR and V2 take the larger of the table and companion values, so a
    // table VR of 140 against 138 gives 140.
    T.V1Speed = c.TakeoffV1 < 0 ? -c.TakeoffV1 : cleared ? 0 : tableV1_;
    T.VRSpeed = c.TakeoffVR < 0 ? -c.TakeoffVR
                : cleared       ? 0
                                : std::max<double>(tableVR_, c.TakeoffVR);
    T.V2Speed = c.TakeoffV2 < 0 ? -c.TakeoffV2
                : cleared       ? 0
                                : std::max<double>(tableV2_, c.TakeoffV2);
    T.CduVSpeed4 = c.ApproachVRef < 0 ? -c.ApproachVRef : cleared ? -r : r;
}
