// The PFD attitude display: the sphere with its pitch scale, the bands and the bank
// pointer, the aircraft symbol, the bank scale, and, from their own files, the sideslip
// index, the flight director, the ILS indications, the sidestick indicator and the
// protection marks; then the messages, the runway view and the failure flags.
#include <GL/gl.h>

#include <cmath>
#include <exception>
#include <string>

#include "core/failure_codes.h"
#include "core/receiver_reads.h"
#include "core/systems_logic.h"
#include "core/sysvar_access.h"
#include "gl/display_room.h"
#include "pfd/attitude_parts.h"
#include "pfd/runway_view.h"

namespace {

// Pitch-limit lines of normal law, near +30 and -13.3 degrees.
bool PitchLimitLinesShown(bool lawDegraded) {
    const int32_t ata = Ecam.AtaCode;
    return Sim.fsControlsOut7 > 1000 && ata != kFailSec123Fault && Sim.ApMaster == 0 &&
           ata != kFailHydGreenBlueLoPress && ata != kFailHydGreenYellowLoPress &&
           ata != kFailFac12Fault && !SimFlags.DataInvalid2 && !lawDegraded;
}

void DrawPitchLimitLines() {
    glGreen();
    Mygllinewidth(5);
    for (double y : {146.0, 142.0, -62.0, -66.0}) {
        glLine(20, y, 33, y);
        glLine(-20, y, -33, y);
    }
}

// The ground band rises to the horizon as the radio altitude falls below 96 units.
void DrawRisingGround() {
    const double h = Sim.OnGround ? 0 : Sim.RadioAltSmooth;
    Pfd.RaGroundLag += (h - Pfd.RaGroundLag) / 10;
    if (Pfd.RaGroundLag >= 96) return;
    ScopedMatrix shifted;
    glTranslated(0, 96 - Pfd.RaGroundLag, 0);
    glCallList(ListId::PfdGroundBeyondLadder);
}

// Ticks every 10 degrees along the horizon, 4 units a degree.
void DrawHorizonHeadingTicks() {
    glWhite();
    Mygllinewidth(2);
    const double shift = 4 * (10 - (Sim.Heading - 10 * std::floor(Sim.Heading / 10)));
    for (int i = -50; i <= 50; i += 10) glLine(4 * i + shift, 0, 4 * i + shift, -4);
}

void DrawSelectedHeadingOnHorizon() {
    if (AutoFlight.FDOn) return;
    glBlue();
    Mygllinewidth(3);
    const double hx =
        4 * HdgDiff(static_cast<float>(Sim.ApHeading), static_cast<float>(Sim.Heading));
    glLine(hx, 0, hx, 15);
}

// Sphere frame: rotated by the bank and shifted by the pitch.
void DrawSphere(bool lawDegraded) {
    ScopedMatrix sphere;
    glRotated(Sim.Bank, 0, 0, 1);
    glTranslated(0, PitchOffset(Sim.Pitch), 0);
    glWhite();
    glCallList(ListId::PfdSimpleLadder);
    glCallList(ListId::PfdHorizonLadder);
    if (PitchLimitLinesShown(lawDegraded)) DrawPitchLimitLines();
    DrawRisingGround();
    DrawHorizonHeadingTicks();
    DrawSelectedHeadingOnHorizon();
}

// On the ground the sky reaches down to 96 units with an edge in the ground colour.
void DrawGroundSkyBand() {
    glSkyColor();
    glRectd(-150, 96, 150, 600);
    Mygllinewidth(5);
    glBlack();
    glLine(-150, 96, 150, 96);
    Mygllinewidth(3);
    glGroundColor();
    glLine(-150, 96, 150, 96);
}

void DrawSidestickBrackets() {
    if (AutoFlight.FmaModeD == 13 || !Pfd.SidestickShown) return;
    glWhite();
    Mygllinewidth(2);
    for (int sx : {-1, 1})
        for (int sy : {-1, 1}) {
            glLine(75 * sx, 75 * sy, 52 * sx, 75 * sy);
            glLine(75 * sx, 75 * sy, 75 * sx, 52 * sy);
        }
}

// Bank frame: the bands beyond the ladder, the sidestick brackets, the bank pointer, the
// sideslip index and the radio altitude.
void DrawBankFrame(double x) {
    ScopedMatrix bank;
    glTranslated(x, 0, 0);
    glRotated(Sim.Bank, 0, 0, 1);
    if (Sim.OnGround) {
        DrawGroundSkyBand();
    } else {
        glCallList(ListId::PfdSkyBeyondLadder);
        if (Sim.RadioAltSmooth >= 100) glCallList(ListId::PfdGroundBeyondLadder);
    }
    DrawSidestickBrackets();
    glYellow();
    glCallList(ListId::PfdYellowPointer);
    DrawSideslipIndex();
    DrawRadioAltitude();
}

void DrawAircraftSymbol(double x) {
    ScopedMatrix fixed;
    glTranslated(x, 0, 0);
    glBlack();
    Mygllinewidth(4);
    glBox(-4, -4, 4, 4);
    glYellow();
    Mygllinewidth(3);
    glBox(-4, -4, 4, 4);
    glCallList(ListId::PfdEmpty);
    if (std::fabs(Sim.Bank) < 30 && Sim.Pitch > -10) glCallList(ListId::PfdSkyColour);
    glCallList(ListId::PfdAttitudeMask);
}

void DrawFixedFrameSymbols(double x) {
    ScopedMatrix fixed;
    glTranslated(x, 0, 0);
    DrawFlightDirector();
}

void DrawBankScale(double x) {
    ScissorReSet();
    {
        ScopedMatrix scale;
        glTranslated(x, 0, 0);
        glCallList(ListId::PfdBankScale);
    }
    glYellow();
    Mygllinewidth(3);
    glBegin(GL_LINE_LOOP);
    glVertex2d(x, 121);
    glVertex2d(x - 6, 131);
    glVertex2d(x + 6, 131);
    glEnd();
}

void DrawSimulatorMessages(double x, double y) {
    if (static_cast<int32_t>(Sim.qoInstDataOut2) & 32) {
        if (!FlashPhaseOn()) return;
        glYellow();
        glTextCenter("REPOSITIONING", static_cast<float>(x), static_cast<float>(y + 35), 1, 25);
        return;
    }
    const int32_t flags = SimFlags.SimStateFlags;
    if (Settings.HideFreeze || flags == 0) return;
    const char* text = nullptr;
    if ((flags & 8) && Program.IpcVersion > 3.4f)
        text = "FLIGHT FREEZE";
    else if (flags & 2)
        text = "FREEZE";
    else if (flags & 1)
        text = "SLEW";
    if (!text) return;
    if (FlashPhaseOn())
        glYellow();
    else
        glBlack();
    glTextCenter(text, static_cast<float>(x), static_cast<float>(y), 0, 25);
}

void DrawWindshear(double x, double y) {
    if (!Radio.Windshear) return;
    glBlack();
    glTextCenter("WINDSHEAR", static_cast<float>(x), static_cast<float>(y - 40), 0, 18.1);
    glRed();
    glTextCenter("WINDSHEAR", static_cast<float>(x), static_cast<float>(y - 40), 0, 18);
}

// The autopilot mode word takes the first one's value while its bit 4096 is set.
void CopyApModesWord() {
    if ((static_cast<int64_t>(Sim.fsAPModesReadOut2) & 4096) == 0) return;
    Sim.fsAPModesReadOut2 = Sim.fsAPModesReadOut1;  // shared: the data cycle decodes the modes
}

bool CheckAttShown() {
    if (!Display.BlinkFast) return false;
    if (Settings.CaptainSide)
        return Ecam.AtaCode == kFailAttDiscrepancyCapt && GetVar("atthdgswitch") != 1;
    return Ecam.AtaCode == kFailAttDiscrepancyFo && GetVar("atthdgswitch") != 2;
}

void DrawFailureFlags(double x, double y) {
    ScopedMatrix flags;
    glTranslated(x, y, 0);
    if (Ecam.AtaCode == kFailElecEmerConfig || Ecam.AtaCode == kFailAthrOff) {
        glRed();
        glTextCenter("FD", -70, 80, 0, 19);
    }
    if (CheckAttShown()) {
        glTextCenter("CHECK ATT", 0, 80, 0, 19, 1);
        glamber();
        glTextCenter("CHECK ATT", 0, 80, 0, 19, 2);
    }
}

// The runway view in the attitude area (300 by 241 units) while it is switched on; the
// viewport goes back to the whole window afterwards, also when the view fails.
void DrawRunwayView(double x, double y) {
    if (!Display.ShowRunwayView) return;
    struct WholeViewport {
        GLint v[4]{};
        WholeViewport() { glGetIntegerv(GL_VIEWPORT, v); }
        ~WholeViewport() { glViewport(v[0], v[1], v[2], v[3]); }
    } whole;
    ViewSet(x - 150, y - 120, 300, 241);
    ShowView();
}

// From the localizer diamond on, a step that fails is skipped and the drawing goes on;
// each step's first failure is logged.
template <class Step>
void Resumed(const char* name, Step&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        static std::string lastLogged;
        const std::string line = std::string("PFD attitude: ") + name + " skipped: " + e.what();
        if (line != lastLogged) LogMsg(line);
        lastLogged = line;
    }
}

