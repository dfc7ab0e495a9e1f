#pragma once
// Traffic on the ND: the simulator's TCAS table read one slot per frame into the target
// records, each target's path predicted against the own aircraft, the advisory bits and
// sounds, and one display list per target (1701 to 1800) called through lists 2100 and
// 1700 by the NAV and ARC maps.
#include <cstdint>
#include <string>

#include "core/state/traffic_state.h"

// One frame of the traffic scan: one slot read, one near-target read, one list rebuilt.
void crtNDTraffic(double x, double y);
// The fixed pattern of the TCAS self-test, drawn in place of the traffic list.
void glTCASTest(int mode);

// Records 1 to this many have a display list; the rest are kept but not drawn.
inline constexpr int kTrafficListCount = 100;

// The threat of a target after predicting both paths for up to 45 s: 0 other, 1
// proximate, 2 traffic advisory, 3 resolution advisory; with the time and the two altitudes
// of the step that ended the prediction.
struct ThreatPrediction {
    int level = 0;
    int t = 0;
    double ownAltitude = 0;
    double targetAltitude = 0;
};
ThreatPrediction PredictThreat(const TcasTarget& target);

// The altitude label of a target, relative altitude in hundreds of feet, and its arrow
// (+1 climb above the alert difference, -1 below it, 0 none).
struct TrafficLabel {
    std::string text;
    int arrow = 0;
};
TrafficLabel AltitudeLabel(int relAlt, int alertHundreds);
