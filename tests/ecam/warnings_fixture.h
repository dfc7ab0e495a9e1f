#pragma once
// Fixture of the warning tests: a fresh current folder holding the shipped system-variable
// map, the records reset, a monotonic clock the test moves, and a fake link whose writes
// are recorded. Builders set the records for a few typical situations; Frame() runs one
// E/WD frame of the warning logic (analysis, then sort) and Lines() reads the list.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "core/state/auto_flight.h"
#include "core/state/cdu_data.h"
#include "core/state/display_state.h"
#include "core/state/engine_data.h"
#include "core/state/panel_state.h"
#include "core/state/systems_state.h"
#include "core/state/type_data.h"
#include "core/sysvar_access.h"
#include "core/sysvar_map.h"
#include "ecam/warnings/message_analysis.h"
#include "ecam/warnings/message_list.h"

class WarningsTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        std::filesystem::copy_file(
            std::filesystem::path(LUMENFOLD_SOURCE_DIR) / "data" / "sysvarbase.txt",
            dir.path() / "sysvar.txt");
        Systems = {};
        AutoFlight = {};
        Engines = {};
        Panel = {};
        Display = {};
        TypeData = {};
        CduData = {};
        Program.LinkConnected = true;
        now_ = 1000;
        SetNow(now_);
    }

    // Moves the monotonic clock on by seconds.
    void Advance(double seconds) {
        now_ += seconds;
        SetNow(now_);
    }

    // Puts the raw value of a mapped name into the mirror, as a fetched page would.
    void Put(const std::string& name, double raw) {
        const SysVarDef* def = LookupSysVar(name);
        ASSERT_NE(def, nullptr) << name;
        uint8_t* at = SysVars.SimPages.data() + def->offset;
        if (def->size >= 100) {
            const uint8_t mask = static_cast<uint8_t>(1u << (def->size - 100));
            *at = raw != 0 ? (*at | mask) : (*at & ~mask);
        } else if (def->size == 1) {
            *at = static_cast<uint8_t>(raw);
        } else if (def->size == 2) {
            auto v = static_cast<int16_t>(raw);
            std::memcpy(at, &v, 2);
        } else if (def->size == 4) {
            auto v = static_cast<int32_t>(raw);
            std::memcpy(at, &v, 4);
        }
    }
    void PutWord32(int32_t offset, int32_t v) {
        std::memcpy(SysVars.SimPages.data() + offset, &v, 4);
    }

  public:
    // Builders: every system running normally, with the systems companion reporting.
    WarningsTest& SystemsNormal() {
        SimFlags.SystemsPeerValue = 200;
        SimFlags.SystemsData1 = 200;
        SimFlags.gen1 = SimFlags.gen2 = 1;
        SimFlags.FbwValue = 1;
        Settings.ApVariant = -1;
        Panel.fsCDUModesOut6 = 1;
        for (const char* on :
             {"pack1", "pack2", "eng1bleed", "eng2bleed", "gen1", "gen2", "hydeng1", "hydeng2",
              "hydelec1", "adr1", "adr2", "adr3", "ApuBatt", "bustie", "hotair", "strobe"})
            Put(on, 1);
        for (size_t i = 0; i < 3; ++i) Systems.MessageAnalyzeVar1[i] = 3000;
        Systems.ElacState = {0, 1, 1};
        Systems.FacState = {0, 1, 1};
        Systems.SecState = {0, 1, 1, 1};
        Sim.AutoBrake = 1;  // off
        Sim.FuelLeft = Sim.FuelRight = 10000;
        Sim.FuelTank5 = 1000;
        Display.TcasMode = 5;
        AutoFlight.ThrustDetent = 2;
        return *this;
    }
    WarningsTest& OnGroundEnginesRunning() {
        SystemsNormal();
        Sim.OnGround = 1;
        Engines.Eng1N1 = Engines.Eng2N1 = 20;
        Engines.Eng1N2 = Engines.Eng2N2 = 60;
        AutoFlight.ThrustDetent = 3;
        Sim.fsControlsOut1 = 4096;  // flaps 1
        return *this;
    }
    WarningsTest& Cruise() {
        SystemsNormal();
        Sim.OnGround = 0;
        Sim.IAS = 280;
        Sim.RadioAlt = 0;  // above the radio altimeter's range
        Sim.RadioAltSmooth = 30000;
        Engines.Eng1N1 = Engines.Eng2N1 = 85;
        Engines.Eng1N2 = Engines.Eng2N2 = 95;
        return *this;
    }
    // Ground, then lift-off, then the given seconds of flight.
    WarningsTest& AirborneFor(double seconds) {
        Sim.OnGround = 1;
        Frame();
        Sim.OnGround = 0;
        Advance(seconds);
        return *this;
    }

  protected:
    // One frame: the analysis states its lines, then the list is sorted.
    void Frame() {
        MessageAnalyze();
        MessageSort();
    }

    // The list as "level text" lines, in drawing order.
    static std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const EcamMessage& e : Ecam.EcamMsgList)
            out.push_back(std::to_string(e.Level) + " " + e.Text);
        return out;
    }
    static bool Shows(const std::string& line) {
        for (const std::string& l : Lines())
            if (l == line) return true;
        return false;
    }
    // Values written to an offset, in order.
    std::vector<double> WritesAt(int32_t offset) const {
        std::vector<double> v;
        for (const auto& w : link.writes)
            if (w.offset == offset) v.push_back(w.value);
        return v;
    }
    // The last byte written to the variable's offset has its bit set.
    bool WrittenOn(const std::string& name) {
        const SysVarDef* def = LookupSysVar(name);
        for (auto it = link.writes.rbegin(); it != link.writes.rend(); ++it)
            if (it->offset == def->offset)
                return def->size < 100 ? it->value != 0
                                       : ((static_cast<int>(it->value) >> (def->size - 100)) & 1);
        return false;
    }

    double now_ = 1000;
};
