#include "plan/plan_drawing.h"

#include <cmath>

#include "core/nav_math.h"
#include "core/state/display_state.h"
#include "core/state/nav_state.h"
#include "core/state/settings.h"

namespace {

// ND units from the aircraft to the farthest point of the ND's map area: the ARC map ends at
// its compass arc (253), the rose and PLAN maps nearer.
constexpr double kMapAreaUnits = 260;
// ND units from a label's point to the far end of its ink at a text factor of 1: the
// longest route label reaches about 72 to the right, a second line's reaches 26 down.
constexpr double kLabelUnits = 80;
// How far the aircraft may be from the reference while the route list is drawn: the
// navaid selection, which loads the plan anew, moves the reference after 10 NM.
constexpr double kReferenceDriftNm = 12;

double Sign(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

}  // namespace

double PlanFactor() {
    if (Display.NDMode == 1) return Nav.NdPlanScale / Display.NDRange;
    return Nav.NdPlanScale / (Display.NDRange / 2);
}

PlanPoint PlanProject(double lat, double lon) {
    const double refLat = Nav.NavaidBoxLat, refLon = Nav.NavaidBoxLon;
    const double k = PlanFactor();
    PlanPoint p;
    p.y = CalcDistance(refLat, refLon, lat, refLon) * Sign(lat - refLat) * k;
    p.x = CalcDistance(refLat, refLon, refLat + 0.00001, lon) * Sign(lon - refLon) * k;
    return p;
}

bool WithinMapReach(PlanPoint p) {
    const double reach = kMapAreaUnits + kLabelUnits * Settings.NavFontFactor +
                         kReferenceDriftNm * std::fabs(PlanFactor());
    return !(std::hypot(p.x, p.y) > reach);  // what cannot be measured is kept
}

void PlanLine::begin() {
    if (open_) return;
    EndRouteLabels();
    glBegin(mode_);
    open_ = true;
}

void PlanLine::end() {
    if (!open_) return;
    glEnd();
    open_ = false;
}

void PlanLine::vertex(PlanPoint p) {
    if (!open_ || !std::isfinite(p.x) || !std::isfinite(p.y)) return;
    glVertex2f(static_cast<float>(p.x), static_cast<float>(p.y));
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool StartsWith(std::string_view text, std::string_view part) {
    return text.substr(0, part.size()) == part;
}

std::string_view TrimRight(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::string_view TrimLeft(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

bool AllBlanks(std::string_view text) {
    return TrimRight(text).empty();
}

int FirstCode(std::string_view text) {
    return text.empty() ? 0 : static_cast<unsigned char>(text.front());
}

std::string LabelText(std::string_view ident) {
    std::string s(TrimLeft(TrimRight(ident)));
    if (!s.empty() && s.front() == '(') s.front() = ' ';
    if (!s.empty() && s.back() == ')') s.back() = ' ';
    return std::string(TrimLeft(TrimRight(s)));
}
