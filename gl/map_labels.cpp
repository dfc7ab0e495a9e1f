#include "gl/map_labels.h"

#include <GL/gl.h>

#include <cmath>
#include <string_view>

#include "core/state/display_state.h"
#include "core/state/settings.h"
#include "core/text_fields.h"
#include "gl/arcs.h"
#include "gl/glyph_runs.h"
#include "gl/list_numbers.h"
#include "gl/viewport.h"

namespace {

// Kinds such as -1.6 may arrive through a 32-bit float.
bool kindIs(double kind, double value) {
    return std::fabs(kind - value) < 1e-5;
}

unsigned uprightList() {
    return Display.NDPlanIndex > 0 ? kPlanUprightList : kMapUprightList;
}
unsigned forwardList() {
    return Display.NDPlanIndex > 0 ? kPlanForwardList : kMapForwardList;
}

float labelScale(double size) {
    return static_cast<float>(size * Settings.NavFontFactor / 11);
}

// Shift of a continuation line, made in the upright frame.
void continuationShift(double dy) {
    glCallList(uprightList());
    if (dy != 0) glTranslatef(0, static_cast<float>(dy), 0);
    glCallList(forwardList());
}

void navSymbol(double kind) {
    auto shifted = [](float dx, float dy) {
        glTranslatef(dx, dy, 0);
        glCallList(ListId::NavDiamond);
        glTranslatef(-dx, -dy, 0);
    };
    if (kind == 0 || kind == 3)
        glCallList(ListId::NavTriangle);
    else if (kind == 1)
        glCallList(ListId::NavTickedCircle);
    else if (kind == 2)
        glCallList(ListId::NavCircle);
    else if (kind == 4)
        glCallList(ListId::NavWideCircle);
    else if (kind == 5)
        glCallList(ListId::NavSmallCircle);
    else if (kind == 6)
        glCallList(ListId::NavSpokes);
    else if (kind == 7)
        glCallList(ListId::NavNoSymbol);
    else if (kind == 9)
        glCallList(ListId::NavLargeCircle);
    else if (kind == 11 || kind == 20)
        glCallList(ListId::NavDiamond);
    else if (kind == 21)
        shifted(0.9f, -0.4f);
    else if (kind == 22)
        shifted(1.0f, 1.1f);
    else if (kind == 13)
        glCallList(ListId::NavDashedCircle);
}

void diamond(GLenum mode) {
    glBegin(mode);
    glVertex2f(-0.4f, 0);
    glVertex2f(0, -0.3f);
    glVertex2f(0.4f, 0);
    glVertex2f(0, 0.3f);
    glEnd();
}

void trafficSymbol(int16_t shape) {
    switch (shape) {
        case 0:
            Mygllinewidth(2);
            diamond(GL_LINE_LOOP);
            break;
        case 1:
            Mygllinewidth(2);
            diamond(GL_QUADS);
            break;
        case 2:
            Mygllinewidth(1);
            glCircleFill(0, 0, 0.3);
            break;
        case 3:
            Mygllinewidth(1);
            glBegin(GL_QUADS);
            glVertex2f(-0.3f, -0.3f);
            glVertex2f(0.3f, -0.3f);
            glVertex2f(0.3f, 0.3f);
            glVertex2f(-0.3f, 0.3f);
            glEnd();
            break;
        default:
            return;
    }
    Mygllinewidth(1);
}

void trendArrow(double trend) {
    glLineWidth(2.0f);
    glBegin(GL_LINES);
    glVertex2f(0.3f, 0.7f);
    glVertex2f(0.3f, -0.1f);
    if (trend > 0) {
        glVertex2f(0.1f, 0.5f);
        glVertex2f(0.3f, 0.7f);
        glVertex2f(0.5f, 0.5f);
        glVertex2f(0.3f, 0.7f);
    } else {
        glVertex2f(0.1f, 0.1f);
        glVertex2f(0.3f, -0.1f);
        glVertex2f(0.5f, 0.1f);
        glVertex2f(0.3f, -0.1f);
    }
    glEnd();
    glLineWidth(1.0f);
}

void roseText(std::string_view first, std::string_view second, double dx, double angle, double size,
              double radius, unsigned filled, unsigned outline) {
    std::string glyphs;
    if (!first.empty()) glyphs.push_back(first[0]);
    if (!second.empty()) glyphs.push_back(second[0]);
    const bool polygons = Settings.FontSmoothViaPolygons != 0;
    auto pass = [&](unsigned base) {
        glPushMatrix();
        glRotatef(static_cast<float>(-angle), 0, 0, 1);
        glTranslatef(static_cast<float>(-dx), static_cast<float>(radius), 0);
        const auto s = static_cast<float>(1.2 * size);
        glScalef(s, s, 0);
        CallGlyphLists(base, glyphs);
        glPopMatrix();
    };
    if (polygons) {
        glEnable(GL_POLYGON_SMOOTH);
        pass(filled);
        pass(filled);
        glDisable(GL_POLYGON_SMOOTH);
        return;
    }
    pass(filled);
    if (Settings.FontSmoothViaLines != 0) {
        glLineWidth(1.0f);
        pass(outline);
    }
}

}  // namespace

