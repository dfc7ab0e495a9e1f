// The ND's text layer: ground speed and true airspeed, the TRUE box, the wind, the active
// waypoint with bearing, distance and arrival time, the VOR and ILS fields of the roses,
// the two bearing-pointer boxes, the approach, radar and TCAS captions, the navaid-loading
// and navigation-accuracy captions. It also keeps the values other parts read from it:
// the NAV2 radial hold, the speed limits, the radar mode and the traffic mode.
#include "nd/info_layer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/failure_codes.h"
#include "core/number_parse.h"
#include "core/sysvar_access.h"
#include "core/text_fields.h"
#include "gl/display_room.h"
#include "gl/list_shapes.h"
#include "nd/navaid_database.h"
#include "nd/nd_map.h"

namespace {

constexpr int32_t kFailureForcedNav = kFailFcu12Fault;
constexpr int32_t kFailureMapNotAvail = kFailAthrOff;
constexpr int32_t kFailureVor2 = kFailElecEmerConfig;

bool NavFailed() {
    return (AutoFlight.PfdFlagMask & kNavFailedBit) != 0;
}

bool VorSource(int16_t source) {
    return source == 2 || source == -1;
}

double Nearest(double v) {
    return RoundHalfEven(v);
}

void Text(std::string_view text, double x, double y, double size) {
    glText(text, static_cast<float>(x), static_cast<float>(y), 0, size);
}

// The plain text form of a number: no leading blank, only the digits needed.
std::string Plain(double v) {
    return KitText(v).bytes();
}

std::string Trimmed(std::string_view text) {
    return std::string(TrimBlanks(text));
}

// The speed fields hold three digits; the records keep the speeds as the data cycle gave them.
double ShownSpeed(double speed) {
    return std::min(speed, 999.0);
}

// Below one knot the wind has no direction.
double ShownWindDir() {
    return Sim.WindSpeed < 1 ? 0.0 : Sim.WindDir;
}

bool TasFailedOnThisSide() {
    const int32_t code = Ecam.AtaCode;
    if (Settings.CaptainSide) return code == kFailAdr1Fault || code == kFailAdr13Fault;
    return code == kFailAdr2Fault || code == kFailAdr23Fault;
}

void DrawSpeeds() {
    if (NavFailed()) return;  // every read of the receivers reports no station then
    Text(myFormat(ShownSpeed(Sim.GroundSpeed), "  0"), -140, 176, 16);
    if (TasFailedOnThisSide()) {
        glamber();
        Text("---", -81, 176, 16);
    } else {
        const double tas = ShownSpeed(Sim.TAS);
        Text(tas > 30 ? myFormat(tas, "  0") : std::string("---"), -81, 176, 16);
    }
}

// The legends of the bearing pointers: a single (VOR) or double (ADF) arrow.
void DrawPointer1Legend() {
    const bool adf = Display.NDPointer1Source == 1;
    adf ? glGreen() : glWhite();
    Mygllinewidth(2);
    if (adf)
        Shape(GL_LINE_STRIP, {{-160, -120},
                              {-160, -125},
                              {-166, -132},
                              {-160, -125},
                              {-154, -132},
                              {-160, -125},
                              {-160, -132},
                              {-160, -144}});
    else
        Shape(GL_LINE_STRIP, {{-160, -132},
                              {-154, -132},
                              {-160, -125},
                              {-160, -120},
                              {-160, -125},
                              {-166, -132},
                              {-160, -132},
                              {-160, -144}});
}

void DrawPointer2Legend() {
    const bool adf = Display.NDPointer2Source == 1;
    adf ? glGreen() : glWhite();
    Mygllinewidth(2);
    if (adf)
        Shape(GL_LINE_STRIP, {{160, -144},
                              {160, -132},
                              {166, -125},
                              {166, -120},
                              {166, -125},
                              {172, -132},
                              {172, -144}});
    else
        Shape(GL_LINE_STRIP, {{164, -144},
                              {164, -132},
                              {160, -132},
                              {166, -125},
                              {166, -120},
                              {166, -125},
                              {172, -132},
                              {168, -132},
                              {168, -144}});
}

void DrawTrueBox() {
    if (!SimFlags.TrueHeadingRef) return;
    glBlue();
    Mygllinewidth(1.5);
    glBox(-16, 187, 16, 173);
    glTextCenter("TRUE", 0, 180, 0, 14);
}

// A distance in a pointer box: green figure, blue " NM"; "----" when there is none.
void DrawDme(std::string d, double px) {
    if (!d.empty() && d[0] == '\0') d.erase(0, 1);
    if (!d.empty() && d[0] == ';') d = "----";
    if (Val(d) <= 0) d = "----";
    glGreen();
    Text(d, px, -158, 16);
    glBlue();
    Text(" NM", px + 30, -158, 16);
}

std::string Dme1Text() {
    const double v = Radio.Vor0Out6;
    return Trimmed(FormatNumber(v, v > 99.9 ? "  0." : "  0.0"));
}

// The underlined "M" (or "R") of a frequency set on the companion.
void DrawTuneMark(double x, double y) {
    const char* mark = Ecam.AtaCode == kFailureMapNotAvail ? "R" : "M";
    Text(mark, x, y, 13);
    Text("_", x, y, 13);
}

bool AutoTunedVor1() {
    return Sim.AutoTuneStatus != 0 && !Sim.AutoTuneIdent.empty() &&
           VorSource(Display.NDPointer1Source);
}

void DrawBox1IlsRose() {
    const bool vor1 = VorSource(Display.NDPointer1Source);
    if (vor1) Text("VOR1", -145, -130, 16);
    std::string d;
    if (AutoTunedVor1()) {
        Text(Sim.AutoTuneIdent, -145, -144, 16);
        d = Dme1Text();
    }
    DrawDme(d, -145);
}

void DrawBox1() {
    const bool vor1 = VorSource(Display.NDPointer1Source);
    if (vor1) Text("VOR1", -145, -130, 16);
    std::string d;
    if (AutoTunedVor1()) {
        Text(Sim.AutoTuneIdent, -145, -144, 16);
        if (CduData.NdValue1 != 0) DrawTuneMark(-105, -143);
        d = Dme1Text();
    }
    if (vor1) DrawDme(d, -163);
}

void DrawIlsField() {
    if ((static_cast<int64_t>(Nearest(Sim.fsNavsOut1)) & 3) == 0) return;
    double k = Norm360(Radio.fsNavsOut4);
    if (!Settings.CaptainSide && Radio.Vor0Out5 != 0) k = Norm360(Radio.Vor0Out5 - 1);
    glRealMagenta();
    Text(" ILS " + NavFrequencyText(Radio.Nav1Freq), 80, 176, 16);
    Text("CRS " + FormatDigits(Nearest(k), 3), 110, 159, 16);
    Text(Sim.Nav1Name, 123, 142, 16);
    glWhite();
    Text(" ILS", 80, 176, 16);
    Text("CRS", 110, 159, 16);
}

struct VorFieldSource {
    const char* label;
    double frequency;
    double course;
    std::string ident;
    bool identShown;
};

VorFieldSource VorFieldOfThisSide() {
    if (Settings.CaptainSide)
        return {"VOR1", Radio.Vor0Out1, Radio.Vor0Out2, Sim.AutoTuneIdent, Radio.Vor0Out3 != 0};
    return {"VOR2", Radio.Nav2Freq, static_cast<double>(Radio.fsNavsOut12), Sim.Nav2Ident,
            Radio.NavVar5 != 0};
}

void DrawRoseVorField() {
    const VorFieldSource v = VorFieldOfThisSide();
    const bool second = Panel.fsCDUModesOut6 != 0 &&
                        (SimFlags.PeerVersion3 == 0 || CduData.NdFlagFirstOfficer == 0);
    const std::string label = v.label;
    glBlue();
    Text(label + " " + NavFrequencyText(v.frequency), 80, 176, 16);
    if (second) {
        Text(v.ident, 123, 142, 16);
        Text("CRS " + FormatDigits(v.course, 3), 110, 159, 16);
        glWhite();
        Text("CRS", 110, 159, 16);
        Text(label, 80, 176, 16);
        return;
    }
    if (v.identShown) Text(v.ident, 125, 150, 16);
    Text("CRS " + FormatDigits(Nearest(Norm360(v.course)), 3), 110, 162, 16);
    glWhite();
    Text(label, 80, 176, 16);
    Text("CRS", 110, 162, 16);
}

// The ident without its trailing blanks; a leading blank stays (it marks " RWY").
std::string WaypointIdent(const PlanWaypoint& w) {
    const size_t end = w.Ident.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : w.Ident.substr(0, end + 1);
}

// The active waypoint; 0 when there is none to show. A runway record alone at the end of
// the plan counts as active, and a runway record in position 1 is passed over. The active
// index chosen here is the plan's: the route drawing marks that waypoint.
int32_t ActiveWaypoint() {
    auto& points = Plan.PlanWaypoints;
    const auto u = static_cast<int32_t>(points.size()) - 1;
    if (Plan.PlanActiveIndex == 0 && u != 0 && WaypointIdent(points[u]) == " RWY")
        Plan.PlanActiveIndex = u;  // shared: read by the route drawing
    if (Plan.PlanActiveIndex <= 0 || Plan.PlanActiveIndex > u) return 0;
    return Plan.PlanActiveIndex;
}

void DrawWaypointDistanceAndTime(const PlanWaypoint& w) {
    glBlue();
    Text("NM", 158, 163, 13);
    const double d = CalcDistance(Sim.Latitude, Sim.Longitude, w.Lat, w.Lon);
    glGreen();
    if (d < 999) {
        const std::string t = FormatNumber(d, "0.0");
        Text(t, 132 - (static_cast<double>(t.size()) - 3) * 9, 163, 16);
    } else {
        Text("---", 132, 163, 16);
    }
    Text(ArrivalTimeText(d, ShownSpeed(Sim.GroundSpeed), SimFlags.SimClock), 135, 150, 16);
}

void DrawWaypointField() {
    int32_t n = ActiveWaypoint();
    if (n == 0) return;
    auto& points = Plan.PlanWaypoints;
    const auto u = static_cast<int32_t>(points.size()) - 1;
    glWhite();
    if (points[n].Flags2 & 0x80) {
        Text(WaypointIdent(points[n]) + " HOLD", 80, 177, 16);
        DrawWaypointDistanceAndTime(points[n]);
        return;
    }
    glGreen();
    if (WaypointIdent(points[n]) == " RWY") {
        // The runway record keeps its new ident until the next plan load.
        const std::string& name = points[n].Name;
        // shared: the route labels read the ident
        points[n].Ident = "RWY" + (name.size() > 4 ? name.substr(4, 3) : std::string());
    } else if (WaypointIdent(points[n]).find("RWY") != std::string::npos && n == 1 && 1 < u) {
        Plan.PlanActiveIndex = 2;  // shared: read by the route drawing
        n = 2;
    }
    const PlanWaypoint& w = points[n];
    const std::string id = WaypointIdent(w);
    const double xo = id.size() > 3 ? (static_cast<double>(id.size()) - 3) * 9 : 0;
    const double b =
        Nearest(CalcBearing(Sim.Latitude, Sim.Longitude, w.Lat, w.Lon) + Sim.MagVarNeg);
    Text(id + " " + FormatDigits(Norm360(b), 3) + Program.DegreeSign, 99 - xo, 176, 16);
    glWhite();
    Text(id, 99 - xo, 176, 16);
    DrawWaypointDistanceAndTime(w);
}

// The top-right field; false when the right box is to be left out (PLAN map).
bool DrawTopRightField() {
    if (NavFailed()) return true;
    if (Display.NDMode == 0) {
        DrawRoseVorField();
        return true;
    }
    DrawWaypointField();
    return Display.NDPlanIndex == 0;
}

bool DrawLeftAndTopFields() {
    if (Display.NDPlanIndex > 0) return DrawTopRightField();
    DrawPointer1Legend();
    DrawTrueBox();
    glWhite();
    if (Display.NDSubModeFlag) {
        DrawBox1IlsRose();
        DrawIlsField();
        return true;
    }
    DrawBox1();
    return DrawTopRightField();
}

void DrawVor2() {
    if (!VorSource(Display.NDPointer2Source)) return;
    if (Ecam.AtaCode == kFailureVor2) {
        glRed();
        Text("VOR2", 120, -130, 16);
        return;
    }
    glWhite();
    Text("VOR2", 120, -130, 16);
    if (Sim.Nav2Ident.empty() || Radio.fsNavsOut9 == 0) return;
    Text(Sim.Nav2Ident, 120, -144, 16);
    if (CduData.NdValue2 != 0) DrawTuneMark(105, -143);
}

void DrawAdfBoxes() {
    if (Display.NDPointer1Source == 1) {
        if (!Sim.AdfIdent.empty()) {
            glGreen();
            Text(Sim.AdfIdent, -145, -144, 16);
        }
        Text("ADF1", -145, -130, 16);
    }
    if (Display.NDPointer2Source == 1) {
        const std::string& ident = SimFlags.StandAlone3 != 0 ? Sim.Adf2Ident : Sim.AdfIdent;
        if (!ident.empty()) {
            glGreen();
            Text(ident, 120, -144, 16);
        }
        Text("ADF2", 120, -130, 16);
    }
}

void DrawDme2() {
    if (Ecam.AtaCode == kFailureVor2) {
        glRed();
        Text("DME2", 120, -158, 16);
        return;
    }
    if (Sim.Nav2Ident.empty() || NavFailed() || !VorSource(Display.NDPointer2Source)) return;
    std::string d = PackedChars(Radio.Nav2Var);
    if (!d.empty() && d[0] == '\0') d.erase(0, 1);
    if (!d.empty() && Val(d) < 10) {
        d[0] = ' ';
        d = Trimmed(d);
    }
    DrawDme(d, 120);
}

void DrawRightBox() {
    glWhite();
    DrawVor2();
    DrawAdfBoxes();
    if (Ecam.AtaCode == kFailureForcedNav) {
        glRed();
        Text("WXR RNG", 123, -115, 14);
    }
    DrawPointer2Legend();
    DrawDme2();
}

void DrawApproachCaption() {
    if (Sim.RunwayLat == 0 || CduData.FmsPhase < 4) return;
    if (CalcDistance(Sim.RunwayLat, Sim.RunwayLon, Sim.Latitude, Sim.Longitude) >= 50) return;
    const std::string& type = CduData.ApproachType;
    glGreen();
    auto has = [&](const char* s) { return type.find(s) != std::string::npos; };
    if (has("ILS")) Text("ILS APP", -27, 176, 16);
    if (has("VOR")) Text("VOR APP", -27, 176, 16);
    if (has("NDB")) Text("NDB APP", -27, 176, 16);
    if (has("RNAV")) Text("RNAV APP", -30, 176, 16);
    if (has("GPS")) Text("GPS APP", -30, 176, 16);
}

void DrawWind() {
    const double windDir = ShownWindDir();
    glGreen();
    if ((Sim.RadioAltSmooth > 100 || Nearest(Sim.WindshearSimStart) != 0) && Sim.WindSpeed > 0) {
        const double w = SimFlags.TrueHeadingRef ? windDir - Sim.MagVarNeg : windDir;
        Text(FormatDigits(Norm360(w), 3) + " " + FormatDigits(Nearest(Sim.WindSpeed), 2), -150, 159,
             16);
    } else {
        Text("--- ---", -150, 159, 16);
    }
    glWhite();
    Text("/", -124, 159, 16);
}

// The radar mode of the fly-by-wire companion; -1 when it is not read.
int RadarModeFromSysvar() {
    if (SimFlags.WxrModeFromSysvar != 2) return -1;
    const int m = static_cast<int>(GetVar("owxrmode"));
    // The companion's switch stands in for the radar key.
    if (m == 0 || m == 4) Settings.ShowRadar = false;  // shared: read by the radar layer
    if (m >= 1 && m <= 3) {
        Settings.ShowRadar = true;    // shared: read by the radar layer
        Display.WxrActiveLatch = -1;  // shared: read by the radar layer
    }
    return m;
}

void DrawRadarFromSysvar(int m) {
    if (m == 1) Text("WXR", 130, -84, 12);
    if (m == 2) Text("WXR+T", 130, -84, 12);
    if (m == 3) Text("TURB", 130, -84, 12);
    Nav.WxTilt = (GetVar("owxrtilt") - 50) / 10;  // the ND's own: the radar layer reads it
    const std::string tilt = Nav.WxTilt >= 0 ? "TILT +" : "TILT -";
    Text(tilt + Trimmed(FormatNumber(std::fabs(Nav.WxTilt), "0.0")), 130, -96, 10);
    Nav.WxGain = GetVar("owxrgain");  // the ND's own: the radar layer reads it
    if (Nav.WxGain > 0) Text("GAIN " + Plain(Nav.WxGain), 130, -108, 10);
}

void DrawRadarFromImage() {
    Text(Nav.WxTurbulence ? "WXR+T" : "WXR", 130, -84, 12);
    if (Nav.WxWideImage) return;
    if (std::floor(Nav.WxHeader[3]) > 90 || Nearest(Nav.WxTilt) != 0)
        Text((Nav.WxTilt > 0 ? "TILT+" : "TILT") + Plain(Nav.WxTilt), 130, -96, 10);
}

void DrawRadarCaptions() {
    const int m = RadarModeFromSysvar();
    if (!Settings.ShowRadar) return;
    if (Nav.WxHeader[0] == 1.0 && Nav.WxHeader[1] == -109.0) {
        // The ND's own: the image's centre, read by the radar layer.
        Nav.WxHeader[0] = 34.0;
        Nav.WxHeader[1] = -118.0;
    }
    const double r = CalcDistance(Sim.Latitude, Sim.Longitude, Nav.WxHeader[0], Nav.WxHeader[1]);
    if (Display.WxrActiveLatch || r < Display.NDRange) {
        if (NavFailed()) return;
        glBlue();
        if (m > 0)
            DrawRadarFromSysvar(m);
        else
            DrawRadarFromImage();
        return;
    }
    if (Ecam.AtaCode == kFailureForcedNav) return;
    glColor3f(0.3f, 0.3f, 0.3f);
    if (!NavFailed() && m <= 0) Text("NO WXR", 130, -84, 12);
}

// Shared writes: the traffic layer draws by the traffic mode followed here, and the keys
// step on from the mode it makes of 0. The caption is the layer's own.
void FollowTcasMode() {
    if (Display.TcasMode == 0) Display.TcasMode = 5;  // shared: read by the keys and the traffic
    switch (Display.TcasMode) {
        case 1:
            Nav.TcasCaption = "TCAS TEST";
            Layout.TrafficMode = 0;
            break;
        case 2:
            Nav.TcasCaption.clear();
            Layout.TrafficMode = 0;
            break;
        case 3:
            Nav.TcasCaption = "XPDR";
            Layout.TrafficMode = 0;
            break;
        case 4:
            Nav.TcasCaption = "TA ONLY";
            Layout.TrafficMode = 1;
            break;
        case 5:
        case 6:
            Nav.TcasCaption = Sim.OnGround ? "BTA ONLY" : "";
            Layout.TrafficMode = 3;
            break;
        default:
            break;
    }
}

void DrawTcasCaption() {
    if (Display.NDMode == 0 && Display.TcasMode == 0) return;
    FollowTcasMode();
    glWhite();
    if (SimFlags.SystemsPeerValue != 0 && GetVar("atcstby") != 0) Nav.TcasCaption.clear();
    if (NavFailed() || (Engines.Eng1N1 <= 1 && Engines.Eng2N1 <= 1)) return;
    if (Nav.TcasCaption == "BTA ONLY") {
        Text("TA ONLY", -101, -158, 12);
        Mygllinewidth(2);
        glBox(-102, -160, -55, -148);
    } else {
        Text(Nav.TcasCaption, -101, -158, 12);
    }
}

void DrawNavdataLoad() {
    if (!NavaidLoadUnderWay()) return;
    Nav.NavaidDB.size() > 1 ? glGreen() : glBlue();
    const std::string text = "NAVDATA LOAD";
    Text(text, -3.0 * static_cast<double>(text.size()), -167, 12);
}

void DrawNavAccuracy() {
    glWhite();
    if ((SimFlags.fsCDUExtrasOut4 & 8192) == 0) return;
    glBox(-54, -94, 54, -106);
    glTextCenter("NAV ACCUR UPGRAD", 0, -100, 0, 12);
}

void DrawWindArrow() {
    glTranslated(-140, 150, 0);
    if (Sim.WindSpeed > 0 && Sim.RadioAltSmooth > 0) {
        const double turn = Sim.TrackTrue - (ShownWindDir() - 180) + Sim.MagVarNeg;
        glRotated(turn, 0, 0, 1);
        glCallList(ListId::NdWindArrow);
    }
}

}  // namespace

