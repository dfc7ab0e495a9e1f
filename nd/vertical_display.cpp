/*
 * Draws the vertical display under the ND: distance against altitude, with the plan's
 * pseudo-waypoints, the profile line from the aircraft, a translucent band and terrain columns.
 * DrawVerticalDisplay fixes the scales once per frame, with the range from the ND range and the
 * top from VerticalScaleTop, and hands them to each drawing step. All steps draw inside one
 * translation to the display's origin, but only the steps before the terrain are clipped to the
 * box.
 */
#include "nd/vertical_display.h"

#include <cmath>

#include "core/text_fields.h"
#include "gl/display_room.h"
#include "gl/translucent_drawing.h"
#include "nd/nd_map.h"
#include "nd/terrain_profile.h"

namespace {

constexpr double kTerrainRed = 0.8, kTerrainGreen = 0.6;
constexpr int kProfileColumns = 101;

// The display's scales: distance s NM to x, altitude h ft to y.
struct VerticalScales {
    double range = 1;
    double top = 10000;
    // X maps 0 to range onto -90 to 150, 240 units; for example, 20 NM at a 40 NM range gives x =
    // 30. Y maps 0 to top onto -280 to -190.
    double X(double s) const { return -90 + 240 * s / range; }
    double Y(double h) const { return -280 + 90 * h / top; }
};

double TopFor(double altitude) {
    // Rounds to a 5000 ft step that leaves 2500 to 7500 ft of headroom: 12000 gives
    // floor(19500/5000) * 5000 = 15000, and 12500 gives 20000.
    return std::floor((altitude + 7500) / 5000) * 5000;
}

// The ident without its trailing blanks (or the zero bytes of an empty record).
std::string Trimmed(const std::string& ident) {
    std::string_view text = ident;
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
    return std::string(text);
}

void DrawBackground() {
    TranslucentDrawing blend;
    Mygllinewidth(3);
    glColor4f(0, 0, 0, 0.7f);
    glRectf(-180, -170, 170, -300);
    glColor3f(0.5f, 0.5f, 0.5f);
    glLine(-170, -170, 170, -170);
}

void DrawDistanceScale(double range) {
    glBlue();
    glText("FT", -160, -180, 0, 12);
    // Each quarter of the range gets a label and a dashed line at x = -90 + 60k, which equals
    // X(range * k / 4).
    for (int k = 0; k <= 4; ++k) {
        glBlue();
        glText(range * k / 4, static_cast<float>(-90 + 60 * k), -180, 0, 12);
        glWhite();
        Mygllinewidth(3);
        const double x = -90 + 60 * k;
        glBegin(GL_LINES);
        // Dashes are 2.5 units drawn and then 2.5 units skipped.
        for (double yy = -290; yy < -190; yy += 5) {
            glVertex2d(x, yy);
            glVertex2d(x, yy + 2.5);
        }
        glEnd();
    }
}

void DrawAltitudeScale(const VerticalScales& v) {
    glWhite();
    Mygllinewidth(3);
    glLine(-120, -180, -120, -290);
    for (double value : {0.0, v.top / 2, v.top})
        glText(myFormat(value, "    0"), -140, static_cast<float>(v.Y(value)), 0, 14);
    for (int k = 0; k <= 4; ++k) {
        const double y = v.Y(v.top * k / 4);
        // Ticks at even k (0, half and top, where the labels are) are 10 long, the others 5.
        glLine(-120, y, -120 + (k % 2 == 0 ? 10 : 5), y);
    }
}

// Distance from the previous point to pseudo-waypoint i: for the first one the
// great-circle distance from the aircraft plus a turn allowance.
double DistanceStep(const std::vector<PlanWaypoint>& pseudo, size_t i) {
    const PlanWaypoint& p = pseudo[i];
    if (i > 1) {
        const PlanWaypoint& q = pseudo[i - 1];
        return CalcDistance(q.Lat, q.Lon, p.Lat, p.Lon);
    }
    const double d = CalcDistance(Sim.Latitude, Sim.Longitude, p.Lat, p.Lon);
    const double a =
        std::fabs(AngleDiff(CalcBearing(Sim.Latitude, Sim.Longitude, p.Lat, p.Lon), Sim.Heading));
    // The turn allowance grows with the angle off heading: 90 degrees at 300 kt adds 0.5 * 10 = 5
    // NM.
    return d + a / 180 * (Sim.GroundSpeed / 30);
}

void DrawPseudoWaypoints(const VerticalScales& v, const std::vector<PlanWaypoint>& pseudo) {
    glGreen();
    double cum = 0;
    // The first and last entries are skipped, and a blank ident still adds its distance so later
    // points keep their place.
    for (size_t i = 1; i + 1 < pseudo.size(); ++i) {
        cum += DistanceStep(pseudo, i);
        const std::string ident = Trimmed(pseudo[i].Ident);
        if (ident.empty()) continue;
        // Altitudes are drawn at their absolute value.
        const double x = v.X(cum), y = v.Y(std::fabs(pseudo[i].Altitude));
        glCircle(x, y, 4);
        glTextCenter(ident, static_cast<float>(x), static_cast<float>(y - 13), 0, 12);
    }
}

void DrawAircraftSymbol(double x, double y) {
    glYellow();
    Mygllinewidth(3);
    glLine(x - 10, y, x + 10, y);
    glLine(x - 10, y, x - 10, y + 5);
    glLine(x - 10, y + 5, x - 4, y);
    Mygllinewidth(2);
}

void DrawProfileLine(const VerticalScales& v, const std::vector<PlanWaypoint>& pseudo) {
    double cum = 0;
    for (size_t i = 1; i + 1 < pseudo.size(); ++i) {
        const double s0 = cum;
        // The first segment starts at the aircraft's altitude at distance 0, where the aircraft
        // symbol is drawn.
        const double h0 = i == 1 ? Sim.Altitude : std::fabs(pseudo[i - 1].Altitude);
        cum += DistanceStep(pseudo, i);
        if (i == 1) DrawAircraftSymbol(v.X(s0), v.Y(h0));
        glGreen();
        Mygllinewidth(2);
        glLine(v.X(s0), v.Y(h0), v.X(cum), v.Y(std::fabs(pseudo[i].Altitude)));
    }
}

void DrawTerrainColumns(const VerticalScales& v) {
    glColor3d(kTerrainRed, kTerrainGreen, 0);
    // 100 columns of 2.4 units span the same 240 units as X, so column k starts at k/100 of the
    // range.
    for (int k = 0; k < kProfileColumns && k * v.range / 100 <= v.range; ++k)
        glBox(-90 + 2.4 * k, -283, -90 + 2.4 * (k + 1),
              v.Y(Nav.TerrainProfile[static_cast<size_t>(k)]));
}

}  // namespace

