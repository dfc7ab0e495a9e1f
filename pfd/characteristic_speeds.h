#pragma once
// The characteristic speeds of the speed tape: flap configuration, VLS, alpha protection
// and alpha max, VMAX, the next flap limit, F/S, green dot and the target speed. The tape
// (pfd/speed_tape.cpp) runs these steps each frame in its drawing order; results go to
// PfdTapes and are published to the companions through the offset space.

// Flap lock: latches the flap position at a flap failure and sounds once when it moves.
void SpeedsFlapLock();
// The stall speed of an external flap index and the lift-off time.
void SpeedsFrameStart();
// The target speed (SpeedTarget, TargetValue, TargetOffset).
void SpeedsTarget();
// The flap lever on the 0..40 scale (LeverDragValue).
void SpeedsFlapLever();
// The flap row, configuration text and the flap and F/S speeds of the type table.
void SpeedsFlapRow();
// Weight and minimum speed, phase, ground reset, low-flap alert, frame factor and the
// low speeds. True when the in-flight low-speed bands are to be drawn.
bool SpeedsLowSpeeds();
// VMAX and the top of the overspeed band.
void SpeedsMaximum();
// The F/S letter and speed; true when the F/S mark may be drawn.
bool SpeedsFsLetter();
// Green dot and the published speeds; only with an aircraft type.
void SpeedsGreenDotAndPublish();
// Take-off speeds cleared when the flight-management companion has none.
void SpeedsTakeoff();

// The external flap index in use this frame: ExtThrottleMode, or the last index that fitted
// the flap and stall tables when it does not.
int FlapIndexInUse();
