#pragma once
// Traffic fixtures: targets placed around the fixture aircraft, and a fake TCAS table
// served one read late, as the link serves it.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/nav_math.h"
#include "core/state/traffic_state.h"
#include "nd_fixture.h"

// A table entry nm from the aircraft along brg, heading hdg at gs knots.
struct TableEntry {
    int32_t id = 0;
    double lat = 0, lon = 0, alt = 0;
    double hdg = 0, gs = 0, vs = 0;
    std::string label;
};

inline TableEntry TrafficAt(int32_t id, double brg, double nm, double alt, double hdg, double gs,
                            double vs = 0, const std::string& label = "ABC123") {
    TableEntry e;
    e.id = id;
    e.lat = kAcftLat;
    e.lon = kAcftLon;
    PosFromBrgDist(e.lat, e.lon, brg, nm);
    e.alt = alt;
    e.hdg = hdg;
    e.gs = gs;
    e.vs = vs;
    e.label = label;
    return e;
}

// The raw 40-byte slot record of the simulator's table.
inline std::vector<uint8_t> SlotBytes(const TableEntry& e) {
    std::vector<uint8_t> b(40, 0);
    auto put = [&](size_t at, auto v) { std::memcpy(b.data() + at, &v, sizeof v); };
    put(0, e.id);
    put(4, static_cast<float>(e.lat));
    put(8, static_cast<float>(e.lon));
    put(12, static_cast<float>(e.alt));
    // The simulator word wraps: 360 degrees is 0.
    put(16, static_cast<uint16_t>(static_cast<int64_t>(e.hdg / 360 * 65536) & 0xFFFF));
    put(18, static_cast<uint16_t>(e.gs));
    put(20, static_cast<int16_t>(e.vs));
    std::memcpy(b.data() + 22, e.label.data(), std::min<size_t>(e.label.size(), 17));
    return b;
}

// A fake link whose TCAS table answers each read with the slot asked for one read earlier.
class TcasTableLink : public FakeLink {
  public:
    std::vector<TableEntry> table;
    std::vector<int32_t> slotsAsked;

    int32_t TcasHeader(int32_t o[2]) override {
        o[0] = static_cast<int32_t>(table.size());
        o[1] = 0;
        return 0;
    }
    int32_t Tcas(int32_t offset, TcasSlotRecord& r) override {
        slotsAsked.push_back(offset / 40);
        serve(pending_, r, lastLabel_);
        pending_ = offset / 40;
        return 0;
    }
    int32_t TcasClose(int32_t offset, TcasSlotRecord& r) override {
        std::string unused;
        serve(closePending_, r, unused);
        closePending_ = offset / 40;
        return 0;
    }
    int32_t TcasLabel(char label[19]) override {
        std::memset(label, 0, 19);
        std::memcpy(label, lastLabel_.data(), std::min<size_t>(lastLabel_.size(), 18));
        return 0;
    }

  private:
    void serve(int32_t slot, TcasSlotRecord& r, std::string& label) const {
        r = TcasSlotRecord{};
        label.clear();
        if (slot < 0 || slot >= static_cast<int32_t>(table.size())) return;
        const TableEntry& e = table[static_cast<size_t>(slot)];
        r.Id = e.id;
        r.Latitude = static_cast<float>(e.lat);
        r.Longitude = static_cast<float>(e.lon);
        r.Altitude = static_cast<float>(e.alt);
        r.Heading = static_cast<uint16_t>(static_cast<int64_t>(e.hdg / 360 * 65536) &
                                          0xFFFF);  // 360 wraps to 0
        r.GroundSpeed = static_cast<int32_t>(e.gs);
        r.VerticalSpeed = static_cast<int32_t>(e.vs);
        label = e.label;
    }
    int32_t pending_ = 0;
    int32_t closePending_ = 0;
    std::string lastLabel_;
};

// The own aircraft in cruise for the traffic tests: 10000 ft, 300 kt north, ND in ARC at 20 NM
// with the navaid lists centred on the aircraft.
inline void TrafficCruise() {
    Sim.AltitudeGps = 10000;
    Sim.Altitude = 10000;
    Sim.RadioAltSmooth = 10000;
    Sim.GroundSpeed = 300;
    Sim.TrackTrue = 360;
    Sim.Heading = 360;
    Display.NDMode = 1;
    Display.NDRange = 20;
    Nav.NavaidBoxLat = kAcftLat;
    Nav.NavaidBoxLon = kAcftLon;
    Nav.NdPlanScale = 252;
    Layout.TrafficMode = 1;
    Traffic = {};
    Ecam.SoundQueue.clear();
    Settings.TCASRange = 40;
    Settings.TCASTimeout = 20;
    Settings.TCASAltRange = 0;
    Settings.TCASAlertAltDiff = 0;
}
