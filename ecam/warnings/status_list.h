#pragma once
// The STATUS and INOP SYS lists of the STATUS page (Ecam.StatusItems, Ecam.InopItems): texts
// of mark-up entries, each ended by "#". Rebuilt at most every 3 s from the system state,
// the failure code and, in test mode, the test section of the status script.
#include <cstdint>
#include <string>

inline constexpr int kMaxStatusEntries = 21;  // STATUS entries the page takes
inline constexpr int kMaxInopEntries = 20;    // INOP SYS entries the page draws

// Rebuilds the lists when 3 s have passed since the last rebuild. Called every SD frame.
void StatusPrep();

// When cond is non-zero, appends mess + "#" to the INOP list unless it is there already,
// then sets Ecam.StatusScenario to scenario when that is non-zero. When cond is 0 and the
// entry is listed, the list is cut before it.
void InopAdd(const std::string& mess, int32_t cond, int16_t scenario = 0);
// As InopAdd for the STATUS text; mess is appended without "#".
void StatusAdd(const std::string& mess, int32_t cond);

// Cuts list after its first maxEntries entries ("#"-ended); text after them is dropped.
void BoundItemList(std::string& list, int maxEntries);