void glNavText(const KitText& Text, double x, double y, double kind, double size) {
    const std::string_view raw = Text.bytes();
    if (raw.find("/ARC") != std::string_view::npos) return;
    glPushMatrix();
    if (kind < 0) {
        double dy = 0;
        if (kindIs(kind, -1.6))
            dy = -20;
        else if (kindIs(kind, -0.8))
            dy = -10;
        else if (kindIs(kind, -1))
            dy = -12;
        else if (kindIs(kind, -2))
            dy = -24;
        continuationShift(dy);
    }
    glTranslatef(static_cast<float>(x), static_cast<float>(y), 0);
    glCallList(uprightList());
    const std::string_view text = TrimBlanks(raw);
    if (text.empty()) kind = 999;
    glCallList(kMapScaleList);
    const float s = labelScale(size);
    glScalef(s, s, 0);
    navSymbol(kind);
    if (kind != 13) {
        const bool polygons = Settings.FontSmoothViaPolygons != 0;
        if (polygons) glEnable(GL_POLYGON_SMOOTH);
        glPushMatrix();
        CallGlyphLists(kMainFilledBase, text);
        glPopMatrix();
        if (Settings.FontSmoothViaLines != 0) {
            if (polygons) {
                CallGlyphLists(kMainFilledBase, text);
            } else {
                glLineWidth(1.0f);
                CallGlyphLists(kMainOutlineBase, text);
            }
        }
        if (polygons) glDisable(GL_POLYGON_SMOOTH);
    }
    glPopMatrix();
}

void glSymbolText(const KitText& Text, double x, double y, double kind, double size,
                  double labelSide, double trend, int16_t shape, double) {
    std::string_view raw = Text.bytes();
    raw = raw.substr(0, raw.find('\0'));
    if (Display.TcasMode != 1) Display.TcasTestStart = 0;
    glPushMatrix();
    if (kind >= 0) {
        glTranslatef(static_cast<float>(x), static_cast<float>(y), 0);
        if (kind == 99) glTranslatef(0, -12, 0);
    } else {
        continuationShift(kind == -1 ? -12 : kind == -2 ? -24 : 0);
        glTranslatef(static_cast<float>(x), static_cast<float>(y), 0);
    }
    glPushMatrix();
    glCallList(uprightList());
    const std::string_view text = TrimBlanks(raw);
    if (text.empty()) kind = 999;
    glCallList(kMapScaleList);
    const float s = labelScale(size);
    glScalef(s, s, 0);
    if (kind != 99) trafficSymbol(shape);

    glPushMatrix();
    const size_t n = text.size();
    const float dx = n == 7 ? -1.8f : n == 6 ? -1.4f : n == 5 ? -1.0f : 0.0f;
    if (dx != 0 && labelSide != 0) glTranslatef(dx, labelSide > 0 ? 0.5f : -1.2f, 0);
    const bool polygons = Settings.FontSmoothViaPolygons != 0;
    if (polygons) glEnable(GL_POLYGON_SMOOTH);
    glPushMatrix();
    CallGlyphLists(kMainFilledBase, text);
    glPopMatrix();
    if (polygons) glDisable(GL_POLYGON_SMOOTH);
    if (Settings.FontSmoothViaLines != 0 && !polygons) {
        glLineWidth(1.0f);
        CallGlyphLists(kMainOutlineBase, text);
    }
    glPopMatrix();

    if (trend != 0) trendArrow(trend);
    glCallList(forwardList());
    glPopMatrix();
    glPopMatrix();
}

void glRoseText148(const KitText& Text, const KitText& text2, double dx, double angle,
                   double size) {
    roseText(Text.bytes(), text2.bytes(), dx, angle, size, 148, kMainFilledBase, kMainOutlineBase);
}

void glRoseText108(const KitText& Text, const KitText& text2, double dx, double angle,
                   double size) {
    roseText(Text.bytes(), text2.bytes(), dx, angle, size, 108, kSecondFilledBase,
             kSecondOutlineBase);
}

void glRoseText263(const KitText& Text, const KitText& text2, double dx, double angle,
                   double size) {
    roseText(Text.bytes(), text2.bytes(), dx + 5, angle, size, 263, kMainFilledBase,
             kMainOutlineBase);
}
