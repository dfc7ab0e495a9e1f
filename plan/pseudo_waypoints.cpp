// Pseudo waypoints of the companion's plan: their collection for the vertical display,
// the level-off point at the selected altitude and their symbols in the route list.
#include <GL/gl.h>

#include <cmath>
#include <string>

#include "core/state/display_state.h"
#include "core/state/nav_state.h"
#include "core/state/plan_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "gl/kit.h"
#include "gl/list_numbers.h"
#include "plan/route_build.h"

namespace {

// Two endpoints of one separate GL_LINES stroke, in symbol units around the point.
struct Segment {
    float x1, y1, x2, y2;
};

// Picks the list by Display.NDPlanIndex; Reverse makes the same test, so a frame opened and closed
// under one index calls the matching pair of lists.
void Upright() {
    glCallList(Display.NDPlanIndex > 0 ? ListId::MagVarBack : ListId::MapUpright);
}
void Reverse() {
    glCallList(Display.NDPlanIndex > 0 ? ListId::MagVarForward : ListId::MapForward);
}

// The symbol's frame: at (x, y), turned upright, undone on leaving.
class SymbolFrame {
  public:
    // The extra offset is applied before Upright, so it lies in map axes and turns with the map,
    // while the symbol drawn after it stays upright.
    SymbolFrame(PlanPoint p, float preX = 0, float preY = 0) {
        glPushMatrix();
        glTranslated(p.x, p.y, 0);
        if (preX != 0 || preY != 0) glTranslatef(preX, preY, 0);
        Upright();
    }
    ~SymbolFrame() {
        Reverse();
        glPopMatrix();
    }
    SymbolFrame(const SymbolFrame&) = delete;
    SymbolFrame& operator=(const SymbolFrame&) = delete;
};

// Symbols are drawn solid; a stippled route line gets its stipple back after each one.
class SolidSymbols {
  public:
    // Stipple is touched only for a dashed route, so a solid route keeps whatever stipple state it
    // had.
    explicit SolidSymbols(bool dashed) : dashed_(dashed) {
        if (dashed_) glDisable(GL_LINE_STIPPLE);
    }
    ~SolidSymbols() {
        if (dashed_) glEnable(GL_LINE_STIPPLE);
    }
    SolidSymbols(const SolidSymbols&) = delete;
    SolidSymbols& operator=(const SolidSymbols&) = delete;

  private:
    bool dashed_;
};

void Strip(std::initializer_list<std::pair<float, float>> points) {
    glBegin(GL_LINE_STRIP);
    for (const auto& [x, y] : points) glVertex2f(x, y);
    glEnd();
}

void Segments(std::initializer_list<Segment> segments) {
    glBegin(GL_LINES);
    for (const Segment& s : segments) {
        glVertex2f(s.x1, s.y1);
        glVertex2f(s.x2, s.y2);
    }
    glEnd();
}

// A cyan symbol over a black outline of width 6.
template <class Draw>
void Outlined(Draw&& draw) {
    // Each shape is drawn twice, wide black and then narrow blue, so the black shows as a border;
    // the width ends at 1 whatever the caller set.
    glBlack();
    Mygllinewidth(6);
    draw();
    glBlue();
    Mygllinewidth(2);
    draw();
    Mygllinewidth(1);
}

double NavFont() {
    return Settings.NavFontFactor;
}

// Radii scale with Settings.NavFontFactor: with a factor of 1.5 this disc has radius 6.
void LimitPoint(PlanPoint p) {
    glRealMagenta();
    Mygllinewidth(2);
    glCircleFill(p.x, p.y, 4 * NavFont());
    Mygllinewidth(1);
}

void EqualTimePoint(PlanPoint p) {
    glBlack();
    Mygllinewidth(2);
    glCircleFill(p.x, p.y, 6 * NavFont());
    glGreen();
    glCircle(p.x, p.y, 4 * NavFont());
    {
        SymbolFrame frame(p);
        glTextCenter("      ETP", 0, 0, 0, 8);
    }
    Mygllinewidth(1);
}

void LevelOffInClimb(PlanPoint p) {
    Mygllinewidth(2);
    SymbolFrame frame(p, 0, 0);
    // The shift of -2 is taken back before the frame closes, so Reverse in the destructor meets
    // the matrix the constructor left.
    glTranslatef(-2, 0, 0);
    Outlined([] { Strip({{-10, -5}, {-5, 0}, {5, 0}, {3, 2}, {5, 0}, {3, -2}}); });
    glTranslatef(2, 0, 0);
}

void LevelOffInDescent(PlanPoint p) {
    Mygllinewidth(2);
    glBlue();
    {
        SymbolFrame frame(p);
        Strip({{-10, 5}, {-5, 0}, {5, 0}, {3, 2}, {5, 0}, {3, -2}});
    }
    Mygllinewidth(1);
}

void AcpPoint(PlanPoint p) {
    Mygllinewidth(2);
    glBlue();
    {
        SymbolFrame frame(p);
        Strip({{-13, 0},
               {-10, 5},
               {-7, 0},
               {-4, 5},
               {-1, 2.5f},
               {0.5f, 2.5f},
               {6, 2.5f},
               {4, 4.5f},
               {6, 2.5f},
               {4, 0.5f}});
    }
    Mygllinewidth(1);
}

void Deceleration(PlanPoint p) {
    glBlack();
    Mygllinewidth(2);
    glCircleFill(p.x, p.y, 6 * NavFont());
    glRealMagenta();
    glCallList(ListId::RouteColour);
    glCircle(p.x, p.y, 6 * NavFont());
    {
        SymbolFrame frame(p);
        glCallList(ListId::RouteColour);
        glTextCenter("D", 0, 0, 0, 10);
    }
    Mygllinewidth(1);
}

void TopOfClimb(PlanPoint p) {
    SymbolFrame frame(p);
    Outlined([] { Segments({{-8, -6, -3, -1}, {-3, -1, 2, -1}, {2, -1, 0, -3}, {2, -1, 0, 1}}); });
}

void TopOfDescent(PlanPoint p) {
    SymbolFrame frame(p, 6, -6);  // the offset turns with the map
    Outlined([] { Segments({{0, 0, 5, 0}, {5, 0, 12, -5}, {12, -5, 9, -5}, {12, -5, 11, -2}}); });
}

// Each test is independent, so an ident holding two markers gets both symbols; DIS/ entries and
// idents without a slash get none, and the point is projected once.
void Symbols(const PlanWaypoint& w, bool dashed) {
    const std::string_view id = w.Ident;
    if (!Contains(id, "/") || Contains(id, "DIS/")) return;
    const PlanPoint p = PlanProject(w.Lat, w.Lon);
    SolidSymbols solid(dashed);
    if (Contains(id, "LIM/")) LimitPoint(p);
    if (Contains(id, "ETP/") && !Settings.NoETP) EqualTimePoint(p);
    if (Contains(id, "UALT/")) LevelOffInClimb(p);
    if (Contains(id, "DALT/")) LevelOffInDescent(p);
    if (Contains(id, "ACP/")) AcpPoint(p);
    if (Contains(id, "DCL/")) Deceleration(p);
    if (Contains(id, "T/C")) TopOfClimb(p);
    if (Contains(id, "T/D")) TopOfDescent(p);
}

}  // namespace

