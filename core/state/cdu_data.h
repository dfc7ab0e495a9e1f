#pragma once
// The flight-management companion's type record, read whole from "cdutype.bin".
// Only the fields used so far are declared here; the type-record reader owns the layout.
#include <cstdint>

struct CduTypeRecord {
    double ClockOffset = 0;  // seconds added to the simulator's time of day for the UTC clock
};

extern CduTypeRecord CduData;
