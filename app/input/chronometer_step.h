#pragma once
// The chronometer's one button: off (0) becomes running (the time of day in seconds at the
// start), running becomes stopped (minus the elapsed seconds), stopped becomes off.
void StepChrono(double& start);
