// The navigation display's frame: failure forcing, the PLAN-mode flag of the simulator,
// the E/WD shown in the ND's place, the mode dispatch, the frame-level flags and
// messages, the chronometer, the dimming and the vertical display.
#include "nd/nd_frame.h"

#include <cmath>
#include <string>

#include "core/failure_codes.h"
#include "core/link_calls.h"
#include "core/sysvar_access.h"
#include "gl/display_room.h"
#include "nd/info_layer.h"
#include "nd/navaid_database.h"
#include "nd/nd_map.h"
#include "nd/terrain_profile.h"
#include "nd/traffic.h"
#include "nd/vertical_display.h"

namespace {

// The ND reacts to these failure codes of Ecam.AtaCode under its own names; the offsets are link
// addresses written through LinkSeam.
constexpr int32_t kFailureForcedNav = kFailFcu12Fault;
constexpr int32_t kFailureTcasGps = kFailElecEmerConfig;
constexpr int32_t kFailureMapNotAvail = kFailAthrOff;
constexpr int32_t kFailureCheckHdgCaptain = kFailHdgDiscrepancyCapt;
constexpr int32_t kFailureCheckHdgOfficer = kFailHdgDiscrepancyFo;
constexpr int32_t kNdModeSelectorOffset = 0x04F4;
constexpr int32_t kPlanFlagCaptain = 0x5890;
constexpr int32_t kPlanFlagOfficer = 0x5898;
constexpr double kForcedRange = 160;
constexpr double kMessageSeconds = 2;

// PLAN is NAV mode 2 with a plan waypoint chosen (NDPlanIndex above 0); with index 0, mode 2 is
// the heading-up NAV rose.
bool PlanMode() {
    return Display.NDMode == 2 && Display.NDPlanIndex > 0;
}

// Shared writes: the forced mode and range stand in the selector state the keys, the navaid
// loader and the other displays read.
void ForceNavMode() {
    // Only the forced-nav failure acts. Already in mode 2, only the range is corrected;
    // LoadNavaids runs at once on that change so the lists follow the new range in the same frame.
    if (Ecam.AtaCode != kFailureForcedNav) return;
    if (Display.NDMode == 2) {
        if (Display.NDRange != kForcedRange) {
            Display.NDRange = kForcedRange;
            LoadNavaids();
        }
        // Cleared on every frame of the failure, so PLAN cannot be chosen while it lasts.
        Display.NDPlanIndex = 0;
        return;
    }
    // -99 asks LoadNavaids for a fresh selection, since the mode and range change together here.
    Nav.NavaidBoxLat = -99.0;
    Display.NDPlanIndex = 0;
    Display.NDMode = 2;
    Display.NDRange = kForcedRange;
    // Only the captain's side writes the selector, so the officer's ND does not write the mode a
    // second time.
    if (Settings.CaptainSide) LinkSeam().WriteI(kNdModeSelectorOffset, 2);
}

// PfdSide 1 on the captain's side, or 2 on the officer's, makes crtND show INVALID DATA and
// nothing else.
bool WrongSide() {
    return (SimFlags.PfdSide == 1 && Settings.CaptainSide) ||
           (SimFlags.PfdSide == 2 && !Settings.CaptainSide);
}

void CompileRouteColour() {
    // Magenta only when both the EFIS option bit and the MCP flag bit are set; otherwise white.
    const int16_t magenta = AutoFlight.EfisOptionBit64 && AutoFlight.McpFlagBit12 ? 1 : 0;
    CompileListOnChange(ListId::RouteColour, magenta, Nav.RouteColourShown, [magenta] {
        if (magenta)
            glMagenta();
        else
            glWhite();
    });
}

void SendPlanFlag() {
    // Nav.PlanFlagSent keeps the value last written, so the link sees one write per change of PLAN
    // mode, not one per frame.
    const int16_t flag = PlanMode() ? 1 : 0;
    if (flag == Nav.PlanFlagSent) return;
    LinkSeam().WriteD(Settings.CaptainSide ? kPlanFlagCaptain : kPlanFlagOfficer, flag);
    Nav.PlanFlagSent = flag;  // the ND's own: the flag last written
}

void DrawChronometer(double x, double y) {
    // A start of 0 means the chronometer is not running, and nothing is drawn.
    if (Display.NdChronoStart == 0) return;
    PushedMatrix m;
    glTranslated(x - 19, y, 0);
    myglColor5f(0.3f, 0.5f, 0.3f);
    glRectf(-148, -114, -106, -97);
    glWhite();
    glText(ChronometerText(Display.NdChronoStart, TimeOfDaySeconds()), -145, -110, 0, 14);
}

void DrawHeadingFailure(double x, double y) {
    // In ARC (mode 1) the failed frame is lowered by 100 units, as the ARC map is drawn with its
    // origin 100 below the ND origin.
    const bool arc = Display.NDMode == 1;
    PushedMatrix m;
    glTranslated(x, y, 0);
    glRed();
    glTextCenter("HDG", 0, 80, 0, 16);
    if (arc) {
        ScissorSetND(x - 168, y - 120, 340, 300);
        glTextCenter("MAP NOT AVAIL", 0, 60, 0, 16);
        glRed();
        glTranslated(0, -100, 0);
        glCallList(ListId::NdArcFrameFailed);
    } else {
        glTextCenter("MAP NOT AVAIL", 0, 0, 0, 16);
        glRed();
        glCallList(ListId::NdRoseCardFailed);
    }
    ScissorReSet();
}

void DrawFailureFlags(double x, double y) {
    PushedMatrix m;
    glTranslated(x, y, 0);
    if (Ecam.AtaCode == kFailureTcasGps) {
        glamber();
        glTextCenter("TCAS", 0, -120, 0, 16);
        glWhite();
        glTextCenter("GPS PRIMARY LOST", 0, -130, 0, 12);
    }
    // Reset on every frame and set to -1 only while the failure is active outside mode 0, so it
    // clears as soon as the failure ends.
    Nav.MapNotAvail = 0;
    if (Ecam.AtaCode == kFailureMapNotAvail && Display.NDMode != 0) {
        Nav.MapNotAvail = -1;
        glRed();
        glTextCenter("MAP NOT AVAIL", 0, 74, 0, 16);
        glamber();
        glTextCenter("GPS PRIMARY LOST", 0, -130, 0, 12);
    }
}

void DrawModePicture(double x, double& y) {
    // Traffic is prepared before the mode pictures that call its lists; it is skipped in mode 0
    // and while the navaid database loads.
    if (!NavaidLoadUnderWay() && Display.NDMode != 0) crtNDTraffic(x, y);
    // Modes 0 and 2 share the rose; PLAN adds its map over the compass. ARC draws its map at y -
    // 100.
    if (Display.NDMode != 1) {
        crtNDRose(x, y);
        if (Display.NDPlanIndex > 0) crtNDMapPlan(x, y);
        crtNDInfoMap(x, y, 1);
    } else {
        crtNDMap(x, y - 100);
        crtNDInfoMap(x, y, 0);
    }
}

void NoteChanges(double now) {
    // The times of a mode or range change start the messages that ChangeMessage shows.
    if (Display.NDMode != Nav.LastNdMode) {
        Nav.ModeChangeTime = now;
        Nav.LastNdMode = Display.NDMode;
    }
    if (Nav.LastNdRange != Display.NDRange) {
        Nav.RangeChangeTime = now;
        Nav.LastNdRange = ToInt16(Display.NDRange);
    }
}

void DrawTcasAdvice(double x, double y) {
    // The advice shows only with RA bits set and a range above 40. Red (bit 8) wins over amber
    // (bit 4), which wins over green.
    if (Sim.TcasRaBits == 0 || Display.NDRange <= 40) return;
    glGreen();
    if (Sim.TcasRaBits & 4) glamber();
    if (Sim.TcasRaBits & 8) glRed();
    const char* text = Display.NDMode == 2 ? "TCAS CHANGE MODE" : "TCAS REDUCE RANGE";
    glTextCenter(text, static_cast<float>(x), static_cast<float>(y + 20), 0, 18);
}

// Shows a message while its change is under two seconds old; clears it after.
void ChangeMessage(double& since, double now, const char* text, double x, double y) {
    // A time of 0 means no message is pending. Example: a change at 10.0 s shows until 12.0 s; at
    // 12.0 the time is reset to 0.
    if (since == 0) return;
    if (std::fabs(now - since) < kMessageSeconds) {
        glTextCenter(text, static_cast<float>(x), static_cast<float>(y), 0, 18);
    } else {
        since = 0;
    }
}

void DrawMessages(double x, double y, double now) {
    glGreen();
    // The change times and the TCAS advice are handled even when the ND messages are turned off.
    NoteChanges(now);
    DrawTcasAdvice(x, y);
    if (!Settings.NDMessages) return;
    glGreen();
    ChangeMessage(Nav.ModeChangeTime, now, "MODE CHANGE", x, y);
    ChangeMessage(Nav.RangeChangeTime, now, "RANGE CHANGE", x, y - 20);
}

void Dim(double x, double y) {
    PushedMatrix m;
    glTranslated(x, y, 0);
    DoDimmer(2);
}

void VerticalDisplay(double x, double y) {
    // The A380 always has the vertical display, whatever the key set.
    if (TypeData.IsA380) Display.TerrainDirect = -1;  // shared: the type forces the key's state
    // DrawTerrainDirect runs only when the state differs from the one last drawn, not every frame.
    if (Display.TerrainDirect != Nav.TerrainDirectShown) {
        DrawTerrainDirect();
        Nav.TerrainDirectShown = Display.TerrainDirect;
    }
    if (Display.TerrainDirect) DrawVerticalDisplay(x, y);
}

void CheckHeading(double x, double y) {
    const int32_t code = Ecam.AtaCode;
    // The message shows only on the failed side, and not while atthdgswitch is 1 on the captain's
    // side or 2 on the officer's.
    if (code != kFailureCheckHdgCaptain && code != kFailureCheckHdgOfficer) return;
    const double sw = GetVar("atthdgswitch");
    const bool shown = (code == kFailureCheckHdgCaptain && Settings.CaptainSide && sw != 1) ||
                       (code == kFailureCheckHdgOfficer && !Settings.CaptainSide && sw != 2);
    if (!shown) return;
    PushedMatrix m;
    glTranslated(x, y, 0);
    glamber();
    glTextCenter("CHECK HDG", 0, 110, 0, 15);
}

// A range outside the selector's set (0 among them) is refused: the ND keeps 80.
void RefuseBadRange() {
    if (ValidNdRange(Display.NDRange)) return;
    LogMsg("ND range " + NumberText(Display.NDRange) + " refused; 80 used");
    Display.NDRange = 80;  // shared: the range keys and the navaid loader go on from 80
}

}  // namespace

