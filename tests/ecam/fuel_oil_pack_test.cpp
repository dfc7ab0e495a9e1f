// Golden tables of the wing-tank, imbalance, oil, pack, tank-pump and engine checks and of
// the engine fire tests, run on the shipped chain.
#include "core/failure_codes.h"
#include "ecam/warnings/markup.h"
#include "fire_fuel_fixture.h"

namespace {

// Adds Running, which puts N1 at 60, N2 at 80 and the height at 3000, above the bounds the rows
// compare against (N1 12, N2 50, 1500 ft), so that a row only moves the value it tests.
class FuelOilPackProcedures : public FireFuelProcedures {
  protected:
    // Both engines running in flight.
    void Running(double radioAlt = 3000) {
        Engines.Eng1N1 = Engines.Eng2N1 = 60;
        Engines.Eng1N2 = Engines.Eng2N2 = 80;
        Sim.RadioAltSmooth = radioAlt;
    }
};

// Expected low-level text for side L or R: the title and two condition lines, then the cross-feed
// action (ON) and both pump actions (OFF), each dotted to 30. With cross-feed on, each action
// keeps its separator but loses its text, which leaves three empty lines.
std::string WingTank(const std::string& side, bool crossfeedOn) {
    std::string t = "auFUELn " + side + " WING TK LO LVL|w .IF NO FUEL LEAK AND|w  FUEL IMBALANCE|";
    for (const std::string& item :
         {std::string(" -FUEL X FEED"), " -" + side + " TK PUMP 1", " -" + side + " TK PUMP 2"}) {
        if (!crossfeedOn) t += " b" + DotText(item, item == " -FUEL X FEED" ? "ON" : "OFF", 30);
        t += "|";
    }
    return t;
}

// Expected pump caution. pumps is the number text of the title (2 or 1+2). The mode selector line
// comes only when modeLine is set, and its separator sits inside DotText's right part. The
// gravity-feed lines always follow.
std::string TankPumps(const std::string& side, const std::string& pumps, bool modeLine) {
    return "auFUELn " + side + " TK PUMP " + pumps + " LO PR|" +
           (modeLine ? "b" + DotText(" -ENG MODE SEL", "IGN|", 24) : "") + "w  .WHEN " + side +
           " TK FUEL RQRD :|b -" + side +
           " TK FEED...GRVTY ONLY|b PROC:GRVTY FUEL FEEDING|b AVOID NEGATIVE G FACTOR|";
}

// Bounds traced by the rows: 1649 in a tank is low and 1650 is not. An imbalance needs a
// difference above 1650, so 5000 against 3349 (1651) counts and 5000 against 3350 (1650) does not.
// With both tanks low, the left text comes first and the right key, written last, is the one left.
// Under a failure code, the failure's text replaces the procedure while the low-level key is still
// written.
TEST_F(FuelOilPackProcedures, WingTanksAndImbalance) {
    CheckRows({
        {.name = "left tank low: its procedure with every action to do",
         .state = [] { Sim.FuelLeft = 1649; },
         .text = WingTank("L", false),
         .alertKey = "fuelloleft"},
        {.name = "both low: left then right, the right key last",
         .state = [] { Sim.FuelLeft = Sim.FuelRight = 500; },
         .text = WingTank("L", false) + WingTank("R", false),
         .alertKey = "fuellorght"},
        {.name = "cross-feed on: the done actions leave empty lines",
         .state =
             [this] {
                 // The right tank alone is low with cross-feed on: the title and condition lines
                 // stay, and the three actions are blank.
                 Sim.FuelRight = 1000;
                 Put("fuelcrossfeed", 1);
             },
         .text = WingTank("R", true),
         .alertKey = "fuellorght"},
        {.name = "a tank at exactly 1650 is not low",
         .state = [] { Sim.FuelLeft = Sim.FuelRight = 1650; }},
        {.name = "imbalance above 1650",
         .state =
             [] {
                 Sim.FuelLeft = 5000;
                 Sim.FuelRight = 3349;
             },
         .text = "auFUELn IMBALANCE| b" + DotText(" -FUEL X FEED", "ON", 30) + "|",
         .alertKey = "fuelimbalance"},
        {.name = "imbalance with cross-feed on keeps its gap",
         .state =
             [this] {
                 // The right side is heavier here and the title is the same. With cross-feed on,
                 // the action line is dropped, leaving only the title and its separator.
                 Sim.FuelLeft = 3349;
                 Sim.FuelRight = 5000;
                 Put("fuelcrossfeed", 1);
             },
         .text = "auFUELn IMBALANCE|",
         .alertKey = "fuelimbalance"},
        {.name = "a difference of exactly 1650 is no imbalance",
         .state =
             [] {
                 Sim.FuelLeft = 5000;
                 Sim.FuelRight = 3350;
             }},
        {.name = "a failure code whose block sets hides the low-level procedure, its key stays",
         .code = kFailEng1OilFilterClog,
         .state = [] { Sim.FuelLeft = 1000; },
         .text = "auENG 1n OIL FILTER CLOG",
         .alertKey = "fuelloleft",
         .sdPage = 1,
         .pageLimit = 1},
    });
}

// Left low gives 1, right low gives 2, and both low give 2. A 4000 imbalance alone gives -1, and
// no condition gives 0.
TEST_F(FuelOilPackProcedures, LowLevelAlertIsWrittenOnEveryCall) {
    const struct {
        double left, right;
        int32_t alert;
    } cases[] = {
        {1000, 9000, 1}, {9000, 1000, 2}, {1000, 1000, 2}, {9000, 5000, -1}, {9000, 8000, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + " " + std::to_string(c.right));
        // Preset to 7 before each call, so a value left from the previous case cannot pass: every
        // case must write its own.
        Ecam.FuelLowLevelAlert = 7;
        Sim.FuelLeft = c.left;
        Sim.FuelRight = c.right;
        AtaHandle();
        EXPECT_EQ(Ecam.FuelLowLevelAlert, c.alert);
    }
}

// Oil low pressure needs the mode selector at 1 and N2 above 50; N2 of exactly 50 gives nothing,
// and 12.9 counts as low. With both engines low, engine 2 is checked second and its text and key
// replace engine 1's.
TEST_F(FuelOilPackProcedures, ChecksWhileNoFailureIsActive) {
    CheckRows({
        {.name = "oil low pressure, engine 1",
         .state =
             [this] {
                 Running();
                 Put("startselect", 1);
                 Systems.Eng1OilPress = 12.9;
                 Systems.Eng2OilPress = 60;
             },
         .text = "ruENG 1n OIL LO PR",
         .warningKey = "oil1lopr",
         .sdPage = 1},
        {.name = "oil low pressure on both engines: engine 2 is tested second",
         .state =
             [this] {
                 Running();
                 Put("startselect", 1);
                 Systems.Eng1OilPress = Systems.Eng2OilPress = 5;
             },
         .text = "ruENG 2n OIL LO PR",
         .warningKey = "oil2lopr",
         .sdPage = 1},
        {.name = "no oil warning with the mode selector other than 1",
         .state =
             [this] {
                 Running();
                 Put("startselect", 2);
                 Systems.Eng1OilPress = 5;
             }},
        {.name = "no oil warning with N2 at exactly 50",
         .state =
             [this] {
                 Running();
                 Put("startselect", 1);
                 Systems.Eng1OilPress = Systems.Eng2OilPress = 5;
                 Engines.Eng1N2 = Engines.Eng2N2 = 50;
             }},
        {.name = "both packs off above 1500 ft",
         .state =
             [this] {
                 // 1501 is just above the bound; the next row at 1500 shows the bound is
                 // exclusive.
                 Running(1501);
                 Put("pack1", 0);
                 Put("pack2", 0);
             },
         .text = "auAIRn PACK 1+2 OFF|",
         .alertKey = "bleedn12"},
        {.name = "both packs off at 1500 ft: nothing",
         .state =
             [this] {
                 Running(1500);
                 Put("pack1", 0);
                 Put("pack2", 0);
             }},
        {.name = "pack 1 off",
         .state =
             [this] {
                 Running();
                 Put("pack1", 0);
             },
         .text = "auAIRn PACK 1 OFF|",
         .alertKey = "bleedn1"},
        {.name = "pack 2 off",
         .state =
             [this] {
                 Running();
                 Put("pack2", 0);
             },
         .text = "auAIRn PACK 2 OFF|",
         .alertKey = "bleedn2"},
        {.name = "left tank pump 2 off: its number in the title and the key",
         .state =
             [this] {
                 // In these rows the fwd pumps belong to the left tank and the aft pumps to the
                 // right; with the selector not put to 2, the mode line appears.
                 Running();
                 Put("fwd2pump", 0);
             },
         .text = TankPumps("L", "2", true),
         .alertKey = "pumpl2",
         .sdPage = 6},
        {.name = "left pumps both off and right pump 1 off, mode selector at IGN",
         .state =
             [this] {
                 // Both left pumps off give 1+2 in one title. Right pump 1 follows, and its key is
                 // the last one written. The selector at 2 drops the mode line from both
                 // procedures.
                 Running();
                 Put("fwd1pump", 0);
                 Put("fwd2pump", 0);
                 Put("aft1pump", 0);
                 Put("startselect", 2);
             },
         .text = TankPumps("L", "1+2", false) + TankPumps("R", "1", false),
         .alertKey = "pumpr1",
         .sdPage = 6},
        {.name = "acknowledged: the pump caution calls no page",
         .state =
             [this] {
                 Running();
                 Put("aft2pump", 0);
                 // With acknowledged at -1, the text and key are unchanged, and the row expects no
                 // page.
                 Ecam.ProcedureAcknowledged = -1;
             },
         .text = TankPumps("R", "2", true),
         .alertKey = "pumpr2"},
        {.name = "engine 1 at 12 % N1: no left pump caution",
         .state =
             [this] {
                 Running();
                 Put("fwd1pump", 0);
                 // 12 % N1 is not above the pump check's bound, so no caution comes even with
                 // fwd1pump off.
                 Engines.Eng1N1 = 12;
             }},
        {.name = "a failure code stops these checks",
         .code = kFailEng1OilFilterClog,
         .state =
             [this] {
                 // Every check's trigger is set at once; with the failure code active, only the
                 // failure text is left and no key of these checks is expected.
                 Running();
                 Put("pack1", 0);
                 Put("fwd1pump", 0);
                 Put("startselect", 1);
                 Systems.Eng1OilPress = 5;
                 Systems.Eng1OilQty = Systems.Eng2OilQty = 10;
             },
         .text = "auENG 1n OIL FILTER CLOG",
         .sdPage = 1,
         .pageLimit = 1},
    });
}

// Without CheckRows the reset is called by hand. With the peer value at 0 and the three state
// arrays cleared, one AtaHandle call must skip the companion's checks, leaving no text although
// low oil pressure and pack 1 off would trigger them. It must also set every entry but index 0 to
// 1.
TEST_F(FuelOilPackProcedures, WithoutTheSystemsCompanionEveryFlightComputerWorks) {
    ResetForRow();
    SimFlags.SystemsPeerValue = 0;
    Systems.SecState = {};
    Systems.FacState = {};
    Systems.ElacState = {};
    Running();
    Put("startselect", 1);
    Put("pack1", 0);
    Systems.Eng1OilPress = 5;
    AtaHandle();
    EXPECT_EQ(Ecam.EcamMsgText, "") << "the companion's checks are skipped";
    EXPECT_EQ(Systems.SecState, (std::array<int16_t, 4>{0, 1, 1, 1}));
    EXPECT_EQ(Systems.FacState, (std::array<int16_t, 3>{0, 1, 1}));
    EXPECT_EQ(Systems.ElacState, (std::array<int16_t, 3>{0, 1, 1}));
}

// Each row's failure code chooses the procedure text. In the third row, engine 2's temperature of
// 160 still writes its alert key while the text stays the filter clog's.
TEST_F(FuelOilPackProcedures, EngineChecksWhileAFailureIsActive) {
    CheckRows({
        {.name = "oil filter clog: no key",
         .code = kFailEng1OilFilterClog,
         .text = "auENG 1n OIL FILTER CLOG",
         .sdPage = 1,
         .pageLimit = 1},
        {.name = "oil temperature at 155 on engine 1",
         .code = kFailEng1OilTemp,
         .state = [] { Systems.Eng1OilTemp = 155; },
         .text = "auENG 1n OIL HI TEMP",
         .alertKey = "oil1hitemp",
         .sdPage = 1,
         .pageLimit = 1},
        {.name = "a later check replaces the text, the earlier key stays",
         .code = kFailEng1OilFilterClog,
         .state = [] { Systems.Eng2OilTemp = 160; },
         .text = "auENG 1n OIL FILTER CLOG",
         .alertKey = "oil2hitemp",
         .sdPage = 1,
         .pageLimit = 1},
        {.name = "oil quantity low on engine 1 with N2 above 20",
         .code = kFailEng1OilQty,
         .state =
             [] {
                 // 3.9 is low, and N2 of 21 is above the 20 this check needs; engine 2's quantity
                 // of 10 keeps it out.
                 Systems.Eng1OilQty = 3.9;
                 Systems.Eng2OilQty = 10;
                 Engines.Eng1N2 = 21;
             },
         .text = "auENG 1n OIL LO QTY",
         .alertKey = "oil1loq",
         .sdPage = 1,
         .pageLimit = 1},
        {.name = "oil quantity low on engine 2 has its own key",
         .code = kFailEng2OilQty,
         .state =
             [] {
                 // Both quantities are low, but engine 1's N2 of 10 is not above 20, so only
                 // engine 2 reports.
                 Systems.Eng1OilQty = Systems.Eng2OilQty = 2;
                 Engines.Eng1N2 = 10;
                 Engines.Eng2N2 = 30;
             },
         .text = "auENG 2n OIL LO QTY",
         .alertKey = "oil2loq",
         .sdPage = 1,
         .pageLimit = 1},
        {.name = "N1 above the red line on both engines: engine 2 last, a red warning",
         .code = kFailEng1OilTemp,
         .state =
             [] {
                 // 102.1 on both engines exceeds 102. Engine 2, tested last, leaves the red
                 // warning text and its key, while the oil temperature of 200 leaves engine 1's
                 // alert key.
                 Systems.Eng1OilQty = Systems.Eng2OilQty = 10;
                 Systems.Eng1OilTemp = 200;
                 Engines.Eng1N1 = Engines.Eng2N1 = 102.1;
             },
         .text = "ruENG 2n N1 OVERLIMIT",
         .warningKey = "n1overl2",
         .alertKey = "oil1hitemp",
         .sdPage = 1,
         .pageLimit = 1},
        {.name = "N1 at the red line is no overlimit",
         .code = kFailEng1OilTemp,
         .state =
             [] {
                 Systems.Eng1OilQty = Systems.Eng2OilQty = 10;
                 // 102 itself is not above the line: no text and no key.
                 Engines.Eng1N1 = 102;
             },
         .pageLimit = 1},
    });
}

// Expected fire-test text for engine n. Each flag adds one optional action line (thrust lever
// IDLE, master OFF, fire push button PUSH); the agent, evacuation and shut-down lines always
// follow.
std::string FireTestText(const std::string& n, bool lever, bool master, bool button) {
    return "ruENG " + n + " FIREnb" +
           (lever ? "|b " + DotText("-THR LEVER " + n, "IDLE", 30) : "") +
           (master ? "| " + DotText("-ENG MASTER " + n, "OFF", 30) : "") +
           (button ? "| " + DotText("-ENG " + n + " FIRE P/B", "PUSH", 30) : "") + "| b" +
           DotText("-AGENT 1+2", "DISCH", 30) + "| b" + DotText("-EMER EVAC PROC", "APPLY", 30) +
           "|auENG " + n + "n sSHUT DOWNt|";
}

// Rows traced: with engine 1 cut off, every line shows. With throttle 500, the handle pulled and
// N1 at 20, no optional line shows. With both test switches on, engine 2's text replaces engine
// 1's and the low-level text, while the fuel key stays.
TEST_F(FuelOilPackProcedures, EngineFireTests) {
    CheckRows({
        {.name = "engine 1 test, engine stopped: every line, the ENG page",
         .state =
             [this] {
                 Put("TestExtL", 1);
                 Put("cutoffl", 1);
             },
         .text = FireTestText("1", true, true, true),
         .warningKey = "eng1firetest",
         .sdPage = 1},
        {.name = "engine 1 test, engine running with the lever at idle, button pushed",
         .state =
             [this] {
                 Put("TestExtL", 1);
                 Put("throttle1", 500);
                 // The pulled handle drops the push-button line.
                 Put("ENG1FireHandlePull", 1);
                 Engines.Eng1N1 = 20;
             },
         .text = FireTestText("1", false, false, false),
         .warningKey = "eng1firetest",
         .sdPage = 1},
        {.name = "engine 2 test replaces engine 1's and the low-level procedure",
         .state =
             [this] {
                 Sim.FuelLeft = 1000;
                 Put("TestExtL", 1);
                 Put("TestExtR", 1);
                 // 501 keeps the lever line that 500 removed for engine 1.
                 Put("throttle2", 501);
                 Put("cutoffr", 1);
                 Engines.Eng2N1 = 20;
             },
         .text = FireTestText("2", true, true, true),
         .warningKey = "eng2firetest",
         .alertKey = "fuelloleft",
         .sdPage = 1},
        {.name = "a test during a failure: the failure starts again at its first page",
         .code = kFailEng1OilFilterClog,
         .state = [this] { Put("TestExtR", 1); },
         .step = 3,
         .text = FireTestText("2", true, false, true),
         .warningKey = "eng2firetest",
         .sdPage = 1,
         .pageLimit = 1},
    });
    // The failure row started at step 3; the fire test must set the page step back to 1.
    EXPECT_EQ(Ecam.EcamPageStep, 1);
}

}  // namespace
