/*
 * Helpers the ND map modes share. They turn position differences into display offsets, give the
 * map's scale per nautical mile and draw the navaid lists and the overlays of the heading-up maps.
 * Offsets are signed distances along a meridian (north) and along a parallel (east), times display
 * units per NM. Callers set the origin and the map turn first, and each helper draws in that
 * frame. The radio helpers turn raw needle bytes and courses into limited deviations and turns.
 */
#include "nd/nd_map.h"

#include <cmath>
#include <string>

#include "core/text_fields.h"
#include "gl/display_room.h"
#include "nd/navaid_database.h"

double SignOf(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

MapOffset NavaidCentreFromAircraft(double unitsPerNm) {
    const double lat = Sim.Latitude, lon = Sim.Longitude;
    MapOffset o;
    // The sign comes from the direction of the difference, the size from CalcDistance. Example:
    // box centre 1 NM north at 2 units per NM gives dy = 2.
    o.dy =
        SignOf(Nav.NavaidBoxLat - lat) * CalcDistance(lat, lon, Nav.NavaidBoxLat, lon) * unitsPerNm;
    o.dx = SignOf(Nav.NavaidBoxLon - lon) *
           CalcDistance(lat, lon, lat + 0.00001, Nav.NavaidBoxLon) * unitsPerNm;
    return o;
}

double MapUnitsPerNm() {
    // ARC (mode 1) spans the full range; the rose circle spans half. Example: scale 136 on a 40 NM
    // rose gives 136 / 20 = 6.8 units per NM.
    const double range = Display.NDMode == 1 ? Display.NDRange : Display.NDRange / 2;
    return Nav.NdPlanScale / range;
}

double TrueHeading() {
    return Sim.Heading - Sim.MagVarNeg;
}

void CallNavaidLists() {
    const int bits = static_cast<int>(Display.EfisOptionBits);
    for (int k = 0; k < 4; ++k) {
        // Bit k of the EFIS option bits selects group k (VOR, NDB, FIX, airports). Batches draw
        // the group directly, otherwise its list is called.
        if (!(bits & (1 << k))) continue;
        if (NavaidBatchesOn())
            DrawNavaidGroup(k);
        else
            CallNavaidGroupList(k);
    }
}

void DrawTurnPoint() {
    // Blanks and trailing NULs of the fixed-width ident are removed before the "T-P" comparison.
    std::string_view ident = TrimBlanks(Nav.TurnPointIdent);
    while (!ident.empty() && ident.back() == '\0') ident.remove_suffix(1);
    if (ident != "T-P") return;
    glamber();
    Mygllinewidth(2);
    {
        Stippled dashes(0x00FF);
        glLine(0, 0, Nav.TurnPointLat, Nav.TurnPointLon);
    }
    glYellow();
    glNavText(" T-P", 0, 0, 11, 10);
}

void DrawTrackDiamond(GLuint id, double radius, double turn) {
    // The list is compiled again on every call, so the stem line follows Scan500Var6 in the same
    // frame.
    CompileList(id, [radius] {
        glGreen();
        Mygllinewidth(3);
        const auto r = static_cast<float>(radius);
        glBegin(GL_LINE_LOOP);
        glVertex2f(0, r);
        glVertex2f(-4, r - 6);
        glVertex2f(0, r - 12);
        glVertex2f(4, r - 6);
        glEnd();
        if (SimFlags.Scan500Var6) glLine(0, r - 12, 0, 0);
    });
    PushedMatrix m;
    glRotatef(static_cast<float>(turn), 0, 0, 1);
    glCallList(id);
}

void DrawGroundContactArc(double unitsPerNm) {
    // Distance in NM to ground contact: altitude in feet times ground speed in knots over descent
    // rate in feet per minute times 60. Example: 3000 ft, 180 kt, -1000 fpm gives 9 NM.
    const double d = -Sim.Altitude * Sim.GroundSpeed / (Sim.VerticalSpeed * 60);
    // The negated test also rejects a NaN or infinite d from zero vertical speed, and the negative
    // d of a climb.
    if (!(d > 2 && d < Display.NDRange)) return;
    PushedMatrix m;
    glRotatef(HdgDiff(static_cast<float>(Sim.Heading), static_cast<float>(Sim.TrackTrue)), 0, 0, 1);
    glGreen();
    Mygllinewidth(2);
    Stippled dashes(0x00FF);
    glArc(0, 0, unitsPerNm * d, 335, 385);
}

void DrawStormCell(double unitsPerNm, double scale) {
    // A list number of 0 means no storm cell.
    if (Sim.StormList == 0) return;
    const double lat = Sim.Latitude, lon = Sim.Longitude;
    const double north = SignOf(Sim.StormLat - lat) * CalcDistance(lat, lon, Sim.StormLat, lon);
    const double east =
        SignOf(Sim.StormLon - lon) * CalcDistance(lat, lon, lat + 0.00001, Sim.StormLon);
    PushedMatrix m;
    glRotatef(static_cast<float>(TrueHeading()), 0, 0, 1);
    glTranslated(east * unitsPerNm, north * unitsPerNm, 0);
    glScaled(scale, scale, 1);
    glCallList(static_cast<GLuint>(Sim.StormList));
}

int NeedleValue(int byte) {
    // Example: 200 gives -55; 128 stays 128.
    return byte >= 129 ? byte - 255 : byte;
}

double FoldedCourseDeviation(double course, double radial) {
    double d = course - radial;
    // Differences beyond 100 degrees are taken from the opposite side. Example: course 5, radial
    // 190 gives d = -185, then -(-185 + 180) = 5, within the +-10 limit.
    if (std::fabs(d) > 100) d = -(d - 180 * SignOf(d));
    if (d > 10) d = 10;
    if (d < -10) d = -10;
    return d;
}

double IlsCourseTurn() {
    // The course is brought to the heading's reference before the difference is taken.
    const double course = Norm360(Sim.IlsCourse + Sim.MagVarNeg);
    const double diff = HdgDiff(static_cast<float>(Sim.Heading), static_cast<float>(course));
    if (std::fabs(diff) >= 40) return diff < 0 ? -40 : 40;
    return Sim.Heading - course;
}
