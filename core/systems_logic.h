#pragma once
// The aircraft-systems logic: conditions the values of the systems program (lags, rate
// limits, clamps, failures) and models what the program itself must when it does not run.
#include <cstdint>
#include <string>

// One step of the systems model.
void SystemsProc();
// The step the displays ask for: runs SystemsProc once per cycle (Program.CycleSerial),
// however many displays of the page call it, so its rates keep their speed.
void SystemsProcOncePerCycle();
// Moves current towards target at rate units per second (rate given as text), never past
// it; within one step (10 above a rate of 10, else 1) it closes a fraction rate / 5 of the
// gap instead, at most the whole gap.
void ApuProc(double& current, double target, const std::string& rate);
// Fetches the engine oil (mode 1) and vibration values and adds the vibration failures.
void OilProc(int16_t mode);

// Longest time step of the brake model: a stalled frame does not heat the brakes more.
inline constexpr double kBrakeStepMaxSec = 1.0;
