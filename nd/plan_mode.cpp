// The ND's PLAN map: north-up around the plan waypoint chosen for the display, with the
// navaids, the route, the turning point and the aircraft at its own place. The compass
// around it is the rose's (rose_modes.cpp).
#include "core/nd_radii.h"
#include "gl/display_room.h"
#include "nd/nd_map.h"
#include "plan/load_plan.h"
#include "plan/route_list.h"

namespace {

// Offset of the navaid-list centre from the plan centre, display units. The lists were
// selected around NavaidBoxLat/Lon, so they are moved by exactly that difference. The plan
// centre is the companion's, else the plan point shown; without either the lists stay.
MapOffset NavaidCentreFromPlanCentre() {
    const double k = -RoseUnitsPerNm(Display.NDRange);
    const double lat = Nav.NavaidBoxLat, lon = Nav.NavaidBoxLon;
    double centreLat = lat, centreLon = lon;
    PlanDisplayCentre(centreLat, centreLon);
    MapOffset o;
    o.dy = k * SignOf(centreLat - lat) * CalcDistance(lat, lon, centreLat, lon);
    o.dx = k * SignOf(centreLon - lon) * CalcDistance(lat, lon, lat + 0.00001, centreLon);
    return o;
}

}  // namespace

void crtNDMapPlan(double x, double y) {
    ScissorSetND(x - 150, y - 120, 310, 275);
    {
        PushedMatrix frame;
        glTranslated(x, y, 0);
        glRotatef(static_cast<float>(Sim.MagVarNeg), 0, 0, 1);
        const MapOffset o = NavaidCentreFromPlanCentre();
        {
            PushedMatrix lists;
            glTranslated(o.dx, o.dy, 0);
            CallNavaidLists();
        }
        DrawTurnPoint();
        DrawRouteList();
        PushedMatrix aircraft;
        glTranslated(Nav.PlanAcftX, Nav.PlanAcftY, 0);
        glRotatef(static_cast<float>(-Sim.Heading), 0, 0, 1);
        glCallList(ListId::NdArcAircraft);
    }
    PushedMatrix origin;
    glTranslated(x, y, 0);
    glCallList(ListId::NdArcMask);
    glWhite();
    Mygllinewidth(2);
    ScissorReSet();
}
