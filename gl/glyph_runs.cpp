#include "gl/glyph_runs.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "gl/glyph_atlas.h"

namespace {

// The list numbers of the three faces' glyph lists.
constexpr unsigned kFirstKept = 1000;
constexpr unsigned kEndKept = 4700;

struct KeptGlyph {
    GlyphShape shape;
    GlyphSource source;
    int code = 0;
    bool kept = false;
    float ink[4] = {0, 0, 0, 0};  // left, bottom, right, top of the shape; all 0 when blank
};

// The box around a glyph's triangles and outline segments.
void FindInk(KeptGlyph& glyph) {
    bool first = true;
    for (const std::vector<float>* points : {&glyph.shape.triangles, &glyph.shape.segments})
        for (size_t i = 0; i + 1 < points->size(); i += 2) {
            const float x = (*points)[i], y = (*points)[i + 1];
            if (first) {
                glyph.ink[0] = glyph.ink[2] = x, glyph.ink[1] = glyph.ink[3] = y, first = false;
                continue;
            }
            glyph.ink[0] = std::min(glyph.ink[0], x), glyph.ink[2] = std::max(glyph.ink[2], x);
            glyph.ink[1] = std::min(glyph.ink[1], y), glyph.ink[3] = std::max(glyph.ink[3], y);
        }
}

// Four corners a glyph, drawn as two triangles that share a diagonal.
constexpr size_t kQuadVertices = 4;
constexpr GLuint kQuadCorners[6] = {0, 1, 2, 0, 2, 3};

struct TexturedVertex {
    float u, v, x, y;
};

struct KeptShapes {
    std::vector<KeptGlyph> glyphs = std::vector<KeptGlyph>(kEndKept - kFirstKept);
    bool textures = true;
    // The run being put together, reused from call to call.
    std::vector<const KeptGlyph*> run;
    std::vector<float> triangles, segments;
    std::vector<TexturedVertex> quads;
    std::vector<unsigned> quadTextures;  // texture of each quad
    std::vector<GLuint> corners;         // the quads' triangles as vertex indices
};

KeptShapes& Kept() {
    static KeptShapes kept;
    return kept;
}

bool InRange(unsigned id) {
    return id >= kFirstKept && id < kEndKept;
}

// The glyph list `id` draws, or none when it holds something else or no longer exists.
const KeptGlyph* GlyphOf(unsigned id) {
    if (!InRange(id)) return nullptr;
    const KeptGlyph& glyph = Kept().glyphs[id - kFirstKept];
    return glyph.kept && glIsList(id) ? &glyph : nullptr;
}

void Append(std::vector<float>& to, const std::vector<float>& points, float pen) {
    for (size_t i = 0; i < points.size(); i += 2) {
        to.push_back(points[i] + pen);
        to.push_back(points[i + 1]);
    }
}

void Draw(GLenum mode, const std::vector<float>& points) {
    if (points.empty()) return;
    glVertexPointer(2, GL_FLOAT, 0, points.data());
    glDrawArrays(mode, 0, static_cast<GLsizei>(points.size() / 2));
}

void DrawShapes(KeptShapes& k) {
    k.triangles.clear();
    k.segments.clear();
    float pen = 0;
    for (const KeptGlyph* glyph : k.run) {
        Append(k.triangles, glyph->shape.triangles, pen);
        Append(k.segments, glyph->shape.segments, pen);
        pen += glyph->shape.advance;
    }
    if (k.triangles.empty() && k.segments.empty()) return;
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    Draw(GL_TRIANGLES, k.triangles);
    Draw(GL_LINES, k.segments);
    glPopClientAttrib();
}

// Where the run lies on the screen: pixels per em unit up and the part of it across, and the
// run's origin in window pixels.
struct Placement {
    float ppem = 0;  // 0: the glyphs do not lie upright, and square or narrowed, on the screen
    float narrow = 1;
    float x = 0, y = 0;
};

// The current matrices and viewport, mapping a point of the current frame to window pixels.
struct WindowMapping {
    GLfloat mv[16], pr[16];
    GLint vp[4];

