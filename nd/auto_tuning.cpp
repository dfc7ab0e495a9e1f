// Auto-tuning: the companion's own frequency (Vor0Out1) tuned to the nearest VOR or ILS of
// the navaid database, with the DME distance, radial and TO/FROM of the aircraft relative
// to that station kept in the auto-tuning block every cycle. The data cycle runs it, not a
// display frame: it is the writer of that block.
#include <cmath>
#include <string_view>

#include "core/nav_math.h"
#include "core/number_parse.h"
#include "core/state/nav_state.h"
#include "core/state/radio_nav_data.h"
#include "core/state/sim_data.h"
#include "core/sysvar_access.h"
#include "nd/info_layer.h"
#include "nd/navaid_database.h"
#include "nd/tuned_navaids.h"

namespace {

constexpr double kIlsRangeNm = 30;
constexpr double kVorRangeNm = 140;
constexpr double kLostDmeNm = 130;
constexpr double kNoSignalDmeNm = 112;

std::string_view WithoutTrailingBlanks(std::string_view s) {
    const size_t end = s.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
}

void SearchStation() {
    Sim.AutoTuneIdent.clear();
    const NearestStation s =
        NearestByFrequency(Nav.VorIlsList, static_cast<float>(NavFrequencyFromBcd(Radio.Vor0Out1)));
    int32_t index = s.index;
    if (index != 0) {
        const NavaidRecord& r = Nav.NavaidDB[static_cast<size_t>(index)];
        Nav.AutoTuneLat = r.Latitude;
        Nav.AutoTuneLon = r.Longitude;
        if (r.Type == "ILS") {
            Sim.AutoTuneStatus = 129;
            if (s.distance > kIlsRangeNm) {
                index = 0;
                Sim.AutoTuneStatus = 0;
            }
            SimRequest();
        } else {
            Sim.AutoTuneStatus = 128;
        }
    }
    if (s.distance > kVorRangeNm) index = 0;
    if (index != 0) {
        Sim.AutoTuneIdent = Nav.NavaidDB[static_cast<size_t>(index)].Ident;
    } else {
        Sim.AutoTuneIdent.clear();
        Sim.AutoTuneStatus = 0;
    }
    Nav.AutoTuneIndex = index;
    if (index != 0 && index != Nav.AutoTuneLastIndex) {
        Nav.NavaidBoxLat = -99.0;
        LoadNavaids();
    }
    Nav.AutoTuneLastIndex = index;
    Nav.AutoTuneLastFreq = Radio.Vor0Out1;
}

// DME (slant distance), radial and TO/FROM of the aircraft relative to the station.
void TrackStation() {
    RadioNavData& r = Radio;
    const double d = CalcDistance(Sim.Latitude, Sim.Longitude, Nav.AutoTuneLat, Nav.AutoTuneLon);
    const double a = Sim.Altitude / 1000 * 0.164579;
    r.Vor0Out6 = std::sqrt(d * d + a * a);
    if (r.Vor0Out6 > kLostDmeNm) Nav.AutoTuneIndex = 0;
    const double b = CalcBearing(Sim.Latitude, Sim.Longitude, Nav.AutoTuneLat, Nav.AutoTuneLon);
    r.Vor0Out4 = Norm360(Norm360(b + 180 + Sim.MagVarNeg) - 2);
    if (WithoutTrailingBlanks(Sim.Nav2Ident) == WithoutTrailingBlanks(Sim.AutoTuneIdent))
        r.Vor0Out6 = Val(PackedChars(r.Nav2Var));
    const float diff = HdgDiff(static_cast<float>(r.Vor0Out4), static_cast<float>(r.Vor0Out2));
    r.Vor0Out3 = std::fabs(diff) < 90 ? 2 : 1;
    if (r.Vor0Out6 > kNoSignalDmeNm) r.Vor0Out3 = 0;
}

// The same frequency on NAV2: the receiver's own radial and station take over.
void FollowNav2() {
    RadioNavData& r = Radio;
    if (r.Vor0Out1 != r.Nav2Freq) return;
    r.Vor0Out4 = r.fsNavsOut14;
    Nav.AutoTuneLat = Nav.Nav2NavLat;
    Nav.AutoTuneLon = Nav.Nav2NavLon;
    Nav.AutoTuneLastFreq = 0;
    Sim.AutoTuneStatus = static_cast<int16_t>(r.fsNavsOut9);
    r.Vor0Out3 = r.NavVar5;
}

}  // namespace

void AutoTuneNavaids() {
    if (NavaidDatabaseEmpty()) return;
    ForcedReSearch();
    if (Radio.Vor0Out1 != Nav.AutoTuneLastFreq) SearchStation();
    if (Nav.AutoTuneIndex == 0) return;
    TrackStation();
    FollowNav2();
}
