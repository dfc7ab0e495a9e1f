#pragma once
// Terrain tiles written by the tests: a grid of samples from a function and the 86-byte
// trailer, as ".de1" (bytes) or ".de2" (16-bit metres) files.
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "core/byte_record.h"

struct TileSpec {
    double south = 34, north = 35, west = -119, east = -118;
    int32_t cols = 120, rows = 120;
    int32_t scale = 0, min = 0;  // ".de1" coding
    int16_t spacing = 1;
    // Inner area; NaN takes the outer bounds.
    double innerSouth = NAN, innerNorth = NAN, innerWest = NAN, innerEast = NAN;
};

inline std::string TileTrailerBytes(const TileSpec& t) {
    auto inner = [](double v, double outer) { return std::isnan(v) ? outer : v; };
    RecordWriter out;
    out.Field(t.south);
    out.Field(t.north);
    out.Field(t.west);
    out.Field(t.east);
    out.Field(t.cols);
    out.Field(t.rows);
    out.Field(int32_t{0});
    out.Field(t.scale);
    out.Field(t.min);
    out.Field(t.spacing);
    out.Field(inner(t.innerSouth, t.south));
    out.Field(inner(t.innerNorth, t.north));
    out.Field(inner(t.innerWest, t.west));
    out.Field(inner(t.innerEast, t.east));
    return out.Bytes();
}

// Samples of row (north first) and column (west first); one byte each when sampleSize is 1.
inline std::string TileBytes(const TileSpec& t, const std::function<int(int, int)>& sample,
                             int sampleSize) {
    RecordWriter grid;
    for (int row = 0; row < t.rows; ++row)
        for (int col = 0; col < t.cols; ++col) {
            const int v = sample(row, col);
            if (sampleSize == 1)
                grid.Field(static_cast<uint8_t>(v));
            else
                grid.Field(static_cast<int16_t>(v));
        }
    return grid.Bytes() + TileTrailerBytes(t);
}

// The ramp: 10 m more for every column eastwards.
inline int RampSample(int, int col) {
    return 10 * col;
}
