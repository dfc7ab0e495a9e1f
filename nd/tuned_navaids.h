#pragma once
// The program's own radio receivers, for companions that leave radio navigation to it:
// the stations of the tuned NAV1, NAV2 and ADF frequencies looked up in the navaid
// database, the radio-navigation block written to the simulator with the ILS needles,
// and the auto-tuning of the companion's frequency.
#include <cstdint>
#include <vector>

// n = 5: the stand-alone NDB search (only when its frequency changed). Any other n: the
// NAV1 needle feed and search, and for n > 1 also the NAV2 and ADF searches.
void FindNavaids(int n);
// Finds the station of the companion's frequency (Vor0Out1) and keeps its DME, radial and
// TO/FROM in the auto-tuning block. The data cycle calls it while Vor0Out1 is not 0.
void AutoTuneNavaids();

// The nearest record (within 1200 NM) among the list's records whose frequency matches
// at 32-bit precision; records pass the filter first. Of equal distances the first wins.
struct NearestStation {
    int32_t index = 0;  // into NavaidDB; 0 = none
    double distance = 1200;
};
NearestStation NearestByFrequency(const std::vector<int32_t>& list, float frequency,
                                  bool ndbOnly = false);

// The NAV1 needle word: localiser deviation (low byte) and glide-slope deviation (high
// byte), each limited to +-127 and stored as a byte, negative counting down from 256.
// courseDiff is the localiser course minus the bearing to the station (degrees), vertical
// the height above the glide slope divided by its angle.
int32_t IlsNeedleWord(double courseDiff, double vertical);

// Every 32 seconds each receiver is searched again: its search time is renewed and its
// search frequency cleared (NAV1 also clears the auto-tuning's, ADF the stand-alone NDB's).
void ForcedReSearch();
