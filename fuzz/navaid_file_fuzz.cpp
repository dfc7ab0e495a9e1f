// The navaid file "lumvex.nav": the load, the selection around the aircraft (placed on a
// record of the file), the symbol lists and the tuned-navaid lookup with its ILS needles.
#include <cmath>

#include "core/state/display_state.h"
#include "core/state/layout.h"
#include "core/state/nav_state.h"
#include "core/state/radio_nav_data.h"
#include "core/state/sim_data.h"
#include "fuzz_support.h"
#include "nd/navaid_database.h"
#include "nd/tuned_navaids.h"

namespace {

// The BCD word of a NAV frequency in MHz (113.10 gives 0x1310); 0 when it has none.
int32_t NavBcd(float mhz) {
    const double d = std::nearbyint(mhz * 100.0) - 10000;
    if (!(d >= 0 && d <= 9999)) return 0;
    const auto n = static_cast<int32_t>(d);
    return (n / 1000) << 12 | (n / 100 % 10) << 8 | (n / 10 % 10) << 4 | n % 10;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSession::Get();
    Nav = {};
    Sim = {};
    Radio = {};
    Display = {};
    Display.NDRange = 40;
    Layout.Page = 2;
    Program.RunWithData = true;
    Settings.TerrainOff = true;
    WriteInput("lumvex.nav", data, size);
    NavaidsLoader_Timer();
    if (NavaidDatabaseEmpty()) return 0;
    const NavaidRecord& middle = Nav.NavaidDB[Nav.NavaidDB.size() / 2];
    Sim.Latitude = middle.Latitude;
    Sim.Longitude = middle.Longitude;
    Nav.NavaidBoxLat = -99.0;
    LoadNavaids();
    for (int32_t index : Nav.VorIlsList) {
        if (index == 0) continue;
        Radio.Nav1Freq = NavBcd(Nav.NavaidDB[static_cast<size_t>(index)].Frequency);
        Radio.Nav2Freq = Radio.Nav1Freq;
        break;
    }
    FindNavaids(3);
    FindNavaids(3);  // the needles, when an ILS was found
    return 0;
}
