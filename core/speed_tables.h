#pragma once
// The weight-dependent speed tables of the aircraft type file and the choice of V-speeds.
// A table is reduced, while it is read, to the values at the current gross weight by linear
// interpolation between the two rows that enclose it.
#include <string>
#include <vector>

// The raw lines of the type file and the position of the next one to read.
struct TypeLineCursor {
    const std::vector<std::string>& lines;
    size_t next = 0;
    bool AtEnd() const { return next >= lines.size(); }
    const std::string& Next() { return lines[next++]; }
};

// The tables of one load of the type file. Results go to TypeData.
class SpeedTableLoad {
  public:
    // Each reads its table's rows from the cursor up to and including the end row.
    void ReadTakeoffTable(TypeLineCursor& cursor);
    void ReadStallTable(const std::string& key, TypeLineCursor& cursor);
    void ReadReferenceTable(const std::string& key, TypeLineCursor& cursor);
    // The speed of a "vmin", "vret", "vext" or "vmax" value: a number, or a reference speed
    // plus an offset when the value holds "vref". False when a reference matches no table.
    static bool FlapRowSpeed(const std::string& key, const std::string& value, double& speed);
    // After the file: take-off speeds, landing reference and stall speeds of the current
    // configuration.
    void SelectSpeeds();

  private:
    struct Search {
        bool done = false;
        bool hasPrevious = false;
        double previousWeight = 0;
        std::vector<double> previous;
    };
    // One row of a stall or reference table; returns the table's value so far.
    static void SingleValueRow(Search& search, const std::vector<double>& fields, double& value);

    int stallTables_ = 0;
    int referenceTables_ = 0;
    double lastReference_ = 0;
    bool takeoffDone_ = false;
    double tableV1_ = 0, tableVR_ = 0, tableV2_ = 0;
};

// Fields of a table row: cleaned, tabs as blanks, split at single blanks, each read as a
// number (a missing field reads as 0).
std::vector<double> TableRowFields(const std::string& row, size_t count);
