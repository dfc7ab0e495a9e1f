#include "platform/outline_font.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H
#include FT_STROKER_H
#include FT_ADVANCES_H

#include <strings.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/freetype_library.h"

namespace {

// The free faces that stand in for the shipped ones also answer to the shipped names, as
// the shipped files did once they were added for the run.
struct ShippedFace {
    const char* standInFamily;
    const char* shippedName;
    bool displayFace;  // drawn in the display face's shape
};
constexpr ShippedFace kShippedFaces[] = {{"B612", "qolmfd", true},
                                         {"DSEG7 Classic", "qodigital", false}};

// B612's capitals are about 0.65 em wide and 0.76 em tall, with stems of 0.12 em and bars of
// 0.08 em; the displays leave each character about 0.52 em of width (text is centred at
// 1/1.9 em a character) and letters stacked at 10 units in size 16 less than 0.6 em of height.
// Its blank is about half a figure wide, too narrow for the blanks that place figures and
// units in the displays' columns, and its M and W take about 1.4 figures. It has outlines for
// "^" and the lower-case letters, which the shipped face leaves empty.
FaceShape& DisplayShape() {
    static FaceShape shape{0.77, 0.70, 0.12, 0.08, true, 1.2, true};
    return shape;
}

// Largest chord error in em units for deviation 0: under 0.3 px at the usual text sizes
// (up to 45 px) and few enough points that the glyph lists stay cheap to draw.
constexpr double kDefaultDeviation = 0.006;

FcConfig* Config() {
    static FcConfig* config = [] {
        FcInit();
        return FcConfigGetCurrent();
    }();
    return config;
}

bool HasFamily(FcPattern* pattern, const char* family) {
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i)
        if (strcasecmp(reinterpret_cast<const char*>(value), family) == 0) return true;
    return false;
}

std::string FamilyReported(FcPattern* pattern, const std::string& requested) {
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i)
        if (strcasecmp(reinterpret_cast<const char*>(value), requested.c_str()) == 0)
            return reinterpret_cast<const char*>(value);
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &value) == FcResultMatch)
        return reinterpret_cast<const char*>(value);
    return {};
}

// Gives the application faces read from `path` their shipped names as further families.
void AddShippedNames(const std::string& path) {
    FcFontSet* set = FcConfigGetFonts(Config(), FcSetApplication);
    if (!set) return;
    for (int i = 0; i < set->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
        if (path != reinterpret_cast<const char*>(file)) continue;
        for (const ShippedFace& shipped : kShippedFaces) {
            if (!HasFamily(set->fonts[i], shipped.standInFamily)) continue;
            if (HasFamily(set->fonts[i], shipped.shippedName)) continue;
            FcPattern* renamed = FcPatternDuplicate(set->fonts[i]);
            FcPatternAddString(renamed, FC_FAMILY,
                               reinterpret_cast<const FcChar8*>(shipped.shippedName));
            FcPatternDestroy(set->fonts[i]);
            set->fonts[i] = renamed;
        }
    }
}

int ApplicationFaceCount() {
    FcFontSet* set = FcConfigGetFonts(Config(), FcSetApplication);
    return set ? set->nfont : 0;
}

// The shape of the face in a fontconfig match: the display face's for its stand-in.
FaceShape ShapeOf(FcPattern* pattern) {
    for (const ShippedFace& shipped : kShippedFaces)
        if (shipped.displayFace && HasFamily(pattern, shipped.standInFamily)) return DisplayShape();
    return {};
}

using Point = std::array<double, 2>;
using Loop = std::vector<Point>;

