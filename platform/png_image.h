#pragma once
// RGBA images in memory, read from and written to PNG files.
#include <cstdint>
#include <string>
#include <vector>

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // rows top first, 4 bytes per pixel
};

bool WritePng(const std::string& path, const RgbaImage& image);
// Returns false (and leaves image empty) on a missing or malformed file.
bool ReadPng(const std::string& path, RgbaImage& image);
