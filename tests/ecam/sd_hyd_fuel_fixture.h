#pragma once
// The system display fixture with a link whose fuel reader answers set tank values, and
// helpers for the texts and lines of the hydraulic and fuel pages.
#include <cmath>

#include "core/number_format.h"
#include "sd_fixture.h"

// A link whose fuel reader answers the tank values set here (left outer, -, right outer,
// -, centre, -).
class FuelLink : public FakeLink {
  public:
    double tanks[6] = {};
    int32_t FuelEx(double out[6]) override {
        for (int i = 0; i < 6; ++i) out[i] = tanks[i];
        return 0;
    }
};

class SdHydFuel : public SdTest {
  protected:
    // The text drawn at (x, y) of its own frame, or nullptr.
    static const SeenText* TextAt(float x, float y) {
        for (const SeenText& t : seen_)
            if (std::fabs(t.x - x) < 0.01f && std::fabs(t.y - y) < 0.01f) return &t;
        return nullptr;
    }
    // The text drawn at (x, y), or "(none)".
    static std::string TextOf(float x, float y) {
        const SeenText* t = TextAt(x, y);
        return t ? t->text : "(none)";
    }
    // A segment between two points of the common page frame, in either direction.
    static bool HasLine(const std::vector<FbPrimitive>& lines, double x1, double y1, double x2,
                        double y2) {
        auto at = [](const FbVertex& v, double x, double y) {
            return std::fabs(v.x - (-10 + 1.1 * x)) < 0.05 &&
                   std::fabs(v.y - (10 + 1.1 * y)) < 0.05;
        };
        for (const FbPrimitive& p : lines) {
            if (p.v.size() != 2) continue;
            if ((at(p.v[0], x1, y1) && at(p.v[1], x2, y2)) ||
                (at(p.v[0], x2, y2) && at(p.v[1], x1, y1)))
                return true;
        }
        return false;
    }
    FuelLink fuel_;
};
