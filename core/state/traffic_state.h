#pragma once
// TrafficState: the ND's traffic targets read from the simulator's TCAS table one slot per
// frame, and the scan's position in the table. Written by the traffic display (nd/traffic.cpp).
#include <cstdint>
#include <string>
#include <vector>

// One traffic target.
struct TcasTarget {
    std::string Label;        // callsign, upper case, at most 18 characters
    double Latitude = 0;      // degrees
    double Longitude = 0;     // degrees
    int32_t Altitude = 0;     // feet
    float Heading = 0;        // degrees, 0 < h <= 360
    float GroundSpeed = 0;    // knots
    float VerticalSpeed = 0;  // feet per minute
    int32_t Id = 0;           // identifier in the simulator's table; 0 marks a free record
    double Updated = 0;       // monotonic seconds of the last update
    int32_t Slot = 0;         // table slot the target was first read from
    int32_t SortKey = 0;      // distance in NM at the last list build (1000: not moving)
};

// One record of the simulator's TCAS table as the link returns it, heading in degrees.
struct TcasSlotRecord {
    int32_t Id = 0;
    double Latitude = 0;
    double Longitude = 0;
    double Altitude = 0;
    int32_t Heading = 0;  // raw 65536 = 360 degrees until converted
    int32_t GroundSpeed = 0;
    int32_t VerticalSpeed = 0;
};

struct TrafficState {
    // Element 0 is never used; the upper bound grows by one when a new target finds no
    // free record and never shrinks.
    std::vector<TcasTarget> TcasTargets = std::vector<TcasTarget>(1);
    int16_t TcasCount = 0;       // entries of the simulator's table
    int32_t TcasSlotIndex = 0;   // slot requested this frame (0 to TcasCount)
    int32_t TcasSlotAsked = 0;   // slot actually requested by the last read
    int32_t TcasCloseIndex = 0;  // record (1 to 10) whose slot is read again
    int16_t TcasDrawIndex = 0;   // record whose list is rebuilt this frame
    double TcasRaTime = 0;       // monotonic seconds when an advisory was last raised
    int16_t TcasRaBitsPrev = 0;
    int32_t TcasRaVsPrev = 0;
    TcasSlotRecord SlotBuffer;   // the last table slot read
    TcasSlotRecord CloseBuffer;  // the last near-target record read
    bool ListsCleared = false;   // lists 1701 to 1800 emptied of the glyphs they start with
};

extern TrafficState Traffic;
