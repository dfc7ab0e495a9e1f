/*
 * Builds the ECAM STATUS and INOP texts as lists of entries ended by "#". StatusPrep runs at most
 * once every 3 s. It clears INOP and adds entries from the hydraulic pressures, the cabin pressure
 * codes, the pump faults and system variables, then lets BuilderRules overwrite or extend both
 * lists for particular failure codes. InopAdd and StatusAdd both go through ListAdd, which adds an
 * entry only when it is absent and cuts it when its condition is zero. InopAdd can also set
 * StatusScenario, which keeps the previous STATUS text through a rebuild. A test section may
 * replace STATUS when no link is connected, and both lists are finally cut to their entry limits.
 */
#include "ecam/warnings/status_list.h"

#include <cmath>

#include "core/autopilot_command.h"
#include "core/clock.h"
#include "core/failure_codes.h"
#include "core/state/auto_flight.h"
#include "core/state/ecam_state.h"
#include "core/state/engine_data.h"
#include "core/state/program_state.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/systems_state.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/markup.h"
#include "ecam/warnings/status_script.h"

namespace {

// Between rebuilds both lists keep their last text.
constexpr double kRebuildSeconds = 3.0;
// A system below this pressure counts as lost in the hydraulic mask of the INOP list.
constexpr int32_t kHydLostPsi = 1500;
// Failure code of the double cabin pressure loss, also passed as the STATUS scenario that keeps
// the STATUS text.
constexpr int16_t kBothCabinPressLost = 122;
// Used only when INOP is empty and no scenario keeps the old STATUS text.
const char* const kNormalText = "g|||||||||                NORMAL#";

// Adds or cuts an entry of a "#"-ended list.
void ListAdd(std::string& list, const std::string& mess, int32_t cond, bool endEntry) {
    // An entry is looked up as its text followed by "#". With cond set and no match, the text is
    // appended, ended with "#" for INOP (endEntry) and bare for STATUS. With cond zero and a
    // match, erase(at) cuts the list from the match to its end.
    const size_t at = list.find(mess + "#");
    if (cond != 0) {
        if (at == std::string::npos) list += endEntry ? mess + "#" : mess;
    } else if (at != std::string::npos) {
        list.erase(at);
    }
}

// The approach text of the air data and inertial reference losses.
std::string AltnLawApproach(bool withIr, bool gravityGear) {
    // Replaces the STATUS list with the ALTN law approach pieces in this order. withIr adds the IR
    // line and ends CAT 1 ONLY with a break, and gravityGear adds the gravity extension line. The
    // result is left in Ecam.StatusItems and also returned.
    Ecam.StatusItems.clear();
    StatusAdd(DotText("bMAX SPEED", "320 KT", 25) + "||", 1);
    StatusAdd("wuAPPR PROC:n|", 1);
    StatusAdd(DotText("b -FOR LDG", "USE FLAP 3", 25) + "|", 1);
    StatusAdd(DotText("b -GPWS LDG FLAP 3", "ON", 25) + "||", 1);
    if (gravityGear) StatusAdd("bL/G...........GRVTY EXTN|", 1);
    StatusAdd("bAPPR SPD : VREF + 10 KT|", 1);
    StatusAdd(DotText("bLDG DIST PROC", "APPLY", 25) + "||", 1);
    StatusAdd("gALTN LAW : PROT LOST|", 1);
    StatusAdd("gWHEN L/G DN : DIRECT LAW|", 1);
    if (withIr) StatusAdd("gIR MAY BE AVAIL IN ATT|", 1);
    StatusAdd(withIr ? "gCAT 1 ONLY|" : "gCAT 1 ONLY", 1);
    return Ecam.StatusItems;
}

// A failure code and the STATUS and INOP texts that replace both lists outright.
struct FixedRule {
    int32_t code;
    const char* status;
    const char* inop;
};

// Failure codes whose lists the builder sets outright.
const FixedRule kFixedRules[] = {
    {kFailAp1Fault, "#", "aAP 1#"},
    {kFailAp2Fault, "#", "aAP 2#"},
    {kFailAftCargoSmoke, "w   .WHEN ON GROUND|BEFORE OPEN CRG DOORS:|b-PAX..........DISEMBARK",
     "aL+R CAB FAN#"},
    {kFailFwdCargoSmoke, "w   .WHEN ON GROUND|BEFORE OPEN CRG DOORS:|b-PAX..........DISEMBARK",
     "aL+R CAB FAN#"},
    {kFailAthrOffThrustLocked1, "gCAT 2 ONLY", "aA/THR#CAT 3#"},
    {kFailAthrOffThrustLocked2, "gCAT 2 ONLY", "aA/THR#CAT 3#"},
    {kFailAthrInop1, "gCAT 2 ONLY", "aA/THR#CAT 3#"},
    {kFailAthrInop2, "gCAT 2 ONLY", "aA/THR#CAT 3#"},
    {kFailApuGenFault, "g   ", "aAPU GEN#"},
    {kFailIr1Fault, "gIR MAY BE AVAILABLE IN ATT|CAT 3 SINGLE ONLY", "aIR 1#CAT 3 DUAL#GPWS TERR#"},
    {kFailIr2Fault, "gCAT 3 SINGLE ONLY", "aIR 2#CAT 3 DUAL#GPWS TERR#"},
    {kFailIr3Fault, "gCAT 3 SINGLE ONLY", "aIR 3#CAT 3 DUAL#GPWS#"},
    {kFailAdr1Fault, "gCAT 3 SINGLE ONLY", "aADR 1#CAT 3 DUAL#GPWS#"},
    {kFailAdr2Fault, "gCAT 3 SINGLE ONLY", "aADR 2#CAT 3 DUAL#"},
    {kFailAdr3Fault, "gCAT 3 SINGLE ONLY", "aADR 3#CAT 3 DUAL#"},
};

// The failure-code rules of the builder, in their order.
void BuilderRules() {
    // The table rules run first; the if-blocks below then replace or extend the lists for the dual
    // IR, ADR and slats codes.
    const int32_t code = Ecam.AtaCode;
    for (const FixedRule& r : kFixedRules)
        if (code == r.code) {
            Ecam.StatusItems = r.status;
            Ecam.InopItems = r.inop;
        }
    if (code == kFailIr12Fault) {
        AltnLawApproach(true, false);
        Ecam.InopItems = "aF/CTL PROT#IR 1+2#AP 1+2#A/THR#YAW DAMPER 1#GPWS TERR#TCAS#CAT 2#";
    }
    // Every code from the ADR 1+2 value to the ADR 1+2+3 value, inclusive, shares the disconnect
    // writes and the approach text; the INOP list of each code follows.
    if (code >= kFailAdr12Fault && code <= kFailAdr123Fault) {
        // Shared writes: the autopilot companion disconnects AP and A/THR; repeated every
        // rebuild while they stay engaged.
        if (Sim.ApMaster != 0) {
            SimWriteI(kApCommandOffset, kApDisconnect);
            SimRequest();
        }
        if (AutoFlight.FmaModeA != 0) {
            SimWriteI(kApCommandOffset, kAthrDisconnect);
            SimRequest();
        }
        // The gravity extension line appears only for ADR 1+3.
        AltnLawApproach(false, code == kFailAdr13Fault);
    }
    if (code == kFailAdr12Fault)
        Ecam.InopItems =
            "aF/CTL PROT#ADR 1+2#AP 1+2#A/THR#ATC/XPDR 1#ATC/XPDR 2#RUD TRV LIM 1#"
            "RUD TRV LIM 2#GPWS#CAT 2#";
    if (code == kFailAdr13Fault)
        Ecam.InopItems = "aF/CTL PROT#ADR 1+3#AP 1+2#A/THR#ATC XPDR 1#RUD TRV LIM 1#GPWS#CAT 2#";
    if (code == kFailAdr23Fault)
        Ecam.InopItems = "aF/CTL PROT#ADR 2+3#AP 1+2#A/THR#ATC/XPDR 2#RUD TRV LIM 2#CAT 2#";
    if (code == kFailAdr123Fault) Ecam.InopItems = "aF/CTL PROT#ADR 1+2+3#AP 1+2#A/THR#CAT 2#GPWS#";
    if (code == kFailSlatsLocked) {
        Ecam.StatusItems.clear();
        // The center tank pump line joins the first piece only while either center pump is on, and
        // the GPWS flap line only while gpwsflap3on is zero.
        std::string first = "wuAPPR PROCnr |b" + DotText("-FOR LDG", "USE FLAP 3", 25);
        if (GetVar("ctr1pump") != 0 || GetVar("ctr2pump") != 0)
            first += "|b" + DotText("-CTR TK PUMPS", "OFF", 25);
        if (GetVar("gpwsflap3on") == 0) first += "|b" + DotText("-GPWS LDG FLAP 3", "ON", 25);
        StatusAdd(first, 1);
        // The second piece starts a row of its own: joined on, its row ran over the separator.
        StatusAdd("|" + DotText("-LDG DIST PROC", "APPLY", 25) + "||bAPPR SPD : VREF + 25 KT|", 1);
        InopAdd("SLATS", 1);
    }
}

}  // namespace

