#include "gl/pixel_format.h"

#include <algorithm>
#include <cctype>

#include "core/state/program_state.h"
#include "gl/pending_calls.h"
#include "platform/window.h"

PixelFormatDescriptor PixelFormat;
int16_t PixelFormatIndex = 0;

namespace {
constexpr uint32_t kDoubleBuffer = 0x1;

bool Mentions(const std::string& lowerText, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return lowerText.find(w) != std::string::npos; });
}
}  // namespace

void SetupPixelFormat(Window& window) {
    PixelFormat = PixelFormatDescriptor{};
    PixelFormatRequest request;
    request.doubleBuffer = (PixelFormat.flags & kDoubleBuffer) != 0;
    request.colourBits = PixelFormat.colorBits;
    request.depthBits = PixelFormat.depthBits;
    PixelFormatIndex = static_cast<int16_t>(window.choosePixelFormat(request));
    if (PixelFormatIndex == 0) pending::FatalError("Could not retrieve pixel format!");
}

void SetupPalette(Window&) {
    ProgramState.hPalette = 0;
}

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
