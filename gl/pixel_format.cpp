/*
 * Fills the global PixelFormat and PixelFormatIndex. SetupPixelFormat turns the default descriptor
 * into a request to the window before any context exists. Once the context is current,
 * DescribePixelFormat overwrites the descriptor with what OpenGL reports and sets
 * Program.AccelMode from the renderer string. SetupPixelFormat must run first, since
 * DescribePixelFormat keeps the flag bits it left.
 */
#include "gl/pixel_format.h"

#include <GL/gl.h>

#include <algorithm>
#include <cctype>

#include "core/fatal_error.h"
#include "core/state/program_state.h"
#include "platform/window.h"

PixelFormatDescriptor PixelFormat;
int16_t PixelFormatIndex = 0;

namespace {
// Bit 0 of the descriptor flags; the default 0x25 has it set, so the request always asks for
// double buffering.
constexpr uint32_t kDoubleBuffer = 0x1;

// True when any of the words occurs as a substring of lowerText; matching is case-sensitive, so
// the words must be given in lower case.
bool Mentions(const std::string& lowerText, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return lowerText.find(w) != std::string::npos; });
}
}  // namespace

void SetupPixelFormat(Window& window) {
    // Resets to the defaults on each call, so the request is 16 colour bits, 1 depth bit and
    // double buffering, whatever an earlier DescribePixelFormat stored.
    PixelFormat = PixelFormatDescriptor{};
    PixelFormatRequest request;
    request.doubleBuffer = (PixelFormat.flags & kDoubleBuffer) != 0;
    request.colourBits = PixelFormat.colorBits;
    request.depthBits = PixelFormat.depthBits;
    // The window's index is narrowed to int16_t, and 0 means it found no format.
    PixelFormatIndex = static_cast<int16_t>(window.choosePixelFormat(request));
    if (PixelFormatIndex == 0) EndWithFatalError("Could not retrieve pixel format!");
}

void SetupPalette(Window&) {
    Program.hPalette = 0;
}

void DescribePixelFormat() {
    auto bits = [](GLenum name) {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return static_cast<uint8_t>(value);
    };
    GLboolean doubleBuffer = GL_FALSE;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffer);
    // Replaces only the double-buffer bit and keeps the other flag bits from the request.
    PixelFormat.flags = (PixelFormat.flags & ~kDoubleBuffer) | (doubleBuffer ? kDoubleBuffer : 0);
    PixelFormat.redBits = bits(GL_RED_BITS);
    PixelFormat.greenBits = bits(GL_GREEN_BITS);
    PixelFormat.blueBits = bits(GL_BLUE_BITS);
    PixelFormat.alphaBits = bits(GL_ALPHA_BITS);
    // Colour depth counts red, green and blue but not alpha, e.g. 8 + 8 + 8 gives 24.
    PixelFormat.colorBits =
        static_cast<uint8_t>(PixelFormat.redBits + PixelFormat.greenBits + PixelFormat.blueBits);
    PixelFormat.depthBits = bits(GL_DEPTH_BITS);
    PixelFormat.stencilBits = bits(GL_STENCIL_BITS);
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // A null renderer string becomes empty, which AccelModeFromRenderer maps to "Unknown Mode".
    Program.AccelMode = AccelModeFromRenderer(renderer ? renderer : "");
}

// Lower-cases the name and checks the software rasterisers before the layered drivers, so a name
// holding both "zink" and "llvmpipe" counts as emulated; any other non-empty name counts as full
// acceleration.
std::string AccelModeFromRenderer(const std::string& renderer) {
    std::string lower = renderer;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.empty()) return "Unknown Mode";
    if (Mentions(lower, {"llvmpipe", "softpipe", "swrast", "software", "lavapipe", "swiftshader"}))
        return "Emulated, No Acceleration";
    if (Mentions(lower, {"zink", "virgl", "d3d12", "svga3d"})) return "Partial MCD Acceleration";
    return "Full ICD Acceleration";
}
