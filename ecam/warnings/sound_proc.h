#pragma once
// Sends the aural alert queue (core/aural_queue.h) to the simulator's sound player, which
// plays the number written to offset 0x5564.
#include <cstdint>

inline constexpr int32_t kSoundOffset = 0x5564;

// Called once per main cycle while the link is connected. Writes the oldest waiting alert
// when more than 1 s has passed since the last one went out (none while the FWC 1+2 fault is
// active) and flushes the link's writes. The alert leaves the queue only when the link
// queued its write; a refused write is tried again a second later.
void SoundProc();