double VerticalScaleTop(double altitude, const std::vector<PlanWaypoint>& pseudo) {
    // The top is at least 10000 ft, and a waypoint above the current top raises it; the comparison
    // uses the signed altitude.
    double top = std::max(TopFor(altitude), 10000.0);
    for (size_t i = 1; i < pseudo.size(); ++i)
        if (pseudo[i].Altitude > top) top = TopFor(pseudo[i].Altitude);
    return top;
}

void DrawVerticalDisplay(double x, double y) {
    const std::vector<PlanWaypoint>& pseudo = Plan.PlanPseudoWaypoints;
    // For types other than the A380 the box is shifted by 140 units.
    const double d = TypeData.IsA380 ? 0 : 140;
    VerticalScales v;
    v.range = Display.NDRange;
    v.top = VerticalScaleTop(Sim.Altitude, pseudo);
    ScissorSetND(x - 180, y - 300 + d, 365, 135);
    PushedMatrix origin;
    glTranslated(x + 10, y + d, 0);
    DrawBackground();
    DrawDistanceScale(v.range);
    DrawAltitudeScale(v);
    DrawPseudoWaypoints(v, pseudo);
    DrawProfileLine(v, pseudo);
    {
        TranslucentDrawing blend;
        glColor4f(1, 1, 1, 0.3f);
        // Its width of 4400/range units always covers 4400/240, about 18.3 NM, whatever the range.
        glRectd(-90, -290, -90 + 4400 / v.range, -190);
    }
    // The scissor is cleared before the terrain, so the terrain is not clipped to the box.
    ScissorReSet();
    DrawTerrainDirect();
    DrawTerrainColumns(v);
}
