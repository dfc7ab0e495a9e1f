/*
 * Creates and owns the OpenGL context of the main window and sets its fixed drawing state.
 * CreateRenderingContext sets up the pixel format, makes the context current and stores it,
 * keeping a raw pointer in Program.hGLRC. SetupRenderingState then writes the driver strings to a
 * file, sets projection, scissor and optional blending, and builds the disc list before SetupForm.
 * ReleaseRenderingContext clears hGLRC before it destroys the context.
 */
#include "gl/rendering_context.h"

#include <cstring>
#include <memory>

#include "core/fatal_error.h"
#include "core/file_helpers.h"
#include "core/log.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "gl/arcs.h"
#include "gl/glyph_lists.h"
#include "gl/pixel_format.h"
#include "platform/window.h"

namespace {

// myglGetString cuts driver strings at this many characters.
constexpr size_t kMaxDriverString = 1000;
constexpr int kClearScreenList = 1;

// The function-local static is created on first use and destroyed at program exit unless
// ReleaseRenderingContext resets it earlier.
std::unique_ptr<GlContext>& RenderingContext() {
    static std::unique_ptr<GlContext> context;
    return context;
}

void SetFixedState() {
    glClearDepth(1.0);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Near plane 1 and far plane 600000 bound the visible depth.
    glFrustum(-1, 1, -1, 1, 1, 600000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Alpha blending and line smoothing are enabled only when Settings.Quality is set.
    if (Settings.Quality) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
        glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
        glEnable(GL_LINE_SMOOTH);
    }
}

}  // namespace

void CreateRenderingContext(Window& window) {
    SetupPixelFormat(window);
    SetupPalette(window);
    std::string error;
    auto context = window.createContext(error);
    if (!context) EndWithFatalError("could not create the OpenGL rendering context: " + error);
    // The context must be current before DescribePixelFormat reads its values with glGet.
    if (!context->makeCurrent())
        EndWithFatalError("could not make the OpenGL rendering context current");
    // The static takes ownership of the context; hGLRC only borrows the pointer.
    RenderingContext() = std::move(context);
    Program.hGLRC = RenderingContext().get();
    DescribePixelFormat();
}

void SetupRenderingState() {
    getOpenGLInfo();
    SetFixedState();
    BuildDiscList();  // before any list compiles a disc into itself
    SetupForm();
    glClearColor(0, 0, 0, 0);
    Form_Resize();
}

void Form_Resize() {
    // The viewport is a square of the larger client side, placed at the lower-left corner, so
    // 800x600 gives 800x800 and the drawing keeps its aspect ratio.
    if (Program.ResizeSuspended || !Program.MainWindow) return;
    glCallList(kClearScreenList);
    const int w = Program.MainWindow->clientWidth();
    const int h = Program.MainWindow->clientHeight();
    const int side = w > h ? w : h;
    glViewport(0, 0, side, side);
}

bool getOpenGLInfo() {
    std::string report;
    for (GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_EXTENSIONS})
        report += myglGetString(name) + "\r\n";
    std::string why;
    const FileTake written = WriteFileInPlace("opengl.txt", report, &why);
    if (written == FileTake::Failed) LogMsg("could not write opengl.txt: " + why, true);
    // A Failed write is logged, and the result is true only for Done.
    return written == FileTake::Done;
}

std::string myglGetString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    // When the driver gives a null answer, the result is an empty string.
    if (!text) return {};
    return std::string(text, strnlen(text, kMaxDriverString));
}

void checkError() {
    // Reads and drops one error flag without reporting it.
    glGetError();
}

void ReleaseRenderingContext() {
    // hGLRC is cleared first so no one reads a pointer to the context while it is destroyed.
    Program.hGLRC = nullptr;
    RenderingContext().reset();
}
