/*
 * Steps the terrain mode (1 to 3), colour (0 to 2) and size (0 to 3) round their ranges. Each step
 * clears the terrain list key and scan time so that the terrain is built again.
 */
#include "app/input/terrain_settings.h"

#include <cstdint>

#include "core/state/display_state.h"
#include "core/state/settings.h"

namespace {

// A value at or above last wraps to first (mode 3 becomes 1), while a value below first only
// increases by one.
void StepRound(int16_t& setting, int first, int last) {
    setting = static_cast<int16_t>(setting + 1 > last ? first : setting + 1);
    ResetTerrainLists();
}

}  // namespace

void ResetTerrainLists() {
    Display.TerrainListKey.clear();
    Display.TerrainScanTime = 0;
}

void StepTerrainMode() {
    StepRound(Settings.TerrMode, 1, 3);
}

void StepTerrainColour() {
    StepRound(Settings.TerrColour, 0, 2);
}

void StepTerrainSize() {
    StepRound(Settings.TerrSize, 0, 3);
}
