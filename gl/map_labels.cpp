#include "gl/map_labels.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "core/state/display_state.h"
#include "core/state/settings.h"
#include "core/text_fields.h"
#include "gl/arcs.h"
#include "gl/glyph_runs.h"
#include "gl/list_drawings.h"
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

// How far a continuation line (a negative kind) lies under its label in the upright frame.
double continuationDrop(double kind) {
    if (kindIs(kind, -1.6)) return -20;
    if (kindIs(kind, -0.8)) return -10;
    if (kindIs(kind, -1)) return -12;
    if (kindIs(kind, -2)) return -24;
    return 0;
}

// Shift of a continuation line, made in the upright frame.
void continuationShift(double dy) {
    glCallList(uprightList());
    if (dy != 0) glTranslatef(0, static_cast<float>(dy), 0);
    glCallList(forwardList());
}

// The list that draws a symbol kind, and the shift of the symbol from the label's anchor.
struct SymbolPlace {
    GLuint list = 0;  // 0: no symbol
    float dx = 0, dy = 0;
};

SymbolPlace symbolOf(double kind) {
    if (kind == 0 || kind == 3) return {ListId::NavTriangle};
    if (kind == 1) return {ListId::NavTickedCircle};
    if (kind == 2) return {ListId::NavCircle};
    if (kind == 4) return {ListId::NavWideCircle};
    if (kind == 5) return {ListId::NavSmallCircle};
    if (kind == 6) return {ListId::NavSpokes};
    if (kind == 7) return {ListId::NavNoSymbol};
    if (kind == 9) return {ListId::NavLargeCircle};
    if (kind == 11 || kind == 20) return {ListId::NavDiamond};
    if (kind == 21) return {ListId::NavDiamond, 0.9f, -0.4f};
    if (kind == 22) return {ListId::NavDiamond, 1.0f, 1.1f};
    if (kind == 13) return {ListId::NavDashedCircle};
    return {};
}

void navSymbol(double kind) {
    const SymbolPlace s = symbolOf(kind);
    if (s.list == 0) return;
    if (s.dx == 0 && s.dy == 0) {
        glCallList(s.list);
        return;
    }
    glTranslatef(s.dx, s.dy, 0);
    glCallList(s.list);
    glTranslatef(-s.dx, -s.dy, 0);
}

bool& SymbolBatchesOn() {
    static bool on = true;
    return on;
}

// Points of a symbol closer than this are one point, in units of the current frame.
constexpr float kSamePoint = 1e-4f;

// The symbols of many labels as vertex data in the current frame: one draw per line width
// and mode instead of a list call for each label. Kept between calls for its buffers.
class SymbolBatch {
  public:
    // `linear` holds the label frame's axes in the current frame (column-major 2 x 2).
    void start(const float linear[4]) {
        for (int i = 0; i < 4; ++i) linear_[i] = linear[i];
        shapes_.clear();
        for (Bucket& b : buckets_) b.xy.clear(), b.indices.clear();
        glGetFloatv(GL_LINE_WIDTH, &width_);
    }
    // Adds the symbol at the label anchor (x, y); false when its list is not kept as data.
    bool add(const SymbolPlace& place, float x, float y) {
        const Shape* shape = shapeOf(place);
        if (!shape) return false;
        for (const Piece& piece : shape->pieces) {
            // Lines the list draws in the width it finds take the one the labels before left.
            Bucket& to = buckets_[piece.inherits ? bucketOf(GL_LINES, width_) : piece.bucket];
            const auto base = static_cast<GLuint>(to.xy.size() / 2);
            for (size_t i = 0; i + 1 < piece.xy.size(); i += 2) {
                to.xy.push_back(piece.xy[i] + x);
                to.xy.push_back(piece.xy[i + 1] + y);
            }
            for (GLuint i : piece.indices) to.indices.push_back(base + i);
        }
        if (shape->widthAfter >= 0) width_ = shape->widthAfter;
        return true;
    }
    // The box of the symbol's lines around the label anchor in label units, and the widest
    // of its lines in window pixels (the width current for those that inherit it); null when
    // its list is not kept as data.
    const float* inkOf(const SymbolPlace& place, float& widest) {
        const Shape* shape = shapeOf(place);
        if (!shape) return nullptr;
        widest = std::max(shape->widest, width_);
        return shape->box;
    }
    // The symbol is not sent: the labels after it find the line width its list would leave.
    void skip(const SymbolPlace& place) {
        const Shape* shape = shapeOf(place);
        if (shape && shape->widthAfter >= 0) width_ = shape->widthAfter;
    }
    // A symbol was drawn by its list after the ones added: the list set the line width.
    void listCalled() { glGetFloatv(GL_LINE_WIDTH, &width_); }
    // Draws what was added and leaves the line width as the labels' lists would.
    void draw() {
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glEnableClientState(GL_VERTEX_ARRAY);
        for (const Bucket& b : buckets_) {
            if (b.indices.empty()) continue;
            if (b.width >= 0) glLineWidth(b.width);
            glVertexPointer(2, GL_FLOAT, 0, b.xy.data());
            glDrawElements(b.mode, static_cast<GLsizei>(b.indices.size()), GL_UNSIGNED_INT,
                           b.indices.data());
        }
        glPopClientAttrib();
        glLineWidth(width_);
    }

