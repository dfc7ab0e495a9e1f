/*
 * Checks the half-second companion scan against the real link: the words a companion program
 * leaves in simhost are decoded into autopilot and flight director targets, failure-driven
 * electrical states, control-law bits, start-up display counts, path deviation, engine count and
 * mode flags. The fixture clears the state structs, primes Scan500_Timer so its data groups are
 * asked for, then clears the state again. Each Scan polls so simhost's words reach the link's
 * cache, runs the scan, and flushes the queued writes so host_ holds them when the test reads.
 */
#include "app/cycle/companion_scan.h"

#include "core/state/auto_flight.h"
#include "core/state/flight_director.h"
#include "core/state/panel_state.h"
#include "core/state/type_data.h"
#include "cycle_fixture.h"

namespace {

class E2eCompanionScan : public CycleLink {
  protected:
    void SetUp() override {
        CycleLink::SetUp();
        AutoFlight = {};
        FD = {};
        Panel = {};
        TypeData = {};
        // -1 lies outside the 16-bit words the scan reads, so the first word read always differs
        // from the stored previous value.
        Program.CduNavGenPrev = Program.CduCommandPrev = -1;
        ResetCompanionScan();
        // The priming run may itself have decoded words into state, so the scan and the structs it
        // fills are reset afterwards, and the host records are cleared so a test sees only its own
        // writes.
        Prime(Scan500_Timer);
        ResetCompanionScan();
        AutoFlight = {};
        Settings = {};
        SimFlags = {};
        host_.clearRecords();
    }
    // The words set in simhost reach the link's cache, then the scan runs.
    void Scan() {
        Poll();
        Scan500_Timer();
        // Without this flush the scan's writes stay queued and host_ would still show the old
        // words.
        Flush();
    }
};

}  // namespace

// Words from 55536 up read as negative, word minus 65536 (64536 gives -1000). 30000 and 45000 both
// give 9900 while 10000 stays 10000, and a negative input passes unchanged.
TEST(CompanionScanWords, VerticalSpeedWordFolds) {
    struct Case {
        double word, vs;
    } cases[] = {{64536, -1000}, {30000, 9900},   {5000, 5000}, {-1000, -1000},
                 {10000, 10000}, {55536, -10000}, {45000, 9900}};
    for (const Case& c : cases) EXPECT_EQ(FoldVerticalSpeedWord(c.word), c.vs) << c.word;
}

TEST_F(E2eCompanionScan, PanelTargetsOfTheAutopilotCompanion) {
    Settings.ApVariant = -1;
    host_.setU16(0x04E4, 350);    // FL350 in hundreds of feet
    host_.setU16(0x04E6, 64536);  // -1000 ft/min
    host_.setU16(0x04E0, 90);     // below the lowest speed
    host_.setU16(0x04E8, 78);
    host_.setU16(0x04E2, 10090);  // heading 90 with the marker
    host_.setU16(0x0500, 1);      // the companion's mode words keep it announced
    // With a 100 kt floor, the 90 kt word is raised to 100 in Sim.ApSpeed.
    Settings.MinIAS = 100;
    Scan();
    EXPECT_EQ(AutoFlight.McpHdgMarkerOn, -1);
    EXPECT_EQ(Sim.fsMCPModesOut5, 90);  // the marker reads degrees, without the flag
    EXPECT_EQ(Sim.ApHeading, 90);
    EXPECT_EQ(Sim.ApAltitude, 35000);
    EXPECT_EQ(Sim.ApVerticalSpeed, -1000);
    EXPECT_EQ(Sim.ApSpeed, 100);
    EXPECT_DOUBLE_EQ(Sim.ApMach, 0.78);
    Scan();  // the flight director follows one cycle later
    EXPECT_EQ(FD.FDTargetHeading, 90);
    EXPECT_EQ(FD.FDTargetAltitude, 35000);
    EXPECT_EQ(FD.FDTargetVS, -1000);
    host_.setU16(0x04E2, 270);
    host_.setU16(0x04E6, 65437);  // -99 reads as 0
    Scan();
    EXPECT_EQ(AutoFlight.McpHdgMarkerOn, 0);
    EXPECT_EQ(Sim.ApHeading, 270);
    EXPECT_EQ(Sim.ApVerticalSpeed, 0);
}

