/*
 * Data-cycle steps for the navaid idents, the plan centre and a simulated storm cell. The idents
 * come from the link as packed floats. The plan centre comes from the link's waypoint call, and a
 * change of a side's position reloads the plan. The storm cell is built as a display list and
 * placed ahead of the aircraft when its system variable turns on.
 */
#include "app/navaid_idents.h"

#include <GL/gl.h>

#include <string>

#include "app/pending_steps.h"
#include "core/link_binder.h"
#include "core/nav_math.h"
#include "core/state/nav_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/sysvar_access.h"
#include "core/text_fields.h"
#include "gl/relist.h"
#include "gl/storm_cell.h"
#include "plan/load_plan.h"

namespace {

// Distance along the heading from the aircraft at which a new cell is placed.
constexpr double kStormDistanceNm = 32;

// An 8-byte ident delivered as the bytes of a 64-bit float: cut at the first zero byte and
// trimmed of blanks.
std::string IdentText(double packed) {
    // MKD gives the float's 8 bytes. An ident shorter than 8 characters ends at its first zero
    // byte.
    std::string bytes = MKD(packed);
    const size_t zero = bytes.find('\0');
    if (zero != std::string::npos) bytes.erase(zero);
    return std::string(TrimBlanks(bytes));
}

// Draws `times` jitter squares spread around (x, y); larger spreads give wider clouds.
void Scatter(int times, double spread, double x, double y) {
    for (int i = 0; i < times; ++i) DrawJitter(spread, x, y);
}

// Green outer cloud, yellow rings and a red core of small random squares.
void BuildStormList() {
    CompileList(kStormList, [] {
        glPushMatrix();
        glRotated(0, 0, 0, -1);
        glColor4d(0, 0.6, 0, 1);
        Scatter(1000, 20, -30, -20);
        Scatter(1000, 20, 70, 30);
        Scatter(1000, 30, 0, 0);
        glColor4d(0.6, 0.6, 0, 1);
        Scatter(200, 7, 65, 27);
        Scatter(200, 10, 3, -2);
        Scatter(200, 12, -18, -12);
        glColor4d(0.6, 0, 0, 1);
        Scatter(20, 5, 3, -3);
        glPopMatrix();
    });
}

}  // namespace

void ShowDataNavaidIdents() {
    double nav1 = 0, nav2 = 0, adf = 0;
    // A failed call keeps the previous idents.
    if (Link::fsNavIDs(&nav1, &nav2, &adf) != 0) return;
    Sim.Nav1Name = IdentText(nav1);
    Sim.Nav2Ident = IdentText(nav2);
    Sim.AdfIdent = IdentText(adf);
}

void ShowDataPlanCentre() {
    double unused = 0, lat = 0, lon = 0, side = 0;
    if (Link::getTEVRWaypoint(&unused, &lat, &lon, &side) != 0) return;
    // A side value of 1 is the captain's. Only the side matching Settings.CaptainSide moves the
    // plan centre, while each side keeps its own last position.
    const bool captain = side == 1;
    if (captain == Settings.CaptainSide) {
        Nav.PlanCentreLat = lat;
        Nav.PlanCentreLon = lon;
    }
    double& lastLat = captain ? Nav.CaptPlanLat : Nav.FoPlanLat;
    double& lastLon = captain ? Nav.CaptPlanLon : Nav.FoPlanLon;
    // LoadPlan runs only when both the latitude and the longitude differ from that side's last
    // values.
    if (lat != lastLat && lon != lastLon) {
        lastLat = lat;
        lastLon = lon;
        LoadPlan();
    }
}

void ShowDataStormCell() {
    Sim.StormSim = GetVar("StormSim") != 0 ? -1 : 0;
    if (!Sim.StormSim) {
        Sim.StormList = 0;  // a new cell, with new scatter and place, when switched on again
        return;
    }
    // The list is built once per switch-on, so the cell keeps its scatter and place until StormSim
    // goes off.
    if (Sim.StormList != 0) return;
    Sim.StormList = kStormList;
    BuildStormList();
    Sim.StormLat = Sim.Latitude;
    Sim.StormLon = Sim.Longitude;
    // The cell starts at the aircraft's position and is placed kStormDistanceNm along its current
    // heading.
    PosFromBrgDist(Sim.StormLat, Sim.StormLon, Sim.Heading, kStormDistanceNm);
}
