#include "app/cycle/dimmer_input.h"

#include <array>
#include <cstdint>

#include "core/link_calls.h"
#include "core/state/sim_data.h"

void ShowDataDimmer() {
    std::array<int32_t, 6> d{};
    LinkSeam().Dimmer(d.data());
    // The companion's values are single bytes, so each fits the 16-bit brightness.
    int16_t* const out[6] = {&Sim.qoDimmerOut1, &Sim.qoDimmerOut2, &Sim.qoDimmerOut3,
                             &Sim.qoDimmerOut4, &Sim.qoDimmerOut5, &Sim.qoDimmerOut6};
    for (size_t i = 0; i < d.size(); ++i) *out[i] = static_cast<int16_t>(d[i]);
}
