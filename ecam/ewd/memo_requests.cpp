/*
 * Each frame StateEwdMemos passes memo texts to MessageHandler with an on/off flag: the fixed
 * memos first, then the IRS and ice memos only while SystemsData1 is set, then nose-wheel
 * steering. Values come from GetVar system variables, the simulator state and one offset read.
 */
#include "ecam/ewd/memo_requests.h"

#include <algorithm>
#include <cmath>

#include "core/convert.h"
#include "core/state/engine_data.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/systems_state.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/message_list.h"

namespace {

bool On(const char* name) {
    return GetVar(name) != 0;
}

void IrsAlignment() {
    static const char* const kTexts[6] = {"3 IRS IN ALIGN < 1 MN", "3 IRS IN ALIGN > 1 MN",
                                          "3 IRS IN ALIGN > 3 MN", "3 IRS IN ALIGN > 5 MN",
                                          "3 IRS IN ALIGN > 7 MN", "3 IRS IN ALIGN > 9 MN"};
    // Upper bounds in seconds, where each row's lower bound is the bound before it (0 to 60, 60 to
    // 180 and so on); 1e300 leaves the last row open.
    static const double kUpTo[6] = {60, 180, 300, 420, 540, 1e300};
    if (!On("irsnotaligned")) {
        for (const char* text : kTexts) MessageHandler(text, false);
        return;
    }
    const double countdown = GetVar("irscountdown");
    const double selected = GetVar("ir1sel") + GetVar("ir2sel") + GetVar("ir3sel");
    // Without a countdown or a selected IRS the memos stay as they are.
    if (countdown == 0 || selected == 0) return;
    double left = 0;
    // The memo follows the slowest IRS. For example, countdown 400 with aligned values 100, 250
    // and 390 gives left = max(300, 150, 10) = 300, which falls in 300 to 420 and turns on the ">
    // 5 MN" text alone.
    for (const char* aligned : {"irsaligned1", "irsaligned2", "irsaligned3"})
        left = std::max(left, RoundHalfEven(countdown - GetVar(aligned)));
    double from = 0;
    for (int i = 0; i < 6; ++i) {
        MessageHandler(kTexts[i], left >= from && left < kUpTo[i]);
        from = kUpTo[i];
    }
}

void IceNotDetected() {
    const double antiIce = GetVar("antiicewing") + GetVar("antiiceeng1") + GetVar("antiiceeng2");
    MessageHandler("1 ICE NOT DET", Sim.Altitude > 18000 && RoundHalfEven(antiIce) != 0);
}

void NoseWheelSteering() {
    bool disc1 = false, disc2 = false;
    if (SimFlags.StandAlone1 == 0) {
        const double pushback = ReadOffset(0x31F0, 4);
        const double n2 = Engines.Eng1N2 + Engines.Eng2N2;
        const bool off = On("nwstrgoff"), disc = On("nwstrgdisc");
        disc2 = (n2 > 10 && pushback != 3) || off || (disc && n2 < 10) || On("NoseGearPin");
        disc1 = (pushback != 3 && n2 < 10) || (disc && n2 > 10);
        // Both memos show only while nwstrgoff is set; the conditions above matter only then.
        if (!off) disc1 = disc2 = false;
    }
    MessageHandler("1 NW STRG DISC", disc1);
    MessageHandler("2 NW STRG DISC", disc2);
}

}  // namespace

void StateEwdMemos() {
    MessageHandler("1 DIRECT LAW", false);
    MessageHandler("3 SEAT BELTS", Systems.SeatBeltSign != 0);
    MessageHandler("3 NO SMOKING", Systems.NoSmokingSign != 0);
    if (SimFlags.SystemsData1 != 0) {
        IrsAlignment();
        IceNotDetected();
    }
    NoseWheelSteering();
}
