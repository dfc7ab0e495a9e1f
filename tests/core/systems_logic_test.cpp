/*
 * Checks the systems logic against a mirror of simulator pages. SetUp copies the base variable map
 * into the temporary folder as sysvar.txt, and Put writes raw values at the offsets LookupSysVar
 * gives. SystemsProc, ApuProc and OilProc then turn those values and the Sim, Ecam and SimFlags
 * fields into the Systems state. The cycle time is 0.05 s, twenty steps a second, and
 * SystemsPeerValue 1 stands for a running systems program.
 */
#include "core/systems_logic.h"

#include <cstring>

#include "core/state/systems_state.h"
#include "core/sysvar_access.h"
#include "core/sysvar_map.h"
#include "core_fixture.h"

namespace {

class SystemsLogic : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        std::filesystem::copy_file(
            std::filesystem::path(LUMENFOLD_SOURCE_DIR) / "data" / "sysvarbase.txt",
            dir.path() / "sysvar.txt");
        Systems = {};
        Program.LinkConnected = true;
        // Rates below are per second, so one step moves a twentieth of them.
        Program.CycleDtSec = 0.05;
        SimFlags.SystemsPeerValue = 1;
    }
    // Puts a raw value of a mapped name into the mirror, as a fetched page would.
    void Put(const std::string& name, double raw) {
        const SysVarDef* def = LookupSysVar(name);
        ASSERT_NE(def, nullptr) << name;
        uint8_t* at = SysVars.SimPages.data() + def->offset;
        // Sizes of 100 and more name a single bit, numbered size minus 100: size 103 gives the
        // mask 0x08, set for any non-zero value and cleared for 0.
        if (def->size >= 100) {
            const uint8_t mask = static_cast<uint8_t>(1u << (def->size - 100));
            *at = raw != 0 ? (*at | mask) : (*at & ~mask);
        } else if (def->size == 1) {
            *at = static_cast<uint8_t>(raw);
        } else if (def->size == 2) {
            // Wider values are cut to 16 or 32 bits and copied in the machine's byte order; other
            // sizes write nothing.
            int16_t v = static_cast<int16_t>(raw);
            std::memcpy(at, &v, 2);
        } else if (def->size == 4) {
            int32_t v = static_cast<int32_t>(raw);
            std::memcpy(at, &v, 4);
        }
    }
    int BrakesHotWrites(double value) {
        const int32_t offset = LookupSysVar("Brakeshot")->offset;
        int n = 0;
        for (const auto& w : link.writes)
            if (w.offset == offset && ((static_cast<int>(w.value) >> 7) & 1) == value) ++n;
        return n;
    }
};

TEST_F(SystemsLogic, GpsAltitudeModeFromTheAirDataBits) {
    // Each case pairs the bytes at 0x56CD and 0x56CE with the GpsAltMode they must give.
    const struct {
        uint8_t adr, faults;
        int16_t mode;
    } cases[] = {{0x07, 0x00, 0}, {0x00, 0x00, -1}, {0x07, 0x07, -1}, {0xF9, 0x06, 0}};
    for (const auto& c : cases) {
        SysVars.SimPages[0x56CD] = c.adr;
        SysVars.SimPages[0x56CE] = c.faults;
        SystemsProc();
        EXPECT_EQ(Systems.GpsAltMode, c.mode) << int(c.adr) << " " << int(c.faults);
    }
    SimFlags.SystemsPeerValue = 0;
    SystemsProc();
    EXPECT_EQ(Systems.GpsAltMode, 0);  // no systems program: no GPS altitude mode
    Systems.GpsAltMode = -1;
    Program.LinkConnected = false;
    SystemsProc();
    EXPECT_EQ(Systems.GpsAltMode, -1);  // no link: left alone
}

TEST_F(SystemsLogic, SeatBeltSignOnAutoNeedsTheSimulatorWord) {
    Put("seatbeltsign", 1);
    SystemsProc();
    EXPECT_EQ(Systems.SeatBeltSign, -1);
    Put("seatbeltsign", 2);
    SystemsProc();
    EXPECT_EQ(Systems.SeatBeltSign, 0);
    // With fsControlsOut7 set, 2 after 1 leaves the sign at -1; without it, 2 gives 0.
    Sim.fsControlsOut7 = 1;
    Put("seatbeltsign", 1);
    SystemsProc();
    Put("seatbeltsign", 2);
    SystemsProc();
    EXPECT_EQ(Systems.SeatBeltSign, -1);
    SimFlags.StandAlone1 = 1;  // the stand-alone panel has its own switches
    Put("seatbelts", 0);
    Put("nosmoking", 2);
    SystemsProc();
    EXPECT_EQ(Systems.SeatBeltSign, 0);
    EXPECT_EQ(Systems.NoSmokingSign, 2);
}

