#pragma once
// The active route of the companion's plan compiled into the route list: the point pass
// (labels, constraints, rings, runways, plan arrays), the line pass (lead-in and route
// line) and the pseudo-waypoint steps that run inside them.
#include <vector>

#include "core/state/plan_state.h"
#include "plan/plan_drawing.h"

// Working state of one build.
struct RouteBuild {
    explicit RouteBuild(std::vector<PlanWaypoint>& records) : recs(records) {}
    std::vector<PlanWaypoint>& recs;  // the plan file's records, elements 0 to n (n empty)
    size_t start = 0;                 // first element of the point pass
    size_t firstLeg = 0;              // element that starts the lead-in segment; 0 none
    bool atStart = true;
    size_t cyanNewer = 0, cyanOlder = 0;  // last two cyan points without the arc bit
    bool plainPoint = false;              // a point that is no path, pseudo or runway entry
    bool dashed = false;                  // the route line is stippled
    PlanPoint lastNamed;
    bool afterDiscontinuity = false;
    float previousAltitude = 0;  // of the level-off test
    bool levelOffPlaced = false;
    int unlabelledAltitudes = 0;  // constraints whose altitude no label can show

    size_t last() const { return recs.size() - 1; }
};

// Builds the route from the records into the open route list and fills PlanWaypoints,
// PlanActiveIndex, PlanRunwayElevation and PlanPseudoWaypoints.
void BuildActiveRoute(std::vector<PlanWaypoint>& recs);

// Pseudo waypoints: the collection of PlanPseudoWaypoints (every entry of the point pass),
// the level-off test (entries of the line pass) and the symbols from element s on.
void CollectPseudoWaypoint(const PlanWaypoint& w);
void LevelOffTest(RouteBuild& b, PlanWaypoint& w);
void DrawPseudoWaypointSymbols(const RouteBuild& b, size_t s);
