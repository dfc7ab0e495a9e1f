// The active route of the companion's plan: the point pass and the line pass.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/convert.h"
#include "core/log.h"
#include "core/nav_math.h"
#include "core/state/auto_flight.h"
#include "core/state/display_state.h"
#include "core/state/nav_state.h"
#include "core/state/panel_state.h"
#include "core/state/plan_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "gl/kit.h"
#include "plan/route_build.h"
#include "plan/runways.h"

namespace {

// Most dashes of a fix radial; the step is a twentieth of the radius.
constexpr int kRadialSteps = 21;

// Keeps the first 8 characters and pads with blanks to exactly 8: "INTCPT" becomes "INTCPT  ".
std::string Padded8(std::string_view text) {
    std::string s(text.substr(0, 8));
    s.resize(8, ' ');
    return s;
}

bool ContainsAny(std::string_view text, std::initializer_list<std::string_view> parts) {
    for (std::string_view p : parts)
        if (Contains(text, p)) return true;
    return false;
}

PlanPoint PositionOf(const PlanWaypoint& w) {
    return PlanProject(w.Lat, w.Lon);
}

// Runs one entry's steps; a failing step is logged and the pass goes on with the next entry.
template <class Step>
void Guarded(const char* pass, Step&& step) {
    RunLogged("route ", pass, step);
}

// --- preparation ---

size_t ActiveLegStart(const std::vector<PlanWaypoint>& recs) {
    // Returns the last named entry before the first entry with Flags bit 1. Blank idents are
    // skipped and entry 0 is never tested. With "A" at 1, a blank at 2 and a flagged "B" at 3, the
    // result is 1. With no flagged entry the result is 0.
    size_t previous = 0;
    for (size_t i = 1; i < recs.size(); ++i) {
        if (AllBlanks(recs[i].Ident)) continue;
        if (recs[i].Flags & 1) return previous;
        previous = i;
    }
    return 0;
}

// Only idents starting with '(' change: "(INTC" becomes "INTCPT", and "(RW27" becomes "RW27", each
// padded to 8.
void CleanIdents(std::vector<PlanWaypoint>& recs) {
    for (size_t i = 1; i < recs.size(); ++i) {
        std::string& id = recs[i].Ident;
        if (FirstCode(id) != '(') continue;
        if (TrimRight(id) == "(INTC")
            id = Padded8("INTCPT");
        else if (StartsWith(id, "(RW"))
            id = Padded8(std::string_view(id).substr(1));
    }
}

// The start overrides: PLAN and ARC mode, and near the ground, draw the whole plan; a
// plan that starts with its runway otherwise starts after it.
size_t StartIndex(const std::vector<PlanWaypoint>& recs, size_t start) {
    // The radio altitude test comes last, so below 250 ft it overrides the runway start. The final
    // clamp relies on recs holding at least one entry, which BuildActiveRoute ensures.
    if (Display.NDMode == 2) start = 1;
    if (Display.NDMode == 1) start = 1;
    if (recs.size() > 1 && Contains(recs[1].Ident, " RWY")) start = 2;
    if (Sim.RadioAltSmooth < 250.0) start = 1;
    return std::min(start, recs.size() - 1);
}

// --- point pass ---

void NoteFirstLeg(RouteBuild& b, size_t i) {
    // A course of -2705 sets Heading to 270.5. Course legs fill firstLeg only once, but each "FF"
    // or runway entry at the start overwrites it.
    PlanWaypoint& w = b.recs[i];
    auto courseLeg = [&] {
        w.Heading = std::abs(static_cast<int>(w.Course10)) / 10.0;
        if (b.firstLeg == 0) b.firstLeg = i;
    };
    if (w.Flags2 == 2048 && w.Course10 < 0 && b.atStart) courseLeg();
    if (Contains(w.LegCode, "*IB") || Contains(w.LegCode, "*OB")) courseLeg();
    if (StartsWith(w.Ident, "FF") && b.atStart) b.firstLeg = i;
    if (StartsWith(w.Ident, " RWY") && b.atStart) b.firstLeg = i;
}

// Without Flags2 bit 128 the point only moves the history of cyan points on. With it, a white arc
// leaves along the bearing away from cyanOlder, and the history stays as it was.
void CyanPoint(RouteBuild& b, size_t i, PlanPoint p) {
    const PlanWaypoint& w = b.recs[i];
    glBlue();
    RouteLabel(" " + LabelText(w.Ident), p, 11, 10);
    if (!(w.Flags2 & 128)) {
        b.cyanOlder = b.cyanNewer;
        b.cyanNewer = i;
        return;
    }
    // A right-hand turn of 180 degrees in 19 steps of 0.2 NM, at the route's own scale.
    glWhite();
    const PlanWaypoint& older = b.recs[b.cyanOlder];
    const double brg = CalcBearing(w.Lat, w.Lon, older.Lat, older.Lon) + 180;
    const double k = PlanFactor();
    PlanLine arc;
    arc.vertex(p);
    for (int a = 0; a <= 180; a += 10) {
        p.x += MySin(brg + a) * 0.2 * k;
        p.y += MyCos(brg + a) * 0.2 * k;
        arc.vertex(p);
    }
}

void ConstraintCircle(const PlanWaypoint& w, PlanPoint p) {
    // Only entries with a negative altitude or speed get a circle, and only within map reach. The
    // radius is 5 at a NavFontFactor of 1.
    if (!(w.Altitude < 0 || w.Speed < 0) || !WithinMapReach(p)) return;
    EndRouteLabels();
    if (w.ConstraintAmber != 0)
        glamber();
    else
        glRealMagenta();
    Mygllinewidth(2);
    glCircle(p.x, p.y, 5 * Settings.NavFontFactor);
    Mygllinewidth(1);
}

// The altitude label; nothing when the altitude is not finite or its hundreds of feet are
// beyond a 32-bit whole number (no flight level can show it).
std::optional<std::string> AltitudeConstraintText(float altitude) {
    // -12500 gives 125 hundreds and " FL125". -8000 gives " 8000". Exactly 10000 gives " 10000".
    const float a = std::fabs(altitude);
    const double hundreds = std::floor(a / 100.0);
    if (!FitsInt32(hundreds * 100)) return std::nullopt;
    const auto whole = static_cast<int64_t>(hundreds);
    if (a > 10000) return " FL" + std::to_string(whole);
    return " " + std::to_string(whole * 100);
}

// With both constraints the altitude takes row -0.8 and the speed -1.6; a speed alone moves up to
// -0.8. Unlabelled altitudes are counted for the log at the end of the build.
void ConstraintLabels(RouteBuild& b, const PlanWaypoint& w, PlanPoint p) {
    if (!Panel.PlanConstraintsOn) return;
    glMagenta();
    const std::string speed = " " + std::to_string(std::abs(static_cast<int>(w.Speed)));
    if (w.Altitude < 0) {
        if (const auto text = AltitudeConstraintText(w.Altitude))
            RouteLabel(*text, p, -0.8, 8);
        else
            ++b.unlabelledAltitudes;
        if (w.Speed < 0) RouteLabel(speed, p, -1.6, 8);
    } else if (w.Speed < 0) {
        RouteLabel(speed, p, -0.8, 8);
    }
}

void WaypointLabel(RouteBuild& b, const PlanWaypoint& w, PlanPoint p) {
    std::string s(TrimLeft(TrimRight(w.Ident)));
    if (Contains(w.LegCode, "*AB")) s = "AB" + s;
    RouteLabel(" " + LabelText(s), p, 11, 10);
    ConstraintLabels(b, w, p);
}

void FixRing(const PlanWaypoint& w, PlanPoint p) {
    // The ring and the radial both use GL_LINES, so their vertices pair into dashes. The braces
    // end the ring's PlanLine before the radial's starts.
    myglColor5f(0, 1, 1);
    const double r = w.Extent * PlanFactor();
    {
        PlanLine ring(GL_LINES);
        for (int a = 0; a <= 360; a += 5) ring.vertex({p.x + r * MySin(a), p.y + r * MyCos(a)});
    }
    PlanLine radial(GL_LINES);
    radial.vertex(p);
    const float step = w.Extent / 20;
    float d = 1;
    // For an Extent of 10 the step is 0.5 and d runs 1 to 10: 19 points, 20 vertices with the
    // centre, so 10 dashes.
    for (int k = 0; k < kRadialSteps && d <= w.Extent; ++k, d += step) {
        double lat = w.Lat, lon = w.Lon;
        PosFromBrgDist(lat, lon, w.Bearing, d);
        radial.vertex(lat, lon);
    }
}

// Without a NUL, find gives npos and the whole text is kept.
std::string TextBeforeNul(std::string_view text) {
    return std::string(text.substr(0, text.find('\0')));
}

void RunwayEntry(PlanWaypoint& w, PlanPoint p) {
    glRunway(w.Lat, w.Lon, w.Extent, w.Heading);
    // The runway's altitude is stored in the shared plan state as its elevation.
    Plan.PlanRunwayElevation = w.Altitude;
    myglColor5f(1, 1, 1);
    if (FirstCode(w.Name) == 0) w.Name = w.Ident;
    const double range = Display.NDRange;
    // The label offset is 20/(range/20), or 200 at range 1: range 40 gives 10 and range 10 gives
    // 40.
    p.x += range != 1 ? 20 / (range / 20) : 20 / (range / 10);
    const std::string t(TrimLeft(TrimRight(TextBeforeNul(w.Name))));
    // Only names longer than four characters get a label, made of their first seven characters.
    if (t.size() > 4)
        RouteLabel(" " + t.substr(0, 4) + t.substr(4, 3), {p.x + 10, p.y - 10}, 46, 9);
    glGreen();
}

void EntryLabel(RouteBuild& b, PlanWaypoint& w, PlanPoint p) {
    // The active flag wins over the ident tests; PointEntry has already cleared it for runway and
    // pseudo entries. "/" entries get no label here.
    if (w.Flags & 1) {
        glWhite();
        WaypointLabel(b, w, p);
    } else if (Contains(w.Ident, "/")) {
        glGreen();
    } else if (Contains(w.Ident, "FAF-")) {
        myglColor5f(0, 0.7f, 0.9f);
        RouteLabel(" " + w.Ident, p, 5, 9);
        glGreen();
    } else if (Contains(w.Ident, " FX")) {
        myglColor5f(0, 1, 1);
        RouteLabel(" " + w.Ident.substr(3, 5), p, 11, 10);
        if (w.Extent > 0) FixRing(w, p);
        glGreen();
    } else if (Contains(w.Ident, " RWY")) {
        RunwayEntry(w, p);
    } else {
        glGreen();
        WaypointLabel(b, w, p);
        glGreen();
    }
}

void AddToPlanArray(const PlanWaypoint& w) {
    // Skipped are idents that start with a blank (other than " RWY") and any ident containing "/".
    // A kept copy has its Flags2 reduced to bit 128 alone.
    if (!(!StartsWith(w.Ident, " ") || StartsWith(w.Ident, " RWY")) || Contains(w.Ident, "/"))
        return;
    Plan.PlanWaypoints.push_back(w);
    PlanWaypoint& copy = Plan.PlanWaypoints.back();
    if (copy.Flags2 & 128) copy.Flags2 = 128;
    const auto index = static_cast<int16_t>(Plan.PlanWaypoints.size() - 1);
    // The last copied entry with nonzero Flags becomes active, but a runway at index 1 takes it
    // afterwards.
    if (copy.Flags != 0) Plan.PlanActiveIndex = index;
    if (index == 1 && StartsWith(copy.Ident, " RWY")) Plan.PlanActiveIndex = 1;
}

void PointEntry(RouteBuild& b, size_t i) {
    PlanWaypoint& w = b.recs[i];
    const std::string_view id = TrimRight(w.Ident);
    // LinePass draws nothing unless at least one named, non-pseudo, non-runway entry sets
    // plainPoint.
    if (!id.empty() && FirstCode(w.Ident) != 0 && !Contains(w.Ident, "/") &&
        !Contains(w.Ident, " RWY"))
        b.plainPoint = true;
    const PlanPoint p = PositionOf(w);
    const int code = FirstCode(w.Ident);
    if (code == 8 || code == 0 || AllBlanks(w.Ident)) return;
    // NoteFirstLeg runs before atStart is cleared, so entry 1 still counts as the start.
    if (w.Flags2 != 0) NoteFirstLeg(b, i);
    if (i > 1) b.atStart = false;
    // Cyan points get no constraint mark and are not added to the plan array.
    if (w.PointKind == 3200) return CyanPoint(b, i, p);
    if ((w.Flags & 1) && ContainsAny(w.Ident, {"FAF-", " RWY", "DIS/", "ETP/", "ACP/", "LDF/"}))
        w.Flags = 0;
    ConstraintCircle(w, p);
    EntryLabel(b, w, p);
    AddToPlanArray(w);
}

void PointPass(RouteBuild& b) {
    for (size_t i = b.start; i < b.recs.size(); ++i) {
        // Each step is guarded separately, so a failed label still lets the entry be collected.
        Guarded("point", [&] { PointEntry(b, i); });
        Guarded("collection", [&] { CollectPseudoWaypoint(b.recs[i]); });
    }
}

// --- line pass ---

bool SolidLine() {
    return Sim.RadioAlt < 100.0 || (AutoFlight.EfisOptionBit64 && !SimFlags.CduDataBit10) ||
           AutoFlight.McpFlagBit14 || AutoFlight.FmaModeD == 4 || AutoFlight.FmaModeD == 3 ||
           AutoFlight.FmaModeF == 3;
}

void LeadIn(RouteBuild& b) {
    glGreen();
    PlanLine lead;
    // lastNamed is cleared, so a discontinuity before any named entry closes at the default
    // position.
    b.lastNamed = {};
    const auto& plan = Plan.PlanWaypoints;
    const auto active = static_cast<size_t>(std::max<int16_t>(Plan.PlanActiveIndex, 0));
    // Nothing is drawn when a plan index is selected or the active entry carries the arc bit. With
    // no first leg only the origin vertex is added.
    if (Display.NDPlanIndex != 0 || (active < plan.size() && (plan[active].Flags2 & 128))) return;
    if (b.firstLeg == 0) {
        lead.vertex(PlanPoint{});
        return;
    }
    const PlanWaypoint& e = b.recs[b.firstLeg];
    double lat = e.Lat, lon = e.Lon;
    if (StartsWith(e.Ident, " RWY")) {
        PosFromBrgDist(lat, lon, e.Heading + 180, 10);
    } else {
        double c = e.Heading;
        // Course10 = -905 gives c = Norm360(90.5 - 180) = 270.5, and the lead-in starts 200 out
        // along 450.5, that is 90.5 degrees.
        if (e.Course10 != 0) c = Norm360(std::abs(static_cast<int>(e.Course10)) / 10.0 - 180);
        PosFromBrgDist(lat, lon, c + 180, 200);
    }
    lead.vertex(lat, lon);
    b.lastNamed = PositionOf(e);
    lead.vertex(b.lastNamed);
}

bool PseudoEntry(std::string_view ident) {
    return ContainsAny(ident, {"DCL/", "ETP/", "ACP/", "LDF/", "T/C", "T/D", "LIM/", "DIS/"});
}

// The vertex of an entry after the steps that decide it (from the arc bit on).
void FinishEntry(RouteBuild& b, const PlanWaypoint& w, bool vertexFlag, PlanLine& line) {
    // The arc bit decides only when no vertex was chosen earlier, and never for "DIS/" or after a
    // discontinuity. Any ident that is not all blanks adds no vertex.
    if (!vertexFlag) {
        vertexFlag = (w.Flags2 & 128) != 0;
        if (Contains(w.Ident, "DIS/") || b.afterDiscontinuity) vertexFlag = false;
    }
    if (!AllBlanks(w.Ident)) vertexFlag = false;
    if (vertexFlag) line.vertex(PositionOf(w));
}

void MainLine(RouteBuild& b, size_t s) {
    glGreen();
    PlanLine line;
    for (size_t i = s; i < b.recs.size(); ++i) {
        PlanWaypoint& w = b.recs[i];
        // A discontinuity ends the current line at the last named position and starts a new one.
        if (Contains(w.Ident, "DIS/")) {
            line.vertex(b.lastNamed);
            line.restart();
            b.afterDiscontinuity = true;
        }
        if (Contains(w.Ident, " FX")) break;
        bool vertexFlag = AllBlanks(w.Ident) || (b.firstLeg != 0 && TrimRight(w.Ident) == " RWY");
        Guarded("level-off", [&] { LevelOffTest(b, w); });
        if (PseudoEntry(w.Ident)) {
            // The entry after a pseudo waypoint keeps only its arc-bit vertex; a
            // discontinuity there still breaks the line.
            if (++i >= b.recs.size()) break;
            // Stepping back makes the loop's increment land on the "DIS/" entry, which is then
            // handled in full.
            if (Contains(b.recs[i].Ident, "DIS/")) {
                --i;
                continue;
            }
            FinishEntry(b, b.recs[i], false, line);
            continue;
        }
        if (vertexFlag) {
            if (w.PointKind == 3200) glBlue();
            if (b.afterDiscontinuity) vertexFlag = false;
        } else {
            // A named entry becomes the point that a later discontinuity closes to, and it ends
            // the discontinuity.
            b.lastNamed = PositionOf(w);
            b.afterDiscontinuity = false;
        }
        FinishEntry(b, w, vertexFlag, line);
    }
}

void LinePass(RouteBuild& b) {
    EndRouteLabels();
    Mygllinewidth(2);
    glGreen();
    if (!b.plainPoint) return;
    if (!SolidLine() && Settings.ApVariant != 0) {
        // The pattern 0x00FF at factor 1 gives eight pixels on and eight off.
        glLineStipple(1, 0x00FF);
        glEnable(GL_LINE_STIPPLE);
        b.dashed = true;
    }
    Guarded("lead-in", [&] { LeadIn(b); });
    size_t s = b.firstLeg != 0 ? b.firstLeg : b.start;
    // Index 1 is never a start for the line; 2 is used instead.
    if (s == 1) s = 2;
    Guarded("line", [&] { MainLine(b, s); });
    Guarded("symbols", [&] { DrawPseudoWaypointSymbols(b, s); });
}

}  // namespace

void BuildActiveRoute(std::vector<PlanWaypoint>& recs) {
    // An empty list gets one default entry, so the start clamp and index 0 stay valid.
    if (recs.empty()) recs.emplace_back();
    Plan.PlanActiveIndex = 0;
    glGreen();
    RouteBuild b(recs);
    const size_t activeLegStart = ActiveLegStart(recs);
    CleanIdents(recs);
    b.start = StartIndex(recs, activeLegStart);
    // The point pass must come first, since it sets plainPoint and firstLeg, which the line pass
    // reads.
    PointPass(b);
    LinePass(b);
    if (b.unlabelledAltitudes > 0)
        LogMsg("route: " + std::to_string(b.unlabelledAltitudes) +
                   (b.unlabelledAltitudes == 1 ? " altitude constraint" : " altitude constraints") +
                   " out of range left without a label",
               true);
}
