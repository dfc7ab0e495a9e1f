#include "gl/text.h"

#include <GL/gl.h>

#include <cstdio>
#include <string>

#include "core/state/kit_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data_flags.h"
#include "core/text_fields.h"
#include "gl/colours.h"
#include "gl/glyph_runs.h"
#include "gl/primitives.h"
#include "gl/viewport.h"
#include "platform/outline_font.h"

namespace {

TextWatcher textWatcher = nullptr;

void report(std::string_view text, float x, float y, double size, bool centred) {
    if (textWatcher) textWatcher(DrawnText{std::string(text), x, y, size, centred});
}

char ansiOf(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (unsigned code = 0x80; code < 0xA0; ++code)
        if (Cp1252ToUnicode(static_cast<uint8_t>(code)) == cp) return static_cast<char>(code);
    return '?';
}

// Length of the valid UTF-8 sequence at s[i] and its code point; 0 when not valid.
size_t utf8At(std::string_view s, size_t i, char32_t& cp) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
    if (c >= 0xF5) len = 0;
    if (len == 0 || i + len > s.size()) return 0;
    cp = c & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
        const auto t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (t & 0x3F);
    }
    const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

struct Face {
    unsigned filled, outline;
    float outlineWidth;
    int extraPolygonPasses;  // extra filled passes with both smoothing settings on
};

constexpr Face kMain{kMainFilledBase, kMainOutlineBase, 1.0f, 2};
constexpr Face kSecond{kSecondFilledBase, kSecondOutlineBase, 1.0f, 1};
constexpr Face kDigital{kDigitalFilledBase, kDigitalOutlineBase, 0.3f, 2};

void drawLeftAligned(const Face& face, std::string_view text, float x, float y, double myScale,
                     bool isfail) {
    const bool polygons = Settings.FontSmoothViaPolygons != 0;
    const bool lines = Settings.FontSmoothViaLines != 0;
    glPushMatrix();
    glTranslatef(x, y, 0);
    const auto s = static_cast<float>(myScale * Settings.FontFactor);
    glScalef(s, s, 0);
    if (polygons) glEnable(GL_POLYGON_SMOOTH);
    if (isfail) {
        glamber();
        text = "XX";
    }
    text = text.substr(0, kMaxTextLength);
    glPushMatrix();
    CallGlyphLists(face.filled, text);
    glPopMatrix();
    if (lines && polygons) {
        for (int pass = 1; pass < face.extraPolygonPasses; ++pass) {
            glPushMatrix();
            CallGlyphLists(face.filled, text);
            glPopMatrix();
        }
        CallGlyphLists(face.filled, text);
    } else if (lines) {
        glLineWidth(face.outlineWidth);
        CallGlyphLists(face.outline, text);
    }
    if (polygons) glDisable(GL_POLYGON_SMOOTH);
    glPopMatrix();
}

}  // namespace

std::string ToAnsi(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const size_t len = static_cast<unsigned char>(text[i]) < 0x80 ? 0 : utf8At(text, i, cp);
        if (len == 0) {
            out.push_back(text[i]);
            ++i;
        } else {
            out.push_back(ansiOf(cp));
            i += len;
        }
    }
    return out;
}

std::string KitText::numberText(double v, int digits) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*G", digits, v);
    return buf;
}

void WatchTexts(TextWatcher watcher) {
    textWatcher = watcher;
}

void glText(const KitText& Text, float x, float y, double, double myScale, int16_t,
            int16_t Isfail) {
    report(Text.bytes(), x, y, myScale, false);
    drawLeftAligned(kMain, Text.bytes(), x, y, myScale, Isfail != 0);
}

void glText2(const KitText& Text, float x, float y, double, double myScale) {
    drawLeftAligned(kSecond, Text.bytes(), x, y, myScale, false);
}

void glDigText(const KitText& Text, float x, float y, double, double myScale) {
    report(Text.bytes(), x, y, myScale, false);
    drawLeftAligned(kDigital, Text.bytes(), x, y, myScale, false);
}

void glTextCenter(const KitText& Text, float ix, float iy, double, double myScale, int16_t BlackOL,
                  int16_t Isfail, int16_t minD) {
    std::string_view text = Text.bytes();
    if (TrimBlanks(text).empty()) return;
    report(text, ix, iy, myScale, true);
    if (Isfail != 0) {
        glamber();
        text = "XX";
    }
    Mygllinewidth(1);
    glPushMatrix();
    const double k = myScale * Settings.FontFactor;
    const double n = static_cast<double>(text.size());
    const auto x = static_cast<float>(ix - (n / 2 * k) / 1.9);
    const auto y = static_cast<float>(iy - k / 3.5);
    glTranslatef(x, y, 0);
    glScalef(static_cast<float>(k), static_cast<float>(k), 0);
    if (Kit.TextRotation != 0) glRotatef(static_cast<float>(Kit.TextRotation), 0, 0, -1);
    const bool polygons = Settings.FontSmoothViaPolygons != 0;
    if (polygons) glEnable(GL_POLYGON_SMOOTH);
    if (BlackOL != 0) {
        glPushMatrix();
        CallGlyphLists(kMainFilledBase, text);
        if (BlackOL == 1) {
            glPopMatrix();
            glPushMatrix();
            Mygllinewidth(1);
            glColor3f(0, 0, 0);
            CallGlyphLists(kMainOutlineBase, text);
        }
    } else if (minD != 0) {
        auto smallLast = [&](unsigned base) {
            CallGlyphLists(base, text.substr(0, text.size() - 1));
            glScalef(0.8f, 0.8f, 0.8f);
            CallGlyphLists(base, text.substr(text.size() - 1));
        };
        glPushMatrix();
        smallLast(kMainFilledBase);
        glPopMatrix();
        glPushMatrix();
        smallLast(kMainOutlineBase);
    } else {
        glPushMatrix();
        CallFilledAndOutlineLists(kMainFilledBase, kMainOutlineBase, text);
    }
    glPopMatrix();
    glPopMatrix();
    if (polygons) glDisable(GL_POLYGON_SMOOTH);
}

void glTextCenterH(const KitText& Text, float ix, float iy, double Z, double myScale, int16_t col) {
    glColor3f(0.2f, 0.2f, 0.2f);
    if (col < 2) {
        glRectf(ix - 3.5f, iy + 5, ix + 3.5f, iy - 4);
    } else {
        glamber();
        Mygllinewidth(2);
        glLine(ix - 3.5, iy + 5, ix + 3.5, iy + 5);
        glLine(ix + 3.5, iy + 5, ix + 3.5, iy - 4);
        glLine(ix - 3.5, iy - 4, ix + 3.5, iy - 4);
    }
    if (SimFlags.DataInvalid1 != 0) return;
    if (col == 0 || col >= 2)
        glGreen();
    else
        glamber();  // 1 and the negative states of an invalid-data term
    glTextCenter(Text, ix, iy, Z, myScale);
}
