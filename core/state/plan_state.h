#pragma once
// PlanState: the flight plan as the plan loader (plan/) reads it from the companion's plan
// files, a route file or a simulator plan, with the loader's own state. Written by the plan
// loader and route drawing (plan/); the ND's text layer also moves the active index and
// names a runway record. The ND's text layer and vertical display read the arrays.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// PlanWaypoint: one point of a flight plan, the 119-byte record of the companion's plan
// files and the element of the plan arrays. Texts keep their fixed lengths; an empty
// element holds character code 0 in its texts.
// Bytes of one record in a plan file (packed, little-endian).
inline constexpr size_t kPlanRecordSize = 119;

struct PlanWaypoint {
    std::string Kind = std::string(3, '\0');  // not read
    // Second text: "*ISIB"/"*ISOB" markers, runway name, turn side of a hold ("L" left).
    std::string Name = std::string(22, '\0');
    int16_t Word25 = 0;           // not read
    int16_t ConstraintAmber = 0;  // non-zero: constraint circle amber instead of magenta
    int32_t Long29 = 0;           // not read
    std::string Ident = std::string(8, '\0');  // identifier; kinds are recognised by its text
    double Lat = 0;                            // degrees, north positive
    double Lon = 0;                            // degrees, east positive
    int32_t Long57 = 0;                        // not read
    double Heading = 0;                        // course, degrees (runway heading on runways)
    float Bearing = 0;                         // bearing of a radial drawn from a fix, degrees
    float Extent = 0;                          // runway length, or radius of a fix ring (NM)
    float Altitude = 0;  // feet; negative = an altitude constraint of that magnitude
    int32_t Long81 = 0;  // not read
    std::string LegCode = std::string(4, '\0');  // leg marker "*IB", "*OB", "*AB", "*DI"
    int16_t PointKind = 0;                       // 3200: a cyan point
    float LegDistance = 0;                       // hold straight leg, NM (when LegTime is 0)
    float LegTime = 0;                           // hold straight leg, minutes
    int32_t Long99 = 0;                          // not read
    int16_t Flags = 0;                           // bit value 1: the active waypoint
    int16_t Flags2 = 0;    // 2048: a leg given by Course10; bit value 128: turn-back arc
    int16_t TimeTens = 0;  // time to the point, tens of seconds
    int16_t Word109 = 0;   // not read
    float MagVar = 0;      // degrees subtracted from a hold's headings
    int16_t Course10 = 0;  // course in tenths of a degree (a hold's course in degrees)
    int16_t Speed = 0;     // knots; negative = a speed constraint of that magnitude
};

// One map label of the route list kept as data: its text (Windows-1252), its place in ND
// units of the plan frame and its symbol kind.
struct RouteMark {
    std::string Label;
    float East = 0;
    float North = 0;
    float Kind = 0;
};

// The labels of a piece of the route list that share a colour and a size: one batch.
struct RouteMarkBatch {
    std::array<float, 4> Colour = {};
    float Size = 0;
    std::vector<RouteMark> Marks;
};

// A piece of the route list: the list of what the route draws before its labels, the labels
// in batches, and the colour that list leaves current.
struct RouteRun {
    uint32_t List = 0;
    std::vector<RouteMarkBatch> Batches;
    std::array<float, 4> ColourAfter = {};
};

struct PlanState {
    // Element 0 is never part of the plan; the points are elements 1 to the upper bound.
    std::vector<PlanWaypoint> PlanWaypoints = std::vector<PlanWaypoint>(1);
    // Top of climb and descent, then the route from the active waypoint on (from 1).
    std::vector<PlanWaypoint> PlanPseudoWaypoints = std::vector<PlanWaypoint>(1);
    int16_t PlanActiveIndex = 0;     // element of PlanWaypoints holding the active waypoint
    double PlanRunwayElevation = 0;  // altitude of the last runway of the route, ft; 0 none
    int16_t PlanSource = 0;          // 0 companion's plan, 1 route file, 2 simulator plan
    int16_t LoadPlanBusy = 0;        // a plan load runs; a nested call returns at once
    int16_t NoFsPlansFolder = 0;     // the drive root's plan folder was found empty
    std::string PlanFileDate;        // date and time of the companion's plan at the last load
    PlanWaypoint HoldWaypoint;       // holding fix handed to the hold geometry
    std::string XmlWaypointIdent;    // identifier of the last waypoint line of an XML plan
    int16_t XmlPlanActive = 0;       // the XML header was seen in the plan being read
    // The route list in drawing order while route labels are drawn in batches: the ND calls
    // each run's list and draws its labels after it. Empty: list 99 holds the whole route.
    std::vector<RouteRun> RouteRuns;
    bool RouteListWaiting = false;  // list 99 is still to be compiled from the runs
};

extern PlanState Plan;
