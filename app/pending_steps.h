#pragma once
// Steps of the data cycle and overlays that later work fills in. Each is called at its
// place in the cycle or the frame; until then its body is empty (pending_steps.cpp).
#include <cstdint>
#include <string>

// Data cycle, first half.
void ShowDataUpdateCheck();     // the loader window's update check, every 15 s
void ShowDataRecordLocation();  // program-location list, once per run
void ShowDataComputerName();    // the computer's name, while it is not known

// Start-up: the loader window's update check and build text; shown for 2 s, or made
// invisible at once when silent. Closed once the rendering set-up is done.
void ShowLoaderWindow(bool silent);
void CloseLoaderWindow();

// Overlays of the frame and loaders it calls.
void LoadStatusFile();
int32_t PlanUpperBound();  // upper bound of the active plan's waypoints; 0 = no plan

// ECAM control-panel keys and the message texts.
void EcamClear(int16_t which);
void EcamRecall();
void ConfigConfirm();
void MasterSwitches(int16_t which);
void ResetSysMessages();
