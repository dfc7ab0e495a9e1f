#include "plan/runways.h"

#include "core/nav_math.h"
#include "core/state/sim_data.h"
#include "gl/kit.h"
#include "plan/plan_drawing.h"

void glRunway(double rlat, double rlon, double irlen, double rhdg) {
    EndRouteLabels();
    // The threshold of the last runway drawn.
    Sim.RunwayLat = rlat;  // shared: read by the ND and the altitude tape
    Sim.RunwayLon = rlon;  // shared: read by the ND and the altitude tape
    const double c = rhdg;
    const double length = irlen / 5.5 * 6;  // nautical miles
    glWhite();
    Mygllinewidth(3);
    double lat = rlat, lon = rlon;
    PosFromBrgDist(lat, lon, c + 90, length / 12);
    const PlanPoint p1 = PlanProject(lat, lon);
    PosFromBrgDist(lat, lon, c, length);
    const PlanPoint p2 = PlanProject(lat, lon);
    PosFromBrgDist(lat, lon, c - 90, length / 6);
    const PlanPoint p3 = PlanProject(lat, lon);
    PosFromBrgDist(lat, lon, c - 180, length);
    const PlanPoint p4 = PlanProject(lat, lon);
    {
        PlanLine edges(GL_LINES);
        edges.vertex(p1);
        edges.vertex(p2);
        edges.vertex(p3);
        edges.vertex(p4);
    }
    Mygllinewidth(1);
}