    WindowMapping() {
        glGetFloatv(GL_MODELVIEW_MATRIX, mv);
        glGetFloatv(GL_PROJECTION_MATRIX, pr);
        glGetIntegerv(GL_VIEWPORT, vp);
    }
    bool toWindow(float x, float y, float& wx, float& wy) const {
        float eye[4], clip[4];
        for (int r = 0; r < 4; ++r) eye[r] = mv[r] * x + mv[4 + r] * y + mv[12 + r];
        for (int r = 0; r < 4; ++r)
            clip[r] =
                pr[r] * eye[0] + pr[4 + r] * eye[1] + pr[8 + r] * eye[2] + pr[12 + r] * eye[3];
        if (clip[3] <= 0) return false;
        wx = static_cast<float>(vp[0]) + (clip[0] / clip[3] + 1) * 0.5f * static_cast<float>(vp[2]);
        wy = static_cast<float>(vp[1]) + (clip[1] / clip[3] + 1) * 0.5f * static_cast<float>(vp[3]);
        return true;
    }
};

// Where a run whose frame's em axes are ex and ey of the current frame lies on the screen.
Placement PlaceAxes(const WindowMapping& w, float ox, float oy, const float linear[4]) {
    Placement at;
    float ex, ey, fx, fy;
    if (!w.toWindow(ox, oy, at.x, at.y) || !w.toWindow(ox + linear[0], oy + linear[1], ex, ey) ||
        !w.toWindow(ox + linear[2], oy + linear[3], fx, fy))
        return at;
    ex -= at.x, ey -= at.y, fx -= at.x, fy -= at.y;
    // Em x and y along the window's x and y, alike or em x narrowed, as the atlas rasterises
    // them: turned or widened glyphs would have to be resampled from the texture, and come out
    // blurred.
    if (ex <= 0 || fy <= 0 || std::abs(ey) > 1e-3f * ex || std::abs(fx) > 1e-3f * fy ||
        ex > 1.01f * fy || ex < kAtlasLeastNarrow * fy)
        return at;
    at.ppem = fy;
    at.narrow = ex < 0.99f * fy ? ex / fy : 1.0f;
    return at;
}

constexpr float kUnitAxes[4] = {1, 0, 0, 1};

Placement PlaceRun() {
    return PlaceAxes(WindowMapping(), 0, 0, kUnitAxes);
}

// An aliased line lights its width in whole pixels across its major axis, so across the
// line it is that times the cosine of its slope: 0.89 of it over all directions.
constexpr float kAliasedBand = 0.89f;

// The width of the band that outline lists drawn with the current line width cover.
float OutlineBand() {
    GLfloat width = 1;
    glGetFloatv(GL_LINE_WIDTH, &width);
    if (glIsEnabled(GL_LINE_SMOOTH)) return width;
    return std::max(1.0f, std::round(width)) * kAliasedBand;
}

// The glyph's bitmap from (x0, y0), its texels emX by emY.
void PutQuad(KeptShapes& k, const AtlasGlyph& a, float x0, float y0, float emX, float emY) {
    const float x1 = x0 + a.width * emX, y1 = y0 + a.height * emY;
    // The bitmap's first row is its top.
    k.quads.push_back({a.u0, a.v1, x0, y0});
    k.quads.push_back({a.u1, a.v1, x1, y0});
    k.quads.push_back({a.u1, a.v0, x1, y1});
    k.quads.push_back({a.u0, a.v0, x0, y1});
    k.quadTextures.push_back(a.texture);
}

// Lays the glyphs of a run out along the window's x from their textures. Each glyph is drawn
// from the pixel edge left of where its origin falls, from its texture rasterised that far
// right of the edge; a glyph of whole pixels from the nearest pixel edge, and a pixel clear of
// the glyph before it where the face keeps the two apart, as fitting each glyph to the pixels
// may move it onto its neighbour.
class PixelPen {
  public:
    // The run's origin lies at window x `originX`; the glyphs are looked up as
    // LookUpAtlasGlyph looks them up.
    PixelPen(float originX, const Placement& at, float stroke, bool filled)
        : x_(originX),
          ppem_(at.ppem),
          narrow_(at.narrow),
          stroke_(stroke),
          filled_(filled),
          whole_(AtlasGrid(at.ppem) == GlyphGrid::Pixels) {}

