/*
 * Implements LinkCalls over the binder's Export objects and keeps the pointer to the calls in
 * force, which LinkSeam hands to every caller. Each override passes its arguments by pointer, as
 * the exports take them. Most map the binder's -1 (library or export missing) to the code a link
 * that is not open gives, so callers see the same answer as the base-class defaults. The first
 * group, ReadI to OilsExtra, passes -1 through unchanged. ReadDNumber is the one path that turns
 * fsReadD's raw bytes into a checked number.
 */
#include "core/link_calls.h"

#include <cstring>
#include <utility>

#include "core/link_binder.h"

namespace {

// A library or export that cannot be bound reads as a link that is not open.
int32_t NotOpenWhenUnbound(int32_t result, int32_t notOpen = 2) {
    // Only -1 is replaced; 0, 1 and every other code pass through as the link gave them.
    return result == Link::kUnavailable ? notOpen : result;
}

// Calls an export whose outputs are all of one type with the elements of out, in order.
template <typename T, size_t... I, typename Export>
int32_t CallOn(const Export& fn, T* out, std::index_sequence<I...>) {
    // Expands to fn(&out[0], ..., &out[N-1]): Fill<3> on o calls fn(&o[0], &o[1], &o[2]). The
    // binder then range-checks double outputs unless the link answered 2 or 44; integer outputs
    // are not checked.
    return NotOpenWhenUnbound(fn(&out[I]...));
}
template <size_t N, typename T, typename Export>
int32_t Fill(const Export& fn, T* out) {
    return CallOn(fn, out, std::make_index_sequence<N>{});
}

// The program's calls: every argument by pointer, as the library exports take them.
class BinderLinkCalls final : public LinkCalls {
  public:
    int32_t ReadI(int32_t offset, int32_t& value) override {
        return Link::fsReadI(&offset, &value);
    }
    int32_t ReadD(int32_t offset, LinkBytes8& bytes) override {
        double raw = 0;  // carries the bytes only: never read as a number
        const int32_t result = Link::fsReadD(&offset, &raw);
        // fsReadD's argument 2 is marked as raw bytes, so the binder leaves raw unchecked; bytes
        // is copied only on success, so a failed read leaves the caller's bytes as they were.
        if (result == 0) std::memcpy(bytes.data(), &raw, bytes.size());
        return result;
    }
    int32_t WriteB(int32_t offset, uint8_t value) override {
        return Link::fsWriteB(&offset, &value);
    }
    int32_t WriteI(int32_t offset, int32_t value) override {
        return Link::fsWriteI(&offset, &value);
    }
    int32_t WriteL(int32_t offset, int32_t value) override {
        return Link::fsWriteL(&offset, &value);
    }
    int32_t WriteD(int32_t offset, double value) override {
        return Link::fsWriteD(&offset, &value);
    }
    // Passes null for the export's one parameter; like the calls above, it returns -1 unchanged
    // when unbound.
    int32_t Request() override { return Link::fsRequest(nullptr); }
    int32_t Read256(int32_t requested, int32_t& fetched, uint8_t page[256]) override {
        return Link::fsRead256(&requested, &fetched, page);
    }
    int32_t Oils(double o[8]) override {
        return Link::fsOils(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7]);
    }
    int32_t OilsExtra(double o[8]) override {
        return Link::fsOilsExtra(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7]);
    }

    // From here on every reader answers 2 when unbound, as the base class does for a reader a test
    // does not answer.
    int32_t ReadL(int32_t offset, int32_t& value) override {
        return NotOpenWhenUnbound(Link::fsReadL(&offset, &value));
    }
    int32_t Extras(double o[4]) override { return Fill<4>(Link::fsExtras, o); }
    int32_t AnglesEx(double o[4]) override { return Fill<4>(Link::fsAnglesEx, o); }
    int32_t ILS(double o[5]) override { return Fill<5>(Link::fsILS, o); }
    int32_t SlipAoA(double o[2]) override { return Fill<2>(Link::fsSlipAoA, o); }
    int32_t AutoPilotRead(double o[8]) override { return Fill<8>(Link::fsAutoPilotRead, o); }
    int32_t Controls(double o[12]) override { return Fill<12>(Link::fsControls, o); }
    int32_t ControlsIn(double o[12]) override { return Fill<12>(Link::fsControlsIn, o); }
    int32_t Engines(double o[13]) override { return Fill<13>(Link::fsEngines, o); }
    int32_t Engines34(double o[8]) override { return Fill<8>(Link::fsEngines34, o); }
    int32_t EnginesFlags(double o[3]) override { return Fill<3>(Link::fsEnginesFlags, o); }
    int32_t StarterFlags(int16_t o[3]) override { return Fill<3>(Link::fsStarterFlags, o); }
    int32_t QoBrakes(double o[7]) override { return Fill<7>(Link::qoBrakes, o); }
    int32_t ExtThrottle(double o[9]) override { return Fill<9>(Link::ExtThrottle, o); }
    int32_t FuelEx(double o[6]) override { return Fill<6>(Link::fsFuelEx, o); }
    int32_t PanelRead(double o[8]) override { return Fill<8>(Link::fsPanelRead, o); }
    int32_t PanelReadEx(double o[8]) override { return Fill<8>(Link::fsPanelReadEx, o); }
    int32_t MCPFlips(int32_t o[4]) override { return Fill<4>(Link::fsMCPFlips, o); }
    int32_t CDUModes(int32_t o[6]) override { return Fill<6>(Link::fsCDUModes, o); }
    int32_t Thrust(int32_t o[3]) override { return Fill<3>(Link::fsThrust, o); }
    int32_t Navs(double o[18]) override {
        // fsNavs takes int32 pointers at outputs 3, 4, 11 and 12 (o[2], o[3], o[10], o[11]), so
        // those four go in through w, converted by truncation toward zero: o[2] = 3.7 is sent as
        // 3.
        int32_t w[4] = {static_cast<int32_t>(o[2]), static_cast<int32_t>(o[3]),
                        static_cast<int32_t>(o[10]), static_cast<int32_t>(o[11])};
        int32_t result = NotOpenWhenUnbound(
            Link::fsNavs(&o[0], &o[1], &w[0], &w[1], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9],
                         &w[2], &w[3], &o[12], &o[13], &o[14], &o[15], &o[16], &o[17]));
        // Written back whatever the result, so even an unbound call leaves these four entries
        // whole: 3.7 before the call is 3.0 after.
        o[2] = w[0];
        o[3] = w[1];
        o[10] = w[2];
        o[11] = w[3];
        return result;
    }
    int32_t Vor0Sim(double o[6]) override { return Fill<6>(Link::Vor0Sim, o); }
    int32_t ModesRead(double o[3]) override { return Fill<3>(Link::fsModesRead, o); }
    int32_t Wind(double o[2]) override { return Fill<2>(Link::fsWind, o); }
    int32_t TrimEx(double o[4]) override { return Fill<4>(Link::fsTrimEx, o); }
    int32_t RudderEx(double o[4]) override { return Fill<4>(Link::fsRudderEx, o); }
    int32_t Axis(double o[5]) override { return Fill<5>(Link::fsAxis, o); }
    int32_t GAStuffEx(double o[3]) override { return Fill<3>(Link::fsGAStuffEx, o); }
    int32_t LayerTop(double& top) override { return NotOpenWhenUnbound(Link::LayerTop(&top)); }
    int32_t TcasHeader(int32_t o[2]) override { return Fill<2>(Link::getTCASHeader, o); }
    int32_t Tcas(int32_t slot, TcasSlotRecord& r) override {
        return NotOpenWhenUnbound(Link::getTCAS(&slot, &r.Id, &r.Latitude, &r.Longitude,
                                                &r.Altitude, &r.Heading, &r.GroundSpeed,
                                                &r.VerticalSpeed));
    }
    int32_t TcasClose(int32_t slot, TcasSlotRecord& r) override {
        return NotOpenWhenUnbound(Link::getTCASclose(&slot, &r.Id, &r.Latitude, &r.Longitude,
                                                     &r.Altitude, &r.Heading, &r.GroundSpeed,
                                                     &r.VerticalSpeed));
    }
    int32_t TcasLabel(char label[19]) override {
        return NotOpenWhenUnbound(Link::getTCASLabel(label));
    }

    int32_t Versions(double o[3]) override { return Fill<3>(Link::qoVersions, o); }
    int32_t KeyIn(double o[3]) override { return Fill<3>(Link::qoKeyIn, o); }
    int32_t SystemsData(double o[3]) override { return Fill<3>(Link::qoSystemsData, o); }
    int32_t InstData(double o[3]) override { return Fill<3>(Link::qoInstData, o); }
    int32_t StandAlone(double o[4]) override { return Fill<4>(Link::fsStandAlone, o); }
    int32_t NavIDs(LinkBytes8 ids[3]) override {
        // Zero-filled so a failed or unbound call copies nothing and ids stay as they were; the
        // byte mask for fsNavIDs (arguments 0 to 2) keeps these doubles out of the binder's range
        // check, so their bytes arrive intact.
        double raw[3] = {};  // carry the bytes only: never read as numbers
        const int32_t result = Fill<3>(Link::fsNavIDs, raw);
        if (result == 0)
            for (int i = 0; i < 3; ++i) std::memcpy(ids[i].data(), &raw[i], ids[i].size());
        return result;
    }
    int32_t TevrWaypoint(double o[4]) override { return Fill<4>(Link::getTEVRWaypoint, o); }
    int32_t ReadNetDir(int16_t request, uint8_t block[128]) override {
        return NotOpenWhenUnbound(Link::fsReadNetDir(&request, block));
    }
    int32_t QOSpeeds(int32_t o[6]) override { return Fill<6>(Link::fsQOSpeeds, o); }
    int32_t CDUValues(int32_t o[6]) override { return Fill<6>(Link::qoCDUValues, o); }
    int32_t MCPModes(double o[5]) override { return Fill<5>(Link::fsMCPModes, o); }
    int32_t Check(int32_t o[3]) override { return Fill<3>(Link::fsCheck, o); }
    int32_t AirbusExtraEx(int32_t o[5]) override { return Fill<5>(Link::AirbusExtraEx, o); }
    int32_t CDUData(int32_t o[2]) override { return Fill<2>(Link::fsCDUData, o); }
    int32_t CDUPath(int32_t& path) override { return NotOpenWhenUnbound(Link::fsCDUPath(&path)); }
    int32_t MCPFlags(int32_t& flags) override {
        return NotOpenWhenUnbound(Link::fsMCPFlags(&flags));
    }
    int32_t APModesRead(double o[3]) override { return Fill<3>(Link::fsAPModesRead, o); }
    int32_t CDUExtras(int32_t o[4]) override { return Fill<4>(Link::fsCDUExtras, o); }
    int32_t ReadTime(int32_t& time) override { return NotOpenWhenUnbound(Link::fsReadTime(&time)); }
    int32_t Dimmer(int32_t o[6]) override { return Fill<6>(Link::qoDimmer, o); }
    int32_t Throttles(double o[3]) override { return Fill<3>(Link::fsThrottles, o); }
    int32_t Weights(double o[4]) override { return Fill<4>(Link::fsWeights, o); }
    int32_t CopilotAlt(double o[3]) override { return Fill<3>(Link::fsCopilotAlt, o); }
    int32_t Accel(double o[4]) override { return Fill<4>(Link::fsAccel, o); }
    int32_t ILSEx(double o[7]) override { return Fill<7>(Link::fsILSEx, o); }
    int32_t ProgSet(double mask, double& flags, double& groundSpeed) override {
        return NotOpenWhenUnbound(Link::fsProgSet(&mask, &flags, &groundSpeed));
    }

    int32_t Initialize(double mode) override {
        // An unbound fsInitialize answers 1 for mode 1.0 and 0 otherwise, the same as the
        // base-class default.
        return NotOpenWhenUnbound(Link::fsInitialize(&mode), mode == 1.0 ? 1 : 0);
    }
    int32_t InitializeH(double mode, int32_t& hwnd) override {
        return NotOpenWhenUnbound(Link::fsInitializeH(&mode, &hwnd), 1);
    }
    int32_t ReadData(const FlightDataOut& o) override {
        // An unbound poll answers 44, the poll's not-open code, and the binder skips its output
        // checks on 44 as on 2. Otherwise each double output is checked by GuardLinkValue against
        // the range for its index, latitude first.
        return NotOpenWhenUnbound(
            Link::fsReadData(o.out[0], o.out[1], o.out[2], o.out[3], o.out[4], o.out[5], o.out[6],
                             o.out[7], o.out[8], o.out[9], o.out[10], o.out[11], o.out[12]),
            44);
    }
    int32_t QoFBW(double& value) override { return NotOpenWhenUnbound(Link::qoFBW(&value)); }
    int32_t ReadB(int32_t offset, int32_t& value) override {
        return NotOpenWhenUnbound(Link::fsReadB(&offset, &value));
    }
    int32_t GetSimulator(double o[6]) override { return Fill<6>(Link::getSimulator, o); }
    int32_t WhichFS() override { return NotOpenWhenUnbound(Link::whichFS(nullptr), 0); }
    int32_t SetPage(double page) override { return NotOpenWhenUnbound(Link::setPage(&page)); }
    int32_t StbyGauges(double o[2]) override { return Fill<2>(Link::fsStbyGauges, o); }
    int32_t Dimmer2(int32_t o[6]) override { return Fill<6>(Link::qoDimmer2, o); }
};

// The program's instance; current starts on it and SetLinkCalls returns to it on nullptr.
BinderLinkCalls binderCalls;
LinkCalls* current = &binderCalls;

}  // namespace

int32_t ReadDNumber(int32_t offset, double& value) {
    LinkBytes8 bytes{};
    const int32_t result = LinkSeam().ReadD(offset, bytes);
    // A non-zero result leaves value as it was.
    if (result != 0) return result;
    // fsReadD argument 1 gets the word range of plus or minus 4294967295: a finite value outside
    // it is clamped, a NaN or infinity becomes this key's last good value (0 before any good one).
    std::memcpy(&value, bytes.data(), sizeof value);
    GuardLinkValue("fsReadD", 1, value);
    return result;
}

LinkCalls& LinkSeam() {
    return *current;
}

// The caller keeps ownership of calls and must keep it alive while it is in force; every LinkSeam
// call until then goes to it.
void SetLinkCalls(LinkCalls* calls) {
    current = calls ? calls : &binderCalls;
}

// Only the binder reads this path, so it has no effect on calls a test has put in force.
void UseLinkLibrary(const std::string& path) {
    Link::UseLibrary(path);
}