std::string NavFrequencyText(double word) {
    return FormatNumber(NavFrequencyFromBcd(word), "000.00");
}

std::string PackedChars(double packed) {
    if (!std::isfinite(packed)) return std::string(4, ' ');
    const auto bits = static_cast<uint32_t>(static_cast<int64_t>(std::fmod(packed, 4294967296.0)));
    std::string out(4, ' ');
    for (int k = 0; k < 4; ++k) out[k] = static_cast<char>((bits >> (8 * k)) & 0xFF);
    return out;
}

std::string ArrivalTimeText(double distance, double groundSpeed, int32_t simClock) {
    const double now = (simClock & 255) * 3600.0 + ((simClock & 65280) / 256) * 60.0;
    double e = now;
    if (distance != 0)
        e = groundSpeed > 110 ? Nearest(distance / groundSpeed * 3600 + now + 60) : 0;
    return e == 0 ? std::string("--:--") : ZuluMake(e);
}

void crtNDInfoMap(double x, double& y, int black) {
    y += 2;
    if (Ecam.AtaCode == kFailureForcedNav) {
        // The bearing pointers read the sources forced here.
        Display.NDPointer1Source = 2;  // shared: read by the bearing pointers and the keys
        Display.NDPointer2Source = 1;  // shared: read by the bearing pointers and the keys
    }
    {
        PushedMatrix m;
        glTranslated(x, y, 0);
        if (black) glCallList(ListId::NdEmpty);
        glCallList(ListId::NdSpeedCaptions);
        glCallList(ListId::NdInfoNothing);
        glGreen();
        DrawSpeeds();
        if (DrawLeftAndTopFields()) DrawRightBox();
        DrawApproachCaption();
        DrawWind();
        if (Display.NDPlanIndex == 0) {
            DrawRadarCaptions();
            DrawTcasCaption();
        }
        DrawNavdataLoad();
    }
    PushedMatrix m;
    glTranslated(x, y, 0);
    DrawNavAccuracy();
    DrawWindArrow();
    ScissorReSet();
}
