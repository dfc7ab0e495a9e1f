#pragma once
// The ECAM control-panel operations behind CLR, RCL, the master warning and caution
// pushbuttons and the T.O CONFIG pushbutton. They run between frames and change what the
// next warning pass reads: the procedure paging, the messages' Cleared flags, the
// acknowledgement, the STATUS page request and the configuration test.
#include <cstdint>

inline constexpr int32_t kEcpPageOffset = 0x5544;       // panel page byte
inline constexpr int32_t kPanelCommandOffset = 0x04F4;  // panel command word

// CLR. button 2 also acknowledges, pages the right column and clears shown messages of
// classes 0 to 2; any other button clears shown messages of classes 3 to 6. Presses 0.15 s
// or less after the last accepted one (monotonic clock) are ignored.
void EcamClear(int16_t button);
// RCL: un-clears every message and restarts the procedure at its first page.
void EcamRecall();
// A master pushbutton: which non-zero acknowledges, 0 only withdraws the acknowledgement.
void MasterSwitches(int16_t which);
// T.O CONFIG: gives a pending confirmation, raises "toconfig", or toggles the test.
void ConfigConfirm();
