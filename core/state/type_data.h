#pragma once
// Values of the aircraft type file, the speed tables and V-speeds derived from it, and the
// state of the type loader. Written by the type-file reader (through the settings reader)
// and start-up; the data cycle and the frame composition keep the loader state, the PFD's
// characteristic speeds the derived values.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct TypeDataRecord {
    std::string AircraftType;  // upper case, expanded ("A340-600" for "a346")
    std::string EngineMaker;   // upper case; ECAM messages test "CFM" and "IAE"
    bool IsWidebody = false;
    bool IsA330 = false;
    bool IsA330b = false;
    bool IsA380 = false;
    bool IsPW = false;         // CDU mode: the record's engine text holds "PW"
    int32_t CduCruiseAlt = 0;  // CDU mode: cruise altitude, feet
    int16_t FlapPosCount = 0;  // number of "flppos" lines, 0 to 10
    // Flap configurations: column 1 flppos, 2 flpset, 3 vmin, 4 vret, 5 vext, 6 vmax (knots);
    // row n for the n-th "flppos" line, 0 to 10. TypeApLines[column][row].
    std::array<std::array<double, 11>, 7> TypeApLines{};
    double flpadd1 = 0;    // gross-weight threshold 1
    double flpadd2 = 0;    // gross-weight threshold 2
    double flpkts1 = 0;    // knots added above flpadd1
    int32_t flpkts2 = 0;   // knots added above flpadd2
    double togapitch = 0;  // flight-director pitch targets, degrees
    double togapitchpreinit = 0;
    double togapitchinit = 0;
    double togapitch1eng = 0;
    double egtfactor = 1;      // the engine display multiplies every EGT by it
    double netweight = 0;      // zero-fuel weight written to the simulator while it has none
    int16_t TypeRadioAlt = 0;  // feet subtracted from the radio altitude shown
    double maxmach = 0.82;     // maximum operating Mach number

    // Speed tables; index 0 is not used.
    std::vector<std::string> VssKeys = {""};
    std::vector<double> VssTable = {0};
    std::vector<std::string> VSpeedKeys = {""};
    std::vector<double> VSpeedTable = {0};
    std::array<double, 9> VssByFlap{};  // stall speed per flap lever position, 1 to 5 used
    double VssCurrent = 0;              // stall speed of the current configuration
    double V1Speed = 0;                 // take-off speeds, knots; 0 = none
    double VRSpeed = 0;
    double V2Speed = 0;
    double CduVSpeed4 = 0;  // landing VREF; negative while the companion cleared speeds

    // Loader state.
    bool TypeReload = false;      // request to (re)load the type file
    bool TypeLoading = false;     // a load is in progress
    double TypeLoadTime = -1e9;   // monotonic seconds of the last load start
    std::string FmaWidthType;     // AircraftType at the last FMA width measurement
    std::string CduTypeFileDate;  // date of "cdutype.bin" at the last check
    std::string CduTypeLastDate;  // date of "cdutype.bin" when last read
};

extern TypeDataRecord TypeData;
