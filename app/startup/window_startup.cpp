/*
 * Opens the 1024 x 768 main window, makes it Program.MainWindow, sends message-box lines to the
 * log and hooks resizing to Form_Resize, then sets up OpenGL and shows a first line of text.
 * DrawTextLine draws through glyph lists indexed by byte and restores both matrix stacks it
 * changes.
 */
#include "app/startup/window_startup.h"

#include <GL/gl.h>

#include "app/startup/opengl_startup.h"
#include "core/log.h"
#include "core/state/program_state.h"
#include "gl/glyph_lists.h"
#include "gl/rendering_context.h"
#include "platform/message_box.h"

namespace {
constexpr int kStartWidth = 1024, kStartHeight = 768;  // pixels
constexpr float kTextEm = 32.0f;                       // pixels
constexpr float kTextMargin = 16.0f;
}  // namespace

std::unique_ptr<SdlWindow> StartMainWindow(const std::string& caption, const std::string& text,
                                           std::string& error) {
    SetMessageBoxLog([](const std::string& line) { LogMsg(line, true); });
    auto window = std::make_unique<SdlWindow>();
    if (!window->create(caption, kStartWidth, kStartHeight, error)) return nullptr;
    // Set before SetupOpengl and DrawTextLine, since DrawTextLine draws nothing while
    // Program.MainWindow is null.
    Program.MainWindow = window.get();
    window->handlers().resize = [] { Form_Resize(); };
    SetupOpengl();
    DrawTextLine(text);
    window->swapBuffers();
    window->processPendingMessages();
    return window;
}

void DrawTextLine(const std::string& text) {
    Window* window = Program.MainWindow;
    if (!window || text.empty()) return;
    // The viewport is square on the larger side, anchored at the bottom left.
    const int side = std::max(window->clientWidth(), window->clientHeight());
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, side, 0, side, -kTextEm, kTextEm);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    // Places the glyphs' origin one margin in and one margin plus one em below the top: for a 1024
    // x 768 client, at (16, 720).
    glTranslatef(kTextMargin, window->clientHeight() - kTextMargin - kTextEm, 0);
    glScalef(kTextEm, kTextEm, kTextEm);
    glListBase(kMainFilledBase);
    // Each byte calls list kMainFilledBase plus its code, so byte values pick their glyphs
    // directly.
    glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}
