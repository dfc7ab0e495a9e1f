#pragma once
// The static display lists: the rebuild that compiles every fixed instrument part under
// its number, and the helpers with which other builders compile their own lists.
#include <GL/gl.h>

#include <span>

#include "gl/display_registry.h"
#include "gl/glyph_runs.h"
#include "gl/list_drawings.h"

// Recompiles every static list from the builders that the displays and the kit registered
// (and ends with RelistPlus); a number that nothing has registered holds no list. Does
// nothing until the rendering context is complete (OpenGLReady).
void Relist();
// Compiles the nine lists of the second builder; Relist calls it as its last step.
void RelistPlus();

// Compiles list `id` from what `build` draws (GL_COMPILE), replacing any earlier list.
// The list is closed even when `build` throws, so later drawing is not swallowed by it.
template <class Build>
void CompileList(GLuint id, Build&& build);
// Compiles list `id` only while it does not exist; returns true when it compiled.
template <class Build>
bool CompileListIfMissing(GLuint id, Build&& build);
// For a list asked for every frame that depends on one value: compiles list `id` only when
// `key` differs from `shown` (the value it was last compiled for) or the list is missing,
// and then keeps `key` in `shown`. Returns true when it compiled.
template <class Key, class Build>
bool CompileListOnChange(GLuint id, const Key& key, Key& shown, Build&& build);

// The numbers that Relist and RelistPlus compile, in the order they compile them.
std::span<const GLuint> RelistIds();
std::span<const GLuint> RelistPlusIds();

// --- implementation of the templates ---

namespace relist_detail {
struct OpenList {
    explicit OpenList(GLuint id) {
        ForgetGlyphShape(id);
        ForgetListDrawing(id);
        glNewList(id, GL_COMPILE);
    }
    ~OpenList() { glEndList(); }
    OpenList(const OpenList&) = delete;
    OpenList& operator=(const OpenList&) = delete;
};
}  // namespace relist_detail

template <class Build>
void CompileList(GLuint id, Build&& build) {
    relist_detail::OpenList open(id);
    build();
}

template <class Build>
bool CompileListIfMissing(GLuint id, Build&& build) {
    if (glIsList(id)) return false;
    CompileList(id, static_cast<Build&&>(build));
    return true;
}

template <class Key, class Build>
bool CompileListOnChange(GLuint id, const Key& key, Key& shown, Build&& build) {
    if (key == shown && glIsList(id)) return false;
    CompileList(id, static_cast<Build&&>(build));
    shown = key;
    return true;
}
