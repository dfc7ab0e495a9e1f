#pragma once
// Learning of the N1 that each thrust-lever position commands: whenever lever 1 and engine
// 1 have been steady for more than 2 s, their pair is stored in the throttle detent table
// and the gaps between learned positions are filled by straight lines.

// One learning step per data cycle.
void ShowDataThrottleLearning();
// Forgets the last lever position and N1 seen.
void ResetThrottleLearning();