// Keeps at most maxEntries entries ended by "#": after the maxEntries-th "#" the rest is erased.
// With fewer entries the list is unchanged, and a maxEntries of 0 clears it. Example: "A#B#C#"
// with 2 finds "#" at 1 and 3 and erases from 4, leaving "A#B#".
void BoundItemList(std::string& list, int maxEntries) {
    size_t at = 0;
    for (int n = 0; n < maxEntries; ++n) {
        at = list.find('#', at);
        if (at == std::string::npos) return;
        ++at;
    }
    list.erase(at);
}

// A non-zero scenario is recorded only when the entry's condition holds.
void InopAdd(const std::string& mess, int32_t cond, int16_t scenario) {
    ListAdd(Ecam.InopItems, mess, cond, true);
    if (cond != 0 && scenario != 0) Ecam.StatusScenario = scenario;
}

void StatusAdd(const std::string& mess, int32_t cond) {
    ListAdd(Ecam.StatusItems, mess, cond, false);
}

void StatusPrep() {
    // StatusScenario is cleared before the throttle check, so a throttled call also leaves it 0.
    Ecam.StatusScenario = 0;
    const double now = MonotonicSeconds();
    if (Ecam.StatusLastRun.Running && std::fabs(now - Ecam.StatusLastRun.Start) < kRebuildSeconds)
        return;
    Ecam.StatusLastRun = {true, now};

    const auto& hyd = Systems.MessageAnalyzeVar1;  // green, blue, yellow psi
    // The bits are green 1, yellow 2 and blue 4, matching the indexes of kHydNames. Example: green
    // 900, yellow 1200 and blue 3000 psi give mask 3, so "rG+Y HYD", "CAT 3" and "L + R AIL" are
    // added.
    const int mask = (hyd[0] < kHydLostPsi ? 1 : 0) | (hyd[2] < kHydLostPsi ? 2 : 0) |
                     (hyd[1] < kHydLostPsi ? 4 : 0);
    Ecam.InopItems.clear();
    InopAdd("EMER EXIT", static_cast<int16_t>(GetVar("emerexitlight")));
    // Hydraulic entries are added only while both engines' N2 is above 20.
    if (Engines.Eng1N2 > 20 && Engines.Eng2N2 > 20) {
        static const char* const kHydNames[] = {"",      "G HYD",    "Y HYD",    "rG+Y HYD",
                                                "B HYD", "rG+B HYD", "rB+Y HYD", "rG+B+Y HYD"};
        for (int m = 1; m <= 7; ++m) InopAdd(kHydNames[m], mask == m);
        InopAdd("CAT 3", mask == 3);
        InopAdd("L + R AIL", mask == 3);
    }
    if (SimFlags.SystemsPeerValue != 0) InopAdd("GALY/CAB", GetVar("Galley") == 0);
    InopAdd("CAB PR 1", Ecam.FailureCode == kFailNumCabPrSys1Fault);
    InopAdd("CAB PR 2", Ecam.FailureCode == kFailNumCabPrSys2Fault);
    InopAdd("CAB PR 1+2", Ecam.FailureCode == kBothCabinPressLost, kBothCabinPressLost);
    // noFailure is -1 with no active failure code and 0 otherwise, so the bitwise & passes the
    // pump fault value through only in the first case.
    const int32_t noFailure = Ecam.AtaCode == 0 ? -1 : 0;
    InopAdd("G ENG 1 PUMP", static_cast<int32_t>(GetVar("hydeng1fault")) & noFailure);
    InopAdd("Y ENG 2 PUMP", static_cast<int32_t>(GetVar("hydeng2fault")) & noFailure);

    // When CAB PR 1+2 has set StatusScenario, the STATUS text of the last rebuild stays; otherwise
    // STATUS restarts, with NORMAL only when INOP is empty.
    const bool keepStatus = Ecam.StatusScenario != 0;
    if (!keepStatus) {
        Ecam.StatusItems.clear();
        if (Ecam.InopItems.empty()) StatusAdd(kNormalText, 1);
    }
    // With the systems peer present and all three ADR variables at zero, both lists are set
    // outright; BuilderRules still runs afterwards and can overwrite them.
    if (SimFlags.SystemsPeerValue != 0 && GetVar("adr1") + GetVar("adr2") + GetVar("adr3") == 0) {
        Ecam.StatusItems =
            "bMANUEVER WITH CARE|SPD BRK........DO NOT USE||STBY INST....MAY BE UNREL||"
            "wuAPPR PROCn||bFOR LDG........USE FLAP3|LDG...........GRVTY EXTN";
        Ecam.InopItems =
            "aF/CTL PROT#RUD TRIM LIM#YAW DAMPER#AP 1+2#A/THR#CAB PR 1+2#GPWS#ATC/XPDR1#ATC "
            "XPDR2#";
    }
    BuilderRules();

    bool interpreted = false;
    // Any active failure code ends the status test section.
    if (Ecam.AtaCode != 0) Ecam.StatusTestSection = 0;
    if (Ecam.StatusTestSection != 0) {
        if (Program.LinkConnected) {
            Ecam.StatusTestSection = 0;  // test mode runs only without a simulator link
        } else {
            const std::string section = FindStatusTestSection();
            if (!section.empty()) Ecam.StatusItems = section;
        }
        // Inside this branch a non-empty STATUS list is interpreted even when the link has just
        // cleared the test section. An interpreted run also ends a non-empty INOP list with one
        // more "#".
        if (!Ecam.StatusItems.empty()) {
            InterpretStatusSection(Ecam.StatusItems);
            interpreted = true;
        }
    }
    if (interpreted && !Ecam.InopItems.empty()) Ecam.InopItems += "#";
    // A kept STATUS text is already ended; ending it again every run would add empty entries.
    const bool ended = !Ecam.StatusItems.empty() && Ecam.StatusItems.back() == '#';
    if (!Ecam.StatusItems.empty() && !(keepStatus && ended)) Ecam.StatusItems += "#";
    // Both lists are cut to their entry limits after the final "#" is added.
    BoundItemList(Ecam.StatusItems, kMaxStatusEntries);
    BoundItemList(Ecam.InopItems, kMaxInopEntries);
}
