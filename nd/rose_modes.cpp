// The ND roses (ILS, VOR and the heading-up NAV map) and the compass of the PLAN mode.
// The rose circle has radius 136 and stands for half the range.
#include <cmath>

#include "core/nd_radii.h"
#include "gl/display_room.h"
#include "nd/nd_map.h"
#include "nd/terrain_display.h"
#include "nd/traffic.h"
#include "nd/weather_radar.h"
#include "plan/route_list.h"

namespace {

bool IlsRose() {
    // Mode 0 is split by the sub-mode flag into the ILS rose (set) and the VOR rose (clear).
    return Display.NDMode == 0 && Display.NDSubModeFlag;
}
bool VorRose() {
    return Display.NDMode == 0 && !Display.NDSubModeFlag;
}
bool NavRose() {
    return Display.NDMode == 2 && Display.NDPlanIndex == 0;
}
// Either of the two low bits of a status word counts as a localiser received.
bool LocaliserBits(double status) {
    return (static_cast<int>(status) & 3) != 0;
}
// Pointer sources 2 and -1 select the VOR needle; 1 selects the ADF.
bool VorPointerSource(int16_t source) {
    return source == 2 || source == -1;
}
int LowByte(double word) {
    return static_cast<int>(word) & 0xFF;
}
int HighByte(double word) {
    return (static_cast<int>(word) >> 8) & 0xFF;
}
double UnitsPerNm() {
    return RoseUnitsPerNm(Display.NDRange);
}

void DrawNavMap(double x, double y) {
    ScissorSetND(x - 150, y - 140, 300, 280);
    // The offset is taken before any transform, at the rose's units per NM.
    const MapOffset o = NavaidCentreFromAircraft(UnitsPerNm());
    PushedMatrix origin;
    glTranslated(x, y, 0);
    // The storm cell and the ground arc are drawn before the map turn: the cell applies its own
    // true-heading turn, and the arc turns by the heading-to-track difference.
    DrawStormCell(UnitsPerNm(), Nav.NdPlanScale / Display.NDRange / 2);
    if (Sim.VerticalSpeed < -300 &&
        (!AutoFlight.EfisOptionBit64 || SimFlags.CduDataBit10 || AutoFlight.McpHdgMarkerOn))
        DrawGroundContactArc(UnitsPerNm());
    Nav.MapRotation = TrueHeading();
    {
        // The radar is turned in its own scope, so its mask is drawn unturned.
        PushedMatrix turned;
        glRotatef(static_cast<float>(Nav.MapRotation), 0, 0, 1);
        DrawWxRadar();
    }
    if (Settings.ShowRadar) glCallList(ListId::RadarMask);
    PushedMatrix map;
    glRotatef(static_cast<float>(Nav.MapRotation), 0, 0, 1);
    DrawTerrainND();
    // Terrain is drawn around the aircraft; everything after this is moved to the navaid centre,
    // so lists selected around that centre land at their true places.
    glTranslated(o.dx, o.dy, 0);
    Mygllinewidth(1);
    CallNavaidLists();
    if (Display.TcasTestStart != 0)
        glTCASTest(0);
    else if (Layout.TrafficMode != 0)
        glCallList(ListId::NdTrafficOverlay);
    DrawTurnPoint();
    DrawRouteList();
    ScissorReSet();
}

void DrawGlideSlope() {
    glCallList(ListId::NdGlideScale);
    // The glide slope needle is the high byte of fsNavsOut7.
    const int g = NeedleValue(HighByte(Sim.fsNavsOut7));
    // The PFD sets the same latch from the same needle, so the order does not matter.
    if (std::abs(g) > 20) SimFlags.DeviationExceeded = 0;  // shared: read by the FMA
    if (std::abs(g) < 8) SimFlags.DeviationExceeded = -1;  // shared: read by the FMA
    // Full deflection is 80 units; X-Plane's needle spans 127, the other simulator's 89. Example:
    // g = 45 there gives -80 * 45 / 89 = -40.4, rounded to -40.
    double s = RoundHalfEven(-80.0 * g / (SimFlags.SimIsXPlane ? 127 : 89));
    if (std::fabs(s) > 79) s = s < 0 ? -80 : 80;
    // The diamond moves a tenth of the way to its target each frame.
    Nav.RoseGsSmooth += (s - Nav.RoseGsSmooth) / 10;
    Mygllinewidth(3);
    glMagenta();
    glBegin(GL_LINE_LOOP);
    // At full scale the diamond is replaced by a half diamond at the scale's edge, on the side of
    // s, not of the smoothed value.
    if (std::fabs(s) < 80) {
        const auto m = static_cast<float>(Nav.RoseGsSmooth);
        glVertex2f(170, m - 12);
        glVertex2f(163, m);
        glVertex2f(170, m + 12);
        glVertex2f(177, m);
    } else {
        const float side = s < 0 ? -1.0f : 1.0f;
        glVertex2f(163, 80 * side);
        glVertex2f(170, 92 * side);
        glVertex2f(177, 80 * side);
    }
    glEnd();
    glWhite();
}

// Course of the rose's pointer (step "course" of the rose).
double RoseCourse() {
    const bool captain = Settings.CaptainSide;
    if (IlsRose()) {
        // Without a localiser the ILS rose falls back to Vor0Out2.
        if (!LocaliserBits(Sim.fsNavsOut1)) return Radio.Vor0Out2;
        if (captain) return Radio.fsNavsOut4;
        // For the officer, a Vor0Out5 of 0 falls back to fsNavsOut4; any other value is used one
        // less.
        return Radio.Vor0Out5 != 0 ? Radio.Vor0Out5 - 1 : Radio.fsNavsOut4;
    }
    if (VorRose()) return captain ? Radio.Vor0Out2 : Radio.fsNavsOut12;
    return Radio.fsNavsOut4;
}

void DrawBar(double shift) {
    PushedMatrix m;
    glTranslated(shift, 0, 0);
    glCallList(ListId::NdDeviationBar);
}

void DrawToFrom(double shift, bool from) {
    PushedMatrix m;
    glTranslated(shift, 0, 0);
    Mygllinewidth(2);
    // The arrow points up for TO and down for FROM.
    const float tip = from ? -47.6f : 47.6f;
    const float base = from ? -42.6f : 42.6f;
    glBegin(GL_LINE_LOOP);
    glVertex2f(0, tip);
    glVertex2f(3, base);
    glVertex2f(0, tip);
    glVertex2f(-3, base);
    glEnd();
}

// The VOR rose's course pointer with its bar; false when the station is lost (red).
bool DrawVorCourse(double course) {
    glBlue();
    glCallList(ListId::NdCourseWithDotsBlue);
    const bool captain = Settings.CaptainSide;
    const double status = captain ? Sim.AutoTuneStatus : Radio.fsNavsOut9;
    // A status of 0 means no station; the caller then colours the rose red.
    if (status == 0) return false;
    if (LocaliserBits(status)) {
        glBlue();
        // A localiser deflects the bar 68 units at a needle of 125. Example: a needle of 62 moves
        // it 33.7 units.
        DrawBar(68.0 * NeedleValue(LowByte(Sim.fsNavsOut7)) / 125);
        return true;
    }
    const double radial = captain ? Radio.Vor0Out4 : Radio.fsNavsOut14;
    const double d = FoldedCourseDeviation(course, radial);
    const auto signal = static_cast<int16_t>(captain ? Radio.Vor0Out3 : Radio.NavVar5);
    // The bar shows only while the signal value is above -99. At 6.8 units per degree, the 10
    // degree limit gives the same 68 units as the localiser.
    if (signal > -99) {
        glBlue();
        DrawBar(6.8 * d);
        // The arrow reads FROM when the course lies more than 90 degrees from the reciprocal of
        // the radial.
        DrawToFrom(6.8 * d, std::fabs(AngleDiff(radial + 180, course)) > 90);
    }
    return true;
}

// The ILS rose's course pointer with the lagged localiser bar; false without a receiver.
bool DrawIlsCourse() {
    const bool localiser = LocaliserBits(Sim.fsNavsOut1);
    glMagenta();
    glCallList(localiser ? ListId::NdCourseWithDots : ListId::NdCoursePointer);
    // A zero receiver status returns false after the pointer is drawn, so the pointer still shows.
    if (Sim.fsNavsOut1 == 0) return false;
    if (localiser) {
        const int n = NeedleValue(LowByte(Sim.fsNavsOut7));
        // The localiser bar lags: each frame it closes a twentieth of the gap.
        Nav.RoseLocSmooth += (n - Nav.RoseLocSmooth) / 20;
        glMagenta();
        DrawBar(Nav.RoseLocSmooth * 68 / 125);
        return true;
    }
    const bool captain = Settings.CaptainSide;
    const double d = captain ? FoldedCourseDeviation(Radio.fsNavsOut12, Radio.fsNavsOut14)
                             : FoldedCourseDeviation(Radio.Vor0Out2, Radio.Vor0Out4);
    Nav.RoseLocSmooth += (d - Nav.RoseLocSmooth) / 20;
    return true;
}

void DrawRoseCard() {
    glCallList(ListId::NdRoseMarks);
    // An inhibited glide slope is not drawn; the received flag stays for the PFD and the FMA.
    if (IlsRose() && !SimFlags.GsInhibited && Sim.fsNavsOut8 != 0) DrawGlideSlope();
    bool received = true;
    {
        PushedMatrix card;
        glRotatef(static_cast<float>(Sim.Heading), 0, 0, 1);
        glWhite();
        glCallList(ListId::NdRoseCard);
        const double course = RoseCourse();
        // The course pointer turns from the card's frame, so the pointer stands at its course on
        // the card.
        glRotatef(static_cast<float>(0.001 - course), 0, 0, 1);
        if (VorRose()) received = DrawVorCourse(course);
        if (IlsRose()) received = DrawIlsCourse();
    }
    if (!received) glRed();
}

void CallTurned(GLuint list, double angle) {
    PushedMatrix m;
    glRotatef(static_cast<float>(angle), 0, 0, 1);
    glCallList(list);
}

void DrawAdfPointers() {
    glGreen();
    const int16_t src1 = Display.NDPointer1Source, src2 = Display.NDPointer2Source;
    const bool adf1 = !Sim.AdfIdent.empty();
    // With StandAlone3 set, each ADF pointer has its own ident and bearing. Otherwise both
    // pointers use ADF1's bearing and need ADF1's ident.
    if (SimFlags.StandAlone3 != 0) {
        if (!Sim.Adf2Ident.empty() && src2 == 1)
            CallTurned(ListId::NdBearing2Adf, 360 - Radio.ShowDataAngle1);
        if (adf1 && src1 == 1) CallTurned(ListId::NdBearing1Adf, 360 - Radio.AdfBearing);
        return;
    }
    if (!adf1) return;
    if (src2 == 1) CallTurned(ListId::NdBearing2Adf, 360 - Radio.AdfBearing);
    if (src1 == 1) CallTurned(ListId::NdBearing1Adf, 360 - Radio.AdfBearing);
}

void DrawBearingPointers() {
    // Bearing 2 shows with a nonzero status other than 129 and a VOR source. Bearing 1 needs the
    // same of the auto-tuned station and does not show on the ILS rose.
    if (Radio.fsNavsOut9 != 0 && VorPointerSource(Display.NDPointer2Source) &&
        Radio.fsNavsOut9 != 129)
        CallTurned(ListId::NdBearing2Vor, 180 - (Radio.fsNavsOut14 - Sim.Heading));
    if (!IlsRose() && !Sim.AutoTuneIdent.empty() && Sim.AutoTuneStatus != 0 &&
        Sim.AutoTuneStatus != 129 && VorPointerSource(Display.NDPointer1Source))
        CallTurned(ListId::NdBearing1Vor, 180 - (Radio.Vor0Out4 - Sim.Heading));
    DrawAdfPointers();
}

void DrawRangeLabels() {
    glBlue();
    // The rings stand for a quarter and a half of the range. Example: range 40 labels them 10 and
    // 20.
    glText(Display.NDRange / 4, -45, -45, 0, 14);
    glText(Display.NDRange / 2, -95, -95, 0, 14);
}

void DrawPlanCompassMark(double angle) {
    constexpr double kTip = 133, kBase = 126, kHalf = 2.6457513;  // the root of 7 degrees
    // Tip at radius 133, the two base corners at 126 on either side of the angle.
    const double tx = kTip * MySin(angle), ty = kTip * MyCos(angle);
    const double lx = kBase * MySin(angle - kHalf), ly = kBase * MyCos(angle - kHalf);
    const double rx = kBase * MySin(angle + kHalf), ry = kBase * MyCos(angle + kHalf);
    glTriangle(tx, ty, lx, ly, rx, ry, 0);
}

void DrawPlanCompass() {
    glWhite();
    glCircle(0, 0, kRoseRadius);
    glBegin(GL_LINES);
    // The inner ring at 68, half the rose radius, is dashed: 5 degrees drawn in every 10.
    for (int a = 0; a < 360; a += 10) {
        glVertex2d(68 * MySin(a), 68 * MyCos(a));
        glVertex2d(68 * MySin(a + 5), 68 * MyCos(a + 5));
    }
    glEnd();
    for (double a : {0.0, 90.0, 180.0, 270.0}) DrawPlanCompassMark(a);
    glText("N", -4, 110, 0, 16);
    glText("E", 110, -5, 0, 16);
    glText("S", -4, -120, 0, 16);
    glText("W", -117, -5, 0, 16);
}

bool HeadingMarkShown() {
    return !AutoFlight.EfisOptionBit64 || SimFlags.CduDataBit10 || AutoFlight.McpHdgMarkerOn;
}

}  // namespace