double DistanceToSegment(const Point& p, const Point& a, const Point& b) {
    const double dx = b[0] - a[0], dy = b[1] - a[1], length2 = dx * dx + dy * dy;
    const double t = length2 > 0
                         ? std::clamp(((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length2, 0.0, 1.0)
                         : 0.0;
    return std::hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy);
}

// Marks the points of loop[first..last] that must stay so that the dropped ones lie
// within the tolerance of the kept chords (Douglas-Peucker).
void MarkKept(const Loop& loop, size_t first, size_t last, double tolerance,
              std::vector<char>& kept) {
    std::vector<std::pair<size_t, size_t>> spans{{first, last}};
    while (!spans.empty()) {
        auto [i, j] = spans.back();
        spans.pop_back();
        double farthest = tolerance;
        size_t split = 0;
        for (size_t k = i + 1; k < j; ++k) {
            const double d = DistanceToSegment(loop[k], loop[i], loop[j % loop.size()]);
            if (d > farthest) farthest = d, split = k;
        }
        if (split == 0) continue;
        kept[split] = 1;
        spans.push_back({i, split});
        spans.push_back({split, j});
    }
}

// The closed loop without the points that lie within the tolerance of their neighbours'
// chord: font outlines carry many short segments that add triangles but no shape.
Loop Simplified(const Loop& loop, double tolerance) {
    if (loop.size() < 4) return loop;
    size_t opposite = 0;
    double farthest = -1;
    for (size_t k = 1; k < loop.size(); ++k) {
        const double d = std::hypot(loop[k][0] - loop[0][0], loop[k][1] - loop[0][1]);
        if (d > farthest) farthest = d, opposite = k;
    }
    std::vector<char> kept(loop.size(), 0);
    kept[0] = kept[opposite] = 1;
    MarkKept(loop, 0, opposite, tolerance, kept);
    MarkKept(loop, opposite, loop.size(), tolerance, kept);
    Loop out;
    for (size_t k = 0; k < loop.size(); ++k)
        if (kept[k]) out.push_back(loop[k]);
    return out;
}

// A glyph outline flattened into closed contours, em units.
struct Contours {
    std::vector<Loop> loops;
    double scale = 1.0;  // em units per font unit
    double tolerance = kDefaultDeviation;
    std::array<double, 2> pen{};

    void moveTo(double x, double y) {
        loops.emplace_back();
        add(x, y);
    }
    void add(double x, double y) {
        std::array<double, 2> p{x * scale, y * scale};
        if (!loops.back().empty() && loops.back().back() == p) return;
        loops.back().push_back(p);
    }
    // Segment counts keep the chord error of each curve below the tolerance.
    static int Segments(double secondDifference, double tolerance) {
        int n = static_cast<int>(std::ceil(std::sqrt(secondDifference / (4.0 * tolerance))));
        return std::clamp(n, 1, 64);
    }
    void conicTo(double cx, double cy, double x, double y) {
        auto [x0, y0] = pen;
        double d = std::hypot(x0 - 2 * cx + x, y0 - 2 * cy + y) * scale;
        int n = Segments(d, tolerance / 2);
        for (int i = 1; i <= n; ++i) {
            double t = double(i) / n, u = 1 - t;
            add(u * u * x0 + 2 * u * t * cx + t * t * x, u * u * y0 + 2 * u * t * cy + t * t * y);
        }
    }
    void cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
        auto [x0, y0] = pen;
        double d1 = std::hypot(x0 - 2 * c1x + c2x, y0 - 2 * c1y + c2y);
        double d2 = std::hypot(c1x - 2 * c2x + x, c1y - 2 * c2y + y);
        int n = Segments(1.5 * std::max(d1, d2) * scale, tolerance / 2);
        for (int i = 1; i <= n; ++i) {
            double t = double(i) / n, u = 1 - t;
            add(u * u * u * x0 + 3 * u * u * t * c1x + 3 * u * t * t * c2x + t * t * t * x,
                u * u * u * y0 + 3 * u * u * t * c1y + 3 * u * t * t * c2y + t * t * t * y);
        }
    }
    // Half the tolerance goes to flattening the curves, half to dropping needless points.
    void closeLoops() {
        for (auto& loop : loops) {
            if (loop.size() > 1 && loop.front() == loop.back()) loop.pop_back();
            loop = Simplified(loop, tolerance / 2);
        }
        std::erase_if(loops, [](const auto& loop) { return loop.size() < 2; });
    }
};

Contours* AsContours(void* user) {
    return static_cast<Contours*>(user);
}

