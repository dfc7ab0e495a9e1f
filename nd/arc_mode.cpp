// The ND's ARC mode: the heading-up map ahead of the aircraft under the compass arc of
// radius 252, which stands for the whole range.
#include <cmath>

#include "core/nd_radii.h"
#include "gl/display_room.h"
#include "nd/navaid_database.h"
#include "nd/nd_map.h"
#include "nd/terrain_display.h"
#include "nd/traffic.h"
#include "nd/weather_radar.h"
#include "plan/route_list.h"

namespace {

double UnitsPerNm() {
    return ArcUnitsPerNm(Display.NDRange);
}

// The radio values, and the first officer's altimeter setting on that side, come from the
// data cycle's fsNavs read of the same poll.

void DrawMapContent(double x, double y) {
    const MapOffset o = NavaidCentreFromAircraft(UnitsPerNm());
    PushedMatrix origin;
    glTranslated(x, y, 0);
    {
        PushedMatrix turned;
        glRotatef(static_cast<float>(Nav.MapRotation), 0, 0, 1);
        DrawWxRadar();
        DrawTerrainND();
    }
    glCallList(ListId::RadarMask);
    DrawStormCell(UnitsPerNm(), Nav.NdPlanScale / Display.NDRange / 4);
    DrawTrackDiamond(ListId::NdTrackDiamondArc, kArcRadius, Sim.Heading - Sim.MagTrackSmooth);
    PushedMatrix map;
    glRotatef(static_cast<float>(Nav.MapRotation), 0, 0, 1);
    glTranslated(o.dx, o.dy, 0);
    Mygllinewidth(1);
    {
        // List 90, drawn over the map afterwards, covers the clip beyond the arc.
        const MapLabelDisc underArc(-o.dx, -o.dy, kArcRadius + 1);
        CallNavaidLists();
    }
    if (!NavaidLoadUnderWay()) {
        if (Display.TcasTestStart != 0)
            glTCASTest(0);
        else if (Layout.TrafficMode != 0)
            glCallList(ListId::NdTrafficOverlay);
    }
    DrawTurnPoint();
    const MapLabelDisc routeUnderArc(-o.dx, -o.dy, kArcRadius + 1);  // as the navaids'
    DrawRouteList();
}

void RangeLabel(double value, double y, double turn) {
    PushedMatrix m;
    glRotatef(static_cast<float>(turn), 0, 0, 1);
    glText(NumberText(value), 0, static_cast<float>(y), 0, 12);
}

void DrawArcFrame() {
    glCallList(ListId::NdArcMask);
    glWhite();
    Mygllinewidth(2);
    glBlue();
    for (double turn : {-55.0, 65.0}) {
        RangeLabel(Display.NDRange / 2, 112, turn);
        RangeLabel(Display.NDRange * 0.75, 174, turn);
    }
    glWhite();
    glCallList(ListId::NdArcFrame);
}

void CallTurned(GLuint list, double angle) {
    PushedMatrix m;
    glRotatef(static_cast<float>(angle), 0, 0, 1);
    glCallList(list);
}

void DrawBearingPointers(double x, double y) {
    ScissorSetND(x - 170, y - 40, 340, 315);
    PushedMatrix origin;
    glTranslated(x, y, 0);
    const int16_t src1 = Display.NDPointer1Source, src2 = Display.NDPointer2Source;
    if (!Sim.AutoTuneIdent.empty() && Sim.AutoTuneStatus != 0 && Sim.AutoTuneStatus != 129 &&
        (src1 == 2 || src1 == -1)) {
        glWhite();
        CallTurned(ListId::NdArcBearing1Vor, Sim.Heading - Radio.Vor0Out4);
    }
    if (Radio.fsNavsOut9 != 0 && Radio.fsNavsOut14 != 0 && Radio.fsNavsOut9 != 129 &&
        (src2 == 2 || src2 == -1)) {
        const double a =
            Radio.fsNavsOut14 + 180 - Sim.MagTrackSmooth - 90 -
            HdgDiff(static_cast<float>(Sim.Heading), static_cast<float>(Sim.MagTrackSmooth));
        glWhite();
        CallTurned(ListId::NdArcBearing2Vor, -a);
    }
    glGreen();
    if (!Sim.AdfIdent.empty() && src1 == 1)
        CallTurned(ListId::NdArcBearing1Adf, 360 - Radio.AdfBearing + 180);
    if ((!Sim.AdfIdent.empty() || !Sim.Adf2Ident.empty()) && src2 == 1) {
        const double bearing = SimFlags.StandAlone3 != 0 ? Radio.ShowDataAngle1 : Radio.AdfBearing;
        CallTurned(ListId::NdArcBearing2Adf, 360 - bearing + 90);
    }
    ScissorReSet();
}

bool HeadingMarkShown() {
    return !AutoFlight.EfisOptionBit64 || SimFlags.CduDataBit10 || AutoFlight.McpHdgMarkerOn;
}

void DrawSelectedHeading() {
    if (!HeadingMarkShown()) return;
    const double target = AutoFlight.McpHdgMarkerOn ? Sim.fsMCPModesOut5 : Sim.ApHeading;
    const double d = HdgDiff(static_cast<float>(Sim.Heading), static_cast<float>(target));
    glBlue();
    if (std::fabs(d) < 40) {
        CallTurned(ListId::NdHeadingBugArc, Sim.Heading - Sim.ApHeading);
        return;
    }
    PushedMatrix m;
    glRotatef(d < 0 ? -33.0f : 37.0f, 0, 0, 1);
    glText(FormatDigits(Sim.ApHeading, 3), 0, 279, 0, 12);
}

void DrawArcCompass(double x, double y) {
    PushedMatrix origin;
    glTranslated(x, y, 0);
    DrawArcFrame();
    if (Sim.VerticalSpeed < -300 && !AutoFlight.EfisOptionBit64) DrawGroundContactArc(UnitsPerNm());
    PushedMatrix turned;
    glRotatef(static_cast<float>(Sim.Heading), 0, 0, 1);
    glWhite();
    glCallList(ListId::NdArcTicks);
    Mygllinewidth(2);
    glCallList(ListId::NdArcLabels);
}

}  // namespace

void crtNDMap(double x, double y) {
    Nav.NdOrientation = "HM";
    Nav.NdPlanScale = kArcRadius;
    ScissorSetND(x - 167, y - 20, 340, 300);
    Nav.MapRotation = TrueHeading();
    if (!Nav.MapNotAvail) DrawMapContent(x, y);
    DrawArcCompass(x, y);
    ScissorReSet();
    // The ARC mode shows the pointers whatever the key left.
    // shared: read by the pointer keys, the rose modes and the panel status word
    Display.NDPointersOn = Display.Vor1PointerOn = Display.Vor2PointerOn = true;
    // The test pattern and the pointers place themselves at (x, y): called untranslated.
    CrtWxrtest(x, y, "");
    DrawBearingPointers(x, y);
    PushedMatrix origin;
    glTranslated(x, y, 0);
    DrawSelectedHeading();
    if ((static_cast<int>(Sim.fsNavsOut1) & 3) && !Panel.LsOn) {
        glMagenta();
        CallTurned(ListId::NdTargetArc, IlsCourseTurn());
    }
}
