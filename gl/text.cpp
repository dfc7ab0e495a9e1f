#include "gl/text.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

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

// squeeze narrows the glyphs about the text's start (1: as the face draws them).
void drawLeftAligned(const Face& face, std::string_view text, float x, float y, double myScale,
                     bool isfail, double squeeze = 1) {
    const bool polygons = Settings.FontSmoothViaPolygons != 0;
    const bool lines = Settings.FontSmoothViaLines != 0;
    glPushMatrix();
    glTranslatef(x, y, 0);
    const auto s = static_cast<float>(myScale * Settings.FontFactor);
    glScalef(s * static_cast<float>(squeeze), s, 0);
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

// Part of the pitch kept clear between the glyphs of neighbouring cells.
constexpr double kCellGap = 1.0 / 8;
// The gap the glyphs of a word lean toward, as part of the pitch: about what two capitals of
// middling width leave between them.
constexpr double kWordGap = 1.0 / 4;
// How strongly a glyph keeps to the middle of its cell against the gaps beside it.
constexpr double kKeepMiddle = 0.05;
constexpr int kLeanPasses = 32;

// A character as it sits in a cell: its ink (em), known when its list holds a kept glyph, and
// the factor it is narrowed by and its width (units) there. Glyphs wider than the cell less
// the gap are narrowed to it; the underscore spans the cell, so that underscores join.
struct CellGlyph {
    bool known = false;
    float ink[4] = {0, 0, 0, 0};
    double squeeze = 1, width = 0;
};

CellGlyph InCell(char code, double myScale, double pitch) {
    CellGlyph g;
    g.known = GlyphRunInk(kMain.filled, std::string_view(&code, 1), g.ink);
    const double natural = (g.ink[2] - g.ink[0]) * myScale * Settings.FontFactor;
    if (!g.known || natural <= 0) return g;
    const double room = code == '_' ? pitch : pitch * (1 - kCellGap);
    g.squeeze = code == '_' || natural > room ? room / natural : 1.0;
    g.width = natural * g.squeeze;
    return g;
}

// Draws one character in the cell of `pitch` units from x, the middle of its ink `offset`
// units right of the cell's middle. A glyph whose ink is unknown starts at x.
void drawInCell(char code, float x, float y, double myScale, double pitch, double offset) {
    const std::string_view glyph(&code, 1);
    const CellGlyph g = InCell(code, myScale, pitch);
    if (!g.known) {
        drawLeftAligned(kMain, glyph, x, y, myScale, false);
        return;
    }
    if (g.width <= 0) return;  // a blank
    const double inkLeft = g.ink[0] * myScale * Settings.FontFactor * g.squeeze;
    const double left = x + (pitch - g.width) / 2 + offset - inkLeft;
    drawLeftAligned(kMain, glyph, static_cast<float>(left), y, myScale, false, g.squeeze);
}

// Whether the cell holds a dot of a dotted leader, which keeps its dots evenly spaced.
bool InLeader(std::string_view cells, size_t i) {
    return cells[i] == '.' &&
           ((i > 0 && cells[i - 1] == '.') || (i + 1 < cells.size() && cells[i + 1] == '.'));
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

std::vector<float> CellOffsets(std::string_view cells, double myScale, double pitch) {
    const size_t n = cells.size();
    std::vector<double> width(n, 0), slack(n, 0);
    std::vector<bool> inWord(n, false);
    for (size_t i = 0; i < n; ++i) {
        const CellGlyph g = InCell(cells[i], myScale, pitch);
        width[i] = g.width;
        slack[i] = std::max(0.0, (pitch * (1 - kCellGap) - g.width) / 2);
        inWord[i] = g.width > 0 && cells[i] != '_' && !InLeader(cells, i);
    }
    // Each word's glyphs settle where the gaps between them come nearest the word gap, each
    // within its slack, by passes over the word (each glyph placed best for its neighbours).
    const double target = pitch * kWordGap;
    const auto excess = [&](size_t i) { return pitch - (width[i - 1] + width[i]) / 2 - target; };
    std::vector<double> d(n, 0);
    for (size_t first = 0; first < n; ++first) {
        if (!inWord[first]) continue;
        size_t end = first;
        while (end < n && inWord[end]) ++end;
        for (int pass = 0; pass < kLeanPasses; ++pass)
            for (size_t j = first; j < end; ++j) {
                double pull = 0, terms = kKeepMiddle;
                if (j > first) pull += d[j - 1] - excess(j), terms += 1;
                if (j + 1 < end) pull += d[j + 1] + excess(j + 1), terms += 1;
                d[j] = std::clamp(pull / terms, -slack[j], slack[j]);
            }
        first = end;
    }
    return std::vector<float>(d.begin(), d.end());
}

void glTextCells(const KitText& Text, float x, float y, double, double myScale, double pitch,
                 std::span<const float> offsets) {
    report(Text.bytes(), x, y, myScale, false);
    const std::string_view text = std::string_view(Text.bytes()).substr(0, kMaxTextLength);
    std::vector<float> own;
    if (offsets.empty()) offsets = own = CellOffsets(text, myScale, pitch);
    for (size_t i = 0; i < text.size(); ++i)
        drawInCell(text[i], static_cast<float>(x + static_cast<double>(i) * pitch), y, myScale,
                   pitch, i < offsets.size() ? offsets[i] : 0.0);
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
