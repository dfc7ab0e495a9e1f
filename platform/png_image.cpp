/*
 * Writes and reads RGBA pixel buffers as PNG files through libpng's simplified png_image
 * interface, with rows top first and four bytes per pixel.
 */
#include "platform/png_image.h"

#include <png.h>

bool WritePng(const std::string& path, const RgbaImage& image) {
    // An image is refused unless its buffer holds exactly width × height × 4 bytes; a 2 × 3 image
    // needs 24.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4)
        return false;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr) != 0;
}

bool ReadPng(const std::string& path, RgbaImage& image) {
    // Cleared first so that every failed read leaves the image empty.
    image = {};
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
    png.format = PNG_FORMAT_RGBA;
    // PNG_IMAGE_SIZE uses the format in png, so the RGBA format must be set before the buffer is
    // sized.
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels = std::move(pixels);
    return true;
}
