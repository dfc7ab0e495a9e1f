// The arithmetic of the flight-control page.
#include "ecam/sd/fctl_logic.h"

#include <algorithm>
#include <cmath>

#include "core/convert.h"
#include "core/failure_codes.h"
#include "core/number_format.h"

// Rounds half to even, then fmod keeps the remainder within one 16-bit word, with the sign of the
// input, before SignedWord16 takes it. The finite check comes first because converting NaN or
// infinity to an integer is undefined.
int32_t SignedLinkWord(double word) {
    if (!std::isfinite(word)) return 0;
    return SignedWord16(static_cast<int64_t>(std::fmod(RoundHalfEven(word), 65536.0)));
}

// Below 160 kt the limit is 0.8 × 55 = 44. At 260 kt the cut is 3.5 × √100 = 35, giving 0.8 × 20 =
// 16. The cut stops at 52 (near 381 kt), so the limit never falls below 2.4.
double RudderTravelLimit(double tas) {
    double limit = 55;
    if (tas >= 160) limit -= std::min(3.5 * std::sqrt(tas - 160), 52.0);
    return 0.8 * limit;
}

// Each later source overwrites input, so the order of the steps sets the precedence. The alternate
// word is checked last and wins over the companion's.
RudderChoice ChooseRudder(const RudderSources& s) {
    RudderChoice c;
    c.input = s.controlInput;
    if (c.input == 0) c.input = -SignedLinkWord(s.simWord);
    const int32_t fbw = SignedLinkWord(s.fbwWord);
    if (s.fbwPresent && (s.fbwLatched || fbw != 0)) {
        c.usesFbw = true;
        c.input = fbw;
    }
    const int32_t alt = SignedLinkWord(s.altWord);
    if (alt != 0) {
        c.alternate = true;
        c.input = alt;
    }
    return c;
}

// Example: t = -1.5, formatted as "1.5", becomes "-1.5" of four characters. Large is then "-1."
// followed by the " DN" suffix, and small is "   5". A longer text keeps four characters and moves
// the small digit and the degree sign 6 units right. Anything above -0.1 reads UP, including
// slightly negative values.
PitchTrimText PitchTrim(double trimInput) {
    PitchTrimText p;
    const double t = trimInput / 16484 * 9.5;
    p.degrees = t;
    std::string s = myFormat(std::fabs(t), t < 9.5 ? "0.0" : " 0.0");
    s = (t < 0 ? "-" : "+") + s;
    const std::string dir = t <= -0.1 ? " DN" : " UP";
    if (s.size() == 4) {
        p.large = s.substr(0, 3) + "  " + dir;
        p.smallX = 1;
        p.degreeX = 18;
    } else {
        p.large = s.substr(0, 4) + "  " + dir;
        p.smallX = 7;
        p.degreeX = 24;
    }
    p.small = "   " + s.substr(s.size() - 1);
    return p;
}

// Rules run in order and later ones overwrite earlier ones. dataInvalid2 crosses 1, 2 and 5.
// hydAllLow, checked last, turns spoilers 1 to 5 into amber numbers whatever came before.
std::array<int16_t, 6> SpoilerStates(const SpoilerInputs& in) {
    std::array<int16_t, 6> st{};
    auto set = [&](std::initializer_list<int> idx, int16_t v) {
        for (int i : idx) st[i] = v;
    };
    const bool n = in.enginesStopped;
    if (in.ataCode == kFailHydGreenYellowLoPress) {
        if (in.pageStep < 7)
            set({1, 5}, 1);
        else
            set({0, 1, 2, 4, 5}, 1);
    } else {
        if (in.elac[1] == 0 && n) set({1, 2, 3, 4, 5}, 1);
        if (in.sec[1] == 0) {
            if (n) set({1, 2, 5}, 1);
            set({3, 4}, 2);
        }
        if (in.sec[2] == 0) {
            if (n) set({1, 2, 3, 4}, 1);
            set({5}, 2);
        }
        if (in.sec[3] == 0) {
            if (n) set({3, 4, 5}, 1);
            set({1, 2}, 2);
        }
        if (in.elac[2] == 0 && n) set({1, 2, 3, 4, 5}, 1);
    }
    if (in.ataCode == kFailHydGreenBlueLoPress) {
        st[1] = 1;
        if (in.bluePress < 1500) st[3] = 1;
        st[5] = 1;
    }
    if (in.ataCode == kFailSec123Fault) set({0, 1, 2, 3, 4, 5}, 2);
    if (in.ataCode == kFailSec1Fault) {
        set({0, 1, 2, 5}, 0);
        set({3, 4}, 2);
    }
    if (in.ataCode == kFailSec2Fault) st[5] = 2;
    if (in.ataCode == kFailSec3Fault) set({1, 2}, 2);
    if (in.ataCode == kFailAcBus1Fault || in.ataCode == kFailAcBus2Fault) st[3] = 1;
    if (in.ataCode == kFailHydYellowRsvrOvht) set({2, 4}, 1);
    if (in.dataInvalid2) set({1, 2, 5}, 2);
    if (in.hydAllLow) set({1, 2, 3, 4, 5}, 1);
    return st;
}

// Example: speedBrake 10592 gives (10592 - 4800) / 11584 × 14 = 7. A roll of 8192 also gives 7,
// but it only counts when the speed-brake height came out exactly 0. Heights above 10 are capped,
// and anything under 1 draws no arrow.
double SpoilerArrow(int spoiler, bool leftWing, const SpoilerDrive& d) {
    const double rollHeight = std::fabs(d.roll) / 16384 * 14;
    const bool rollTowards = leftWing ? d.roll < -1000 : d.roll > 1000;
    double h = 0;
    if (d.speedBrake >= 4800) {
        h = (d.speedBrake - 4800) / 11584 * 14;
        // A lever just armed holds the spoiler: its roll share stays off.
        if (h < 1) h = 0.1;
        if (spoiler == 5) h = d.onGround ? 5 : 0;
        if (spoiler == 1 && !d.onGround) h = 0;
        if (h == 0 && rollTowards) h = rollHeight;
    } else {
        const bool towards = leftWing ? d.roll <= 0 : d.roll >= 0;
        h = towards ? rollHeight : 0;
    }
    if (spoiler == 2 && d.speedBrake != 0) h /= 2;
    if (h > 10) h = 10;
    if (h < 1) h = 0;
    if (d.suppressed) h = 0;
    return h;
}
