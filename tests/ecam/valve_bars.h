#pragma once
// The bar of a round valve symbol as the drawing kit draws it: two chords side by side
// through the centre, found among the lines of a feedback record.
#include <cmath>
#include <optional>
#include <vector>

#include "gl/tools/gl_feedback.h"

struct ValveBar {
    double x, y;     // centre
    double bearing;  // whole degrees from 0 (vertical) up to 180 (exclusive; 90 horizontal)
};

// Every valve bar of the record, in drawing order.
inline std::vector<ValveBar> ValveBars(const std::vector<FbPrimitive>& lines) {
    auto near = [](const FbVertex& a, const FbVertex& b) {
        return std::hypot(a.x - b.x, a.y - b.y) < 1;
    };
    std::vector<ValveBar> bars;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::vector<FbVertex>& a = lines[i].v;
        const std::vector<FbVertex>& b = lines[i + 1].v;
        if (a.size() != 2 || b.size() != 2) continue;
        const double dx = a[1].x - a[0].x, dy = a[1].y - a[0].y;
        if (std::hypot(dx, dy) < 10 || !near(a[0], b[0]) || !near(a[1], b[1])) continue;
        const double bearing = std::round(std::atan2(dx, dy) * 180 / M_PI);
        bars.push_back(
            {(a[0].x + a[1].x) / 2, (a[0].y + a[1].y) / 2, std::fmod(bearing + 360, 180)});
        ++i;
    }
    return bars;
}

// Bearing of the bar of the valve centred within a unit of (x, y); none when no bar is
// drawn there.
inline std::optional<double> ValveBarAt(const std::vector<FbPrimitive>& lines, double x, double y) {
    for (const ValveBar& bar : ValveBars(lines))
        if (std::hypot(bar.x - x, bar.y - y) < 1) return bar.bearing;
    return std::nullopt;
}
