// Golden tables of avionics smoke, the reservoir overheats, the slat and flap systems, the
// reversers, the tank pumps and the ELAC faults, with the reverser tag and the growth of the
// ELAC 1+2 procedure on the fake clock.
#include "core/failure_codes.h"
#include "core/state/auto_flight.h"
#include "core/state/systems_state.h"
#include "procedure_golden.h"

namespace {

// Key into the recorded link writes. The latched ELAC 1+2 row expects a write of 99 here, and the
// growth test reads back exactly one such value through WritesAt.
constexpr int32_t kApCommand = 0x04F2;

// Per-row reset for this file: it clears the autopilot, sim and sim-flag globals these rows write,
// then runs the base reset, so a value set in one row's state lambda does not carry into the next
// row.
class AvionicsProcedures : public ProcedureGolden {
  protected:
    void ResetForRow() override {
        AutoFlight = {};
        Sim = {};
        SimFlags = {};
        ProcedureGolden::ResetForRow();
    }
};

// Both rows share the same head and tail and differ only in the middle actions. With every input
// at its reset value, the BLOWER, EXTRACT and CAB FANS lines appear and GALY/CAB does not. With
// those three put to 1 and the galley put to 1, only the GALY/CAB line remains.
TEST_F(AvionicsProcedures, AvionicsSmoke) {
    const std::string head = "auAVIONICS SMOKEn|w .IF PERCEPTIBLE SMOKE:|b";
    const std::string tail =
        " -CREW OXY MASKS...IF RQRD| -CKPT/CAB COM...ESTABLISH| -FAULTY EQPT......ISOLATE|"
        " -DIVERSION.......INITIATE| -DESCENT TO FL100INITIATE|";
    CheckRows({
        {.name = "fans to set, galley already off",
         .code = kFailAvionicsSmoke,
         .text = head +
                 " -BLOWER..............OVRD| -EXTRACT.............OVRD|"
                 " -CAB FANS.............OFF|" +
                 tail,
         .alertKey = " 2600020",
         .pageLimit = 1},
        {.name = "fans set, galley on",
         .code = kFailAvionicsSmoke,
         .state =
             [this] {
                 // Putting these three to 1 removes their three lines. Putting the galley to 1
                 // adds the GALY/CAB line, so each action is listed only while its input still
                 // needs changing.
                 Put("blower", 1);
                 Put("extract", 1);
                 Put("cabfans", 1);
                 Put("galley", 1);
             },
         .text = head + " -GALY/CAB.............OFF|" + tail,
         .alertKey = " 2600020",
         .pageLimit = 1},
    });
}

// The rows bracket the low-pressure branch between 1400 and 1300 psi. At 3000 and 1400 the text
// carries no low-pressure lines and no F/CTL marker. At 1300 the text gains the Y SYS LO PR lines
// and the %a*F/CTL marker, and the alert key gains the "off" suffix.
TEST_F(AvionicsProcedures, YellowReservoirOverheat) {
    // Writes slot 2 of MessageAnalyzeVar1, which is the value these rows vary as the yellow
    // pressure.
    const auto yellow = [](double psi) { Systems.MessageAnalyzeVar1[2] = psi; };
    // Base alert key. Low-pressure rows expect it with "off" appended. The 1400 psi page-2 row
    // expects no alert key at all.
    const std::string key = " 2900033";
    CheckRows({
        {.name = "page 1, pressure normal",
         .code = kFailHydYellowRsvrOvht,
         .state = [&] { yellow(3000); },
         .text = "auHYDn Y RSVR OVHT|b -Y ENG 2 PUMP.........OFF|bBRK Y ACCU PR MONITOR#",
         .alertKey = key,
         .sdPage = 5,
         .pageLimit = 3},
        {.name = "page 1, yellow system low, every pump to switch off",
         .code = kFailHydYellowRsvrOvht,
         .state =
             [&, this] {
                 // At 1300 psi, with the PTU and electric pump 2 put to 1, the expected text lists
                 // PTU, engine pump 2 and electric pump 2 to switch off, in that order. The two
                 // low-pressure lines and the F/CTL marker follow.
                 yellow(1300);
                 Put("hydptu", 1);
                 Put("hydelec2", 1);
             },
         .text = "auHYDn Y RSVR OVHT|b -PTU..................OFF|b -Y ENG 2 PUMP.........OFF"
                 "|b -Y ELEC 2 PUMP........OFF|a    Y ENG 2 PUMP LO PR|a    sY SYS LO PRt"
                 "|bBRK Y ACCU PR MONITOR#%a*F/CTL",
         .alertKey = key + "off",
         .sdPage = 5,
         .pageLimit = 3},
        {.name = "page 2 at 1400 psi: an empty right column",
         .code = kFailHydYellowRsvrOvht,
         .state = [&] { yellow(1400); },
         .step = 2,
         .text = "#",
         .sdPage = 5,
         .pageLimit = 3},
        {.name = "page 2 at 1300 psi",
         .code = kFailHydYellowRsvrOvht,
         .state = [&] { yellow(1300); },
         .step = 2,
         .text = "#%a*F/CTL",
         .alertKey = key + "off",
         .sdPage = 5,
         .pageLimit = 3},
        {.name = "page 3 calls the F/CTL page",
         .code = kFailHydYellowRsvrOvht,
         .state = [&] { yellow(3000); },
         .step = 3,
         .text = "#",
         .sdPage = 11,
         .pageLimit = 3},
    });
}

// One failure code per row, each on a single page. Rows that put a switch already in its final
// state expect the title alone: GPWS flap off at 1, blue elec 1 at 0, aft pump 2 at 0. The
// tank-pump rows put the pump to 1 to get its OFF line. Hydraulic rows expect SD page 5 and fuel
// rows SD page 6.
TEST_F(AvionicsProcedures, SlatsFlapsReservoirsAndPumps) {
    CheckRows({
        {.name = "slat system 1",
         .code = kFailSlatSys1Fault,
         .text = "auF/CTLn SLAT SYS 1 FAULT|",
         .pageLimit = 1},
        {.name = "slat system 2",
         .code = kFailSlatSys2Fault,
         .text = "auF/CTLn SLAT SYS 2 FAULT|",
         .pageLimit = 1},
        {.name = "slats",
         .code = kFailSlatsFault,
         .text = "auF/CTLn SLATS FAULT|",
         .alertKey = " 2700043",
         .pageLimit = 1},
        {.name = "flap system 1: an empty line, then 25 columns",
         .code = kFailFlapSys1Fault,
         .text = "auF/CTLn FLAP SYS 1 FAULT||b-GPWS FLAP MODE.......OFF",
         .pageLimit = 1},
        {.name = "flap system 2, GPWS flap mode already off",
         .code = kFailFlapSys2Fault,
         .state = [this] { Put("gpwsflapoff", 1); },
         .text = "auF/CTLn FLAP SYS 2 FAULT|",
         .pageLimit = 1},
        {.name = "flaps",
         .code = kFailFlapsFault,
         .text = "auF/CTLn FLAPS FAULT|",
         .alertKey = " 2700063",
         .pageLimit = 1},
        {.name = "green reservoir",
         .code = kFailHydGreenRsvrOvht,
         .text = "auHYDn G RSVR OVHT|b -GREEN ENG 1 PUMP.....OFF",
         .alertKey = " 2900031",
         .sdPage = 5,
         .pageLimit = 1},
        {.name = "blue reservoir, pump already off",
         .code = kFailHydBlueRsvrOvht,
         .state = [this] { Put("hydelec1", 0); },
         .text = "auHYDn B RSVR OVHT",
         .alertKey = " 2900032",
         .sdPage = 5,
         .pageLimit = 1},
        {.name = "blue reservoir",
         .code = kFailHydBlueRsvrOvht,
         .text = "auHYDn B RSVR OVHT|b -BLUE ELEC 1 PUMP.....OFF",
         .alertKey = " 2900032",
         .sdPage = 5,
         .pageLimit = 1},
        {.name = "left tank pump 1, no caution",
         .code = kFailFuelLTk1LoPr,
         .state = [this] { Put("fwd1pump", 1); },
         .text = "auFUELn L TK 1 LO PR|b -L TK 1 PUMP..........OFF",
         .sdPage = 6,
         .pageLimit = 1},
        {.name = "left tank pump 2",
         .code = kFailFuelLTk2LoPr,
         .state = [this] { Put("fwd2pump", 1); },
         .text = "auFUELn L TK 2 LO PR|b -L TK 2 PUMP..........OFF",
         .sdPage = 6,
         .pageLimit = 1},
        {.name = "right tank pump 1",
         .code = kFailFuelRTk1LoPr,
         .state = [this] { Put("aft1pump", 1); },
         .text = "auFUELn R TK 1 LO PR|b -R TK 1 PUMP..........OFF",
         .sdPage = 6,
         .pageLimit = 1},
        {.name = "right tank pump 2, already off",
         .code = kFailFuelRTk2LoPr,
         .state = [this] { Put("aft2pump", 0); },
         .text = "auFUELn R TK 2 LO PR",
         .sdPage = 6,
         .pageLimit = 1},
    });
}

// Reverser rows drive AirbusExtra5Low for engine 1 and AirbusExtra5High for engine 2. Value 2 at
// onset gives both titles. Value 3 gives nothing. With the tag preset to "idle", value 1 gives the
// FAULT title alone.
TEST_F(AvionicsProcedures, Reversers) {
    // Both engine-1 titles together. This is the text for an onset in reverse, checked again after
    // the lever value changes.
    const std::string both1 = "auENG 1n REVERSER FAULT|auENG 1n REVERSER UNLOCKED|";
    CheckRows({
        {.name = "engine 1 begun in reverse",
         .code = kFailEng1Reverser,
         .state = [] { AutoFlight.AirbusExtra5Low = 2; },
         .text = both1,
         .alertKey = " 7000171",
         .pageLimit = 1},
        {.name = "engine 1 begun forward: nothing while the lever stays forward",
         .code = kFailEng1Reverser,
         .state = [] { AutoFlight.AirbusExtra5Low = 3; },
         .pageLimit = 1},
        {.name = "engine 1 begun forward, lever back in reverse",
         .code = kFailEng1Reverser,
         .state =
             [] {
                 // Presetting the tag to "idle" puts the row after a forward onset, so lever value
                 // 1 yields only the FAULT title plus the alert key.
                 Ecam.SysStateTag = "idle";
                 AutoFlight.AirbusExtra5Low = 1;
             },
         .text = "auENG 1n REVERSER FAULT|",
         .alertKey = " 7000171",
         .pageLimit = 1},
        {.name = "engine 2 reads its own lever",
         .code = kFailEng2Reverser,
         .state =
             [] {
                 // The engine-1 field stays at 3, a value that shows nothing for engine 1. The
                 // high field is 0, and both engine-2 titles are still expected, so engine 2 takes
                 // its lever from the high field.
                 AutoFlight.AirbusExtra5Low = 3;
                 AutoFlight.AirbusExtra5High = 0;
             },
         .text = "auENG 2n REVERSER FAULT|auENG 2n REVERSER UNLOCKED|",
         .alertKey = " 7000172",
         .pageLimit = 1},
    });

    // Manual two-call run outside the table, so the reset is called by hand.
    ResetForRow();
    Ecam.AtaCode = kFailEng1Reverser;
    AutoFlight.AirbusExtra5Low = 2;
    // The first call at value 2 records the onset. The second call at 5 must not bring back the
    // forward-onset behaviour.
    Call();
    AutoFlight.AirbusExtra5Low = 5;
    Call();
    EXPECT_EQ(Ecam.EcamMsgText, both1) << "begun in reverse: both titles for good";
    // After the second call the alert key is empty even though both titles stay.
    EXPECT_EQ(Ecam.CurAlertKey, "");
}

// Reset actions shared by the single ELAC 1 rows and the ELAC 1+2 rows. Each block is expected
// after its title only while that ELAC is not already off.
const std::string kElac1Reset =
    "b -ELAC 1.......OFF THEN ON|w .IF UNSUCCESSFUL :|b -ELAC 1...............OFF|";
const std::string kElac2Reset =
    "b -ELAC 2.......OFF THEN ON|w .IF UNSUCCESSFUL :|b -ELAC 2...............OFF|";

// Setting ElacState[1] to 0 drops the ELAC 1 reset block and leaves the title. A step of 2 leaves
// only "#". The ELAC 2 row at step 5 expects "#" with no SD page, while the step-1 rows expect
// page 11.
TEST_F(AvionicsProcedures, SingleElacs) {
    CheckRows({
        {.name = "ELAC 1 on: the reset",
         .code = kFailElac1Fault,
         .text = "auF/CTLn ELAC 1 FAULT|" + kElac1Reset + "#",
         .alertKey = " 2700011",
         .sdPage = 11,
         .pageLimit = 1},
        {.name = "ELAC 1 already off: the title only",
         .code = kFailElac1Fault,
         .state = [] { Systems.ElacState[1] = 0; },
         .text = "auF/CTLn ELAC 1 FAULT|#",
         .alertKey = " 2700011",
         .sdPage = 11,
         .pageLimit = 1},
        {.name = "ELAC 1 on page 2: the right column only",
         .code = kFailElac1Fault,
         .step = 2,
         .text = "#",
         .alertKey = " 2700011",
         .sdPage = 11,
         .pageLimit = 1},
        {.name = "ELAC 2 past page 4: no page call",
         .code = kFailElac2Fault,
         .step = 5,
         .text = "#",
         .alertKey = " 2700012",
         .pageLimit = 1},
        {.name = "ELAC 2",
         .code = kFailElac2Fault,
         .text = "auF/CTLn ELAC 2 FAULT|" + kElac2Reset + "#",
         .alertKey = " 2700012",
         .sdPage = 11,
         .pageLimit = 1},
    });
}

// All rows end with the same alternate-law text. Without the mode latch there are two pages and
// both reset blocks. With the latch and the autopilot on there are three pages, the AP OFF title
// comes first, the key is expected as both warning and alert, and 99 is written to kApCommand.
TEST_F(AvionicsProcedures, BothElacsLongAfterOnset) {
    const std::string law =
        "auF/CTLn ALTN LAW|a      (PROT LOST)|bMAX SPEED.....320 KT/.77|b-SPD BRK......DO NOT USE#";
    // Expected as the alert key in every row, and as the warning key only in the latched rows.
    const std::string key = " 2700013";
    CheckRows({
        {.name = "no latched mode: two pages",
         .code = kFailElac12Fault,
         .text =
             "auF/CTLn ELAC 1 FAULT|" + kElac1Reset + "a      ELAC 2 FAULT|" + kElac2Reset + law,
         .alertKey = key,
         .sdPage = 11,
         .pageLimit = 2},
        {.name = "latched mode, autopilot on: AP OFF first, disconnect, three pages",
         .code = kFailElac12Fault,
         .state =
             [] {
                 // The latch and AP master together bring the AP OFF title, the warning key and
                 // the write. ElacState[1] = 0 drops the ELAC 1 reset block, and the ELAC 2 line
                 // then carries its full F/CTL prefix.
                 SimFlags.FmaModeCLatch = 1;
                 Sim.ApMaster = 1;
                 Systems.ElacState[1] = 0;
             },
         .text =
             "ruAUTO FLTn AP OFF|auF/CTLn ELAC 1 FAULT|auF/CTLn ELAC 2 FAULT|" + kElac2Reset + law,
         .warningKey = key,
         .alertKey = key,
         .sdPage = 11,
         .pageLimit = 3,
         .writes = {{kApCommand, 99}}},
        {.name = "page 4: the ELAC 2 line without its actions",
         .code = kFailElac12Fault,
         .state =
             [] {
                 // Same latch and autopilot as the row above, but with ELAC 1 left on and step 4.
                 // The expected text keeps both fault lines but neither reset block.
                 SimFlags.FmaModeCLatch = 1;
                 Sim.ApMaster = 1;
             },
         .step = 4,
         .text = "auF/CTLn ELAC 1 FAULT|a      ELAC 2 FAULT|" + law,
         .warningKey = key,
         .alertKey = key,
         .sdPage = 11,
         .pageLimit = 3},
    });
}

// Timed growth of ELAC 1+2 against the clock started by the first AtaHandle. At 0.5 s only ELAC 1
// shows, with two pages, no write and no law. At 1.5 s AP OFF and ELAC 2 appear, with three pages
// and one write of 99. At 2.5 s the control law is ALTN.
TEST_F(AvionicsProcedures, BothElacsGrowWithTime) {
    ResetForRow();
    SimFlags.FmaModeCLatch = 1;
    Sim.ApMaster = 1;
    AtaHandle();  // no failure yet: the failure clock starts here
    // The code is set only after the clock-start call, so every Advance below counts from that
    // call.
    Ecam.AtaCode = kFailElac12Fault;
    Advance(0.5);
    Call();
    EXPECT_EQ(Ecam.EcamMsgText, "auF/CTLn ELAC 1 FAULT|" + kElac1Reset + "#");
    EXPECT_EQ(Ecam.EcamPageLimit, 2);
    EXPECT_TRUE(link.writes.empty());
    // At 0.5 s the control law is still empty; it is first expected at 2.5 s.
    EXPECT_EQ(AutoFlight.ControlLaw, "");

    Advance(1.0);
    Call();
    EXPECT_EQ(Ecam.EcamMsgText, "ruAUTO FLTn AP OFF|auF/CTLn ELAC 1 FAULT|" + kElac1Reset +
                                    "a      ELAC 2 FAULT|" + kElac2Reset + "#");
    EXPECT_EQ(Ecam.EcamPageLimit, 3);
    // By 1.5 s exactly one write has gone to kApCommand, and its value is 99.
    EXPECT_EQ(WritesAt(kApCommand), std::vector<double>{99});

    Advance(1.0);
    Call();
    EXPECT_EQ(AutoFlight.ControlLaw, "ALTN");
    EXPECT_NE(Ecam.EcamMsgText.find("ALTN LAW"), std::string::npos);
}

}  // namespace