int MoveTo(const FT_Vector* to, void* user) {
    AsContours(user)->moveTo(to->x, to->y);
    AsContours(user)->pen = {double(to->x), double(to->y)};
    return 0;
}
int LineTo(const FT_Vector* to, void* user) {
    AsContours(user)->add(to->x, to->y);
    AsContours(user)->pen = {double(to->x), double(to->y)};
    return 0;
}
int ConicTo(const FT_Vector* c, const FT_Vector* to, void* user) {
    AsContours(user)->conicTo(c->x, c->y, to->x, to->y);
    AsContours(user)->pen = {double(to->x), double(to->y)};
    return 0;
}
int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    AsContours(user)->cubicTo(c1->x, c1->y, c2->x, c2->y, to->x, to->y);
    AsContours(user)->pen = {double(to->x), double(to->y)};
    return 0;
}

// Triangles of a glyph from the GLU tessellator (non-zero winding, as the outlines of
// TrueType and CFF faces are drawn).
struct Tessellation {
    std::deque<std::array<double, 3>> vertices;  // stable addresses for the tessellator
    std::vector<const double*> triangles;
    bool failed = false;
};

void GLAPIENTRY OnVertex(void* vertex, void* user) {
    static_cast<Tessellation*>(user)->triangles.push_back(static_cast<const double*>(vertex));
}
void GLAPIENTRY OnCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* user) {
    auto* tess = static_cast<Tessellation*>(user);
    tess->vertices.push_back({coords[0], coords[1], coords[2]});
    *out = tess->vertices.back().data();
}
void GLAPIENTRY OnEdgeFlag(GLboolean) {}  // asks the tessellator for plain triangles
void GLAPIENTRY OnError(GLenum, void* user) {
    static_cast<Tessellation*>(user)->failed = true;
}
void GLAPIENTRY OnBegin(GLenum) {}
void GLAPIENTRY OnEnd() {}

