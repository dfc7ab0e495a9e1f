/*
 * Sends at most one queued aural alert per call to the simulator's sound word, with more than a
 * second between sends and nothing at all while the FWC 1+2 fault is the active code. The spacing
 * timer restarts before the write, so a refused sound stays at the front of the queue and is tried
 * again a second later. NoteRefused logs only the first refusal, until a successful write clears
 * the flag.
 */
#include "ecam/warnings/sound_proc.h"

#include <string>

#include "core/failure_codes.h"
#include "core/link_calls.h"
#include "core/log.h"
#include "core/state/ecam_state.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/warn_timer.h"

namespace {

constexpr double kSoundSpacingSec = 1;

void NoteRefused(int32_t sound, int32_t result) {
    if (Ecam.SoundWriteRefused) return;
    Ecam.SoundWriteRefused = 1;
    LogMsg("sound " + std::to_string(sound) + " not written (link result " +
           std::to_string(result) + "); kept in the queue");
}

}  // namespace

void SoundProc() {
    if (Ecam.AtaCode == kFailFwc12Fault) return;
    auto& queue = Ecam.SoundQueue;
    if (queue.empty()) return;
    if (TimerElapsed(Ecam.LastSoundTime) <= kSoundSpacingSec) return;
    const int32_t sound = queue.front();
    TimerStart(Ecam.LastSoundTime);
    // Output of the warnings: the sound player on the simulator side reads this word.
    const int32_t result = LinkSeam().WriteI(kSoundOffset, sound);
    if (result != 0) return NoteRefused(sound, result);
    SimRequest();
    Ecam.SoundWriteRefused = 0;
    LogMsg("sound " + std::to_string(sound));
    queue.pop_front();
    // Sounds dropped while the queue was full are reported only after a successful send, and the
    // count is then reset.
    if (Ecam.SoundsDropped > 0) {
        LogMsg("aural queue: " + std::to_string(Ecam.SoundsDropped) + " sounds dropped while full");
        Ecam.SoundsDropped = 0;
    }
}
