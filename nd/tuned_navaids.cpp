// The tuned-navaid lookup: the station of each tuned frequency from the navaid database,
// published to the displays and written into the simulator's radio-navigation block, and
// the ILS needles computed from the aircraft position every cycle while NAV1 receives an
// ILS. The data cycle and the companion keys run it, not a display frame: it is the writer
// of the idents, station positions and radio words it sets, which the PFD and ND read.
#include "nd/tuned_navaids.h"

#include <cmath>
#include <string>

#include "core/clock.h"
#include "core/convert.h"
#include "core/link_calls.h"
#include "core/nav_math.h"
#include "core/state/nav_state.h"
#include "core/state/radio_nav_data.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/sysvar_access.h"
#include "nd/navaid_database.h"

namespace {

constexpr double kIlsRangeNm = 30;
constexpr double kVorRangeNm = 140;
constexpr double kNdbRangeNm = 250;
constexpr double kFeetPerMetre = 3.281;

// A whole number as the simulator's 32-bit word holds it: wrapped, never out of range.
int32_t Word32(double v) {
    if (!std::isfinite(v)) return 0;
    const double wrapped = std::fmod(RoundHalfEven(v), 4294967296.0);
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(wrapped)));
}

void WriteByte(int32_t offset, int value) {
    LinkSeam().WriteB(offset, static_cast<uint8_t>(value & 0xFF));
}

void WriteLong(int32_t offset, double value) {
    LinkSeam().WriteL(offset, Word32(value));
}

const NavaidRecord& Record(int32_t index) {
    return Nav.NavaidDB[static_cast<size_t>(index)];
}

bool IsIls(int32_t index) {
    return Record(index).Type == "ILS";
}

// A new station makes the navaid selection run again, so the ND shows it tuned.
void SelectAgain() {
    Nav.NavaidBoxLat = -99.0;
    LoadNavaids();
}

// The course (whole part / 10) and elevation (fraction x 10000, whole feet) of an ILS.
void IlsCourseAndElevation(float figure, float& course, float& elevation) {
    const double whole = std::floor(figure);
    course = static_cast<float>(whole / 10);
    elevation = static_cast<float>(RoundHalfEven((figure - whole) * 10000));
}

// Glide-slope angle from the simulator's ILS block; 3 degrees while the block holds no
// angle (also before its first poll answers, when it is still zero).
double GlideSlopeAngle() {
    double ils[5] = {};
    if (LinkSeam().ILS(ils) != 0 || ils[4] == 0) return 3;
    const double g = 360 - ils[4];
    return g == 0 ? 3 : g;
}

void FeedIlsNeedles() {
    const double lat = Sim.Latitude, lon = Sim.Longitude;
    const double d = CalcDistance(lat, lon, Nav.Nav1NavLat, Nav.Nav1NavLon);
    const double b = CalcBearing(lat, lon, Nav.Nav1NavLat, Nav.Nav1NavLon);
    const double g = GlideSlopeAngle();
    const double h = Nav.Nav1IlsElevation + d * 6076 * MySin(g);
    const double v = (Sim.AltitudeGps - h) / g;
    const double u = HdgDiff(Nav.Nav1IlsCourse, static_cast<float>(b));
    Sim.fsNavsOut7 = IlsNeedleWord(u, v);
    SimWriteI(0x0C48, static_cast<int32_t>(Sim.fsNavsOut7));
    WriteByte(0x0C4C, 1);
    WriteLong(0x0020, Nav.Nav1IlsElevation / kFeetPerMetre * 256);
}

void WriteIlsBlock() {
    WriteLong(0x086C, Nav.Nav1IlsElevation / kFeetPerMetre);
    int32_t w =
        static_cast<int32_t>(RoundHalfEven(Norm360(Nav.Nav1IlsCourse - 180.0) / 360 * 65536));
    if (w >= 32768) w -= 65536;
    if (w == 0) w = 1;
    SimWriteI(0x0870, w);
    WriteByte(0x0C4A, 129);
    WriteByte(0x0C4B, 1);
    WriteByte(0x0C4C, 1);
    SimWriteI(0x3300, 4166);
    SimRequest();
}

