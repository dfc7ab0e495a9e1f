#pragma once
// Offscreen rendering checks shared by the render tests: pixel probes, colour
// bounding boxes and comparison with reference images in tests/reference/.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/gl_offscreen.h"
#include "platform/png_image.h"

struct Rgb {
    int r, g, b;
};

struct PixelBox {
    int left = -1, top = -1, right = -1, bottom = -1;  // inclusive, image rows top first
    int count = 0;
    bool empty() const { return count == 0; }
};

// Makes the context of a suite current; a failure says why there is none (the suite's
// set-up could not make it).
::testing::AssertionResult MadeCurrent(OffscreenContext* ctx);

// Grabs the current colour buffer of the context.
RgbaImage CaptureImage(const OffscreenContext& ctx);
Rgb PixelAt(const RgbaImage& image, int x, int y);  // y counted from the top row
bool ColourNear(Rgb a, Rgb b, int tolerance);
// Bounding box of the pixels within tolerance of the colour.
PixelBox BoxOfColour(const RgbaImage& image, Rgb colour, int tolerance);

// Pixels that are lit: the sum of their three channels is above 60.
int LitPixels(const RgbaImage& image);
// Pixels of two images of one size that differ by more than tolerance in any channel.
int DifferingPixels(const RgbaImage& a, const RgbaImage& b, int tolerance = 24);

// Compares with tests/reference/<name>.png. Passes when at most maxBadFraction of the
// pixels differ by more than channelTolerance in any channel. With
// LUMENFOLD_UPDATE_REFERENCE=1 the reference is rewritten instead. A failure writes
// <name>.actual.png and <name>.diff.png into <build>/test-output/ and returns a message.
std::string CompareWithReference(const RgbaImage& image, const std::string& name,
                                 int channelTolerance = 24, double maxBadFraction = 0.002);

// The image with every pixel fully opaque, so it shows the same in any picture viewer.
RgbaImage Opaque(RgbaImage image);
// Writes an image, opaque, into build/tests/test-output/<name>.png for a person to look at.
std::string SaveTestImage(const RgbaImage& image, const std::string& name);