class Tessellator {
  public:
    Tessellator() : tess_(gluNewTess()) {
        if (!tess_) return;
        using Callback = void(GLAPIENTRY*)();
        gluTessCallback(tess_, GLU_TESS_BEGIN, reinterpret_cast<Callback>(OnBegin));
        gluTessCallback(tess_, GLU_TESS_END, reinterpret_cast<Callback>(OnEnd));
        gluTessCallback(tess_, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(OnVertex));
        gluTessCallback(tess_, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(OnCombine));
        gluTessCallback(tess_, GLU_TESS_EDGE_FLAG, reinterpret_cast<Callback>(OnEdgeFlag));
        gluTessCallback(tess_, GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(OnError));
        gluTessProperty(tess_, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
        gluTessNormal(tess_, 0, 0, 1);
    }
    ~Tessellator() {
        if (tess_) gluDeleteTess(tess_);
    }
    Tessellator(const Tessellator&) = delete;
    Tessellator& operator=(const Tessellator&) = delete;

    void run(const Contours& contours, Tessellation& out) {
        if (!tess_) {
            out.failed = true;
            return;
        }
        for (const auto& loop : contours.loops)
            for (const auto& p : loop) out.vertices.push_back({p[0], p[1], 0.0});
        gluTessBeginPolygon(tess_, &out);
        size_t next = 0;
        for (const auto& loop : contours.loops) {
            gluTessBeginContour(tess_);
            for (size_t i = 0; i < loop.size(); ++i, ++next) {
                double* v = out.vertices[next].data();
                gluTessVertex(tess_, v, v);
            }
            gluTessEndContour(tess_);
        }
        gluTessEndPolygon(tess_);
    }

  private:
    GLUtesselator* tess_;
};

void EmitPolygons(const Contours& contours, const Tessellation& tess, float extrusion) {
    if (!tess.triangles.empty()) {
        glBegin(GL_TRIANGLES);
        glNormal3f(0, 0, 1);
        for (const double* v : tess.triangles) glVertex3d(v[0], v[1], 0.0);
        if (extrusion != 0) {
            glNormal3f(0, 0, -1);
            for (size_t i = tess.triangles.size(); i-- > 0;)
                glVertex3d(tess.triangles[i][0], tess.triangles[i][1], -extrusion);
        }
        glEnd();
    }
    if (extrusion == 0) return;
    // One quad strip per contour. Nothing lights the glyphs, so the sides carry no normals
    // of their own: per-vertex normals would cost as much to draw as the sides themselves.
    for (const auto& loop : contours.loops) {
        glBegin(GL_QUAD_STRIP);
        for (size_t i = 0; i <= loop.size(); ++i) {
            const auto& p = loop[i % loop.size()];
            glVertex3d(p[0], p[1], -extrusion);
            glVertex3d(p[0], p[1], 0);
        }
        glEnd();
    }
}

void EmitLines(const Contours& contours) {
    for (const auto& loop : contours.loops) {
        glBegin(GL_LINE_LOOP);
        for (const auto& p : loop) glVertex3d(p[0], p[1], 0.0);
        glEnd();
    }
}

void AddPoint(std::vector<float>& to, const double* p) {
    to.push_back(static_cast<float>(p[0]));
    to.push_back(static_cast<float>(p[1]));
}

// The triangles of the front face, or the outline loops as separate segments.
void KeepShape(const Contours& contours, const Tessellation& tess, GlyphFormat format,
               GlyphShape& shape) {
    if (format == GlyphFormat::Polygons) {
        if (!tess.failed)
            for (const double* v : tess.triangles) AddPoint(shape.triangles, v);
        return;
    }
    for (const auto& loop : contours.loops)
        for (size_t i = 0; i < loop.size(); ++i) {
            AddPoint(shape.segments, loop[i].data());
            AddPoint(shape.segments, loop[(i + 1) % loop.size()].data());
        }
}

// The code whose glyph the shape draws for `code`: the blank for the codes it leaves empty.
int DrawnCode(int code, const FaceShape& shape) {
    const bool mark = code == '^' || (code >= 'a' && code <= 'z');
    return shape.markBlanks && mark ? ' ' : code;
}

// The glyph index of a Windows-1252 code, 0 when the face has none.
FT_UInt GlyphIndex(FT_Face face, int code) {
    if (code < 0 || code > 255) return 0;
    const char32_t ch = Cp1252ToUnicode(static_cast<uint8_t>(code));
    return ch >= 0x20 ? FT_Get_Char_Index(face, ch) : 0;
}

// The advance of the figure "0" loaded with the given flags (font units unscaled, else 26.6
// pixels); 0 when the face has no figure.
FT_Pos FigureAdvance(FT_Face face, FT_Int32 flags) {
    const FT_UInt index = FT_Get_Char_Index(face, '0');
    if (index == 0 || FT_Load_Glyph(face, index, flags) != 0) return 0;
    return face->glyph->advance.x;
}

// The advance the shape gives a glyph before its width factor, in the units of the glyph's
// own advance and the figure's (loaded alike): the figure's for the blank where the shape asks
// for it, and at most the widest the shape allows. A face without figures keeps its advances.
double ShapedAdvance(int code, double own, double figure, const FaceShape& shape) {
    if (figure <= 0) return own;
    if (code == ' ' && shape.figureBlank) return figure;
    return shape.widest > 0 ? std::min(own, shape.widest * figure) : own;
}

// Unscaled, unhinted glyph loading, as the outlines are read.
constexpr FT_Int32 kOutlineLoad = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

FT_Fixed ToFixed(double v) {
    return static_cast<FT_Fixed>(std::lround(v * 65536));
}

// The width factor of a glyph whose own advance is `own` and whose shaped advance is
// `advance`: the shape's, narrowed further where the shape narrows the glyph's advance.
double WidthFactor(double own, double advance, const FaceShape& shape) {
    return own > advance ? shape.width * advance / own : shape.width;
}

// Gives the outline's stems and bars back `share` of the thickness the width and height
// factors took from them, and its stems all that a further narrowing `narrow` took; `em` is
// the em in the outline's units. The glyph grows on both sides and keeps its left bearing, as
// the layouts start texts at their ink.
void Thicken(FT_Outline* outline, double width, double height, const FaceShape& shape, double em,
             double share, double narrow = 1) {
    const auto thicker = [&](double factor, double stroke) {
        return static_cast<FT_Pos>(std::lround(std::max(0.0, 1 - factor) * stroke * em * share));
    };
    const FT_Pos wider =
        thicker(width, shape.stem) +
        static_cast<FT_Pos>(std::lround(width * std::max(0.0, 1 - narrow) * shape.stem * em));
    FT_Outline_EmboldenXY(outline, wider, thicker(height, shape.bar));
    FT_Outline_Translate(outline, wider / 2, 0);
}

// Loads the glyph's outline in font units, unhinted, in the shape the face is drawn in (a
// glyph narrowed to its shaped advance) with `share` of the shape's thickening; figure is the
// figure's advance (font units), and advance receives the glyph's advance before the width
// factor. False when the glyph has no outline.
bool LoadShapedOutline(FT_Face face, FT_UInt index, int code, FT_Pos figure, const FaceShape& shape,
                       double& advance, double share = 1, double narrow = 1) {
    if (index == 0 || FT_Load_Glyph(face, index, kOutlineLoad) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;
    const double own = static_cast<double>(face->glyph->metrics.horiAdvance);
    advance = ShapedAdvance(code, own, static_cast<double>(figure), shape);
    const double width = WidthFactor(own, advance, shape);
    if (width != 1.0 || shape.height != 1.0 || narrow != 1.0) {
        FT_Outline* outline = &face->glyph->outline;
        FT_Matrix matrix{ToFixed(width * narrow), 0, 0, ToFixed(shape.height)};
        FT_Outline_Transform(outline, &matrix);
        Thicken(outline, width, shape.height, shape,
                face->units_per_EM > 0 ? face->units_per_EM : 1000.0, share, narrow);
    }
    return true;
}

// Hinted loading: the automatic hinter treats every face alike; the light target moves
// heights and bars only, the bilevel one stems too and gives every stroke a whole pixel.
constexpr FT_Int32 kRowsLoad = FT_LOAD_FORCE_AUTOHINT | FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP;
constexpr FT_Int32 kPixelsLoad = FT_LOAD_FORCE_AUTOHINT | FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP;

// Loads the glyph's outline in 26.6 pixels, its origin on a pixel edge, in the shape the face
// is drawn in, as `how` asks. A hinted glyph is hinted at the shape's sizes across and up, so
// its strokes land on pixels in the shape it is drawn in. False when the glyph has no outline.
bool LoadRasterOutline(FT_Face face, FT_UInt index, int code, const FaceShape& shape,
                       const GlyphRaster& how) {
    if (!face || index == 0) return false;
    const FT_Pos figure = FigureAdvance(face, kOutlineLoad);
    if (how.grid == GlyphGrid::None) {
        double advance = 0;
        if (!LoadShapedOutline(face, index, code, figure, shape, advance, how.thickening,
                               how.narrow))
            return false;
        // Font units to 26.6 pixels.
        const double em = face->units_per_EM > 0 ? face->units_per_EM : 1000.0;
        const auto scale = static_cast<FT_Fixed>(how.ppem * 64 / em * 65536);
        FT_Matrix matrix{scale, 0, 0, scale};
        FT_Outline_Transform(&face->glyph->outline, &matrix);
        return true;
    }
    FT_Fixed own = 0;
    if (FT_Get_Advance(face, index, kOutlineLoad, &own) != 0) return false;
    const double width = WidthFactor(
        static_cast<double>(own),
        ShapedAdvance(code, static_cast<double>(own), static_cast<double>(figure), shape), shape);
    const auto size = [&](double factor) {
        return static_cast<FT_F26Dot6>(std::max(1L, std::lround(how.ppem * factor * 64)));
    };
    if (FT_Set_Char_Size(face, size(width * how.narrow), size(shape.height), 72, 72) != 0 ||
        FT_Load_Glyph(face, index, how.grid == GlyphGrid::Rows ? kRowsLoad : kPixelsLoad) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;
    // The hinting gives whole-pixel glyphs their stems at any width.
    const double narrow = how.grid == GlyphGrid::Pixels ? 1.0 : how.narrow;
    if (width != 1.0 || shape.height != 1.0 || narrow != 1.0)
        Thicken(&face->glyph->outline, width, shape.height, shape, how.ppem * 64, how.thickening,
                narrow);
    return true;
}

// An outline owned here, freed with the library.
struct OwnedOutline {
    FT_Outline outline{};
    bool made = false;
    OwnedOutline() = default;
    OwnedOutline(const OwnedOutline&) = delete;
    OwnedOutline& operator=(const OwnedOutline&) = delete;
    ~OwnedOutline() {
        if (made) FT_Outline_Done(FreeTypeLibrary(), &outline);
    }
};

bool Copy(const FT_Outline& source, OwnedOutline& to) {
    if (FT_Outline_New(FreeTypeLibrary(), static_cast<FT_UInt>(source.n_points), source.n_contours,
                       &to.outline) != 0)
        return false;
    to.made = true;
    return FT_Outline_Copy(&source, &to.outline) == 0;
}

// Coverage below which a corner pixel of a bilevel glyph is the rounding of a curve: the hinted
// stems and bars of square corners cover their pixels whole.
constexpr uint8_t kRoundCorner = 224;

// Clears the lit pixels at convex corners of a bilevel glyph that its outline covers only in
// part, where a stroke across and one up meet and each runs on for two pixels: at 7 to 9 rows a
// curve that fills its corner pixel makes S read as 5, 8 as B and O as D.
void RoundCorners(std::vector<uint8_t>& bits, const std::vector<uint8_t>& grey, int width,
                  int height) {
    const auto lit = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height &&
               bits[static_cast<size_t>(y) * width + x] != 0;
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * width + x;
            if (bits[i] == 0 || grey[i] >= kRoundCorner) continue;
            const bool up = lit(x, y - 1), down = lit(x, y + 1);
            const bool left = lit(x - 1, y), right = lit(x + 1, y);
            if (up == down || left == right) continue;
            const int dx = right ? 1 : -1, dy = down ? 1 : -1;
            // The diagonal away from the strokes would hang on this pixel alone.
            if (lit(x + 2 * dx, y) && lit(x, y + 2 * dy) && !lit(x - dx, y - dy)) bits[i] = 0;
        }
}

// Draws the outline (26.6 pixels, placed in the frame) into `buffer`, rows `pitch` bytes
// apart: shades of grey, or one bit a pixel.
bool Raster(FT_Outline& outline, const GlyphBitmap& frame, bool bits, uint8_t* buffer, int pitch) {
    FT_Bitmap bitmap{};
    bitmap.rows = static_cast<unsigned>(frame.height);
    bitmap.width = static_cast<unsigned>(frame.width);
    bitmap.pitch = pitch;
    bitmap.buffer = buffer;
    bitmap.num_grays = bits ? 2 : 256;
    bitmap.pixel_mode = bits ? FT_PIXEL_MODE_MONO : FT_PIXEL_MODE_GRAY;
    return FT_Outline_Get_Bitmap(FreeTypeLibrary(), &outline, &bitmap) == 0;
}

// Renders the outline (26.6 pixels) into coverage laid out as `frame` (its size and its
// place relative to the glyph origin): shades of grey, or with `whole` each pixel on or off
// as a bilevel raster keeps thin strokes (every stroke keeps at least a pixel), its round
// corners rounded.
bool Render(OwnedOutline& owned, const GlyphBitmap& frame, bool whole,
            std::vector<uint8_t>& coverage) {
    FT_Outline_Translate(&owned.outline, -frame.left * 64, -frame.bottom * 64);
    const auto size = static_cast<size_t>(frame.width) * frame.height;
    coverage.assign(size, 0);
    if (!Raster(owned.outline, frame, false, coverage.data(), frame.width)) return false;
    if (!whole) return true;
    const int pitch = (frame.width + 7) / 8;
    std::vector<uint8_t> bits(static_cast<size_t>(pitch) * frame.height, 0);
    if (!Raster(owned.outline, frame, true, bits.data(), pitch)) return false;
    std::vector<uint8_t> lit(size, 0);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (bits[static_cast<size_t>(y) * pitch + x / 8] & (0x80 >> (x % 8)))
                lit[static_cast<size_t>(y) * frame.width + x] = 255;
    RoundCorners(lit, coverage, frame.width, frame.height);
    coverage = std::move(lit);
    return true;
}

// Replaces the outline (26.6 pixels) by the band `width` pixels wide along its contours:
// round joins, as wide line segments that meet at the outline's points cover it.
bool Stroke(OwnedOutline& owned, double width) {
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(FreeTypeLibrary(), &stroker) != 0) return false;
    FT_Stroker_Set(stroker, static_cast<FT_Fixed>(width * 32), FT_STROKER_LINECAP_BUTT,
                   FT_STROKER_LINEJOIN_ROUND, 0);
    FT_UInt points = 0, contours = 0;
    bool ok = FT_Stroker_ParseOutline(stroker, &owned.outline, 0) == 0 &&
              FT_Stroker_GetCounts(stroker, &points, &contours) == 0;
    OwnedOutline band;
    if (ok)
        ok = FT_Outline_New(FreeTypeLibrary(), points, static_cast<FT_Int>(contours),
                            &band.outline) == 0;
    if (ok) {
        band.made = true;
        band.outline.n_points = 0;
        band.outline.n_contours = 0;
        FT_Stroker_Export(stroker, &band.outline);
        std::swap(owned.outline, band.outline);
    }
    FT_Stroker_Done(stroker);
    return ok;
}

}  // namespace

