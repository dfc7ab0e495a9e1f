/*
 * Checks images for the render tests, held as RGBA buffers of four bytes per pixel with the top
 * row first. It captures images from an offscreen context, probes pixels and finds where a colour
 * lies, and counts lit or differing pixels. It also compares an image with a PNG in the checkout's
 * tests/reference folder. Failed comparisons and explicit saves go to the build's
 * tests/test-output folder as opaque PNGs.
 */
#include "support/render_check.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The checkout, so reference images are found from any working folder.
std::string sourceDir() {
    // The environment setting wins over the folder fixed at build time, so a moved checkout still
    // finds its references.
    const char* env = std::getenv("LUMENFOLD_SOURCE_DIR");
    return env ? env : LUMENFOLD_SOURCE_DIR;
}

// build/tests/test-output, whatever folder the test runs in.
fs::path outputDir() {
    fs::path dir = fs::path(LUMENFOLD_BUILD_DIR) / "tests" / "test-output";
    // The folder is created on each call, so a save needs no earlier set-up.
    fs::create_directories(dir);
    return dir;
}

}  // namespace

RgbaImage CaptureImage(const OffscreenContext& ctx) {
    RgbaImage image;
    image.width = ctx.width();
    image.height = ctx.height();
    image.pixels = ctx.readPixels();
    return image;
}

Rgb PixelAt(const RgbaImage& image, int x, int y) {
    // Outside the image the probe gives -1 in each channel instead of reading past the buffer.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {-1, -1, -1};
    // For x=2, y=1 in a 10-wide image the index is (1*10+2)*4 = 48; the alpha byte at +3 is not
    // read.
    const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2]};
}

bool ColourNear(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

PixelBox BoxOfColour(const RgbaImage& image, Rgb colour, int tolerance) {
    PixelBox box;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            if (!ColourNear(PixelAt(image, x, y), colour, tolerance)) continue;
            // The first match seeds all four edges, so the min and max below start from a real
            // pixel rather than from -1.
            if (box.count == 0) {
                box.left = box.right = x;
                box.top = box.bottom = y;
            }
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
            ++box.count;
        }
    return box;
}

RgbaImage Opaque(RgbaImage image) {
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

int LitPixels(const RgbaImage& image) {
    int lit = 0;
    // A pixel of (30, 20, 11) sums to 61 and counts as lit; (20, 20, 20) sums to 60 and does not.
    for (size_t i = 0; i + 2 < image.pixels.size(); i += 4)
        if (image.pixels[i] + image.pixels[i + 1] + image.pixels[i + 2] > 60) ++lit;
    return lit;
}

std::string SaveTestImage(const RgbaImage& image, const std::string& name) {
    fs::path path = outputDir() / (name + ".png");
    WritePng(path.string(), Opaque(image));
    return path.string();
}

std::string CompareWithReference(const RgbaImage& image, const std::string& name,
                                 int channelTolerance, double maxBadFraction) {
    fs::path ref = fs::path(sourceDir()) / "tests" / "reference" / (name + ".png");
    const char* update = std::getenv("LUMENFOLD_UPDATE_REFERENCE");
    // Only the exact value "1" rewrites the reference. It is written as given, not made opaque,
    // and no comparison is made.
    if (update && std::string(update) == "1") {
        fs::create_directories(ref.parent_path());
        return WritePng(ref.string(), image) ? "" : "cannot write " + ref.string();
    }
    RgbaImage expected;
    if (!ReadPng(ref.string(), expected)) {
        SaveTestImage(image, name + ".actual");
        return "missing reference image " + ref.string();
    }
    if (expected.width != image.width || expected.height != image.height) {
        SaveTestImage(image, name + ".actual");
        return "reference " + ref.string() + " has another size";
    }
    RgbaImage diff = image;
    size_t bad = 0;
    // A pixel is off when its worst colour channel differs by more than the tolerance; alpha is
    // not compared. The diff image shows off pixels red and the rest black.
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(image.pixels[i + c] - expected.pixels[i + c]));
        bool off = worst > channelTolerance;
        bad += off;
        diff.pixels[i] = off ? 255 : 0;
        diff.pixels[i + 1] = 0;
        diff.pixels[i + 2] = 0;
        diff.pixels[i + 3] = 255;
    }
    // With 100 bad pixels in a 200x200 image the fraction is 0.0025, above the default 0.002, so
    // the check fails.
    const double fraction = static_cast<double>(bad) / (image.width * image.height);
    if (fraction <= maxBadFraction) return "";
    std::string actual = SaveTestImage(image, name + ".actual");
    SaveTestImage(diff, name + ".diff");
    return name + ": " + std::to_string(bad) + " pixels differ from the reference; see " + actual;
}

::testing::AssertionResult MadeCurrent(OffscreenContext* ctx) {
    if (!ctx) return ::testing::AssertionFailure() << "no context";
    if (!ctx->valid() || !ctx->makeCurrent()) return ::testing::AssertionFailure() << ctx->error();
    return ::testing::AssertionSuccess();
}

int DifferingPixels(const RgbaImage& a, const RgbaImage& b, int tolerance) {
    int n = 0;
    // Only the pixels both buffers hold are compared, and a pixel counts once however many
    // channels differ.
    for (size_t i = 0; i + 3 < a.pixels.size() && i + 3 < b.pixels.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(a.pixels[i + c] - b.pixels[i + c]) > tolerance) {
                ++n;
                break;
            }
    return n;
}
