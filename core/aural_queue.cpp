#include "core/aural_queue.h"

#include "core/state/ecam_state.h"

void AddSound(int32_t n) {
    Ecam.SoundQueue.push_back(n);
}