void CollectPseudoWaypoint(const PlanWaypoint& w) {
    bool keep = Plan.PlanPseudoWaypoints.size() > 1;
    // Once two entries are held, every later one is kept; before that only a flagged entry or a
    // T/D or T/C marker followed by a space is kept. The DCL forms and an ident whose FirstCode is
    // 0 are dropped in every case.
    if (w.Flags != 0 || Contains(w.Ident, "T/D ") || Contains(w.Ident, "T/C ")) keep = true;
    if (Contains(w.Ident, " DCL ") || Contains(w.Ident, "DCL/") || FirstCode(w.Ident) == 0)
        keep = false;
    if (!keep) return;
    PlanWaypoint copy = w;
    copy.Ident = std::string(TrimLeft(w.Ident));
    // Left-trimmed, then cut or padded to exactly 8 characters; the altitude is stored without its
    // sign.
    copy.Ident.resize(8, ' ');
    copy.Altitude = std::fabs(w.Altitude);
    Plan.PlanPseudoWaypoints.push_back(std::move(copy));
}

void LevelOffTest(RouteBuild& b, PlanWaypoint& w) {
    const auto selected = static_cast<float>(Sim.ApAltitude);
    const float predicted = std::fabs(w.Altitude);
    // Within 500 feet of the selected altitude no level-off is placed for the rest of the build,
    // as levelOffPlaced stays set.
    if (std::fabs(Sim.Altitude - Sim.ApAltitude) < 500) b.levelOffPlaced = true;
    if (!b.levelOffPlaced) {
        // Descending, the first record that reaches the selected altitude from above gets the
        // marker: selected 10000, previous 12000 and this 9000 give DALT/. Climbing is the mirror;
        // previousAltitude starts at 0, so the first record at or above the selected altitude can
        // match.
        if (Sim.Altitude > Sim.ApAltitude) {
            if (b.previousAltitude > selected && selected >= predicted) {
                // Eight characters like the trimmed idents; Symbols finds DALT/ in it and draws
                // LevelOffInDescent.
                w.Ident = "DALT/   ";
                b.levelOffPlaced = true;
            }
        } else if (b.previousAltitude < selected && selected <= predicted) {
            w.Ident = "UALT/   ";
            b.levelOffPlaced = true;
        }
    }
    b.previousAltitude = predicted;
}

void DrawPseudoWaypointSymbols(const RouteBuild& b, size_t s) {
    // Runs to the last element, the empty one, which has no slash and so draws nothing.
    for (size_t i = s; i < b.recs.size(); ++i) Symbols(b.recs[i], b.dashed);
}
