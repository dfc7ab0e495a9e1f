/*
 * Every named colour goes through SetColour, which sets the OpenGL current colour and also records
 * it in a four-float static. LastKitColour reads that static, so it can return the last colour
 * even while a list is being compiled. Sky and ground use a packed RGB setting when it is nonzero,
 * and otherwise pick a fixed colour by flags. DoDimmer draws a translucent black rectangle over
 * one display, with blending switched on only for its duration.
 */
#include "gl/colours.h"

#include <GL/gl.h>

#include "core/state/settings.h"
#include "core/state/sim_data.h"

namespace {

float& Remembered(int channel) {
    // Reads as opaque white until any setter has run.
    static float rgba[4] = {1, 1, 1, 1};
    return rgba[channel];
}

void SetColour(float r, float g, float b, float a = 1.0f) {
    Remembered(0) = r, Remembered(1) = g, Remembered(2) = b, Remembered(3) = a;
    glColor4f(r, g, b, a);
}

}  // namespace

void glGreen() {
    SetColour(0.1f, 1.0f, 0.1f);
}
void glDDGreen() {
    SetColour(0.1f, 0.2f, 0.1f);
}
void glBlue() {
    SetColour(0.0f, 1.0f, 1.0f);
}
void glamber() {
    SetColour(1.0f, 0.7f, 0.0f, 1.0f);
}
void glYellow() {
    SetColour(1.0f, 1.0f, 0.0f);
}
void glRed() {
    SetColour(1.0f, 0.2f, 0.2f, 1.0f);
}
void glRealMagenta() {
    SetColour(1.0f, 0.1f, 1.0f, 3.0f);
}
void glMagenta() {
    glRealMagenta();
}
void glNavMagenta() {
    SetColour(1.0f, 0.0f, 1.0f);
}
void glBlack() {
    SetColour(0.0f, 0.0f, 0.0f);
}
void glWhite() {
    SetColour(1.0f, 1.0f, 1.0f);
}
void glDWhite() {
    SetColour(0.6f, 0.6f, 0.6f);
}
void glGrey() {
    SetColour(0.2f, 0.2f, 0.2f);
}
void glLightGrey() {
    myglColor5f(0.7f, 0.7f, 0.7f);
}
void glDarkGrey() {
    myglColor5f(0.4f, 0.4f, 0.4f);
}
void myglColor5f(float a, float b, float c) {
    SetColour(a, b, c);
}

namespace {

// Sets the colour from 0xRRGGBB; the high byte is ignored. Returns false for 0 (not set).
bool colourFromRgb(int32_t v) {
    if (v == 0) return false;
    // Example: 0x00FF8000 gives red 1.0, green 128/255 ≈ 0.50, blue 0.
    const uint32_t u = static_cast<uint32_t>(v);
    SetColour(static_cast<float>((u & 0xFF0000u) >> 16) / 255.0f,
              static_cast<float>((u & 0xFF00u) >> 8) / 255.0f,
              static_cast<float>(u & 0xFFu) / 255.0f);
    return true;
}

struct DimRect {
    float left, bottom, right, top;
};

}  // namespace

void glSkyColor() {
    if (colourFromRgb(Settings.SkyRGB)) return;
    if (Settings.Sky)
        SetColour(0.0f, 0.6f, 0.8f);
    else
        SetColour(0.0f, 0.0f, 1.0f);
}

void glGroundColor() {
    if (colourFromRgb(Settings.HorRGB)) return;
    if (Settings.HorizonRed)
        SetColour(0.6f, 0.2f, 0.2f);
    else if (Settings.HorizonBrown)
        SetColour(0.4f, 0.2f, 0.0f);
    else
        SetColour(0.3f, 0.6f, 0.0f);
}

void DoDimmer(int16_t n) {
    static constexpr DimRect kRects[4] = {{-162, -168, 149, 183},
                                          {-175, -180, 185, 190},
                                          {-135, -170, 155, 133},
                                          {-115, -160, 155, 110}};
    // Only displays 1 to 4 have an overlay rectangle; any other n draws nothing.
    if (n < 1 || n > 4) return;
    int16_t d = 0;
    switch (n) {
        case 1:
            // The PFD and ND channels depend on the side: channels 1 and 2 with CaptainSide set, 6
            // and 5 otherwise.
            d = Settings.CaptainSide ? Sim.qoDimmerOut1 : Sim.qoDimmerOut6;
            break;
        case 2:
            d = Settings.CaptainSide ? Sim.qoDimmerOut2 : Sim.qoDimmerOut5;
            break;
        case 3:
            d = Sim.qoDimmerOut3;
            break;
        default:
            d = Sim.qoDimmerOut4;
            break;
    }
    if (d == 0) return;
    // The channel acts as brightness: 30 gives alpha 0.7, a mostly opaque cover, and 100 gives
    // alpha 0. A negative channel would push alpha above 1, so it is clamped.
    float alpha = static_cast<float>(100 - d) / 100.0f;
    if (alpha > 1.0f) alpha = 1.0f;
    // Without the Quality setting blending is off, which would turn any dimming into an
    // opaque black cover; blend for the overlay and put the blend state back afterwards.
    glPushAttrib(GL_COLOR_BUFFER_BIT);  // blend switch and factors
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    SetColour(0.0f, 0.0f, 0.0f, alpha);
    const DimRect& r = kRects[n - 1];
    glRectf(r.left, r.bottom, r.right, r.top);
    // Only the blend state is restored; the current colour and the remembered colour stay the
    // translucent black.
    glPopAttrib();
}

void glStateColour(int16_t col) {
    if (col == 0)
        glWhite();
    else if (col == 2)
        glGreen();
    else
        glamber();
}

void LastKitColour(float rgba[4]) {
    for (int i = 0; i < 4; ++i) rgba[i] = Remembered(i);
}
