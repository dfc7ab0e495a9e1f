/*
 * Draws one half-circle engine gauge at (x, y), scaled by 0.85: the grey frame display list, an
 * optional red band, the needle at ArcGaugeAngle, the red limit arc, a black disc over the centre
 * and finally the figure. Below the limit the needle and figure alternate black and red with
 * BlinkFast, and for low values the figure also disappears during the first half second of each
 * pulse. PushedMatrix scopes keep the translation and scale out of the caller's frame.
 */
#include "ecam/sd/engine_arc_gauge.h"

#include <GL/gl.h>

#include <cmath>

#include "core/failure_codes.h"
#include "ecam/sd/pulse_phase.h"
#include "gl/display_room.h"
#include "gl/list_shapes.h"

// Example: 12.5 on a full scale of 25 gives 360, straight up.
double ArcGaugeAngle(double value, double fullScale) {
    return 270 + value / fullScale * 180;
}

namespace {

bool StartValveFault() {
    return Ecam.AtaCode == kFailEng1StartValve || Ecam.AtaCode == kFailEng2StartValve;
}

void Band() {
    PushedMatrix m;
    glRed();
    Mygllinewidth(2);
    glArc(0, 0, 28, 270, 312);
    glArc(0, 0, 30, 270, 312);
    glArcLine(0, 0, 28, 270, 2);
}

// limit is used directly as degrees of arc, not scaled by fullScale: 13 spans 270 to 282, drawn as
// an outer and an inner row joined into one loop.
void LimitArc(double limit) {
    glRed();
    Mygllinewidth(2);
    glBegin(GL_LINE_LOOP);
    for (double a = 270; a <= 270 + limit; a += 2) DialVertex(30, a);
    for (double a = 270; a <= 270 + limit; a += 2) DialVertex(29, a);
    glEnd();
}

void Figure(int16_t kind, double value, double limit) {
    glGreen();
    if (kind == 1) {
        if (value < limit) Display.BlinkFast ? glBlack() : glRed();
        // Quantity hides at 3 or less and pressure below 90 only when a limit is set, and only in
        // the first half second.
        if (limit != 0 && value <= 3 && InFirstHalfSecond()) return;
        glTextCenter(FormatNumber(value, "0.0"), 0, 5, 0, 12, 0, 0, 1);
    } else if (kind == 2) {
        if (value < limit) glRed();
        if (limit != 0 && value < 90 && InFirstHalfSecond()) return;
        glTextCenter(FormatNumber(value, "0"), 0, 5, 0, 12);
    }
}

}  // namespace

void crtEngArcGauge(int /*engine*/, double x, double y, int16_t kind, double value,
                    double fullScale, double limit, int16_t band) {
    PushedMatrix m;
    glTranslatef(static_cast<float>(x), static_cast<float>(y), 0);
    glScaled(0.85, 0.85, 0.85);
    glDarkGrey();
    glCallList(ListId::ArcGaugeFrame);
    // The red band shows on the ground while either N2 is below 50, or with a start valve failure.
    const bool starting = Sim.OnGround && !(Engines.Eng1N2 >= 50 && Engines.Eng2N2 >= 50);
    if (band != 0 && (starting || StartValveFault())) Band();
    glGreen();
    if ((kind == 1 || kind == 2) && value < limit) Display.BlinkFast ? glBlack() : glRed();
    Mygllinewidth(3);
    glBegin(GL_LINES);
    PlainVertex(0, 0);
    DialVertex(33, ArcGaugeAngle(value, fullScale));
    glEnd();
    if (limit != 0) LimitArc(limit);
    glBlack();
    // The black disc, drawn after the needle, covers its hub so the figure sits on black.
    glArcfill(0, 0, 20, 250, 470);
    Figure(kind, value, limit);
}
