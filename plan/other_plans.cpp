#include "plan/other_plans.h"

#include <cmath>
#include <vector>

#include "core/convert.h"
#include "core/file_helpers.h"
#include "core/load_report.h"
#include "core/nav_math.h"
#include "core/state/auto_flight.h"
#include "core/state/nav_state.h"
#include "core/state/plan_state.h"
#include "core/state/sim_data_flags.h"
#include "gl/kit.h"
#include "plan/holds.h"
#include "plan/plan_drawing.h"
#include "plan/plan_files.h"

namespace {

const std::string kBlankIdent(8, ' ');

bool MarksStart(const PlanWaypoint& w) {
    const std::string_view name = TrimRight(w.Name);
    return name == "*ISIB" || name == "*ISOB";
}

// The temporary plan's turning point as waypoint w at p passes: "T-P" starts the turn, a
// marked start point drops it, and the point after "T-P" ends it. The turning point is the
// plan's part of the ND record: the ND map draws it.
void FollowTurnPoint(const PlanWaypoint& w, const PlanPoint& p, bool& inTurn, bool& hasTurnPoint) {
    if (TrimRight(w.Ident) == "T-P") {
        inTurn = hasTurnPoint = true;
        Nav.TurnPointIdent = "T-P";
        Nav.TurnPointLat = p.x;
        Nav.TurnPointLon = p.y;
        return;
    }
    if (MarksStart(w)) {
        hasTurnPoint = false;
        Nav.TurnPointIdent = kBlankIdent;
        Nav.TurnPointLat = p.x;
        Nav.TurnPointLon = p.y;
    } else if (inTurn) {
        Nav.TurnPointLat = p.x;  // the turn ends at the point after "T-P"
        Nav.TurnPointLon = p.y;
    }
    inTurn = false;
}

// The turning point and the labels; returns whether the plan has a turning point.
bool LabelPass(std::vector<PlanWaypoint>& recs, bool temporary) {
    bool inTurn = false, hasTurnPoint = false;
    for (size_t i = 1; i < recs.size(); ++i) {
        const PlanWaypoint& w = recs[i];
        if (w.Lat == 0) continue;
        const PlanPoint p = PlanProject(w.Lat, w.Lon);
        if (temporary) FollowTurnPoint(w, p, inTurn, hasTurnPoint);
        const std::string id = LabelText(w.Ident);
        if (inTurn || FirstCode(id) == 8 || Contains(id, "/") || id == "IN-BND") continue;
        if (temporary)
            glYellow();
        else
            glWhite();
        RouteLabel(" " + id, p, 11, 10);
    }
    return hasTurnPoint;
}

// The last point that can start the line: a course leg among the first three, or a
// marked start point; 0 for none.
size_t StartPoint(const std::vector<PlanWaypoint>& recs) {
    size_t start = 0;
    for (size_t i = 1; i < recs.size(); ++i)
        if ((recs[i].Flags2 == 2048 && i <= 3) || MarksStart(recs[i])) start = i;
    return start;
}

// Line stippling of the temporary plan, off again on every way out.
class PlanStipple {
  public:
    explicit PlanStipple(bool on) : on_(on) {
        if (!on_) return;
        glLineStipple(1, 0x00FF);
        glEnable(GL_LINE_STIPPLE);
    }
    ~PlanStipple() { glDisable(GL_LINE_STIPPLE); }
    PlanStipple(const PlanStipple&) = delete;
    PlanStipple& operator=(const PlanStipple&) = delete;

  private:
    bool on_;
};

void LinePass(std::vector<PlanWaypoint>& recs, bool temporary, bool hasTurnPoint,
              LoadReport& report) {
    EndRouteLabels();
    if (temporary)
        glamber();
    else
        glWhite();
    PlanStipple dashes(temporary);
    Mygllinewidth(2);
    PlanLine line;
    const size_t start = StartPoint(recs);
    if (start != 0) {
        PlanWaypoint& s = recs[start];
        s.Course10 = ToInt16(std::fabs(static_cast<double>(s.Course10)) / 10);
        double lat = s.Lat, lon = s.Lon;
        PosFromBrgDist(lat, lon, s.Course10 + 180, 700);
        line.vertex(lat, lon);
    }
    bool inTurn = false;
    if (temporary) {
        if (hasTurnPoint)
            inTurn = true;
        else
            Nav.TurnPointIdent = kBlankIdent;  // shared: read by the ND map
    }
    for (size_t i = start; i < recs.size(); ++i) {
        const PlanWaypoint& w = recs[i];
        const int code = FirstCode(w.Ident);
        if (code == 8 || code == 0) {
            line.restart();
            continue;
        }
        if (Contains(w.Ident, "/H/")) {
            Plan.HoldWaypoint = w;
            GenHold(line, report);
        } else if (w.Lat != 0 && !inTurn) {
            line.vertex(w.Lat, w.Lon);
        }
        const std::string_view id = TrimRight(w.Ident);
        if (id == "T-P" || id == "IN-BND" || id == "OUT-BND") inTurn = false;
    }
    line.end();
    Mygllinewidth(1);
}

}  // namespace

void LoadOther(const std::string& ftype) {
    Plan.PlanPseudoWaypoints.assign(1, PlanWaypoint{});
    const std::string file = "w" + ftype + ".pln";
    if (!FileExists(file)) return;
    std::vector<PlanWaypoint> recs = ReadPlanFile(file);
    const bool temporary = ftype == "tmp";
    Mygllinewidth(2);
    const bool hasTurnPoint = LabelPass(recs, temporary);
    LoadReport report(file);
    LinePass(recs, temporary, hasTurnPoint, report);
}
