#include "plan/load_plan.h"

#include <GL/gl.h>

#include <string>
#include <vector>

#include "core/file_helpers.h"
#include "core/log.h"
#include "core/nd_radii.h"
#include "core/state/display_state.h"
#include "core/state/nav_state.h"
#include "core/state/plan_state.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "gl/kit.h"
#include "gl/list_numbers.h"
#include "gl/relist.h"
#include "plan/other_plans.h"
#include "plan/plan_drawing.h"
#include "plan/plan_files.h"
#include "plan/route_build.h"
#include "plan/route_list.h"
#include "plan/simulator_plans.h"

namespace {

// Marks a load as running and puts the selection centre back when it ends, on every path,
// so one failed load never stops the later ones.
class LoadScope {
  public:
    LoadScope() : lat_(Nav.NavaidBoxLat), lon_(Nav.NavaidBoxLon) { Plan.LoadPlanBusy = -1; }
    ~LoadScope() {
        Nav.NavaidBoxLat = lat_;
        Nav.NavaidBoxLon = lon_;
        Plan.LoadPlanBusy = 0;
    }
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;

  private:
    double lat_, lon_;
};

template <class Step>
void Skipping(const char* what, Step&& step) {
    RunLogged("plan load, ", what, step);
}

// The plan reference: the PLAN mode's centre waypoint, else the selection centre. In PLAN
// mode the aircraft symbol is placed relative to it, whatever the plan's source. The centre
// moves for the load only (LoadScope puts it back); the ND's PLAN mode reads the aircraft
// position.
void ChooseReference() {
    if (!(Display.NDPlanIndex > 0 && Display.NDMode == 2)) return;
    double lat = 0, lon = 0;
    if (PlanDisplayCentre(lat, lon)) {
        Nav.NavaidBoxLat = lat;
        Nav.NavaidBoxLon = lon;
    }
    const PlanPoint aircraft = PlanProject(Sim.Latitude, Sim.Longitude);
    Nav.PlanAcftX = aircraft.x;  // shared: read by the ND's PLAN mode
    Nav.PlanAcftY = aircraft.y;  // shared: read by the ND's PLAN mode
}

bool CompanionPlan() {
    return (SimFlags.PeerVersion3 != 0 && Plan.PlanSource == 0) || Settings.FMCExclusive;
}

void ChooseSource(PlanCandidate& c) {
    if (CompanionPlan() && Program.LinkConnected) return;
    Plan.PlanSource = 0;
    const std::string pfd = NetworkPlanPath("pfd");
    if (!pfd.empty() && FileExists(pfd)) {
        std::error_code ec;
        c.newest = std::filesystem::last_write_time(ResolvePathNoCase(pfd), ec);
        if (ec) c.newest = std::filesystem::file_time_type::min();
        Plan.PlanFileDate = FileDateText(pfd);
    }
    if (SimFlags.PeerVersion3 != 0) return;
    ChooseRouteFile(c);
    ChooseDriveRootPlan(c);
}

void RefreshCompanionCopies() {
    // With the companion's plan the setting stays on and is saved so.
    if (SimFlags.PeerVersion3 != 0) Settings.FMCExclusive = true;  // shared: saved
    if (!CompanionPlan()) return;
    Plan.PlanSource = 0;
    Settings.FMCExclusive = true;  // shared: saved with the settings
    RefreshPlanWorkingCopies();
}

// Without an active plan nothing of an earlier one stays either: its pseudo waypoints and
// turning point go with it.
void CompanionRoute() {
    Plan.PlanPseudoWaypoints.assign(1, PlanWaypoint{});
    Nav.TurnPointIdent = std::string(8, ' ');  // shared: read by the ND map
    if (!FileExists("wpfd.pln")) return;
    Skipping("temporary plan", [] { LoadOther("tmp"); });
    Skipping("secondary plan", [] { LoadOther("sec"); });
    std::vector<PlanWaypoint> records = ReadPlanFile("wpfd.pln");
    BuildActiveRoute(records);
}

void BuildRouteList(PlanCandidate& c) {
    CompileRouteList([&c] {
        glGreen();
        if (CompanionPlan())
            Skipping("route", CompanionRoute);
        else if (Plan.PlanSource != 2)
            Skipping("route file", [&c] { ReadRouteFile(c); });
        else
            Skipping("simulator plan", [&c] { ReadSimulatorPlan(c); });
        EndRouteLabels();
        glDisable(GL_LINE_STIPPLE);
        Mygllinewidth(1);
    });
}

void LoadOnce() {
    LoadScope scope;
    // shared: the ND modes scale the plan by it
    Nav.NdPlanScale = Display.NDMode == 1 ? kArcRadius : kRoseRadius;
    const bool lists = Program.OpenGLReady;
    if (lists) CompileList(ListId::NdTrafficOverlay, [] { glCallList(ListId::AllTrafficSymbols); });
    ChooseReference();
    if (lists) CompileList(ListId::NdTrafficOverlay, [] {});
    Plan.PlanWaypoints.assign(1, PlanWaypoint{});
    PlanCandidate candidate;
    candidate.newest = std::filesystem::file_time_type::min();
    Skipping("source", [&candidate] { ChooseSource(candidate); });
    Skipping("working copies", RefreshCompanionCopies);
    Skipping("plan date", [] {
        if (FileExists("wpfd.pln")) Plan.PlanFileDate = FileDateText("wpfd.pln");
    });
    if (lists) BuildRouteList(candidate);
}

}  // namespace

int32_t PlanUpperBound() {
    return static_cast<int32_t>(Plan.PlanWaypoints.size()) - 1;
}

bool PlanDisplayCentre(double& lat, double& lon) {
    if (!(Display.NDPlanIndex > 0 && Display.NDMode == 2)) return false;
    if (Nav.PlanCentreLat != 0) {
        lat = Nav.PlanCentreLat;
        lon = Nav.PlanCentreLon;
        return true;
    }
    if (Display.NDPlanIndex > PlanUpperBound()) return false;
    const PlanWaypoint& w = Plan.PlanWaypoints[static_cast<size_t>(Display.NDPlanIndex)];
    lat = w.Lat;
    lon = w.Lon;
    return true;
}

void LoadPlan() {
    if (Plan.LoadPlanBusy) return;
    double beforeLat = 0, beforeLon = 0, afterLat = 0, afterLon = 0;
    const bool before = PlanDisplayCentre(beforeLat, beforeLon);
    LoadOnce();
    // A plan read anew in PLAN mode was drawn around the centre of the previous one (or the
    // selection centre): drawn once more around its own centre point.
    if (PlanDisplayCentre(afterLat, afterLon) &&
        (!before || afterLat != beforeLat || afterLon != beforeLon))
        LoadOnce();
}