  private:
    struct Piece {
        size_t bucket = 0;
        bool inherits = false;  // lines in the width current where the list is called
        std::vector<float> xy;  // turned and scaled into the current frame
        std::vector<GLuint> indices;
    };
    struct Shape {
        SymbolPlace place;
        std::vector<Piece> pieces;
        float widthAfter = -1;
        float box[4] = {0, 0, 0, 0};  // left, bottom, right, top in label units
        float widest = 0;             // of the lines with a width of their own
    };
    struct Bucket {
        GLenum mode = GL_LINES;
        float width = -1;  // lines only
        std::vector<float> xy;
        std::vector<GLuint> indices;
    };

    const Shape* shapeOf(const SymbolPlace& place) {
        for (const Shape& s : shapes_)
            if (s.place.list == place.list && s.place.dx == place.dx && s.place.dy == place.dy)
                return &s;
        const ListDrawing* drawing = KeptListDrawing(place.list);
        if (!drawing) return nullptr;
        Shape shape{place, {}, drawing->widthAfter};
        bool first = true;
        for (const ListPrimitive& primitive : drawing->primitives) {
            Piece piece{0, false, primitive.xy, {}};
            const GLenum mode = AppendPieceIndices(primitive, piece.indices);
            shape.widest = std::max(shape.widest, primitive.lineWidth);
            for (size_t i = 0; i + 1 < piece.xy.size(); i += 2) {
                const float u = piece.xy[i] + place.dx, v = piece.xy[i + 1] + place.dy;
                float* box = shape.box;
                if (first) box[0] = box[2] = u, box[1] = box[3] = v, first = false;
                box[0] = std::min(box[0], u), box[2] = std::max(box[2], u);
                box[1] = std::min(box[1], v), box[3] = std::max(box[3], v);
                piece.xy[i] = linear_[0] * u + linear_[2] * v;
                piece.xy[i + 1] = linear_[1] * u + linear_[3] * v;
            }
            if (mode == GL_LINES) DropRepeatedSegments(piece);
            piece.inherits = mode == GL_LINES && primitive.lineWidth < 0;
            piece.bucket = bucketOf(mode, mode == GL_LINES ? primitive.lineWidth : -1);
            shape.pieces.push_back(std::move(piece));
        }
        shapes_.push_back(std::move(shape));
        return &shapes_.back();
    }
    // Segments of no length (a circle closed on its first point) and segments drawn again in
    // the same direction light no pixel of their own. (A segment drawn back may: the last
    // pixel of an aliased line is left to the line that goes on from it.)
    static void DropRepeatedSegments(Piece& piece) {
        auto same = [&piece](GLuint a, GLuint b) {
            return std::fabs(piece.xy[2 * a] - piece.xy[2 * b]) < kSamePoint &&
                   std::fabs(piece.xy[2 * a + 1] - piece.xy[2 * b + 1]) < kSamePoint;
        };
        std::vector<GLuint> kept;
        for (size_t i = 0; i + 1 < piece.indices.size(); i += 2) {
            const GLuint a = piece.indices[i], b = piece.indices[i + 1];
            if (same(a, b)) continue;
            bool repeated = false;
            for (size_t j = 0; j + 1 < kept.size() && !repeated; j += 2)
                repeated = same(a, kept[j]) && same(b, kept[j + 1]);
            if (!repeated) kept.insert(kept.end(), {a, b});
        }
        piece.indices = std::move(kept);
    }
    size_t bucketOf(GLenum mode, float width) {
        for (size_t i = 0; i < buckets_.size(); ++i)
            if (buckets_[i].mode == mode && buckets_[i].width == width) return i;
        buckets_.push_back({mode, width, {}, {}});
        return buckets_.size() - 1;
    }