    // The texture of the next glyph and the pixel edge it is drawn from; null when the atlas
    // has none for it.
    const AtlasGlyph* next(const KeptGlyph& glyph, float& edge) {
        const float px = x_ + pen_ * ppem_ * narrow_;
        float phase = 0;
        if (whole_) {
            edge = std::round(px);
        } else {
            edge = std::floor(px);
            phase = std::round((px - edge) / kAtlasPhaseStep) * kAtlasPhaseStep;
            if (phase >= 1) edge += 1, phase = 0;
        }
        const AtlasGlyph* a = LookUpAtlasGlyph(*glyph.source.font, glyph.code, ppem_, narrow_,
                                               stroke_, filled_, phase);
        if (whole_ && a && a->texture != 0 && a->inkLeft <= a->inkRight) {
            const float gap = edge + a->inkLeft - lastInk_;
            if (lit_ && pen_ + glyph.ink[0] > inkEnd_ && gap < 2) edge += 2 - gap;
            lit_ = true;
            inkEnd_ = pen_ + glyph.ink[2];
            lastInk_ = edge + a->inkRight;
        }
        pen_ += glyph.shape.advance;
        return a;
    }

  private:
    float x_, ppem_, narrow_, stroke_;
    bool filled_, whole_;
    float pen_ = 0;      // em units from the run's origin
    bool lit_ = false;   // a glyph before this one lit pixels
    float inkEnd_ = 0;   // the right of its ink in the face, em units from the run's origin
    float lastInk_ = 0;  // the last column of pixels it lit
};

// The quads of the run from the glyph textures (the glyphs filled, their outline band
// `stroke` pixels wide, or both); false when some glyph has none. The run sits on a
// whole-pixel baseline and each glyph on a quarter pixel, rasterised at that offset, so
// that texels fall on pixels and the glyphs stay as sharp as FreeType draws them.
bool PutQuads(KeptShapes& k, const Placement& at, float stroke, bool filled) {
    const float emY = 1.0f / at.ppem, emX = emY / at.narrow;  // em units per pixel
    const float baseline = std::round(at.y) - at.y;
    const uint32_t generation = AtlasGeneration();
    k.quads.clear();
    k.quadTextures.clear();
    PixelPen pen(at.x, at, stroke, filled);
    for (const KeptGlyph* glyph : k.run) {
        float edge = 0;
        const AtlasGlyph* a = pen.next(*glyph, edge);
        if (!a || AtlasGeneration() != generation) return false;
        if (a->texture != 0)
            PutQuad(k, *a, (edge - at.x + a->left) * emX, (baseline + a->bottom) * emY, emX, emY);
    }
    return true;
}

// Appends the quads of the run placed `at` from the filled glyph textures in window pixels;
// false when some glyph has none or the atlas started afresh.
bool AppendPixelQuads(KeptShapes& k, const Placement& at, uint32_t generation) {
    const float baseline = std::round(at.y);
    PixelPen pen(at.x, at, 0, true);
    for (const KeptGlyph* glyph : k.run) {
        float edge = 0;
        const AtlasGlyph* a = pen.next(*glyph, edge);
        if (!a || AtlasGeneration() != generation) return false;
        if (a->texture != 0) PutQuad(k, *a, edge + a->left, baseline + a->bottom, 1, 1);
    }
    return true;
}

// Draws the quads with the colour current: blended where blending is on, else cut at half
// coverage, as the glyphs' polygons and lines would be drawn without smoothing.
void DrawQuads(KeptShapes& k) {
    if (k.quads.empty()) return;
    const bool blend = glIsEnabled(GL_BLEND);
    const bool alphaTest = glIsEnabled(GL_ALPHA_TEST), texturing = glIsEnabled(GL_TEXTURE_2D);
    GLint bound = 0, envMode = GL_MODULATE;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, blend ? GL_MODULATE : GL_REPLACE);
    if (!blend) {
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GEQUAL, 0.5f);
    }
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, sizeof(TexturedVertex), &k.quads[0].u);
    glVertexPointer(2, GL_FLOAT, sizeof(TexturedVertex), &k.quads[0].x);
    for (size_t first = 0; first < k.quadTextures.size();) {
        size_t end = first + 1;
        while (end < k.quadTextures.size() && k.quadTextures[end] == k.quadTextures[first]) ++end;
        glBindTexture(GL_TEXTURE_2D, k.quadTextures[first]);
        k.corners.clear();
        for (size_t q = first; q < end; ++q)
            for (GLuint c : kQuadCorners)
                k.corners.push_back(static_cast<GLuint>(q * kQuadVertices) + c);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(k.corners.size()), GL_UNSIGNED_INT,
                       k.corners.data());
        first = end;
    }
    glPopClientAttrib();
    if (!blend && !alphaTest) glDisable(GL_ALPHA_TEST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envMode);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    if (!texturing) glDisable(GL_TEXTURE_2D);
}