TEST_F(SystemsLogic, CabinClimbAndValve) {
    Put("cabinclimb", 350);  // factor 10: 3500, which is -500 ft/min
    SystemsProc();
    EXPECT_EQ(Systems.CabinClimb, -500);
    // The results fit 25 + climb/50: -500 gives 15 and 0 gives 25.
    EXPECT_EQ(Systems.CabinAlt, 15);
    Put("cabinclimb", 0);
    SystemsProc();
    EXPECT_EQ(Systems.CabinClimb, 0);
    EXPECT_EQ(Systems.CabinAlt, 25);
    Put("cabinclimb", 900);  // +5000 ft/min: 125, limited to 90
    SystemsProc();
    EXPECT_EQ(Systems.CabinAlt, 90);
    // In the mode set by compmode, manualvscontrol 0 lowers the value by 0.025 in one step, and 1
    // holds it.
    Put("compmode", 1);
    Put("manualvscontrol", 0);
    SystemsProc();
    EXPECT_DOUBLE_EQ(Systems.CabinAlt, 89.975);
    Put("manualvscontrol", 1);
    SystemsProc();
    EXPECT_DOUBLE_EQ(Systems.CabinAlt, 89.975);
}

TEST_F(SystemsLogic, ApuLagsAndBleed) {
    Put("APUn", 95);
    Put("APUbleed", 1);
    Put("APUegt", 400);
    // 400 steps are 20 s, long enough for the lags to settle.
    for (int i = 0; i < 400; ++i) SystemsProc();
    EXPECT_NEAR(Systems.ApuN, 95.5, 0.001);
    EXPECT_NEAR(Systems.ApuEgt, 400, 0.001);
    EXPECT_EQ(Systems.ApuBleedValve, 1);
    Systems = {};
    Sim.TotalAirTemp = 12;
    Put("APUegt", 0);
    SystemsProc();
    EXPECT_EQ(Systems.ApuEgt, 12);        // a cold APU shows the outside temperature
    EXPECT_EQ(Systems.ApuBleedValve, 0);  // and no bleed below 100 degrees
}

TEST_F(SystemsLogic, HydraulicPressuresAreLimited) {
    Put("HydPress1", 12000);
    Put("HydPress2", 2500);
    Put("HydPress3", -20);
    SystemsProc();
    // Out-of-range pressures are brought into limits: 12000 shows as 11000 and -20 as 0.
    EXPECT_EQ(Systems.MessageAnalyzeVar1[0], 11000);
    EXPECT_EQ(Systems.MessageAnalyzeVar1[2], 0);
    EXPECT_EQ(Systems.MessageAnalyzeVar1[4], 13500);
    // With this ATA code at ECAM page step 5, index 1 reads 0 and index 4 falls to 11000.
    Ecam.AtaCode = 2400090;
    Ecam.EcamPageStep = 5;
    SystemsProc();
    EXPECT_EQ(Systems.MessageAnalyzeVar1[1], 0);
    EXPECT_EQ(Systems.MessageAnalyzeVar1[4], 11000);
    SimFlags.SystemsPeerValue = 0;
    // Without a systems program, fixed values take their place.
    SystemsProc();
    EXPECT_EQ(Systems.MessageAnalyzeVar1[0], 3000);
    EXPECT_EQ(Systems.MessageAnalyzeVar1[4], 5500);
}