    float linear_[4] = {1, 0, 0, 1};
    std::vector<Shape> shapes_;
    std::vector<Bucket> buckets_;
    GLfloat width_ = 1;  // the line width the labels added so far leave
};

SymbolBatch& Symbols() {
    static SymbolBatch batch;
    return batch;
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

// The current matrices and viewport, mapping a point of the map plane (z = 0) to window
// pixels. `affine`: the plane lies square to the eye (orthographic, or a frustum looking
// straight at it), so window offsets are the same all over the map.
struct WindowMap {
    GLfloat mv[16], pr[16];
    GLint vp[4];
    float w = 1;  // clip w, the same for every point of the plane when affine
    bool affine = false;

    WindowMap() {
        glGetFloatv(GL_MODELVIEW_MATRIX, mv);
        glGetFloatv(GL_PROJECTION_MATRIX, pr);
        glGetIntegerv(GL_VIEWPORT, vp);
        const bool flat = mv[2] == 0 && mv[6] == 0 && mv[3] == 0 && mv[7] == 0;
        w = pr[11] * mv[14] + pr[15] * mv[15];
        affine = flat && pr[3] == 0 && pr[7] == 0 && w > 0;
    }
    void toWindow(float x, float y, float& wx, float& wy) const {
        float eye[4];
        for (int r = 0; r < 4; ++r) eye[r] = mv[r] * x + mv[4 + r] * y + mv[12 + r];
        float clip[2];
        for (int r = 0; r < 2; ++r)
            clip[r] =
                pr[r] * eye[0] + pr[4 + r] * eye[1] + pr[8 + r] * eye[2] + pr[12 + r] * eye[3];
        wx = static_cast<float>(vp[0]) + (clip[0] / w + 1) * 0.5f * static_cast<float>(vp[2]);
        wy = static_cast<float>(vp[1]) + (clip[1] / w + 1) * 0.5f * static_cast<float>(vp[3]);
    }
};

// The disc of the map that no mask covers, in window pixels (radius 0: no such disc).
struct UnmaskedDisc {
    float x = 0, y = 0, radius = 0;
};

UnmaskedDisc& Unmasked() {
    static UnmaskedDisc disc;
    return disc;
}

// Labels may lie this far beyond the ink box computed for them, in window pixels: texels of
// the glyph textures and the ends of wide lines.
constexpr float kInkMargin = 2;

// The labels' window clip: the scissor box (the viewport when scissoring is off) and the
// disc a mask leaves open. A label's box in label units is mapped to window pixels.
struct LabelClip {
    WindowMap window;
    float clip[4];  // left, bottom, right, top in window pixels
    float axes[4];  // window pixels of the label frame's unit x and y
    UnmaskedDisc disc = Unmasked();

    explicit LabelClip(const float linear[4]) {
        const GLint* vp = window.vp;
        GLint box[4] = {vp[0], vp[1], vp[2], vp[3]};
        if (glIsEnabled(GL_SCISSOR_TEST)) glGetIntegerv(GL_SCISSOR_BOX, box);
        clip[0] = static_cast<float>(std::max(box[0], vp[0]));
        clip[1] = static_cast<float>(std::max(box[1], vp[1]));
        clip[2] = static_cast<float>(std::min(box[0] + box[2], vp[0] + vp[2]));
        clip[3] = static_cast<float>(std::min(box[1] + box[3], vp[1] + vp[3]));
        float ox = 0, oy = 0;
        window.toWindow(0, 0, ox, oy);
        for (int i = 0; i < 2; ++i) {
            window.toWindow(linear[2 * i], linear[2 * i + 1], axes[2 * i], axes[2 * i + 1]);
            axes[2 * i] -= ox, axes[2 * i + 1] -= oy;
        }
    }
    // Whether the box (left, bottom, right, top in label units from the anchor (x, y)),
    // widened by `margin` window pixels, may reach into the clip.
    bool mayShow(float x, float y, const float box[4], float margin) const {
        if (!window.affine) return true;
        float wx = 0, wy = 0;
        window.toWindow(x, y, wx, wy);
        float left = wx, right = wx, bottom = wy, top = wy;
        bool first = true;
        for (float u : {box[0], box[2]})
            for (float v : {box[1], box[3]}) {
                const float cx = wx + axes[0] * u + axes[2] * v;
                const float cy = wy + axes[1] * u + axes[3] * v;
                if (first) left = right = cx, bottom = top = cy, first = false;
                left = std::min(left, cx), right = std::max(right, cx);
                bottom = std::min(bottom, cy), top = std::max(top, cy);
            }
        left -= margin, bottom -= margin, right += margin, top += margin;
        if (right < clip[0] || left > clip[2] || top < clip[1] || bottom > clip[3]) return false;
        if (disc.radius <= 0) return true;
        const float dx = std::clamp(disc.x, left, right) - disc.x;
        const float dy = std::clamp(disc.y, bottom, top) - disc.y;
        return dx * dx + dy * dy <= disc.radius * disc.radius;
    }
    // A symbol of 1.5 units and a text of one unit a character around the anchor.
    bool mayShow(float x, float y, size_t characters) const {
        const float box[4] = {-2, -2, static_cast<float>(characters) + 2, 2};
        return mayShow(x, y, box, 0);
    }
};

// The turn and scale that lists upright and 93 and the label size give a label, as a
// column-major 2 x 2 matrix, and where the upright list turns the frame's y axis (up).
void labelAxes(double size, float linear[4], float up[2]) {
    glPushMatrix();
    glLoadIdentity();
    glCallList(uprightList());
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    up[0] = m[4], up[1] = m[5];
    glCallList(kMapScaleList);
    const float s = labelScale(size);
    glScalef(s, s, 0);
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    glPopMatrix();
    linear[0] = m[0], linear[1] = m[1], linear[2] = m[4], linear[3] = m[5];
}

// The label's text passes, from each run's start, as glNavText makes them.
void textPasses(std::span<const GlyphRunAt> runs, const float linear[4]) {
    const bool polygons = Settings.FontSmoothViaPolygons != 0;
    const bool lines = Settings.FontSmoothViaLines != 0;
    if (polygons) glEnable(GL_POLYGON_SMOOTH);
    CallGlyphListsAt(kMainFilledBase, runs, linear);
    if (lines && polygons) CallGlyphListsAt(kMainFilledBase, runs, linear);
    if (lines && !polygons) {
        glLineWidth(1.0f);
        CallGlyphListsAt(kMainOutlineBase, runs, linear);
    }
    if (polygons) glDisable(GL_POLYGON_SMOOTH);
}

// One label as list calls: the glyph lists are called, not copied into the open list.
void labelCalls(const MapLabel& label, std::string_view text, double size) {
    glPushMatrix();
    glTranslatef(label.x, label.y, 0);
    glCallList(uprightList());
    glCallList(kMapScaleList);
    const float s = labelScale(size);
    glScalef(s, s, 0);
    navSymbol(label.kind);
    if (label.kind != 13) {
        const bool polygons = Settings.FontSmoothViaPolygons != 0;
        const bool lines = Settings.FontSmoothViaLines != 0;
        auto pass = [&](unsigned base) {
            glPushMatrix();
            glListBase(base);
            glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
            glPopMatrix();
        };
        if (polygons) glEnable(GL_POLYGON_SMOOTH);
        pass(kMainFilledBase);
        if (lines && polygons) pass(kMainFilledBase);
        if (lines && !polygons) {
            glLineWidth(1.0f);
            pass(kMainOutlineBase);
        }
        if (polygons) glDisable(GL_POLYGON_SMOOTH);
    }
    glPopMatrix();
}

// Whether the label's text may reach into the clip: its glyphs' ink where the glyph lists are
// kept, else a unit a character around the anchor.
bool textMayShow(const LabelClip& clip, const MapLabel& label, std::string_view text) {
    float ink[4];
    if (!GlyphRunInk(kMainFilledBase, text, ink))
        return clip.mayShow(label.x, label.y, text.size());
    // The outline pass draws a band of one pixel around the glyphs.
    return clip.mayShow(label.x, label.y, ink, kInkMargin + 1);
}

// Whether the label's symbol may reach into the clip: its lines where its list is kept as
// data, else 1.5 units around the anchor.
bool symbolMayShow(const LabelClip& clip, SymbolBatch& symbols, const SymbolPlace& place,
                   const MapLabel& label, std::string_view text) {
    float widest = 0;
    const float* ink = symbols.inkOf(place, widest);
    if (!ink) return clip.mayShow(label.x, label.y, text.size());
    return clip.mayShow(label.x, label.y, ink, kInkMargin + widest);
}

// The shift that centres a traffic label's ink over its symbol, so that its first
// character clears the trend arrow on the symbol's right; the kit's steps of 0.4 a
// character where the glyphs' ink is not known.
float centredOnSymbol(std::string_view text) {
    float ink[4];
    if (!GlyphRunInk(kMainFilledBase, text, ink))
        return 1.0f - 0.4f * static_cast<float>(text.size());
    return -(ink[0] + ink[2]) / 2;
}

bool batchable(const MapLabel& label) {
    return label.text.find("/ARC") == std::string_view::npos;
}

}  // namespace