// The part of the frame drawn after the sphere has been drawn and the clip removed.
void DrawAfterSphere(double x, double y, bool lawDegraded) {
    DrawBankScale(x);
    DrawMarkerBeacon(x, y);  // after the clip goes: the letters reach past the sphere
    DrawGlideSlopeScale(x);
    DrawLocalizerScale(x);
    DrawSidestickIndicator(x);
    Resumed("localizer", [&] { DrawLocalizerDiamond(x); });
    Resumed("ILS texts", [&] { DrawIlsTexts(x); });
    Resumed("messages", [&] {
        DrawSimulatorMessages(x, y);
        DrawWindshear(x, y);
    });
    Resumed("protection marks", [&] { DrawProtectionMarks(x, y, lawDegraded); });
    Resumed("mode word", CopyApModesWord);
    Resumed("runway view", [&] { DrawRunwayView(x, y); });
    Resumed("flags", [&] { DrawFailureFlags(x, y); });
}

}  // namespace

double PitchOffset(double pitch) {
    if (pitch < -10) return 48 + (std::fabs(pitch) - 10) * 3.36;
    if (pitch > 30) return -144 - (std::fabs(pitch) - 30) * 3.36;
    return -4.8 * pitch;
}

void crtPFDAtt(double x, double y) {
    const bool lawDegraded =
        AutoFlight.AltnLaw || AutoFlight.DirectLaw || Ecam.AtaCode == kFailFlapsFault;
    AutoFlight.FbwLawDegraded = 0;  // shared: the FMA sets it again, the attitude marks read it
    SystemsProcOncePerCycle();
    if (WrongSide()) {
        glamber();
        glTextCenter("INVALID DATA", static_cast<float>(x), static_cast<float>(y), 0, 12);
        return;
    }
    ReadIlsStation();  // shared: the station re-read, as the data cycle reads it
    Sim.IlsCourse = Norm360(Sim.IlsCourse);  // shared: completes the station re-read above
    // The default thrust reduction altitude.
    if (CduData.ThrustReductionAlt == 0) CduData.ThrustReductionAlt = 1000;  // shared: FMA, EWD
    ScissorSet(x - 100, y - 120, 200, 240.5);
    UpdateIlsNeedles();
    if (AutoFlight.PfdFlagMask & 1) {
        // The flag alone; the clip goes so the other PFD parts still show.
        ScissorReSet();
        glRed();
        glTextCenter("ATT", static_cast<float>(x), static_cast<float>(y), 0, 24);
        return;
    }
    {
        ScopedMatrix centre;
        glTranslated(x, y, 0);
        DrawSphere(lawDegraded);
    }
    DrawBankFrame(x);
    DrawFixedFrameSymbols(x);
    DrawAircraftSymbol(x);
    DrawAfterSphere(x, y, lawDegraded);
}

namespace {
const DisplayRegistration kAttitude{DisplaySlot::PfdAttitude, crtPFDAtt};
}  // namespace