TEST_F(SystemsLogic, CabinAltitudeIndicationIsRateLimited) {
    Put("cabinalt", 12000);
    // HydPress holds the cabin altitude indication here; the size of its step depends on the gap
    // and the height.
    Systems.HydPress = 8000;
    SystemsProc();
    EXPECT_DOUBLE_EQ(Systems.HydPress, 8005);  // 100 ft per second at 20 frames a second
    Systems.HydPress = 9001;
    SystemsProc();
    EXPECT_DOUBLE_EQ(Systems.HydPress, 9026);  // 500 ft per second above 9000 ft
    Systems.HydPress = 11800;
    SystemsProc();
    EXPECT_DOUBLE_EQ(Systems.HydPress, 11810);  // a twentieth of the gap within 400 ft
    Ecam.FailureCode = 120;
    SimFlags.SimStateFlags = 1;
    Systems.HydPress = 11500;
    SystemsProc();
    EXPECT_DOUBLE_EQ(Systems.HydPress, 11600);  // paused: a tenth of the gap to 12500
}

TEST_F(SystemsLogic, ApuProcMovesAtItsRate) {
    const struct {
        double current, target;
        const char* rate;
        double after;
    } cases[] = {{0, 100, "13", 0.65},     {100, 0, "13", 99.35}, {95, 100, "13", 100},
                 {0, 100, "0", 0},         {0, 0.5, "3", 0.3},    {10, 9.5, "3", 9.7},
                 {0, 1.01, "3", 0.15},     {0, 15, "500", 15},    {9500, 9000, "500", 9475},
                 {8000, 8600, "100", 8005}};
    // Most cases move by rate × cycle time, as 13 × 0.05 = 0.65 and 100 × 0.05 = 5; the others
    // show smaller steps near the target or a step that lands on it.
    Program.CycleDtSec = 0.05;
    for (const auto& c : cases) {
        double v = c.current;
        ApuProc(v, c.target, c.rate);
        EXPECT_NEAR(v, c.after, 1e-9) << c.current << " " << c.target << " " << c.rate;
    }
    Program.CycleDtSec = 2;  // a stalled cycle stops at the target
    double v = 8000;
    // 2 s × 500 = 1000 exceeds the gap of 600, so the value lands on 8600.
    ApuProc(v, 8600, "500");
    EXPECT_EQ(v, 8600);
}

TEST_F(SystemsLogic, BrakesHeatPerSecondAndCoolPerCall) {
    Sim.GroundSpeed = 40;
    Sim.OnGround = 1;
    Sim.fsControlsInOut8 = 1000;  // left pedal only: wheels 1 and 2
    SystemsProc();                // first step: no time has passed yet
    EXPECT_EQ(Systems.EngineSystemMoreVar2[1], 0);
    SetNow(1000.5);
    SystemsProc();
    // 40 / 4 × 0.5 s = 5 of heat, less the 0.07 that every call cools.
    EXPECT_DOUBLE_EQ(Systems.EngineSystemMoreVar2[1], 40.0 / 4 * 0.5 - 0.07);
    EXPECT_DOUBLE_EQ(Systems.EngineSystemMoreVar2[2], 40.0 / 4 * 0.5 - 0.07);
    EXPECT_EQ(Systems.EngineSystemMoreVar2[3], 0);

    // A long gap (a stalled frame, or midnight on a time-of-day clock) heats at most one
    // second's worth.
    SetNow(4600.5);
    // 3600 s have passed, but only 1 s counts: 40 / 4 = 10 more, again less 0.07.
    SystemsProc();
    EXPECT_DOUBLE_EQ(Systems.EngineSystemMoreVar2[1], (40.0 / 4 * 0.5 - 0.07) + 10 - 0.07);

    Sim.fsControlsOut8 = 32767;  // parking brake set: no heat from the pedals
    const double before = Systems.EngineSystemMoreVar2[1];
    SetNow(4601.5);
    SystemsProc();
    EXPECT_DOUBLE_EQ(Systems.EngineSystemMoreVar2[1], before - 0.07);

    Sim.fsControlsOut8 = 0;
    Sim.GroundSpeed = 120;
    Systems.EngineSystemMoreVar2[1] = 745;
    SetNow(4601.55);
    SystemsProc();
    // 745 stays 745 despite the pedal and a ground speed of 120.
    EXPECT_EQ(Systems.EngineSystemMoreVar2[1], 745);
    Put("BrakesFan", 1);
    Sim.GroundSpeed = 0;
    // With the fan on and no time since the last call, one call removes 0.3.
    SystemsProc();
    EXPECT_DOUBLE_EQ(Systems.EngineSystemMoreVar2[1], 744.7);
}