// Textures serve runs drawn on the screen: not while a list is compiled (it would keep
// this size's textures for any size) nor while picking (the quads are not the glyphs).
bool TexturesServe() {
    if (!Kept().textures) return false;
    GLint list = 0, mode = GL_RENDER;
    glGetIntegerv(GL_LIST_INDEX, &list);
    glGetIntegerv(GL_RENDER_MODE, &mode);
    return list == 0 && mode == GL_RENDER;
}

// Draws the run from the glyph textures when they serve it; false when they do not.
bool DrawTextured(KeptShapes& k, bool outline, bool filled) {
    if (!TexturesServe()) return false;
    const Placement at = PlaceRun();
    if (!(at.ppem >= kAtlasSmallestPpem && at.ppem <= kAtlasLargestPpem)) return false;
    // Aliased outlines alone keep their lines where the textures draw glyphs as they are: a
    // band cut at half coverage comes out up to a fifth heavier or lighter than the lines.
    // Smaller glyphs take the band that fits their size.
    if (outline && !filled && !glIsEnabled(GL_LINE_SMOOTH) && AtlasGrid(at.ppem) == GlyphGrid::None)
        return false;
    if (!PutQuads(k, at, outline ? OutlineBand() : 0.0f, filled)) return false;
    DrawQuads(k);
    return true;
}

// Collects the glyphs of the leading codes that lists base + c draw; returns their advance.
float CollectRun(KeptShapes& k, unsigned base, std::string_view codes) {
    k.run.clear();
    float pen = 0;
    for (unsigned char c : codes) {
        const KeptGlyph* glyph = GlyphOf(base + c);
        if (!glyph) break;
        k.run.push_back(glyph);
        pen += glyph->shape.advance;
    }
    return pen;
}

// Whether the filled lists draw the same glyphs as the outline lists of the run.
bool FilledMatchOutlines(const KeptShapes& k, unsigned filledBase, std::string_view codes) {
    for (size_t i = 0; i < codes.size(); ++i) {
        const KeptGlyph* filled = GlyphOf(filledBase + static_cast<unsigned char>(codes[i]));
        const KeptGlyph* outline = k.run[i];
        if (!filled || filled->source.outline || !outline->source.outline ||
            filled->source.font != outline->source.font || filled->code != outline->code)
            return false;
    }
    return true;
}

}  // namespace

void KeepGlyphShapes(unsigned firstList, std::span<GlyphShape> shapes, const GlyphSource& source) {
    ForgetAtlas();
    for (size_t i = 0; i < shapes.size(); ++i) {
        const unsigned id = firstList + static_cast<unsigned>(i);
        if (!InRange(id)) continue;
        KeptGlyph& glyph = Kept().glyphs[id - kFirstKept];
        glyph.shape = std::move(shapes[i]);
        glyph.source = source;
        glyph.code = source.firstCode + static_cast<int>(i);
        glyph.kept = true;
        FindInk(glyph);
    }
}

void ForgetGlyphShape(unsigned id) {
    if (!InRange(id)) return;
    Kept().glyphs[id - kFirstKept] = {};
}

