/*
 * Appends alert numbers to Ecam.SoundQueue, capped in length, dropping new ones while paused and
 * the oldest when full.
 */
#include "core/aural_queue.h"

#include <string>

#include "core/log.h"
#include "core/state/ecam_state.h"
#include "core/state/sim_data_flags.h"

void AddSound(int32_t n) {
    if (SimFlags.SimStateFlags != 0) return;
    auto& queue = Ecam.SoundQueue;
    if (queue.size() >= kSoundQueueLimit) {
        // Only the drop that moves SoundsDropped off zero is logged.
        if (Ecam.SoundsDropped++ == 0)
            LogMsg("aural queue full: sound " + std::to_string(queue.front()) + " dropped");
        queue.pop_front();
    }
    queue.push_back(n);
}