void WriteVorBlock() {
    SimWriteI(0x3300, 6);
    WriteByte(0x0C4A, 128);
    WriteByte(0x0C4C, 0);
    SimRequest();
}

// The station's data go to the simulator; an ILS only within 30 NM. Returns the index
// that stays (0 for an ILS beyond 30 NM).
int32_t WriteNav1Station(const NearestStation& s) {
    const NavaidRecord& r = Record(s.index);
    Nav.Nav1NavLat = r.Latitude;
    Nav.Nav1NavLon = r.Longitude;
    WriteLong(0x085C, r.Latitude * 10001750 / 90);
    WriteLong(0x0864, r.Longitude * 65536 / 360 * 65536);
    if (!IsIls(s.index)) {
        Sim.fsNavsOut1 = 128;
        WriteVorBlock();
        return s.index;
    }
    Sim.fsNavsOut1 = 129;
    if (s.distance > kIlsRangeNm) {
        Sim.fsNavsOut1 = 0;
        return 0;
    }
    IlsCourseAndElevation(r.Figure, Nav.Nav1IlsCourse, Nav.Nav1IlsElevation);
    WriteIlsBlock();
    return s.index;
}

void SearchNav1() {
    if (Nav.Nav1SearchFreq == Radio.Nav1Freq) return;
    Sim.Nav1Name.clear();
    const NearestStation s =
        NearestByFrequency(Nav.VorIlsList, static_cast<float>(NavFrequencyFromBcd(Radio.Nav1Freq)));
    int32_t index = 0;
    if (s.index != 0)
        index = WriteNav1Station(s);
    else
        SimWriteI(0x0C4A, 0);
    if (s.distance > kVorRangeNm) index = 0;
    if (index != 0) {
        Sim.Nav1Name = Record(index).Ident;
    } else {
        Sim.Nav1Name.clear();
        Sim.fsNavsOut1 = 0;
    }
    Nav.FoundNav1 = index;
    if (index != 0 && index != Nav.Nav1LastFound) SelectAgain();
    Nav.Nav1LastFound = index;
    Nav.Nav1SearchFreq = Radio.Nav1Freq;
}

void SearchNav2() {
    if (Nav.Nav2SearchFreq == Radio.Nav2Freq) return;
    Sim.Nav2Ident.clear();
    const NearestStation s =
        NearestByFrequency(Nav.VorIlsList, static_cast<float>(NavFrequencyFromBcd(Radio.Nav2Freq)));
    int32_t index = s.index;
    if (index != 0) Sim.Nav2Ident = Record(index).Ident;
    if (s.distance > kVorRangeNm) index = 0;
    Nav.FoundNav2 = index;
    if (index != 0) {
        Radio.fsNavsOut9 = 128;
        if (IsIls(index)) {
            WriteByte(0x0C5A, 131);
            WriteByte(0x0C5B, 3);
            Radio.fsNavsOut9 = 131;
        } else {
            SimWriteI(0x0C5A, 128);
            WriteByte(0x0C5B, 0);
        }
        if (index != Nav.Nav2LastFound) SelectAgain();
        Nav.Nav2LastFound = index;
        Nav.Nav2NavLat = Record(index).Latitude;
        Nav.Nav2NavLon = Record(index).Longitude;
    } else {
        Sim.Nav2Ident.clear();
        Radio.fsNavsOut9 = 0;
        SimWriteI(0x0C5A, 0);
    }
    Nav.Nav2SearchFreq = Radio.Nav2Freq;
}

void SearchAdf() {
    if (Nav.AdfSearchFreq == Radio.AdfFreq) return;
    Sim.AdfIdent.clear();
    const double f = BcdDigits(Word32(Radio.AdfFreq)) / 10.0;
    NearestStation s;
    if (f != 0) s = NearestByFrequency(Nav.NdbList, static_cast<float>(f));
    if (s.distance < kNdbRangeNm && s.index != 0) Sim.AdfIdent = Record(s.index).Ident;
    Nav.FoundAdf = s.index;
    if (s.index != Nav.AdfLastFound) SelectAgain();
    Nav.AdfLastFound = s.index;
    Nav.AdfSearchFreq = Radio.AdfFreq;
}

