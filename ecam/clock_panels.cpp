#include "ecam/clock_panels.h"

#include <GL/gl.h>

#include <cmath>

#include "core/clock.h"
#include "core/nav_math.h"
#include "core/number_format.h"
#include "core/state/display_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data_flags.h"
#include "gl/kit.h"
#include "gl/pushed_matrix.h"

namespace {

// A panel of slot 1 to 3 placed and scaled by the ChronoPos setting, with its text.
void Panel(int slot, const std::string& text, const std::string& small) {
    const auto& pos = Settings.ChronoPos[static_cast<size_t>(slot)];
    PushedMatrix m;
    glTranslated(pos[1], pos[2], 0);
    glScaled(pos[3], pos[3], 0);
    glColor3d(0, 0, 0.3);
    glRectd(-10, -6, 60, 20);
    glColor3d(0.8, 0.8, 2.0);
    glDigText(text, 0, 0, 0, 24);
    if (!small.empty()) glDigText(small, 41, 1, 0, 20);
}

std::string UtcText() {
    const int32_t clock = SimFlags.SimClock;
    const int hours = clock & 0xFF;
    const int minutes = (clock >> 8) & 0xFF;
    return ZuluMake(hours * 3600.0 + minutes * 60.0);
}

}  // namespace

std::string EcamChronometerText(double start, double now) {
    const double minutes = start > 0 ? std::fabs(now - start) / 60 : std::fabs(start) / 60;
    double first = minutes, second = 0;
    if (minutes >= 60) {
        first = std::floor(minutes / 60);
        second = std::floor((minutes / 60 - first) * 60);
    } else {
        first = std::floor(minutes);
        second = std::floor((minutes - first) * 60);
    }
    return FormatDigits(first, 2) + ":" + FormatDigits(second, 2);
}

void DrawClockPanels() {
    const int seconds = static_cast<int>(std::fmod(TimeOfDaySeconds(), 60));
    Panel(2, UtcText(), FormatDigits(seconds, 2));
    // The chronometer was started on the time of day (its key and command), so it runs on it.
    Panel(1, EcamChronometerText(Display.EcamChronoStart, TimeOfDaySeconds()), "");
    Panel(3, "--:--", "");
}