TEST_F(SystemsLogic, BrakesStayColdWhilePaused) {
    Sim.GroundSpeed = 40;
    Sim.OnGround = 1;
    Sim.fsControlsInOut9 = 1000;
    SystemsProc();
    SimFlags.SimStateFlags = 1;
    // The ten seconds spent paused add no heat; after the pause only 0.1 s counts.
    SetNow(1010);
    SystemsProc();
    SimFlags.SimStateFlags = 0;
    SetNow(1010.1);
    SystemsProc();
    EXPECT_NEAR(Systems.EngineSystemMoreVar2[3], 40.0 / 4 * 0.1 - 0.07, 1e-9);
}

TEST_F(SystemsLogic, RemoteBrakeCommandsAndBrakesHotVariable) {
    Put("Brakeshot", 1);  // left hot by an earlier run
    SystemsProc();        // starts hot: the first cool call writes 0
    EXPECT_EQ(BrakesHotWrites(0), 1);
    // Command 460 heats all four brakes to 451, writes Brakeshot 1 once and clears the flag.
    Program.Command460Pending = true;
    SystemsProc();
    EXPECT_FALSE(Program.Command460Pending);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(Systems.EngineSystemMoreVar3[i], 451);
    EXPECT_EQ(BrakesHotWrites(1), 1);
    SystemsProc();
    EXPECT_EQ(BrakesHotWrites(1), 1);  // written on a change only
    // Command 510 cools all four to 0 and writes Brakeshot 0 a second time.
    Program.Command510Pending = true;
    SystemsProc();
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(Systems.EngineSystemMoreVar2[i], 0);
    EXPECT_EQ(BrakesHotWrites(0), 2);
}

TEST_F(SystemsLogic, OilAndVibration) {
    link.oils[0] = 80;
    link.oilsExtra[0] = 16384;
    link.oilsExtra[1] = 8192;
    link.oilsExtra[4] = 17;
    // Vibration is the raw value / 16384 × 2.5: 16384 gives 2.5 and 8192 gives 1.25.
    OilProc(1);
    EXPECT_EQ(Systems.Oil1, 80);
    EXPECT_EQ(Systems.Eng1Vib, 2.5);
    EXPECT_EQ(Systems.Eng2Vib, 1.25);
    EXPECT_EQ(Systems.OilExtra5, 17);
    EXPECT_NEAR(Systems.OilQty1Smooth, 2.5 / 30, 1e-12);
    OilProc(2);
    // A second OilProc(2) reads only the extra values again.
    EXPECT_EQ(link.oilsCalls, 1);
    EXPECT_EQ(link.oilsExtraCalls, 2);

    SimFlags.StandAlone1 = 1;
    // Stand-alone, OilProc gives fixed values: Oil4 is 15000, and engine 1 vibration comes from a
    // raw 5222.
    OilProc(1);
    EXPECT_EQ(Systems.Oil4, 15000);
    EXPECT_NEAR(Systems.Eng1Vib, 5222.0 / 16384 * 2.5, 1e-12);
    SimFlags.StandAlone1 = 0;

    const struct {
        int32_t ata, mode;
        double vib1, vib2;
    } failures[] = {{7010310, 2, 2.5, 1.25 + 2},
                    {7010310, 999, 2.5, 1.25 + 6.4},
                    {7010300, 0, 2.5 + 6.4, 1.25}};
    // ATA 7010310 adds 2 to engine 2 in mode 2 and 6.4 in mode 999, while 7010300 adds 6.4 to
    // engine 1; each new failure sets FailureSdPage to 1.
    for (const auto& f : failures) {
        Ecam.AtaCode = f.ata;
        Ecam.AtaMode = f.mode;
        Ecam.PrevAtaCode = 0;
        Ecam.FailureSdPage = 0;
        OilProc(2);
        EXPECT_DOUBLE_EQ(Systems.Eng1Vib, f.vib1) << f.ata << " " << f.mode;
        EXPECT_DOUBLE_EQ(Systems.Eng2Vib, f.vib2) << f.ata << " " << f.mode;
        EXPECT_EQ(Ecam.FailureSdPage, 1);
    }
    Ecam.PrevAtaCode = 7010300;
    Ecam.FailureSdPage = 0;
    OilProc(2);
    EXPECT_EQ(Ecam.FailureSdPage, 0);  // only when the failure has just appeared
}

}  // namespace
