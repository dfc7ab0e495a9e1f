// The flight mode annunciator strip at the top of the PFD: five columns of mode texts,
// the white boxes that mark a new mode, the thrust-protection boxes, the lever and
// pitch-trim messages, the approach capability and the decision height.
#include "pfd/fma.h"

#include <cmath>
#include <string>

#include "core/state/fma_state.h"
#include "core/sysvar_access.h"
#include "gl/display_room.h"
#include "pfd/fma_selection.h"

namespace {

// Text baselines of the three lines and the column centres, in the strip's own units.
constexpr float kLine1 = 13, kLine2 = -2, kLine3 = -17;
constexpr float kThrustX = -130, kVertX = -70, kLatX = -10, kMergedX = -38;
constexpr float kCapX = 51, kEngageX = 100;
constexpr double kTextScale = 12;

void Text(const std::string& text, float x, float y, double scale = kTextScale) {
    glTextCenter(text, x, y, 0, scale);
}

bool Recent(double stored, double now, double seconds) {
    return stored != 0 && std::fabs(now - stored) < seconds;
}

// 1 Hz blink: shown in the first half of every second.
bool BlinkOn(double now) {
    return now - std::floor(now) < 0.5;
}

// A new-mode box list, drawn at the height of line 1.
void ModeBox(GLuint list) {
    glPushMatrix();
    glTranslated(0, kLine1 - 9, 0);
    glCallList(list);
    glPopMatrix();
}

void WhiteBox(double x1, double y1, double x2, double y2) {
    glWhite();
    Mygllinewidth(2);
    glBox(x1, y1, x2, y2);
}

// With no air data the autopilot, auto-thrust and flight directors are disconnected;
// the disconnect is logged once each time the mode begins.
void GpsAltitudeDisconnect() {
    if (!Systems.GpsAltMode) {
        FmaState.GpsDisconnectLogged = false;
        return;
    }
    if (Sim.ApMaster != 0) SimWriteI(0x04F2, 99);
    if (!FmaState.GpsDisconnectLogged) {
        LogMsg("buss AP disconnect", true);
        FmaState.GpsDisconnectLogged = true;
    }
    if (AutoFlight.FmaModeA != 0) SimWriteI(0x04F2, 20);
    if (AutoFlight.FD1On || AutoFlight.FD2On) SimWriteI(0x04F2, 110);
}

bool OtherSide() {
    return (SimFlags.PfdSide == 1 && Settings.CaptainSide) ||
           (SimFlags.PfdSide == 2 && !Settings.CaptainSide);
}

void FlightDirectorCell(double now) {
    const AutoFlightState& a = AutoFlight;
    if (!a.FDOn || a.PfdFlagMask != 0) return;
    glWhite();
    const auto code = static_cast<int16_t>(a.FD1On + 10 * a.FD2On);
    if (code != FmaState.LastFdCode) {
        FmaState.LastFdCode = code;
        FmaState.FdChangeTime = now;
    }
    if (FmaState.FdChangeTime != 0) {
        if (std::fabs(now - FmaState.FdChangeTime) < 5)
            WhiteBox(82, -7, 118, 4);
        else
            FmaState.FdChangeTime = 0;
    }
    if (!a.FD1On && !a.FD2On) return;
    Text("FD", kEngageX, kLine2);
    Text(a.FD1On ? "1" : "-", 88, kLine2);
    Text(a.FD2On ? "2" : "-", 112, kLine2);
}

void EngagementColumn(const FmaFrame& f, double now) {
    if (f.ShowEngage) {
        glWhite();
        Text(f.EngageText, kEngageX, kLine1);
        if (f.EngageBoxes && FmaState.ApTextTime != 0) {
            if (!FmaBlank(FmaState.LastApText) && std::fabs(now - FmaState.ApTextTime) < 5)
                WhiteBox(83, 7, 120, 19);
            else if (std::fabs(now - FmaState.ApTextTime) >= 5)
                FmaState.ApTextTime = 0;
        }
    }
    if (!f.ShowAthrLabel) return;
    if (f.AthrBlue)
        glBlue();
    else
        glWhite();
    Text("A/THR", kEngageX, kLine3);
    if (f.EngageBoxes && FmaState.AthrColourTime != 0) {
        if (std::fabs(now - FmaState.AthrColourTime) < 10)
            WhiteBox(82, -22, 118, -11);
        else
            FmaState.AthrColourTime = 0;
    }
}

// A black patch over the divider between the middle columns, then a message on line 3.
void MiddleMessage(const std::string& text, float x) {
    glBlack();
    glRectf(-53, -28, -23, -2);
    if (text == "MAN PITCH TRIM ONLY")
        glRed();
    else if (text == "DECELERATE")
        glWhite();
    else
        glamber();
    Text(text, x, kLine3, 11);
}

void LeverMessage(const FmaFrame& f) {
    if (f.LeverMsgAmber)
        glamber();
    else
        glWhite();
    Text(f.LeverMsgText, kThrustX, kLine3);
}

void ThrustColumn(const FmaFrame& f) {
    if (f.MctBox) WhiteBox(-155, 5, -106, 21);
    if (f.ManBox) {
        WhiteBox(-155, -9, -106, 21);
    } else if (f.AthrNewBox) {
        glWhite();
        Mygllinewidth(2);
        ModeBox(ListId::FmaBoxColumn1);
    }
    if (AutoFlight.AlphaFloorOrTogaLk || f.AthrText == "TOGA LK") {
        glamber();
        Mygllinewidth(2);
        ModeBox(ListId::FmaBoxColumn1);
    }
    if (f.AthrText == "MAN MCT")
        glWhite();
    else
        glGreen();
    Text(f.AthrText, kThrustX, kLine1);
    glBlue();
    Text(f.AthrArmText, kThrustX, kLine2);
}

void LateralColumn(const FmaFrame& f, double now) {
    const double latTime = FmaState.LatTextTime;
    if (f.LandingLayout) {
        if (Recent(latTime, now, 10)) WhiteBox(-75, 6, -1, 21);
        const bool navBits = FmaBits(Sim.fsNavsOut1) & 3;
        if (f.LatText == "ROLLOUT" && !navBits)
            glWhite();
        else
            glGreen();
        Text(f.LatText, kMergedX, kLine1);
    } else {
        if (Recent(latTime, now, 10)) {
            glWhite();
            Mygllinewidth(2);
            ModeBox(ListId::FmaBoxColumn3);
        }
        glGreen();
        Text(f.LatText, kLatX, kLine1);
    }
    glBlue();
    Text(f.LatArmText, kLatX, kLine2);
}

void TcasArmed() {
    const int32_t bits = Sim.TcasRaBits;
    if ((FmaBits(Sim.ApMaster) != 0 || AutoFlight.FDOn) && (bits & 4) && !(bits & 8)) {
        glBlue();
        Text("TCAS", -73, kLine2 - 12);
    }
}

// A white label over a value line that starts with the same label: both have the same
// number of characters, so they share one anchor and the label covers its own place.
void LabelOverValue(const std::string& label, const std::string& value, float x, float y) {
    glBlue();
    Text(label + value, x, y);
    glWhite();
    Text(label + std::string(value.size(), ' '), x, y);
}

void ThrustColumnLines(const FmaFrame& f) {
    const bool flex = f.AthrColLine2.find("FLX") != std::string::npos;
    if (f.AthrColLine2 == "TOGA" || flex || f.AthrColLine1 == "MAN")
        glWhite();
    else
        glGreen();
    Text(f.AthrColLine1, kThrustX, kLine1);
    // "FLX" and the temperature read as one text, "FLX 55"; a seven-character flex text
    // (100 degrees or more) shifts the pair as a whole.
    if (flex && f.FlexText.size() > 3)
        LabelOverValue("FLX", f.FlexText.substr(3), kThrustX, kLine2);
    else
        Text(f.AthrColLine2, kThrustX, kLine2);
}

void VerticalBox(double now) {
    const bool steady = !AutoFlight.ApproachModeWas8 || BlinkOn(now);
    if (Recent(FmaState.VertTextTime, now, 10) && steady) {
        glWhite();
        Mygllinewidth(2);
        ModeBox(ListId::FmaBoxColumn2);
    }
    if (AutoFlight.FoPanelBit13 && steady) {
        glamber();
        Mygllinewidth(2);
        ModeBox(ListId::FmaBoxColumn2);
    }
}

// A selected V/S or FPA shows its label green and its value blue.
void VerticalText(const std::string& text) {
    constexpr double kScale = 12.5;
    const std::string label = text.substr(0, 3);
    if (label == "V/S" || label == "FPA") {
        glBlue();
        Text(text, kVertX, kLine1, kScale);
        glGreen();
        Text(label + std::string(text.size() - 3, ' '), kVertX, kLine1, kScale);
    } else {
        glGreen();
        Text(text, kVertX, kLine1, kScale);
    }
}

void ArmedVerticalText(const FmaFrame& f) {
    glBlue();
    if (!f.PreselText.empty()) {
        if (f.PreselOnAltLine)
            glText(f.PreselText, -142, kLine3, 0, 13);
        else
            glText(f.PreselText, -142, -22, 0, 12);
    } else if (f.VertArmShown) {
        Text(f.VertArmText, f.VertArmLeft ? -85 : kVertX, kLine2);
    }
}

void CapabilityColumn() {
    const AutoFlightState& a = AutoFlight;
    if (!(Sim.RadioAltSmooth < 3000 && Sim.fsNavsOut8 != 0)) return;
    glWhite();
    int category = 1;
    if (a.FmaModeC != 0 && a.FDOn) category = a.FmaModeA != 0 ? 3 : 2;
    if (!a.McpFlagBit14) return;
    Text("CAT" + std::to_string(category), kCapX, kLine1);
    if (category == 3 && a.FmaModeC > 0)
        Text(SimFlags.EngineOut || a.FmaModeC != 4 ? "SINGLE" : "DUAL", kCapX, kLine2);
}

// A number as its decimal text with a leading blank, or "-" when negative.
std::string SignedText(long long v) {
    return (v < 0 ? "-" : " ") + std::to_string(v < 0 ? -v : v);
}

void Minimum() {
    if (SimFlags.PeerVersion3 != 0) {
        const long long m = CduData.Minimum;
        if (m == 0 || std::llabs(m) >= 30000) return;
        LabelOverValue(m > 0 ? "DH" : "MDA", SignedText(std::llabs(m)), kCapX, kLine3);
        return;
    }
    const long long dh = Settings.DH;
    if (std::llabs(dh) < 30000) LabelOverValue("DH", SignedText(dh), kCapX, kLine3);
}

}  // namespace

