#pragma once
// PlanState: the active flight plan as the plan loader reads it from the companion's plan
// files (plan/), and the active waypoint that the ND's text layer shows.
#include <cstdint>
#include <string>
#include <vector>

// One point of a plan file (119 bytes on file); the members the program reads.
struct PlanWaypoint {
    std::string Name;  // 22 characters: runway name, markers, turn side of a hold
    int16_t ConstraintAmber = 0;
    std::string Ident;  // 8 characters; a leading blank marks special points (" RWY")
    double Lat = 0;
    double Lon = 0;
    double Heading = 0;
    float Bearing = 0;
    float Extent = 0;
    float Altitude = 0;   // feet; negative = an altitude constraint
    std::string LegCode;  // 4 characters
    int16_t PointKind = 0;
    float LegDistance = 0;  // NM
    float LegTime = 0;      // minutes
    int16_t Flags = 0;      // bit 1: the active waypoint
    int16_t Flags2 = 0;     // bit 0x80: a hold
    int16_t TimeTens = 0;
    float MagVar = 0;
    int16_t Course10 = 0;
    int16_t Speed = 0;  // knots; negative = a speed constraint
};

struct PlanState {
    // Element 0 comes first and is a plan point like the others; the upper bound is the
    // last element.
    std::vector<PlanWaypoint> PlanWaypoints = std::vector<PlanWaypoint>(1);
    int32_t PlanActiveIndex = 0;  // element of PlanWaypoints that holds the active waypoint
};

extern PlanState Plan;