void crtNDRose(double x, double y) {
    // NdPlanScale is set to the rose radius, the scale MapUnitsPerNm and the storm cell then use.
    Nav.NdOrientation = "HM";
    Nav.NdPlanScale = kRoseRadius;
    Mygllinewidth(1);
    glWhite();
    // The NAV map is drawn first, so the card and pointers lie over it.
    if (NavRose()) DrawNavMap(x, y);
    // PLAN (a plan index above 0) draws only the range labels and the north-up compass here; the
    // plan map is drawn over it afterwards.
    const bool rose = Display.NDPlanIndex == 0;
    {
        PushedMatrix origin;
        glTranslated(x, y, 0);
        ScissorReSet();
        if (rose) {
            DrawTrackDiamond(ListId::NdTrackDiamondRose, kRoseRadius,
                             Sim.Heading - Sim.MagTrackSmooth);
            glWhite();
            Mygllinewidth(1);
            DrawRoseCard();
            DrawBearingPointers();
        }
        DrawRangeLabels();
        if (rose && HeadingMarkShown())
            CallTurned(ListId::NdHeadingBugRose, -(Sim.ApHeading - Sim.Heading));
        if (!rose) DrawPlanCompass();
    }
    CrtWxrtest(x, y, "c");  // places itself at (x, y)
    // The ILS course target shows on the VOR and NAV roses while a localiser is received and the
    // LS key is off.
    if (rose && !IlsRose() && LocaliserBits(Sim.fsNavsOut1) && !Panel.LsOn) {
        PushedMatrix origin;
        glTranslated(x, y, 0);
        CallTurned(ListId::NdTargetRose, IlsCourseTurn());
    }
}