std::string ChronometerText(double start, double now) {
    double m = 0;
    // A positive start is the time of day it started. Example: start 86000 s, now 100 s gives
    // -85900 + 86400 = 500 s, so m = 8.33 and the text reads 08 and 20. Any other start holds
    // minus the stopped elapsed seconds.
    if (start > 0) {
        double elapsed = now - start;
        if (elapsed < 0) elapsed += 86400;  // started before midnight
        m = std::floor(elapsed) / 60;
    } else {
        m = std::fabs(start / 60.0);
    }
    // From 60 minutes on, the fields are hours and minutes: m = 125 gives h = 2 and (125/60 - 2) *
    // 60 = 5.
    if (m >= 60) {
        const double h = std::floor(m / 60);
        return FormatDigits(h, 2) + ":" + FormatDigits((m / 60 - h) * 60, 2);
    }
    const double whole = std::floor(m);
    return FormatDigits(whole, 2) + ":" + FormatDigits((m - whole) * 60, 2);
}

void crtND(double x, double y) {
    // The range check and the forced mode run first, so every step after them, and the other
    // readers of the shared state, see corrected values.
    RefuseBadRange();
    ForceNavMode();
    // The wrong side returns before the route colour and the PLAN flag are touched.
    if (WrongSide()) {
        PushedMatrix m;
        glTranslated(x, y, 0);
        glamber();
        glTextCenter("INVALID DATA", 0, 10, 0, 11);
        return;
    }
    CompileRouteColour();
    SendPlanFlag();
    Display.EwdDrawnFlag = 0;  // shared: the E/WD sets it again when drawn after
    // With the E/WD in the ND's place, the ECAM display and memo area are drawn and no ND part
    // follows.
    if (Display.EcamOnNd) {
        DrawDisplay(DisplaySlot::EcamDisplay, x - 40, y + 60);
        DrawDisplay(DisplaySlot::EwdMemoArea, x + 70, y - 80);
        return;
    }
    if (Display.DiagPage) return;  // the frame shows the diagnostics page in this place
    DrawChronometer(x, y);
    // Bit 16 of the PFD flag mask shows the heading failure in place of the map, except in PLAN.
    if (!PlanMode() && (AutoFlight.PfdFlagMask & 16)) {
        DrawHeadingFailure(x, y);
        crtNDInfoMap(x, y, 1);
        Dim(x, y);
        return;
    }
    DrawFailureFlags(x, y);
    DrawModePicture(x, y);
    DrawMessages(x, y, MonotonicSeconds());
    Dim(x, y);
    VerticalDisplay(x, y);
    CheckHeading(x, y);
}

namespace {
// Built at static initialisation, this registration ties crtND to the navigation display's slot.
const DisplayRegistration kNavigationDisplay{DisplaySlot::NavigationDisplay, crtND};
}  // namespace
