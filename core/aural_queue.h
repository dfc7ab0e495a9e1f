#pragma once
// The aural alert queue: numbers wait in Ecam.SoundQueue, oldest first, until SoundProc
// (ecam/warnings/sound_proc.h) writes them to the simulator one a second.
#include <cstddef>
#include <cstdint>

// Most alerts the queue holds; a further alert drops the oldest waiting one.
inline constexpr size_t kSoundQueueLimit = 32;

// Appends the aural alert number n to the queue. While the simulator is paused
// (SimFlags.SimStateFlags non-zero) the alert is dropped, not deferred. On a full queue the
// oldest alert is dropped; the first drop after the queue last moved is logged.
void AddSound(int32_t n);
