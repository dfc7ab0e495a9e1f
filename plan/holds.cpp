/*
 * Simulates a holding racetrack one second at a time. It turns at a constant rate from heading h,
 * flies a straight leg of a set number of seconds on the reverse heading, then turns back until
 * the heading crosses h, and closes on the fix. GenHold feeds these positions into the open
 * PlanLine and notes a refused or cut-short hold in the load report.
 */
#include "plan/holds.h"

#include <cmath>
#include <string>

#include "core/convert.h"
#include "core/load_report.h"
#include "core/nav_math.h"
#include "core/state/nav_state.h"
#include "core/state/plan_state.h"
#include "plan/plan_drawing.h"

namespace {

// Seconds of the straight leg, as a wide whole number kept within the pass limit.
long long StraightLegSeconds(const PlanWaypoint& w, double tas, double step) {
    // Seconds of the leg: LegTime in minutes gives LegTime*tas/60 NM. For example, tas 240 gives a
    // step of 0.0667 NM, so 1 minute is 4 NM, or 60 seconds.
    const double limit = w.LegTime != 0 ? w.LegTime * tas / 60 / step : w.LegDistance / step;
    // NaN fails limit < 0, so it gets the pass limit.
    if (!std::isfinite(limit)) return limit < 0 ? -1 : kMaxHoldPasses;
    const double rounded = RoundHalfEven(limit);
    if (rounded > static_cast<double>(kMaxHoldPasses)) return kMaxHoldPasses;
    if (rounded < -1) return -1;
    return static_cast<long long>(rounded);
}

std::string HoldName(const PlanWaypoint& w) {
    return std::string(TrimRight(w.Ident));
}

}  // namespace

std::vector<std::pair<double, double>> HoldPath(const PlanWaypoint& w, std::string* fault) {
    const double tas = CalcIASTAS(w.Speed, std::fabs(w.Altitude));
    if (w.Speed == 0 || tas == 0 || !std::isfinite(tas)) {
        if (fault) *fault = "refused for want of a usable speed";
        return {};
    }
    const bool left = !w.Name.empty() && w.Name[0] == 'L';
    const long long h = static_cast<long long>(w.Course10) + 180;
    double hdg = static_cast<double>(h);
    double lat = w.Lat, lon = w.Lon;
    int phase = 0;
    long long legSecs = 0;
    // Degrees turned per step, inversely proportional to tas.
    const double rate = MyTan(25) * 1091 / tas;
    const double step = tas / 3600;
    const long long limit = StraightLegSeconds(w, tas, step);
    std::vector<std::pair<double, double>> path;
    for (long long pass = 0; pass < kMaxHoldPasses; ++pass) {
        PosFromBrgDist(lat, lon, hdg - w.MagVar, step);
        path.emplace_back(lat, lon);
        if (phase == 0 || phase == 2) hdg = Norm360(left ? hdg - rate : hdg + rate);
        // This also brings the straight-leg heading h+180 back into 0..360.
        hdg = Norm360(hdg);
        const float diff = HdgDiff(static_cast<float>(hdg), static_cast<float>(h));
        if (phase == 0 && (left ? diff > 0 : diff < 0)) {
            phase = 1;
            hdg = static_cast<double>(h + 180);
        }
        if (phase == 2 && (left ? diff < 0 : diff > 0)) {
            path.emplace_back(w.Lat, w.Lon);
            return path;
        }
        // The count starts in the step that ends the first turn, so limit straight steps follow. A
        // limit of 0 or -1 gives none.
        if (phase == 1 && ++legSecs > limit) {
            legSecs = 0;
            phase = 2;
        }
    }
    if (fault) *fault = "cut short after " + std::to_string(kMaxHoldPasses) + " steps";
    path.emplace_back(w.Lat, w.Lon);
    return path;
}

void GenHold(PlanLine& line, LoadReport& report) {
    std::string fault;
    for (const auto& [lat, lon] : HoldPath(Plan.HoldWaypoint, &fault)) line.vertex(lat, lon);
    if (!fault.empty()) report.Note("hold", fault, HoldName(Plan.HoldWaypoint));
}
