#pragma once
// State words derived from the link each cycle. Only the fields that the core services
// read are declared here.
#include <cstdint>

struct SimDataFlags {
    int16_t EngineCount = 0;       // engines of the simulated aircraft
    int32_t PeerVersion3 = 0;      // version word of the flight-management companion; 0: absent
    int16_t ExtThrottleMode = 0;   // external flap lever: 0 none, 1 to 5 for positions 0 to 4
    int16_t SimIsXPlane = 0;       // non-zero when the simulator is the other-simulator bridge
    double StandAlone1 = 0;        // output 1 of fsStandAlone
    int32_t SimStateFlags = 0;     // non-zero while paused or not flying normally
    int32_t SystemsPeerValue = 0;  // non-zero while the aircraft-systems companion runs
    int16_t DataInvalid1 = 0;      // values invalid: valves and boxed values show "XX"
};

extern SimDataFlags SimFlags;
