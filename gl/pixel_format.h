#pragma once
// The pixel format the main window is asked for, and the acceleration text derived
// from the OpenGL driver.
#include <cstdint>
#include <string>

class Window;

// Windows pixel-format descriptor layout (40 bytes).
struct PixelFormatDescriptor {
    uint16_t size = 40;
    uint16_t version = 1;
    uint32_t flags = 0x25;  // draw to window, OpenGL support, double buffer
    uint8_t pixelType = 0;  // RGBA
    uint8_t colorBits = 16;
    uint8_t redBits = 0, redShift = 0, greenBits = 0, greenShift = 0, blueBits = 0, blueShift = 0;
    uint8_t alphaBits = 0, alphaShift = 0;
    uint8_t accumBits = 0, accumRedBits = 0, accumGreenBits = 0, accumBlueBits = 0,
            accumAlphaBits = 0;
    uint8_t depthBits = 1;
    uint8_t stencilBits = 0;
    uint8_t auxBuffers = 0;
    uint8_t layerType = 0;  // main plane
    uint8_t reserved = 0;
    uint32_t layerMask = 0, visibleMask = 0, damageMask = 0;
};
static_assert(sizeof(PixelFormatDescriptor) == 40);

extern PixelFormatDescriptor PixelFormat;
extern int16_t PixelFormatIndex;

// Asks the window for the closest format to the fixed request; ends the program with
// "Could not retrieve pixel format!" when it has none.
void SetupPixelFormat(Window& window);
// True-colour formats need no logical palette, so hPalette stays 0.
void SetupPalette(Window& window);
// With the context current: PixelFormat describes the format the driver gave, and
// AccelMode names the kind of driver.
void DescribePixelFormat();

// "Full ICD Acceleration" for a hardware driver, "Emulated, No Acceleration" for a
// software rasteriser, "Partial MCD Acceleration" for a driver layered on another
// graphics interface, "Unknown Mode" when the driver names no renderer.
std::string AccelModeFromRenderer(const std::string& renderer);
