#pragma once
// The standby instruments' fixed symbols: RMI card and index marks, glass effect,
// altimeter dial and the airspeed indicator.
// Each builder draws the contents of its numbered list (gl/list_numbers.h) and is
// registered from its own file; the rebuild (gl/relist.h) opens and closes the list.

void BuildRmiCard();        // 4003
void BuildRmiIndexMarks();  // 4004
void BuildGlassEffect();    // 8201

void BuildStbyAltimeterDial();  // 700

void BuildStbySpeedPointer();  // 702
void BuildStbySpeedHub();      // 710
void BuildStbySpeedDial();     // 711
