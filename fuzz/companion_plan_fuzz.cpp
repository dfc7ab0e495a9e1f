// The companion's plan records ("pfd.pln"): the route build with constraint labels into
// the route list, in the ND mode chosen by the first byte.
#include "core/state/display_state.h"
#include "core/state/nav_state.h"
#include "core/state/panel_state.h"
#include "core/state/plan_state.h"
#include "core/state/sim_data.h"
#include "fuzz_support.h"
#include "gl/list_numbers.h"
#include "gl/relist.h"
#include "plan/plan_files.h"
#include "plan/route_build.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!FuzzSession::Get().HasContext() || size == 0) return 0;
    Plan = {};
    Nav = {};
    Sim = {};
    Display = {};
    Display.NDMode = data[0] % 3;
    Display.NDRange = 40;
    Display.NDPlanIndex = data[0] / 3 % 2;
    Panel.PlanConstraintsOn = -1;
    Sim.RadioAltSmooth = 3000;
    std::vector<PlanWaypoint> records = DecodePlanRecords(InputText(data + 1, size - 1), "pfd.pln");
    if (records.size() > 1) {
        Sim.Latitude = Nav.NavaidBoxLat = records[1].Lat;
        Sim.Longitude = Nav.NavaidBoxLon = records[1].Lon;
    }
    CompileList(ListId::FlightPlanRoute, [&records] { BuildActiveRoute(records); });
    return 0;
}
