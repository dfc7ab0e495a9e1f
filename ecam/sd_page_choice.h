#pragma once
// The ECAM flight phase, the choice of the lower ECAM (SD) page with its publication to the
// simulator, and the CRUISE page flag. Run by every ECAM frame call while the link is up.
#include <cstdint>
#include <string>

// Offsets the page choice writes.
inline constexpr int32_t kSdPageOffset = 0x552C;        // SD page number, 2 bytes
inline constexpr int32_t kEcamSelLightOffset = 0x5544;  // ECAM key light, 1 byte
inline constexpr int32_t kFlightPhaseOffset = 0x5547;   // flight phase, 1 byte

// Flight phase 1 to 10 from the ground state, engines, speeds and heights.
void UpdateFlightPhase();
// SD page by the ALL key, failures, manual requests, checks and the flight phase.
void ChooseSdPage();
// Whether the SD engine page shows CRUISE.
void UpdateCruisePageFlag();

// The name a system page number passes to the system pages; false for the numbers that
// keep the previous name (0, 1, 13 to 17 and anything outside the table).
bool SdPageNameFor(int page, std::string& name);
