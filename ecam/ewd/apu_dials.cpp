// The N1-type and EGT dials as the APU page shows them (engine 5).
#include "ecam/ewd/apu_dials.h"

#include <string>

#include "core/sysvar_access.h"
#include "gl/display_room.h"

namespace {

// Engine number of the APU; N1Value and EgtValue also read the APU for any number outside 1 to 4.
constexpr int16_t kApu = 5;

double N1Value(int16_t eng) {
    switch (eng) {
        case 1:
            return Engines.Eng1N1;
        case 2:
            return Engines.Eng2N1;
        case 3:
            return Engines.Eng3N1;
        case 4:
            return Engines.Eng4N1;
        default:
            return Systems.ApuN;
    }
}

double EgtValue(int16_t eng) {
    switch (eng) {
        case 1:
            return Engines.Eng1EGT;
        case 2:
            return Engines.Eng2EGT;
        case 3:
            return Engines.Eng3EGT;
        case 4:
            return Engines.Eng4EGT;
        default:
            return Systems.ApuEgt;
    }
}

// Needle angle past the dial's zero at 250 degrees.
double N1Sweep(double v) {
    // Four slopes: 0 to 25 sweeps -20 to 0, 25 to 50 up to 80, 50 to 100 up to 180, then 10
    // degrees per 20 above; e.g. 75 gives 80 + 50 = 130, drawn at 380.
    if (v <= 25) return 20 * v / 25 - 20;
    if (v <= 50) return 80 * (v - 25) / 25;
    if (v <= 100) return 80 + 100 * (v - 50) / 50;
    return 180 + 10 * (v - 100) / 20;
}

bool ApuDark() {
    // The APU reads dark below 1 percent speed or while either data-invalid flag is set.
    return Systems.ApuN < 1 || SimFlags.DataInvalid1 != 0 || SimFlags.DataInvalid2 != 0;
}

double Scatter(int16_t eng) {
    // Engines 1 to 5 take their scatter entry; any other number adds none.
    return (eng >= 1 && eng <= 5) ? Systems.EngScatter[static_cast<size_t>(eng)] : 0;
}

void N1Readout(int16_t eng, double v) {
    // With the APU master off, an APU speed under 7 is treated as zero, so the XX readout replaces
    // a small residual figure.
    if (eng == kApu && GetVar("apumasteron") == 0 && v < 7) v = 0;
    if (v <= 0) {
        glamber();
        glText(" XX", -11, -13, 0, 14);
        return;
    }
    if (eng == kApu && ApuDark()) {
        glamber();
        glText(" XX", -18, -13, 0, 14);
        return;
    }
    // The colour tests the value before scatter; e.g. 85.2 with scatter 3 formats "085.5", giving
    // " 85" and ".5".
    v > Ecam.N1Limit ? glRed() : glGreen();
    const std::string s = FormatNumber(v + Scatter(eng) / 10, "000.0");
    // Leading zeros become spaces by the unscattered value: under 10 one digit stays behind two
    // spaces, under 100 two digits behind one.
    std::string whole = s.substr(0, s.size() - 2);
    if (v < 10)
        whole = "  " + whole.substr(whole.size() - 1);
    else if (v < 100)
        whole = " " + whole.substr(whole.size() - 2);
    glText(whole, -18, -13, 0, 14);
    glText(s.substr(s.size() - 2), 4, -13, 0, 10);
}

}  // namespace

void crtN1Dial(int16_t eng, double x, double y, int16_t) {
    glPushMatrix();
    glTranslatef(static_cast<float>(x), static_cast<float>(y), 0);
    double v = N1Value(eng);
    // Readings above 170 are drawn as zero.
    if (v > 170) v = 0;
    if (!(eng == kApu && ApuDark())) {
        glGreen();
        Mygllinewidth(3);
        // A dark APU gets no needle.
        glArcLine(0, 0, 0, 250 + N1Sweep(v), 35);
    }
    glCallList(ListId::N1DialFace);
    glRed();
    Mygllinewidth(2);
    // Red limit band from 2*N1Limit+230 to 465 degrees, two arcs closed by ticks at both ends;
    // e.g. a limit of 105 starts it at 440.
    glArc(0, 0, 28, 2 * Ecam.N1Limit + 230, 465);
    glArc(0, 0, 30, 2 * Ecam.N1Limit + 230, 465);
    glArcLine(0, 0, 28, 2 * Ecam.N1Limit + 230, 2);
    glArcLine(0, 0, 28, 465, 2);
    N1Readout(eng, v);
    glPopMatrix();
}

void crtEGTDial(int16_t eng, double x, double y) {
    glPushMatrix();
    glTranslatef(static_cast<float>(x), static_cast<float>(y), 0);
    const double egt = EgtValue(eng);
    // Decides the readout below: above 10 the figure, above 1 amber XXX, otherwise none; e.g. EGT
    // 300 gives about 63.
    const double internal = egt / 4.761905;
    // Scatter adds scatter/20 as a fraction; e.g. scatter 2 raises 500 to 550.
    const double shown = egt * (1 + Scatter(eng) / 20);
    const bool starting = GetVar("startselect") == 2;
    if (!(eng == kApu && ApuDark())) {
        (shown > 700 && (internal < 10 || starting)) ? glamber() : glGreen();
        Mygllinewidth(3);
        // The needle angle is 230 plus EGT/5, so 500 points at 330 degrees.
        glArcLine(0, 0, 0, 230 + egt / 5, 33);
    }
    glCallList(ListId::EgtDialFrame);
    // Only the APU dial gets the band.
    if (eng == kApu) glCallList(ListId::EgtDialBand);
    if (eng == kApu && ApuDark()) {
        glamber();
        glText(" XX", -10, -13, 0, 14);
    } else if (internal > 10 || starting) {
        glGreen();
        // The shown EGT is saturated to 16 bits, then formatted to three digits.
        glText(FormatDigits(SaturateToInt16(shown), 3), -10, -13, 0, 14);
    } else if (internal > 1) {
        glamber();
        glText("XXX", -10, -13, 0, 14);
    }
    glPopMatrix();
}