// A Mach target still in its raw form is scaled by the scan, and the flight director target takes
// 0.8 in the same scan.
TEST_F(E2eCompanionScan, RawMachTargetIsScaled) {
    Sim.ApMach = 52305;
    Scan();
    EXPECT_DOUBLE_EQ(Sim.ApMach, 0.8);
    EXPECT_DOUBLE_EQ(FD.FDTargetMach, 0.8);
}

// The power-up state depends on the failure code, the airspeed and the time since the failure step
// began. For 2400100: 40 kt after 1 s gives 254 with the RAT fault, 100 kt after 9 s gives 244
// without it, and 200 kt after 1 s gives 240 with it. For 2400030 at 200 kt, 1 s gives 244 and 9 s
// gives 240.
TEST_F(E2eCompanionScan, EmergencyElectricalByAirspeed) {
    struct Case {
        int32_t ata;
        double ias, seconds;
        int16_t state;
        double ratFault;
    } cases[] = {{2400100, 40, 1, 254, 1},
                 {2400100, 100, 9, 244, 0},
                 {2400100, 200, 1, 240, 1},
                 {2400030, 200, 1, 244, 1},
                 {2400030, 200, 9, 240, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ata);
        Ecam.AtaCode = c.ata;
        // Backdating the step start by c.seconds makes the scan see that much time since the
        // failure step began.
        Ecam.FailureStepStart = now_ - c.seconds;
        Sim.IAS = c.ias;
        Scan();
        EXPECT_EQ(SimFlags.PowerUpState, c.state);
        // The fault is read back through the mirror, so the pages must be fetched again after the
        // scan's write.
        SyncMirror();
        EXPECT_EQ(GetVar("RatEmerFault"), c.ratFault);
    }
}

TEST_F(E2eCompanionScan, ControlLawBitsWrittenOnlyWhenTheByteChanges) {
    host_.setU8(0x48FD, 0x21);  // DIRECT and an unrelated bit
    // The byte is fetched and mirrored first, so the scan compares against what simhost holds
    // rather than against zero.
    ReadOffset(0x48FD, 1);
    SyncMirror();
    AutoFlight.ControlLaw = "DIRECT";
    Ecam.AtaCode = 2700010;
    Scan();
    // The law already matches the byte, so either nothing is written or the byte is left at 0x21.
    EXPECT_TRUE(host_.records().empty() || host_.u8(0x48FD) == 0x21);
    host_.clearRecords();
    AutoFlight.ControlLaw = "ALTN";
    Scan();
    // The second scan finds the byte unchanged, so the count of writes stays at one.
    Scan();
    size_t writes = 0;
    for (const LoggedRecord& r : host_.records())
        if (r.id == SimHost::kWriteId && r.offset == 0x48FD) ++writes;
    EXPECT_EQ(writes, 1u);
    // 0x20 gives way to 0x10 while the unrelated 0x01 bit survives.
    EXPECT_EQ(host_.u8(0x48FD), 0x11);
    SyncMirror();
    host_.clearRecords();
    Ecam.AtaCode = 0;  // no failure: the law is cleared and both bits go
    Scan();
    EXPECT_EQ(AutoFlight.ControlLaw, "");
    EXPECT_EQ(host_.u8(0x48FD), 0x01);
}

// With both start options set, the word holds 510 until the key. After that, each scan half a
// second apart clears its lowest set bit (508, 504 … 256) until it reaches 0, and StartElecOff is
// cleared by then.
TEST_F(E2eCompanionScan, ElectricalStartUpCountsTheDisplaysUp) {
    Settings.StartElecOff = true;
    Settings.StartElecSingle = true;
    Scan();
    EXPECT_EQ(host_.u16(0x0510), 510);
    SimFlags.PowerUpStep = 10;  // a key starts the sequence
    std::vector<int> words;
    for (int i = 0; i < 9; ++i) {
        Scan();
        words.push_back(host_.u16(0x0510));
        Advance(0.5);
    }
    EXPECT_EQ(words, (std::vector<int>{508, 504, 496, 480, 448, 384, 256, 0, 0}));
    EXPECT_FALSE(Settings.StartElecOff);
}