void crtPFDFMA(double x, double y) {
    const double now = MonotonicSeconds();
    GpsAltitudeDisconnect();
    if (OtherSide()) return;
    glPushMatrix();
    glTranslated(x + 29, y + 10, 0);
    glScaled(1.25, 1.1, 1);
    glGreen();
    FlightDirectorCell(now);
    const FmaFrame f = SelectFma(now);
    glCallList(f.LandingLayout ? ListId::FmaDividersNarrow : ListId::FmaDividers);
    EngagementColumn(f, now);
    LeverMessage(f);
    if (f.PitchTrimMsgShown) MiddleMessage(f.PitchTrimMsg, -39);
    ThrustColumn(f);
    LateralColumn(f, now);
    TcasArmed();
    ThrustColumnLines(f);
    VerticalBox(now);
    VerticalText(f.VertText);
    if (Sim.Altitude - 500 > Sim.fsCDUModesOut2 * 10 && f.VertText == "ALT CRZ" &&
        !f.PitchTrimMsgShown)
        MiddleMessage("DECELERATE", -38);
    ArmedVerticalText(f);
    CapabilityColumn();
    Minimum();
    DoDimmer(1);
    glPopMatrix();
}

namespace {
const DisplayRegistration kFma{DisplaySlot::PfdFma, crtPFDFMA};
}  // namespace
