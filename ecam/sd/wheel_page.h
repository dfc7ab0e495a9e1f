#pragma once
// The sections of the landing gear, wheels and brakes page, drawn in its order.
#include <array>
#include <cstdint>

// Per-frame fault table of the spoilers: [1..5] spoiler i, 0 normal, 1 degraded, 2 lost;
// [0] the braking-system fault flag.
using SpoilerStates = std::array<int16_t, 6>;

// The spoilers across the top (narrow-body); fills the fault table.
void DrawWheelSpoilers(SpoilerStates& state);
// Steering, anti-skid and braking-mode texts.
void DrawBrakingModes(const SpoilerStates& state);
// The main wheels, release indicators, brake temperatures and autobrake.
void DrawWheelsAndBrakes(int wheelCount);
// The release indicator: two groups of three short bars centred on (x, y), text size.
void ReleaseBars(double x, double y, double size);
