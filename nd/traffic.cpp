// Traffic on the ND. Each frame reads one slot of the simulator's TCAS table (served one
// poll late), re-reads one near target, and rebuilds the display list of one target: its
// distance and altitude filter, the 45-second prediction of both paths with the threat
// level, the advisory bits with the resolution's vertical speed, and its symbol and label.
// The advisory bits end 5 seconds after the last advisory and their changes queue sounds.
#include "nd/traffic.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "core/aural_queue.h"
#include "core/link_calls.h"
#include "core/text_fields.h"
#include "gl/display_room.h"
#include "nd/nd_map.h"

namespace {

constexpr int32_t kSlotBytes = 40;
// Slots of the table that fit in the offset space from 0xF080 on.
constexpr int32_t kTableSlots = (0x20000 - 0xF080) / kSlotBytes;
constexpr int kPredictionSeconds = 45;

double Now() {
    return MonotonicSeconds();
}

int32_t UpperBound() {
    return static_cast<int32_t>(Traffic.TcasTargets.size()) - 1;
}

// The raw heading (65536 = 360 degrees) as whole degrees in (0, 360].
void ConvertHeading(TcasSlotRecord& r) {
    r.Heading = static_cast<int32_t>(RoundHalfEven(Norm360(r.Heading / 65536.0 * 360)));
}

void CopyMotion(TcasTarget& t, const TcasSlotRecord& r) {
    t.Latitude = r.Latitude;
    t.Longitude = r.Longitude;
    t.Altitude = static_cast<int32_t>(RoundHalfEven(r.Altitude));
    t.VerticalSpeed = static_cast<float>(r.VerticalSpeed);
    t.Heading = static_cast<float>(r.Heading);
    t.GroundSpeed = static_cast<float>(r.GroundSpeed);
    t.Updated = Now();
}

// A new target takes the free record with the highest index, or a new one at the end.
TcasTarget& FreeRecord() {
    auto& targets = Traffic.TcasTargets;
    for (int32_t i = UpperBound(); i >= 1; --i)
        if (targets[static_cast<size_t>(i)].Id == 0) return targets[static_cast<size_t>(i)];
    targets.emplace_back();
    return targets.back();
}

void TakeSlotRecord(int32_t slotRead) {
    const TcasSlotRecord& r = Traffic.SlotBuffer;
    if (std::abs(r.Id) >= 64000 || r.Id == 0) return;
    auto& targets = Traffic.TcasTargets;
    for (int32_t i = 1; i <= UpperBound(); ++i) {
        TcasTarget& t = targets[static_cast<size_t>(i)];
        if (t.Id == r.Id) {
            CopyMotion(t, r);
            return;
        }
    }
    char label[19] = {};
    LinkSeam().TcasLabel(label);
    label[18] = 0;
    TcasTarget& t = FreeRecord();
    t = TcasTarget{};
    t.Id = r.Id;
    t.Label = UpperCase(label);
    t.Slot = slotRead;
    CopyMotion(t, r);
}

// Asks for the slot of this frame, never past the table: after the last slot the first
// one is asked for again. Takes the record of the slot asked for one frame earlier.
void ReadSlot() {
    const int32_t asked = Traffic.TcasSlotIndex < Traffic.TcasCount ? Traffic.TcasSlotIndex : 0;
    const int32_t slotRead = Traffic.TcasSlotAsked;
    if (LinkSeam().Tcas(asked * kSlotBytes, Traffic.SlotBuffer) == 0) {
        ConvertHeading(Traffic.SlotBuffer);
        TakeSlotRecord(slotRead);
    }
    Traffic.TcasSlotAsked = asked;
    if (Traffic.TcasSlotIndex == 1) Display.TcasAuralBits = 0;  // shared: the panel words read it
    ++Traffic.TcasSlotIndex;
}

void RefreshNearTarget() {
    if (UpperBound() <= 17) return;
    const TcasSlotRecord& r = Traffic.CloseBuffer;
    for (int32_t i = 1; i <= 15; ++i) {
        TcasTarget& t = Traffic.TcasTargets[static_cast<size_t>(i)];
        if (t.Id == r.Id) {
            CopyMotion(t, r);
            break;
        }
    }
    const auto close = static_cast<size_t>(std::clamp(Traffic.TcasCloseIndex, 0, UpperBound()));
    const int32_t slot = Traffic.TcasTargets[close].Slot;
    if (LinkSeam().TcasClose(slot * kSlotBytes, Traffic.CloseBuffer) == 0)
        ConvertHeading(Traffic.CloseBuffer);
    ++Traffic.TcasCloseIndex;
}

// Nearest first; equal keys keep their order.
void SortTargets() {
    auto& targets = Traffic.TcasTargets;
    std::stable_sort(
        targets.begin() + 1, targets.end(),
        [](const TcasTarget& a, const TcasTarget& b) { return a.SortKey < b.SortKey; });
}

// Shared writes: the traffic settings take their defaults here and are saved with them.
void ApplySettingDefaults() {
    if (Settings.TCASAlertAltDiff == 0) Settings.TCASAlertAltDiff = 800;
    if (Settings.TCASWarnNM == 0) Settings.TCASWarnNM = 8;
    if (Settings.TCASAlertNM == 0) Settings.TCASAlertNM = 3;
}

bool FilteredByAltitude(double rel) {
    switch (Display.TcasAltBand) {
        case 0:
            if (Settings.TCASAltRange > 9000) Settings.TCASAltRange = 9000;  // shared, saved
            return Settings.TCASAltRange != 0 && std::fabs(rel) > Settings.TCASAltRange;
        case 1:
            return rel > 2700 || rel < -9900;
        case 2:
            return std::fabs(rel) > 5700;
        case 3:
            return rel < -2700 || rel > 9000;
        default:
            return false;
    }
}

// The resolution's sense and the smallest vertical speed change that gives 350 ft.
void ResolveAdvisory(const TcasTarget& t, const ThreatPrediction& p) {
    int sense = 0;
    if (p.targetAltitude > p.ownAltitude + 100)
        sense = t.VerticalSpeed < 0 ? 1 : -1;
    else
        sense = t.VerticalSpeed > 0 ? -1 : 1;
    // The advisory is the traffic computation's output; the FMA, the vertical speed scale and
    // the ND frame read it (a PFD drawn before the ND shows the one of the frame before).
    int32_t bits = Sim.TcasRaBits;
    bits = sense > 0 ? ((bits | 2) & ~1) : ((bits | 1) & ~2);
    Sim.TcasRaBits = bits;  // shared: read by the FMA, the VSI and the ND frame
    for (int v = 0; v <= 6000; v += 100) {
        const double own = Sim.AltitudeGps + (Sim.VerticalSpeed + sense * v) / 60.0 * p.t;
        if (std::fabs(own - p.targetAltitude) > 350) {
            Sim.TcasRaVs = sense * v;  // shared: read by the VSI
            return;
        }
    }
}

struct MapPoint {
    double x = 0;
    double y = 0;
};

// The target in the frame of the navaid lists: origin at their centre, north up.
MapPoint MapPosition(const TcasTarget& t) {
    // Halved in NAV/PLAN mode only, as the traffic placement is defined; the navaid map halves
    // in every mode but ARC, so in the rose modes traffic sits at half the map's scale.
    const double r = Display.NDMode == 2 ? Display.NDRange / 2 : Display.NDRange;
    const double lat0 = Nav.NavaidBoxLat, lon0 = Nav.NavaidBoxLon;
    const double k = Nav.NdPlanScale / r;
    MapPoint p;
    p.y = CalcDistance(lat0, lon0, t.Latitude, lon0) * SignOf(t.Latitude - lat0) * k;
    p.x = CalcDistance(lat0, lon0, lat0 + 0.000001, t.Longitude) * SignOf(t.Longitude - lon0) * k;
    return p;
}

void SetThreatColour(int level) {
    glWhite();
    if (Sim.RadioAltSmooth <= 1000) return;
    if (level == 2) glamber();
    if (level == 3) glRed();
}

struct TargetSymbol {
    MapPoint at;
    TrafficLabel label;
    int trend = 0;
    int kind = 11;
    int level = 0;
    std::string callsign;
};

void DrawTarget(const TargetSymbol& s) {
    SetThreatColour(s.level);
    if (s.kind == 0) return;  // no symbol: only the colour is left set
    // Every label above the symbol for an up arrow and below it otherwise, also the short
    // altitude labels the kit would leave on the symbol.
    glSymbolText("  " + s.label.text, s.at.x, s.at.y, s.kind, 10, s.label.arrow, s.trend,
                 static_cast<int16_t>(s.level), 0, SymbolLabel::AboveOrBelow);
    if (Display.TcasAltBand == 4) glSymbolText(s.callsign, s.at.x, s.at.y, 99, 8, 0, 0, 0);
}

// Works out what record i shows; false when its list is to be empty.
bool AssessTarget(TcasTarget& t, TargetSymbol& s) {
    if (std::fabs(t.Updated - Now()) > Settings.TCASTimeout) t.Id = 0;
    if (t.Id == 0) return false;  // a free record shows nothing
    double dist = CalcDistance(Sim.Latitude, Sim.Longitude, t.Latitude, t.Longitude);
    if (t.GroundSpeed == 0) dist = 1000;
    t.SortKey = static_cast<int32_t>(RoundHalfEven(dist));
    if (dist > Settings.TCASRange) dist = 900;
    if (FilteredByAltitude(t.Altitude - Sim.AltitudeGps)) dist = 600;
    if (!(dist < Display.NDRange)) return false;
    if (Sim.RadioAltSmooth < 500) dist = 1000;
    s.at = MapPosition(t);
    const int relAlt = static_cast<int>(RoundHalfEven((t.Altitude - Sim.AltitudeGps) / 100));
    const ThreatPrediction p = PredictThreat(t);
    s.level = p.level;
    if (p.level == 3) ResolveAdvisory(t, p);
    ApplySettingDefaults();
    s.label = Layout.TrafficMode == 2 ? TrafficLabel{t.Label, 0}
                                      : AltitudeLabel(relAlt, Settings.TCASAlertAltDiff / 100);
    if (p.level == 2) Sim.TcasRaBits |= 4;  // shared: read by the FMA, the VSI and the ND frame
    if (p.level == 3) Sim.TcasRaBits |= 8;  // shared: read by the FMA, the VSI and the ND frame
    if (p.level >= 2) Traffic.TcasRaTime = Now();
    if (Sim.RadioAltSmooth < 1000) Sim.TcasRaBits = 0;  // shared: no advisory near the ground
    const bool moving = RoundHalfEven(t.GroundSpeed) != 0;
    s.kind = 0;
    if (!moving && Layout.TrafficMode != 3) return true;
    s.trend = t.VerticalSpeed > 500 ? 1 : (t.VerticalSpeed < -500 ? -1 : 0);
    s.label.text = s.label.text.substr(0, s.label.text.find('\0'));
    s.kind = std::abs(relAlt) < 16 && dist < 6 ? 12 : 11;
    s.callsign = UpperCase(t.Label);
    return true;
}

// Rebuilds what record i shows; records past the last list are assessed but not drawn.
void RebuildTarget(int32_t i) {
    TargetSymbol s;
    const bool shown = AssessTarget(Traffic.TcasTargets[static_cast<size_t>(i)], s);
    if (i > kTrafficListCount) return;
    CompileList(ListId::AllTrafficSymbols + static_cast<GLuint>(i), [&] {
        if (shown) DrawTarget(s);
    });
}

void AdvisoryTimeoutAndSounds() {
    if (std::fabs(Traffic.TcasRaTime - Now()) > 5) Sim.TcasRaBits = 0;  // shared: advisory ends
    const auto bits = static_cast<int16_t>(Sim.TcasRaBits);
    if (bits != Traffic.TcasRaBitsPrev) {
        if (bits == 0) {
            AddSound(11);
            Traffic.TcasRaVsPrev = 0;
        }
        if (bits & 4) AddSound(10);
    }
    Traffic.TcasRaBitsPrev = bits;
    if (!(bits & 8)) return;
    const int32_t vs = Sim.TcasRaVs, prev = Traffic.TcasRaVsPrev;
    const int base = vs > 0 ? 30 : 20;
    if (vs != prev && vs != 0) {
        const int thresholds[] = {10, 800, 1500};
        for (int n = 1; n <= 3; ++n)
            if (std::abs(prev) <= thresholds[n - 1] && std::abs(vs) > thresholds[n - 1])
                AddSound(base + n);
    }
    Traffic.TcasRaVsPrev = vs;
}

// The traffic lists share their numbers with glyphs of the outline font; they are emptied
// once before list 1700 is first drawn, so a list without a target draws nothing.
void ClearTrafficLists() {
    if (Traffic.ListsCleared) return;
    for (GLuint n = ListId::TrafficSymbolFirst; n <= ListId::TrafficSymbolLast; ++n)
        CompileList(n, [] {});
    Traffic.ListsCleared = true;
}

// Reads the table while the link is up; false when the frame ends before the timeout.
bool ScanTable() {
    if (!Program.LinkConnected) return true;
    int32_t header[2] = {Traffic.TcasCount, 0};
    if (LinkSeam().TcasHeader(header) == 0)
        Traffic.TcasCount = static_cast<int16_t>(std::clamp(header[0], 0, kTableSlots));
    if (Traffic.TcasCount == 0) return true;
    ReadSlot();
    RefreshNearTarget();
    if (Traffic.TcasSlotIndex > Traffic.TcasCount) {
        SortTargets();
        Traffic.TcasSlotIndex = 0;
    }
    if (Traffic.TcasCloseIndex > 10) Traffic.TcasCloseIndex = 1;
    ClearTrafficLists();
    CompileList(ListId::NdTrafficOverlay, [] { glCallList(ListId::AllTrafficSymbols); });
    if (Settings.TCASTimeout < 15) Settings.TCASTimeout = 15;  // shared: saved with the settings
    if (++Traffic.TcasDrawIndex > UpperBound()) Traffic.TcasDrawIndex = 1;
    if (UpperBound() == 0) {
        Sim.TcasRaBits = 0;  // shared: no target, no advisory
        return false;
    }
    RebuildTarget(Traffic.TcasDrawIndex);
    return true;
}

}  // namespace

