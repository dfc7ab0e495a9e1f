#pragma once
// The compressor outlet temperature of each air-conditioning pack, its outlet text and
// the pack fault variables it sets and clears. Runs on every frame of the bleed page.

// Moves Ecam.PackTemp toward the packs' targets at 8 deg/s up and 5 deg/s down (pack off)
// over the monotonic time since the last pass; the first pass settles at the target.
void AdvancePackTemperatures();