void CallGlyphLists(unsigned base, std::string_view codes) {
    auto& k = Kept();
    const float pen = CollectRun(k, base, codes);
    if (!k.run.empty()) {
        const bool outline = k.run.front()->source.outline;
        if (!DrawTextured(k, outline, !outline)) DrawShapes(k);
    }
    if (pen != 0) glTranslatef(pen, 0, 0);
    for (size_t i = k.run.size(); i < codes.size(); ++i)
        glCallList(base + static_cast<unsigned char>(codes[i]));
}

void CallFilledAndOutlineLists(unsigned filledBase, unsigned outlineBase, std::string_view codes) {
    auto& k = Kept();
    const float pen = CollectRun(k, outlineBase, codes);
    if (!codes.empty() && k.run.size() == codes.size() &&
        FilledMatchOutlines(k, filledBase, codes) && DrawTextured(k, true, true)) {
        glTranslatef(pen, 0, 0);
        return;
    }
    glPushMatrix();
    CallGlyphLists(filledBase, codes);
    glPopMatrix();
    CallGlyphLists(outlineBase, codes);
}

void CallGlyphListsAt(unsigned base, std::span<const GlyphRunAt> runs, const float linear[4]) {
    auto& k = Kept();
    std::vector<const GlyphRunAt*> aside;  // the runs the textures do not serve
    k.quads.clear();
    k.quadTextures.clear();
    const WindowMapping window;
    const bool served = TexturesServe();
    const uint32_t generation = AtlasGeneration();
    for (const GlyphRunAt& run : runs) {
        const size_t quadsBefore = k.quads.size(), texturesBefore = k.quadTextures.size();
        Placement at;
        if (served && CollectRun(k, base, run.codes) != 0 && k.run.size() == run.codes.size() &&
            !k.run.front()->source.outline)
            at = PlaceAxes(window, run.x, run.y, linear);
        if (at.ppem >= kAtlasSmallestPpem && at.ppem <= kAtlasLargestPpem &&
            AppendPixelQuads(k, at, generation))
            continue;
        k.quads.resize(quadsBefore);
        k.quadTextures.resize(texturesBefore);
        aside.push_back(&run);
    }
    if (AtlasGeneration() != generation) {  // textures looked up earlier are gone
        k.quads.clear();
        k.quadTextures.clear();
        aside.clear();
        for (const GlyphRunAt& run : runs) aside.push_back(&run);
    }
    if (!k.quads.empty()) {
        // The quads lie in window pixels.
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(window.vp[0], window.vp[0] + window.vp[2], window.vp[1],
                window.vp[1] + window.vp[3], -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        DrawQuads(k);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
    const GLfloat frame[16] = {linear[0], linear[1], 0, 0, linear[2], linear[3], 0, 0,
                               0,         0,         1, 0, 0,         0,         0, 1};
    for (const GlyphRunAt* run : aside) {
        glPushMatrix();
        glTranslatef(run->x, run->y, 0);
        glMultMatrixf(frame);
        CallGlyphLists(base, run->codes);
        glPopMatrix();
    }
}

bool GlyphRunInk(unsigned base, std::string_view codes, float box[4]) {
    bool first = true;
    float pen = 0;
    for (unsigned char c : codes) {
        const KeptGlyph* glyph = GlyphOf(base + c);
        if (!glyph) return false;
        const float* ink = glyph->ink;
        if (ink[0] != ink[2] || ink[1] != ink[3]) {
            const float left = pen + ink[0], right = pen + ink[2];
            if (first) {
                box[0] = left, box[1] = ink[1], box[2] = right, box[3] = ink[3], first = false;
            } else {
                box[0] = std::min(box[0], left), box[1] = std::min(box[1], ink[1]);
                box[2] = std::max(box[2], right), box[3] = std::max(box[3], ink[3]);
            }
        }
        pen += glyph->shape.advance;
    }
    if (first) box[0] = box[1] = box[2] = box[3] = 0;
    return true;
}

void UseGlyphTextures(bool on) {
    Kept().textures = on;
}
