#pragma once
// A text the kit drew, with the colour it was drawn in: what the ECAM render fixtures' text
// watchers record.
#include <GL/gl.h>

#include <string>

#include "gl/text.h"
#include "support/render_check.h"

struct ColouredText {
    std::string text;
    float x, y;
    Rgb colour;
};

// The drawn text in the current colour, each channel 0 to 255.
inline ColouredText InCurrentColour(const DrawnText& t) {
    GLfloat c[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, c);
    const auto channel = [](GLfloat v) { return static_cast<int>(v * 255 + 0.5); };
    return {t.text, t.x, t.y, {channel(c[0]), channel(c[1]), channel(c[2])}};
}