// The cases pin the path decoding: 20100 gives -1000, 10100 gives 1000, 2500 gives 500 and 0 gives
// -2000.
TEST_F(E2eCompanionScan, CompanionWordsDecoded) {
    struct Case {
        uint16_t path;
        double deviation;
    } paths[] = {{20100, -1000}, {10100, 1000}, {2500, 500}, {0, -2000}};
    for (const Case& c : paths) {
        host_.setU16(0x052E, c.path);
        Scan();
        EXPECT_EQ(Sim.PathDeviation, c.deviation) << c.path;
    }
    host_.setU16(0x0512, 0x0400 | 77);  // command byte 77 with the high-byte bit
    Scan();
    EXPECT_EQ(Sim.CduCommand, 77);
    EXPECT_EQ(SimFlags.CduDataBit10, -1);
    EXPECT_TRUE(TypeData.TypeReload);
    TypeData.TypeReload = false;
    Scan();  // the same command again: nothing more
    EXPECT_FALSE(TypeData.TypeReload);

    // Words 0 and 6 both give two engines, while 4 and 7 both give four.
    struct Engines {
        uint16_t word;
        int16_t count;
    } engines[] = {{6, 2}, {4, 4}, {7, 4}, {3, 3}, {0, 2}};
    for (const Engines& e : engines) {
        host_.setU16(0x0AEC, e.word);
        Scan();
        EXPECT_EQ(SimFlags.EngineCount, e.count) << e.word;
    }
}

TEST_F(E2eCompanionScan, AutopilotModeWordsAnnounceTheCompanionAndItsModes) {
    host_.setU16(0x0500, 1234);    // thrust detent 4; m 123: Mach, FD 1 and 2
    host_.setU16(0x0502, 0x0812);  // approach 8 (read as 0), F 1, E 2
    host_.setU16(0x0504, 0x3456);  // C 3, A 4, B 5, D 6
    host_.setU16(0x04E0, 250);     // selected speed
    Scan();
    EXPECT_NE(Settings.ApVariant, 0);
    EXPECT_EQ(AutoFlight.FmaModeC, 3);
    EXPECT_EQ(AutoFlight.FmaModeA, 4);
    EXPECT_EQ(AutoFlight.FmaModeB, 5);
    EXPECT_EQ(AutoFlight.FmaModeD, 6);
    EXPECT_EQ(SimFlags.Scan500Var6, -1);
    EXPECT_EQ(AutoFlight.ApproachMode, 0);
    EXPECT_EQ(AutoFlight.ApproachModeWas8, -1);
    EXPECT_EQ(AutoFlight.FmaModeF, 1);
    EXPECT_EQ(AutoFlight.FmaModeE, 2);
    EXPECT_EQ(SimFlags.ApModeBits, 0x0812);
    EXPECT_EQ(AutoFlight.ThrustDetent, 4);
    EXPECT_EQ(AutoFlight.ApMachMode, 1);
    EXPECT_EQ(AutoFlight.FD1On, -1);
    EXPECT_EQ(AutoFlight.FD2On, -1);
    EXPECT_EQ(AutoFlight.FDOn, -1);

    // Non-zero bars show that the scan zeroes them when the flight director goes off.
    FD.FDRollCmd = FD.FDPitchBar = 5;
    host_.setU16(0x0500, 10 * (512 + 4) + 2);  // no flight director, auto-thrust 1, flag 10
    Scan();
    EXPECT_EQ(AutoFlight.FDOn, 0);
    EXPECT_EQ(FD.FDRollCmd, 0);
    EXPECT_EQ(FD.FDPitchBar, 0);
    EXPECT_EQ(AutoFlight.AthrState, 1);
    EXPECT_EQ(AutoFlight.ApModesReadFlag10, -1);
    // The selected speed of 250 from 0x04E0 is captured when flag 10 is read.
    EXPECT_EQ(AutoFlight.ApSpeedAtFlag10, 250);
}

TEST_F(E2eCompanionScan, PanelFlagsOnTheCaptainsSide) {
    // As in the autopilot test, the variant and mode word 1 keep the companion announced, so the
    // flag word's bits are taken for the captain's side.
    Settings.ApVariant = -1;
    host_.setU16(0x0500, 1);
    host_.setU16(0x051C, 4 | 16 | 0x20 | 0x40 | 0x100 | 0x200 | 0x400 | 0x800);
    Scan();
    EXPECT_EQ(Panel.BaroHpa, -1);
    EXPECT_EQ(Layout.MetricAltitude, -1);
    EXPECT_EQ(Display.NDPointer1Source, 2);
    EXPECT_EQ(Display.NDPointer2Source, 1);
    EXPECT_EQ(AutoFlight.TrkFpaMode, 1);
    EXPECT_EQ(Panel.LsOn, -1);
    EXPECT_EQ(AutoFlight.BaroStdCapt, -1);
}
