#pragma once
// Values arrive from the link as the simulator holds them, and a simulator (or a program
// writing into its offsets) can hold anything. The link binder checks every floating-point
// value an export hands back: one that is not a number or infinite keeps that output's last
// good value, and one beyond what its field holds is limited to the nearest end. Each output
// is logged once.
#include <cstddef>

// Checks the value an export left in its argument (counted from 0); the poll's flight data
// is checked against the ranges of what it carries, every other value against the widest
// word the simulator sends.
void GuardLinkValue(const char* exportName, size_t argument, double& value);
// Forgets the last good values and what was logged (start of a run, tests).
void ResetLinkValueGuard();
