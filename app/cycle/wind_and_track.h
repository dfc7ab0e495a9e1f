#pragma once
// Wind, windshear detection and simulation, flight-path angle and track: steps of the data
// cycle's radio-navigation group (app/cycle/radio_navigation.cpp runs them in this order).

// Forgets the wind readings, so that the detection after a reconnection starts from the
// readings that follow it.
void ForgetWindReading();
// Reads the wind, unless a simulated windshear drives it, and turns it into degrees.
void ReadWind();
// A wind-speed change of more than 5 kt triggers the windshear warning above 50 ft.
void DetectWindshear();
// The simulated windshear: the captain side draws a new wind every 0.5 to 2.5 s and
// publishes it at offset 0x5950; the first-officer side takes it from there.
void SimulateWindshear();
// Starts and stops the simulation from the system variable "windshearsim" and ends the
// warning 5 s after its last trigger.
void UpdateWindshearState();
// Wind triangle, flight-path angle, drift and the ground track.
void TrackAndFlightPath();