void SearchStandAloneNdb() {
    if (SimFlags.StandAlone3 == Nav.StandAloneNdbFreq) return;
    Sim.Adf2Ident.clear();
    Nav.Adf2Lat = 0;
    Nav.Adf2Lon = 0;
    const double f = SimFlags.StandAlone3 / 10;
    NearestStation s;
    if (f != 0) s = NearestByFrequency(Nav.NdbList, static_cast<float>(f), true);
    if (s.distance < kNdbRangeNm && s.index != 0) {
        Sim.Adf2Ident = Record(s.index).Ident;
        Nav.Adf2Lat = Record(s.index).Latitude;
        Nav.Adf2Lon = Record(s.index).Longitude;
    }
    Nav.StandAloneNdbIndex = s.index;
    Nav.StandAloneNdbFreq = SimFlags.StandAlone3;
}

}  // namespace

NearestStation NearestByFrequency(const std::vector<int32_t>& list, float frequency, bool ndbOnly) {
    NearestStation best;
    for (size_t k = 1; k < list.size(); ++k) {
        const int32_t index = list[k];
        if (index <= 0 || static_cast<size_t>(index) >= Nav.NavaidDB.size()) continue;
        const NavaidRecord& r = Nav.NavaidDB[static_cast<size_t>(index)];
        if (ndbOnly ? (r.Type != "NDB" || std::fabs(r.Frequency) != frequency)
                    : r.Frequency != frequency)
            continue;
        const double d = CalcDistance(Sim.Latitude, Sim.Longitude, r.Latitude, r.Longitude);
        if (d < best.distance) {
            best.distance = d;
            best.index = index;
        }
    }
    return best;
}

int32_t IlsNeedleWord(double courseDiff, double verticalDeviation) {
    // A deviation that is not a number (no position or height to compute it from) centres
    // its needle; an infinite one gives full deflection.
    auto limit = [](double v, double m) {
        if (std::isnan(v)) return 0.0;
        return std::fabs(v) > m ? (v < 0 ? -m : m) : v;
    };
    auto asByte = [](double v) { return v < 0 ? 256 - std::fabs(v) : v; };
    const double u = asByte(limit(limit(courseDiff, 4) * -36.6, 127));
    const double v = asByte(limit(verticalDeviation, 127));
    int32_t word = static_cast<int32_t>(std::floor(u) + 256 * std::floor(v));
    if (word > 32768) word -= 65536;
    return word;
}

void ForcedReSearch() {
    const double now = MonotonicSeconds();
    if (std::fabs(Nav.Nav1SearchTime - now) > 32) {
        Nav.Nav1SearchTime = now;
        Nav.Nav1SearchFreq = 0;
        Nav.AutoTuneLastFreq = 0;
    }
    if (std::fabs(Nav.Nav2SearchTime - now) > 32) {
        Nav.Nav2SearchTime = now;
        Nav.Nav2SearchFreq = 0;
    }
    if (std::fabs(Nav.AdfSearchTime - now) > 32) {
        Nav.AdfSearchTime = now;
        Nav.AdfSearchFreq = 0;
        Nav.StandAloneNdbFreq = 0;
    }
}

void FindNavaids(int n) {
    if (NavaidDatabaseEmpty()) return;
    if (n == 5) {
        SearchStandAloneNdb();
        return;
    }
    ForcedReSearch();
    if (static_cast<int64_t>(RoundHalfEven(Sim.fsNavsOut1)) & 1)
        FeedIlsNeedles();
    else if (Sim.fsNavsOut8 != 0)
        SimWriteI(0x0C4C, 0);
    SearchNav1();
    if (n <= 1) return;
    SearchNav2();
    SearchAdf();
}
