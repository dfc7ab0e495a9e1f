#include "core/receiver_reads.h"

#include <cstdint>
#include <type_traits>

#include "core/convert.h"
#include "core/link_calls.h"
#include "core/state/auto_flight.h"
#include "core/state/nav_state.h"
#include "core/state/program_state.h"
#include "core/state/radio_nav_data.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"

namespace {

// A value the link hands back as a double, in the type of the field that keeps it.
template <typename T>
T FromLink(double v) {
    if constexpr (std::is_same_v<T, int16_t>)
        return NarrowToInt16(static_cast<int64_t>(v));
    else
        return static_cast<T>(v);
}

// Hands the fields, in order, to the link call as its array of doubles; when the link
// answers, each field takes its element back and the result is true. N is the length of
// the call's array.
template <size_t N, typename Call, typename... T>
bool ExchangeWithLink(Call call, T&... fields) {
    static_assert(sizeof...(T) == N, "one field for each element of the link's array");
    double values[N] = {static_cast<double>(fields)...};
    if (call(values) != 0) return false;
    size_t i = 0;
    ((fields = FromLink<T>(values[i++])), ...);
    return true;
}

}  // namespace

void ReadNavReceivers(bool radialsShown) {
    RadioNavData& r = Radio;
    double& radial1 = radialsShown ? r.fsNavsOut6 : r.NavVar1;
    double& radial2 = radialsShown ? r.fsNavsOut14 : r.NavVar2;
    const double dme1 = r.fsNavsOut5, dme2 = r.Nav2Var;
    ExchangeWithLink<18>([](double* o) { return LinkSeam().Navs(o); }, Sim.fsNavsOut1, r.Nav1Freq,
                         r.fsNavsOut3, r.fsNavsOut4, r.fsNavsOut5, radial1, Sim.fsNavsOut7,
                         Sim.fsNavsOut8, r.fsNavsOut9, r.Nav2Freq, r.NavVar5, r.fsNavsOut12,
                         r.Nav2Var, radial2, r.AdfFreq, r.NavVar3, r.NavVar4, Sim.BaroInHg);
    ApplyReceiverRules();
    // While the program looks the tuned stations up itself, the distances it computed stand
    // until the simulator reports one of its own.
    if (!SimFlags.NavSearchEnabled) return;
    if (r.fsNavsOut5 == 0) r.fsNavsOut5 = dme1;
    if (r.Nav2Var == 0) r.Nav2Var = dme2;
}

void ApplyReceiverRules() {
    RadioNavData& r = Radio;
    if (AutoFlight.PfdFlagMask & kNavFailedBit) {
        Sim.fsNavsOut1 = 0;
        r.fsNavsOut9 = 0;
    }
    if (!Program.LinkConnected) return;
    if (r.fsNavsOut14 == 0)
        r.fsNavsOut14 = Nav.NavsOut14Last;
    else
        Nav.NavsOut14Last = r.fsNavsOut14;
}

void ReadIlsStation() {
    const bool read =
        ExchangeWithLink<5>([](double* o) { return LinkSeam().ILS(o); }, Sim.IlsLatitude,
                            Sim.IlsLongitude, Sim.IlsElevation, Sim.IlsCourse, Sim.IlsCourse2);
    // Simulator version 13 reports the course with the variation in it; taken out here, every
    // display draws the same course.
    if (read && SimFlags.SimVersion13) Sim.IlsCourse -= Sim.MagVarNeg;
}