void glNavText(const KitText& Text, double x, double y, double kind, double size) {
    const std::string_view raw = Text.bytes();
    if (raw.find("/ARC") != std::string_view::npos) return;
    glPushMatrix();
    if (kind < 0) continuationShift(continuationDrop(kind));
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
                  double labelSide, double trend, int16_t shape, double, SymbolLabel placement) {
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
    if (placement == SymbolLabel::AboveOrBelow) {
        glTranslatef(centredOnSymbol(text), labelSide > 0 ? 0.5f : -1.2f, 0);
    } else {
        const size_t n = text.size();
        const float dx = n == 7 ? -1.8f : n == 6 ? -1.4f : n == 5 ? -1.0f : 0.0f;
        if (dx != 0 && labelSide != 0) glTranslatef(dx, labelSide > 0 ? 0.5f : -1.2f, 0);
    }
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

void glNavTexts(std::span<const MapLabel> labels, double size) {
    GLint compiling = 0;
    glGetIntegerv(GL_LIST_INDEX, &compiling);
    if (compiling != 0) {
        for (const MapLabel& label : labels) {
            const std::string_view text = TrimBlanks(label.text);
            if (!batchable(label) || label.kind < 0)
                glNavText(label.text, label.x, label.y, label.kind, size);
            else if (!text.empty())
                labelCalls(label, text, size);
        }
        return;
    }
    float linear[4], up[2];
    labelAxes(size, linear, up);
    const LabelClip clip(linear);
    std::vector<GlyphRunAt> runs;
    const GLfloat frame[16] = {linear[0], linear[1], 0, 0, linear[2], linear[3], 0, 0,
                               0,         0,         1, 0, 0,         0,         0, 1};
    SymbolBatch& symbols = Symbols();
    symbols.start(linear);
    for (MapLabel label : labels) {
        const std::string_view text = TrimBlanks(label.text);
        if (!batchable(label)) {
            if (!clip.mayShow(label.x, label.y, text.size())) continue;
            glNavText(label.text, label.x, label.y, label.kind, size);
            symbols.listCalled();
            continue;
        }
        if (label.kind < 0) {  // a continuation line: no symbol, its text moved down
            const auto drop = static_cast<float>(continuationDrop(label.kind));
            label.x += up[0] * drop;
            label.y += up[1] * drop;
        }
        if (text.empty()) continue;
        if (label.kind != 13 && textMayShow(clip, label, text))
            runs.push_back({label.x, label.y, text});
        const SymbolPlace place = symbolOf(label.kind);
        if (place.list == 0) continue;
        if (!symbolMayShow(clip, symbols, place, label, text)) {
            symbols.skip(place);
            continue;
        }
        if (SymbolBatchesOn() && symbols.add(place, label.x, label.y)) continue;
        glPushMatrix();
        glTranslatef(label.x, label.y, 0);
        glMultMatrixf(frame);
        navSymbol(label.kind);
        glPopMatrix();
        symbols.listCalled();
    }
    symbols.draw();
    textPasses(runs, linear);
}

MapLabelDisc::MapLabelDisc(double x, double y, double radius) {
    UnmaskedDisc& disc = Unmasked();
    saved_[0] = disc.x, saved_[1] = disc.y, saved_[2] = disc.radius;
    disc = {};
    const WindowMap window;
    if (!window.affine) return;
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    const auto r = static_cast<float>(radius);
    float cx = 0, cy = 0, ax = 0, ay = 0, bx = 0, by = 0;
    window.toWindow(fx, fy, cx, cy);
    window.toWindow(fx + r, fy, ax, ay);
    window.toWindow(fx, fy + r, bx, by);
    const float a = std::hypot(ax - cx, ay - cy), b = std::hypot(bx - cx, by - cy);
    // A disc drawn as an ellipse leaves no disc of the window uncovered that is easily told.
    if (!(a > 0) || std::fabs(a - b) > 0.01f * a) return;
    disc = {cx, cy, std::max(a, b)};
}

MapLabelDisc::~MapLabelDisc() {
    Unmasked() = {saved_[0], saved_[1], saved_[2]};
}

void UseSymbolBatches(bool on) {
    SymbolBatchesOn() = on;
}