ThreatPrediction PredictThreat(const TcasTarget& target) {
    ThreatPrediction p;
    const double relAlt = RoundHalfEven((target.Altitude - Sim.AltitudeGps) / 100);
    if (std::fabs(relAlt) >= 60) return p;
    const double ownTrack = Norm360(Sim.TrackTrue - Sim.MagVarNeg);
    double smallest = 10000;
    for (int t = 1; t <= kPredictionSeconds; ++t) {
        double ownLat = Sim.Latitude, ownLon = Sim.Longitude;
        PosFromBrgDist(ownLat, ownLon, ownTrack, Sim.GroundSpeed / 3600 * t);
        double lat = target.Latitude, lon = target.Longitude;
        PosFromBrgDist(lat, lon, target.Heading, target.GroundSpeed / 3600.0 * t);
        p.t = t;
        p.ownAltitude = Sim.AltitudeGps + Sim.VerticalSpeed / 60 * t;
        p.targetAltitude = target.Altitude + target.VerticalSpeed / 60.0 * t;
        const double d = CalcDistance(ownLat, ownLon, lat, lon);
        const double v = std::fabs(p.ownAltitude - p.targetAltitude);
        if (t < 30 && d < 1 && v < 300) {
            p.level = 3;
            break;
        }
        if (d < 2 && v < 1200) p.level = 2;
        if (p.level == 0 && d < 6 && v < 2000) p.level = 1;
        if (!(d < smallest)) break;  // the paths diverge
        smallest = d;
    }
    return p;
}

TrafficLabel AltitudeLabel(int relAlt, int alertHundreds) {
    const std::string digits = FormatDigits(std::abs(relAlt), 2);
    if (relAlt >= 0) return {"+" + digits, relAlt > alertHundreds ? 1 : 0};
    if (relAlt < -alertHundreds) return {std::to_string(relAlt), -1};
    return {"-" + digits, 0};
}

void crtNDTraffic(double, double) {
    if (Layout.TrafficMode == 0) return;
    if (ScanTable()) AdvisoryTimeoutAndSounds();
}

void glTCASTest(int) {
    PushedMatrix m;
    if (std::fabs(Display.TcasTestStart - Now()) <= 3) return;
    glSymbolText("  40", -20, 20, 11, 10, 1, 1, 1);
    glSymbolText("  30", 20, 20, 11, 10, 1, -1, 1);
    glamber();
    glSymbolText("  20", -20, -20, 11, 10, 1, -1, 2);
    glRed();
    glSymbolText("  10", 20, -20, 11, 10, 1, -1, 3);
}
