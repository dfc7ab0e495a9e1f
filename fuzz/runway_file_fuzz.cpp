// The companion's runway file "cdu.rwy": the read and the runway table around the aircraft
// (placed on the file's second record).
#include "core/state/display_state.h"
#include "core/state/nav_state.h"
#include "core/state/sim_data.h"
#include "fuzz_support.h"
#include "nd/navaid_database.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSession::Get();
    Nav = {};
    Sim = {};
    Display = {};
    Display.ShowRunwayView = -1;
    WriteInput("cdu.rwy", data, size);
    const auto records = ParseRunwayRecords(InputText(data, size), "cdu.rwy");
    if (records.size() > 1) {
        Sim.Latitude = records[1].Latitude;
        Sim.Longitude = records[1].Longitude;
    }
    UpdateRunwayTable();
    return 0;
}
