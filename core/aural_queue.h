#pragma once
// The aural alert queue: numbers wait in Ecam.SoundQueue until the sound player sends
// them to the simulator one by one.
#include <cstdint>

// Appends the aural alert number n to the queue.
void AddSound(int32_t n);
