#pragma once
// Values arrive from the link as the simulator holds them, and a simulator (or a program
// writing into its offsets) can hold anything. The link binder checks every number an export
// hands back in a 64-bit float: one that is not a number or infinite keeps that output's last
// good value, and one beyond what its field holds is limited to the nearest end. Each output
// is logged once.
#include <cstddef>
#include <cstdint>

// The arguments of an export (bit n for argument n, counted from 0) that hand over raw bytes
// in a 64-bit float, such as text read 8 bytes at a time: they are not numbers, so the binder
// passes them on unchanged and never checks them.
uint32_t LinkByteOutputs(const char* exportName);
// Checks the value an export left in its argument (counted from 0); the poll's flight data
// is checked against the ranges of what it carries, every other value against the widest
// word the simulator sends.
void GuardLinkValue(const char* exportName, size_t argument, double& value);
// Forgets the last good values and what was logged (start of a run, tests).
void ResetLinkValueGuard();