char32_t Cp1252ToUnicode(uint8_t code) {
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    if (code >= 0x80 && code < 0xA0) return kHigh[code - 0x80];
    return code;
}

FaceMatch FindFace(const std::string& name) {
    FaceMatch match;
    FcPattern* request = FcPatternCreate();
    FcPatternAddString(request, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(request, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(request, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(request, FC_OUTLINE, FcTrue);
    FcConfigSubstitute(Config(), request, FcMatchPattern);
    FcDefaultSubstitute(request);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(Config(), request, &result);
    if (found) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch)
            match.file = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(found, FC_INDEX, 0, &match.index);
        match.family = FamilyReported(found, name);
        match.shape = ShapeOf(found);
        FcPatternDestroy(found);
    }
    FcPatternDestroy(request);
    return match;
}

int AddApplicationFont(const std::string& path) {
    int before = ApplicationFaceCount();
    if (!FcConfigAppFontAddFile(Config(), reinterpret_cast<const FcChar8*>(path.c_str()))) return 0;
    AddShippedNames(path);
    return ApplicationFaceCount() - before;
}

void RemoveApplicationFonts() {
    FcConfigAppFontClear(Config());
}

FaceShape DisplayFaceShape() {
    return DisplayShape();
}

void SetDisplayFaceShape(FaceShape shape) {
    DisplayShape() = shape;
}

struct OutlineFont::Impl {
    FT_Face face = nullptr;
    FaceShape shape;
    ~Impl() {
        if (face) FT_Done_Face(face);
    }
};

OutlineFont::OutlineFont() : impl_(std::make_unique<Impl>()) {}
OutlineFont::~OutlineFont() = default;

bool OutlineFont::select(const std::string& faceName) {
    impl_ = std::make_unique<Impl>();
    family_.clear();
    FaceMatch match = FindFace(faceName);
    if (match.file.empty() || !FreeTypeLibrary()) return false;
    if (FT_New_Face(FreeTypeLibrary(), match.file.c_str(), match.index, &impl_->face) != 0) {
        impl_->face = nullptr;
        return false;
    }
    family_ = match.family;
    impl_->shape = match.shape;
    return true;
}

const FaceShape& OutlineFont::shape() const {
    return impl_->shape;
}

bool OutlineFont::buildLists(int first, int count, unsigned listBase, float deviation,
                             float extrusion, GlyphFormat format, GlyphMetricsFloat* metrics,
                             GlyphShape* shapes) {
    FT_Face face = impl_->face;
    if (!face) return false;
    const double em = face->units_per_EM > 0 ? face->units_per_EM : 1000.0;
    const FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
    const FT_Pos figure = FigureAdvance(face, kOutlineLoad);
    Tessellator tessellator;
    const bool flat = format == GlyphFormat::Lines || extrusion == 0;
    for (int i = 0; i < count; ++i) {
        const int code = DrawnCode(first + i, impl_->shape);
        GlyphMetricsFloat gm;
        GlyphShape shape;
        const FT_UInt index = GlyphIndex(face, code);
        glNewList(listBase + i, GL_COMPILE);
        double advance = 0;
        if (LoadShapedOutline(face, index, code, figure, impl_->shape, advance)) {
            Contours contours;
            contours.scale = 1.0 / em;
            if (deviation > 0) contours.tolerance = deviation;
            FT_Outline_Decompose(&face->glyph->outline, &funcs, &contours);
            contours.closeLoops();
            Tessellation tess;
            if (format == GlyphFormat::Polygons) {
                if (!contours.loops.empty()) tessellator.run(contours, tess);
                if (!tess.failed) EmitPolygons(contours, tess, extrusion);
            } else {
                EmitLines(contours);
            }
            if (shapes && flat) KeepShape(contours, tess, format, shape);
            FT_BBox box{};
            FT_Outline_Get_BBox(&face->glyph->outline, &box);
            gm.cellIncX = static_cast<float>(advance * impl_->shape.width / em);
            if (!contours.loops.empty()) {
                gm.blackBoxX = static_cast<float>((box.xMax - box.xMin) / em);
                gm.blackBoxY = static_cast<float>((box.yMax - box.yMin) / em);
                gm.originX = static_cast<float>(box.xMin / em);
                gm.originY = static_cast<float>(box.yMax / em);
            }
            glTranslatef(gm.cellIncX, 0, 0);
            shape.advance = gm.cellIncX;
        }
        glEndList();
        if (metrics) metrics[i] = gm;
        if (shapes && flat) shapes[i] = std::move(shape);
    }
    return true;
}

bool OutlineFont::rasterise(int listed, const GlyphRaster& how, GlyphBitmap& out) const {
    out = {};
    FT_Face face = impl_->face;
    const int code = DrawnCode(listed, impl_->shape);
    const FT_UInt index = face ? GlyphIndex(face, code) : 0;
    if (!LoadRasterOutline(face, index, code, impl_->shape, how) ||
        face->glyph->outline.n_points == 0)
        return false;
    OwnedOutline fill, band;
    if (!Copy(face->glyph->outline, fill)) return false;
    FT_Outline_Translate(&fill.outline, static_cast<FT_Pos>(std::lround(how.phase * 64)), 0);
    if (how.stroke > 0 && !(Copy(fill.outline, band) && Stroke(band, how.stroke))) return false;
    FT_BBox box{};
    FT_Outline_Get_CBox(how.stroke > 0 ? &band.outline : &fill.outline, &box);
    // One clear pixel on every side, so sampling between texels fades to nothing.
    out.left = static_cast<int>(std::floor(box.xMin / 64.0)) - 1;
    out.bottom = static_cast<int>(std::floor(box.yMin / 64.0)) - 1;
    out.width = static_cast<int>(std::ceil(box.xMax / 64.0)) + 1 - out.left;
    out.height = static_cast<int>(std::ceil(box.yMax / 64.0)) + 1 - out.bottom;
    const bool whole = how.grid == GlyphGrid::Pixels;
    if (how.stroke <= 0) return Render(fill, out, whole, out.coverage);
    if (!Render(band, out, whole, out.coverage)) return false;
    if (!how.filled) return true;
    std::vector<uint8_t> inside;
    if (!Render(fill, out, whole, inside)) return false;
    // Coverage of the union of the glyph and its band.
    for (size_t i = 0; i < inside.size(); ++i)
        out.coverage[i] =
            static_cast<uint8_t>(255 - (255 - out.coverage[i]) * (255 - inside[i]) / 255);
    return true;
}

double OutlineFont::lineWidthPixels(std::string_view codes, double points, unsigned dpi) const {
    FT_Face face = impl_->face;
    if (!face) return 0;
    if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(points * 64), dpi, dpi) != 0) return 0;
    const auto figure = static_cast<double>(FigureAdvance(face, FT_LOAD_DEFAULT));
    double width = 0;
    for (unsigned char listed : codes) {
        const int c = DrawnCode(listed, impl_->shape);
        if (FT_Load_Char(face, Cp1252ToUnicode(static_cast<uint8_t>(c)), FT_LOAD_DEFAULT) == 0)
            width +=
                ShapedAdvance(c, static_cast<double>(face->glyph->advance.x), figure, impl_->shape);
    }
    return width * impl_->shape.width / 64.0;
}
