/*
 * Builds and draws the STATUS page from two "#"-separated lists: the working STATUS text, which
 * starts as Ecam.StatusItems, and the INOP SYS text in Ecam.InopItems. PageRules rewrites both for
 * the current failure code, page step and fire status; some rules also rewrite Ecam.StatusItems
 * itself or set the flight-control law. Entries cuts each list into entries. The left column
 * treats lowercase code letters as colour, underline and row marks and sets each glyph in a fixed
 * cell; the right column reads a leading colour letter and an optional trailing arrow mark.
 * statusDisp leaves one matrix pushed for its caller.
 */
#include "ecam/sd/page_status.h"

#include <GL/gl.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure_codes.h"
#include "core/state/auto_flight.h"
#include "core/state/ecam_state.h"
#include "core/state/sim_data.h"
#include "core/state/systems_state.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/markup.h"
#include "ecam/warnings/status_list.h"
#include "gl/kit.h"

namespace {

// Each STATUS glyph takes a 5.25-wide cell and each row is 10 high.
constexpr double kCellWidth = 5.25;
constexpr double kRowHeight = 10;
// At most 25 INOP entries are split off. DrawInopColumn then draws up to kMaxInopEntries of them.
constexpr int kInopEntriesTaken = 25;
// Thresholds on Sim.fsControlsOut7: above 1000 picks the second text of some rules, and above
// 16000 SetControlLaw writes DIRECT.
constexpr double kGearOut = 1000;
constexpr double kGearDown = 16000;

// The page's working STATUS text; the rules below set it and the INOP SYS list.
struct PageLists {
    // Starts as a copy of Ecam.StatusItems and, after the rules, is what statusDisp splits into
    // the left column.
    std::string shown;
};

bool Off(const char* name) {
    return GetVar(name) == 0;
}

// Shared write: the data cycle's flight-control reading and the warnings read the law.
void SetControlLaw() {
    // The law becomes ALTN, or DIRECT once fsControlsOut7 is above 16000. Only the rules that
    // degrade the flight-control law call this.
    AutoFlight.ControlLaw = "ALTN";
    if (Sim.fsControlsOut7 > kGearDown) AutoFlight.ControlLaw = "DIRECT";
}

// Empties the STATUS text, appends the pieces, ends it and makes it the working text.
void Rebuild(PageLists& p, const std::vector<std::string>& pieces) {
    // The trailing "#" ends the last piece so Entries keeps it. Because Ecam.StatusItems itself
    // changes, the next frame's statusDisp starts from this text.
    Ecam.StatusItems.clear();
    for (const std::string& piece : pieces) StatusAdd(piece, 1);
    Ecam.StatusItems += "#";
    p.shown = Ecam.StatusItems;
}

// A rule that sets fixed texts when the code matches. Every matching entry applies in table order.
struct FixedPageRule {
    int32_t code;
    const char* shown;  // nullptr: the working text stays
    const char* inop;
};

// The DMC rules change only the INOP text. The FWC 1+2 rule empties both texts.
const FixedPageRule kFixedPageRules[] = {
    {kFailCabPrLdgElevFault, "gCAT 1 ONLY#", "aAP 1+2#A/THR#"},
    {kFailDmc1Fault, nullptr, "DMC 1#"},
    {kFailDmc2Fault, nullptr, "DMC 2#"},
    {kFailDmc3Fault, nullptr, "DMC 3#"},
    {kFailFwc1Fault, "gCAT 3 SINGLE ONLY#", "CAT 3 DUAL#FWC 1#"},
    {kFailFwc2Fault, "gCAT 3 SINGLE ONLY#", "CAT 3 DUAL#FWC 2#"},
    {kFailFwc12Fault, "", ""},
};

// Pieces passed to Rebuild. One piece may hold several rows split by "|", with u and n turning
// underline on and off.
const char* const kCabPressText[] = {
    "auMAN CAB PR CTRLn|bTGT V/S: CLIMB 500 FT/MIN|TGT V/S: DESC 300 FT/MIN|",
    "|wuA/C FLn        uCAB ALT TGTn",
    "|b   390        8000",
    "|b   350        7000",
    "|b   300        5500",
    "|b   250        3000",
    "|b   <200       0|",
    "|w  DURING FINAL APPR:",
    "|b-V/S CTL...... FULL UP"};

// Shared by the early-step lists of the two green hydraulic low-pressure rules.
const char* const kGreenHydInop =
    "aGREEN HYD#SPLR 1+5#CAT 3 DUAL#AUTO BRK#NORM BRK#L/G RETRACT#REVERSER 1#YAW DAMPER 1#";

// The page's failure-code rules, in their order; a later match overrides an earlier one.
void PageRules(PageLists& p) {
    // INOP text is written straight into Ecam.InopItems, so a code with no rule leaves the list
    // from an earlier frame. The STATUS text starts again from Ecam.StatusItems each frame.
    const int32_t code = Ecam.AtaCode;
    const int16_t step = Ecam.EcamPageStep;
    std::string& inop = Ecam.InopItems;
    for (const FixedPageRule& r : kFixedPageRules)
        if (code == r.code) {
            if (r.shown) p.shown = r.shown;
            inop = r.inop;
        }
    if (code == kFailPack1Overheat) {
        // The PACK 1 ON line is added only while Systems.Pack1 is zero; PACK 2 has no such test.
        Rebuild(p, {"w WHEN PACK OVHT OUT :|", Systems.Pack1 == 0 ? "bPACK 1............ON|" : ""});
        inop = "PACK 1#";
    }
    if (code == kFailPack2Overheat) {
        Rebuild(p, {"w WHEN PACK OVHT OUT :|", "bPACK 2............ON|"});
        inop = "PACK 2#";
    }
    if (code == kFailCabPrSys12Fault || code == kFailExcessCabAlt ||
        code == kFailExcessCabAltRapidDecomp || code == kFailExcessCabAltSys12Fault) {
        Rebuild(p, std::vector<std::string>(std::begin(kCabPressText), std::end(kCabPressText)));
        inop = "CAB PR 1+2#";
    }
    // Integer division matches every code from 3200010 to 3200019. AtaMode 123 picks the first
    // text.
    if (code / 10 == 320001) {
        if (Ecam.AtaMode == 123) {
            p.shown = "bMAX SPEED........250/.60||gINCREASED FUEL CONSUMP#";
            inop = "L/G DOOR#";
        } else {
            p.shown = "gL/G...........GRVTY EXTN#";
        }
    }
    if (code == kFailRa1Fault) {
        p.shown = "gCAT 2 ONLY#";
        inop = "RA 1#CAT 3#GPWS#";
    }
    if (code == kFailRa2Fault) {
        p.shown = "gCAT 2 ONLY#";
        inop = "RA 2#CAT 3#";
    }
    // Applies only from page step 2. The gpwsflap3on variable being 0 adds the flap 3 line.
    if (code == kFailRa12Fault && step > 1) {
        const bool flap3Off = Off("gpwsflap3on");
        if (Sim.fsControlsOut7 > kGearOut) {
            p.shown = std::string(
                          "bMAX SPEED........320/.77|MANEUVER WITH CARE|USE SPD BRK WITH "
                          "CARE||wuAPPR PROC:|bn") +
                      (flap3Off ? " -FOR LDG......USE FLAP 3|" : "") +
                      " -GPWS LDG FLAP 3......ON|bMAN PITCH TRIM........USE|APPR SPD : VREF + "
                      "10 KT|LDG DIST PROC.......APPLY|||gDIRECT LAW#";
        } else {
            p.shown = std::string("b") + (flap3Off ? "FOR LDG........USE FLAP 3|" : "") +
                      "GPWS LDG FLAP 3........ON|APPR SPD : VREF + 10 KT|LDG DIST "
                      "PROC.......APPLY||gWHEN L/G DN : DIRECT LAW#";
        }
        inop = "RA 1+2#A/CALLOUT#GPWS#CAT 2#REAC W/S DET#TCAS#";
    }
    if (code == kFailFcu1Fault || code == kFailFcu2Fault) {
        // A lone "#" splits into one empty entry, which leaves the STATUS column blank.
        p.shown = "#";
        inop = code == kFailFcu1Fault ? "FCU 1#" : "FCU 2#";
    }
    if (code == kFailFcu12Fault) {
        p.shown = "gPFD BARO REF : STD ONLY|gCAT 2 ONLY#";
        inop = "FCU 1+2#AP 1+2#A/THR#GPWS TERR#";
    }
    if (code == kFailAthrOff) {
        p.shown = "gCAT 1 ONLY#";
        inop = "AP 1+2#A/THR#CAT 2#GPWS TERR#";
    }
    if (code == kFailSdac1Fault) inop = "SDAC 1#";
    if (code == kFailSdac2Fault) inop = "SDAC 2#";
    if (code == kFailSdac12Fault) inop = "SDAC 1+2#";
    if (code == kFailApuFireA || code == kFailApuFireB || code == kFailApuAutoShutdown)
        inop = "APU#";
    if (code == kFailHydGreenYellowLoPress) {
        // Steps 0 to 6 show the first lists. From step 7 the second lists apply and the control
        // law is set.
        if (step < 7) {
            p.shown =
                "bL/G...........GRVTY EXTN|LDG DIST PROC......APPLY||bFUEL CONSUMPT "
                "INCRSD||gALTN Y BRK WITH A/SKID|gSLATS FLAPS SLOW|CAT 3 SINGLE ONLY#";
            inop = kGreenHydInop;
        } else {
            p.shown = std::string(
                          "bMAX SPEED........320/.77|MAX BRK PR.......1000PSI|MANEUVER "
                          "WITH CARE||bFUEL CONSUMPT INCRSD||") +
                      (Off("gpwsflap3on") ? " -FOR LDG.....USE FLAP 3|" : "") +
                      (Off("gpwsflapoff") ? " -GPWS FLAP MODE.....OFF|" : "") +
                      "w -WHEN CONF 3 AND VAPP:|b -L/G........GRVTY EXTN|APPR SPD : VREF + 25 "
                      "KT|LDG DIST PROC.......APPLY|||gALTN LAW : PROT LOST|WHEN L/G DN : "
                      "DIRECT LAW|BRK Y ACCU PR ONLY|SLATS SLOW#";
            inop =
                "rG+Y HYD#aF/CTL PROT#STABILIZER#REVERSER 1+2#SPLR 1+2+4+5#FLAPS#YAW "
                "DAMPER#AP 1+2#ANTI SKID#N/W STRG#NORM BRK#AUTO BRK#L/G RETRACT#CARGO "
                "DOOR#CAT 2#";
            SetControlLaw();
        }
    }
    if (code == kFailHydGreenBlueLoPress) {
        if (step < 7) {
            p.shown =
                "bL/G...........GRVTY EXTN|LDG DIST PROC......APPLY|bFUEL CONSUMPT "
                "INCRSD||gFMS PRED UNRELIABLE|gALTN Y BRK WITH A/SKID|gSLATS FLAPS "
                "SLOW|CAT 3 SINGLE ONLY#";
            inop = kGreenHydInop;
        } else {
            p.shown = std::string(
                          "bMAX SPEED........320/.77|MANEUVER WITH CARE|SPD BRK.......DO "
                          "NOT USE|| -A/THR..............OFF|") +
                      (Off("gpwsflap3on") ? " -FOR LDG.....USE FLAP 3|" : "") +
                      (Off("gpwsflapoff") ? " -GPWS LDG FLAP 3.....ON|" : "") +
                      "|w   .WHEN SPD 200 KT:|b -L/G........GRVTY EXTN|APPR SPD : VREF + 25 "
                      "KT|LDG DIST PROC.......APPLY||gALTN LAW : PROT LOST|WHEN L/G DN : DIRECT "
                      "LAW|gFUEL CONSUMPT INCRST|gFMS PRED UNRELIABLE|gFLAPS SLOW#";
            inop =
                "rG+B HYD#aF/CTL PROT#L ELEV#L+R AIL#SPLR 1+3+5#SLATS#AP 1+2#AUTO BRK#NORM "
                "BRK#L/G RETRACT#REVERSER 1#EMER GEN#B ELEC PUMP#YAW DAMPER 1#CAT 2#";
            SetControlLaw();
        }
    }
    if (code == kFailElecEmerConfig) {
        const bool gearOut = Sim.fsControlsOut7 > kGearOut;
        // The gear threshold picks the law text at the end, and Gpwsflap3On picks between two
        // approach texts.
        p.shown = std::string(
                      "bMIN RAT SPEED.....140 KT|MAX SPEED.........320 KT|MAX BRK "
                      "PR.......1000PSI|bFUEL GRVITY FEED|AVOID NEGATIVE G FACTOR||") +
                  (GetVar("Gpwsflap3On") != 0
                       ? "wuAPPR PROC:n|b -FOR LDG: USE FLAP 3||APPR SPD : VREF+10/140KT|LDG "
                         "DIST PROC......APPLY||"
                       : "wuAPPR PROC:n|b -FOR LDG.....USE FLAP 3||APPR SPD : VREF+10/140KT|LDG "
                         "DIST PROC......APPLY||") +
                  "bFUEL CONSUMPT INCRSD|FMS PRED UNRELIABLE||" +
                  (gearOut ? "gDIRECT LAW|S/FLAPS SLOW#"
                           : "gALTN LAW : PROT LOST|WHEN L/G DN : DIRECT LAW|SLATS/FLAPS: SLOW#");
        SetControlLaw();
        inop =
            "aF/CTL PROT#REVERSER 1+2#ADR 2+3#IR 2#RA 1+2#SPLR 1+2+5#SEC 2+3#A/CALL OUT#AP "
            "1+2#A/THR#FUEL PUMPS#ANTI SKID#N/W STRG#CAT 2#";
    }
    if (code == kFailHydGreenRsvrOvht) {
        p.shown =
            "wuAPPR PROCn aHYD LO PR|  w.IF GREEN OVHT OUT:|b-GREEN ENG 1 PUMP.....ON|-PTU"
            "................AUTO||LDG DIST PROC.....APPLY||gSLATS FLAPS SLOW|CAT 3 SINGLE "
            "ONLY#";
        inop =
            "aGREEN HYD#SPLR 1+5#CAT 3 DUAL#AUTO BRK#NORM BRK#L/G RETRACT#REVERSER 1#YAW "
            "DAMPER#";
    }
    if (code == kFailHydBlueRsvrOvht) {
        p.shown =
            "wuAPPR PROCn aHYD LO PR|  w.IF BLUE OVHT OUT:|b-BLUE ELEC PUMP.......ON|-PTU"
            "................AUTO||LDG DIST PROC.....APPLY||gSLATS SLOW|CAT 3 SINGLE ONLY#";
        inop = "aBLUE HYD#SPLR 3#CAT 3 DUAL#B ELEC PUMP#";
    }
    if (code == kFailHydYellowRsvrOvht) {
        p.shown =
            "wuAPPR PROCn||aHYD LO PR|  w.IF YELLOW OVHT OUT:|b-YELLOW ENG 2 PUMP....ON||"
            "LDG DIST PROC......APPLY||FUEL CONSUMPT INCRSD||gFMS PRED UNRELIABLE||FLAPS "
            "SLOW|CAT 3 SINGLE#";
        inop = "aYELLOW HYD#SPLR 2+4#CAT 3 DUAL#N/W STRG#REVERSER 2#YAW DAMPER 2#";
    }
    if (code == kFailFac1Fault || code == kFailFac2Fault) {
        p.shown = "gCAT 3 SINGLE ONLY#";
        inop = code == kFailFac1Fault ? "aFAC 1#CAT 3 DUAL#" : "aFAC 2#CAT 3 DUAL#";
    }
    if (code == kFailFac12Fault) {
        p.shown = std::string(
                      "bMAX SPEED.........320 KT|bRUD WITH CARE ABV 160 KT||wuAPPR PROCn| "
                      "b-FOR LDG.....USE FLAP 3|") +
                  (Off("gpwsflap3on") ? " -GPWS LDG FLAP 3.....ON|" : "") +
                  "|APPR SPD.......VREF+10KT|LDG DIST PROC......APPLY|||gALTN LAW : PROT "
                  "LOST|WHEN L/G DN : DIRECT LAW#";
        inop = "aA/THR#F/CTL PROT#FAC 1+2#AP 1+2#A/THR#CAT 2#REAC W/S DET#";
        SetControlLaw();
    }
    if (code == kFailEng1BleedLeak || code == kFailLeftWingLeak || code == kFailEng2BleedLeak ||
        code == kFailRightWingLeak) {
        p.shown =
            "bAVOID ICING CONDITIONS|w .IF SEVERE ICE ACCRETION|bMIN SPD......VLS+10/G "
            "DOT|MANEUVER WITH CARE|LDG DIST PROC.......APPLY#";
        inop = code == kFailEng1BleedLeak || code == kFailLeftWingLeak
                   ? "aWING A.ICE#ENG 1 BLEED#PACK 1#"
                   : "aWING A.ICE#ENG 2 BLEED#PACK 2#";
    }
    if (code == kFailIdg1Overheat || code == kFailIdg2Overheat) {
        const std::string gen = code == kFailIdg1Overheat ? "GEN 1#" : "GEN 2#";
        p.shown = "gCAT 3 SINGLE ONLY#";
        inop = Off("apustartavail") ? "aCAT 3 DUAL#MAIN GALLEY#" + gen : "aCAT 3 DUAL#" + gen;
    }
    if (code == kFailAcBus1Fault) {
        p.shown = "bLDG DIST PROC....APPLY||bFUEL CONSUMPT INCRSD|gSLATS SLOW|CAT 2 ONLY#";
        // The list changes at step 10. The first list's last entry ends in "p", which makes
        // DrawInopColumn drop that letter and draw the arrow.
        inop = step < 10 ? "aBLUE HYD#SPLR 3#ADR 3#RA 1#CAPT TAT#L WSHLD HEAT#L WNDW HEAT#CAT "
                           "3#L+R TK PUMP 1#CTR TK PUMP 1#VENT BLOWER#GALLEY FAN#GRC VENT#GRD "
                           "COOL#MAIN GALLEY#B ELEC PUMPp#"
                         : "BSCU CH 1#DMC 3#GPWS#LAV DET#REVERSER 1#";
    }
    if (code == kFailAcBus2Fault) {
        p.shown = "bLDG DIST PROC....APPLY||gCAB TEMP CKPT CTL ONLY|SLATS SLOW|CAT 2 ONLY#";
        // The first list stays through step 12 and the second starts at 13.
        inop = step <= 12 ? "aADR2 #YELLOW ELEC PUMP#SDAC 2#FWC 2#DMC 2#L WSHLD HEAT#LGCIU 2#RA "
                            "2#F/O PITOT#F/O AOA#F/O TAT#R WNDW HEAT#L+R TK PUMP 2#"
                          : "aRUD TRV LIM 2#REVERSER 2#VENT EXTRACT#PACK 2 REGUL#MAIN "
                            "GALLEY#YAW DAMPER 2#RUD TRIM 2#CAT 2#CTR TK PUMP 2#BRK SYS 2#BSCU "
                            "CH 2#ILS 2#GPS 2#ATC 2#";
    }
    if (code == kFailGen1Fault || code == kFailGen2Fault) {
        p.shown = "gCAT 3 SINGLE ONLY#";
        inop = code == kFailGen1Fault ? "aCAT 3 DUAL#GEN 1#" : "aCAT 3 DUAL#GEN 2#";
        // MAIN GALLEY is added only while apustartavail reads 0.
        if (Off("apustartavail")) inop += "MAIN GALLEY#";
    }
    if (code == kFailElac1Fault || code == kFailElac2Fault) {
        p.shown = "gCAT 3 SINGLE ONLY#";
        inop = code == kFailElac1Fault ? "aELAC 1#CAT 3 DUAL#" : "aELAC 2#CAT 3 DUAL#";
    }
    if (code == kFailElac12Fault) {
        p.shown =
            std::string("bMAX SPEED.........320 KT||wuAPPR PROC:n|b -FOR LDG....USE FLAP 3|") +
            (Off("gpwsflap3on") ? "b -GPWS FLAP 3.........ON|" : "") +
            "|bAPPR SPD....VREF + 10KT|bLDG DIST PROC......APPLY||gALTN LAW : PROT "
            "LOST|gWHEN L/G DN : DIRECT LAW|CAT 1 ONLY|#";
        inop = "aF/CTL PROT#L+R AIL#ELAC 1+2#AP 1+2#";
        SetControlLaw();
    }
    if (code == kFailSec1Fault) {
        p.shown = "b-SPD BRK.....DO NOT USE|bLDG DIST PROC.....APPLY|#";
        inop = "aSPLRS 2+4#SEC 1#";
    }
    if (code == kFailSec2Fault) {
        p.shown = "bLDG DIST PROC.....APPLY|#";
        inop = "aSPLR 5#SEC 2#";
    }
    if (code == kFailSec3Fault) {
        p.shown = "bLDG DIST PROC.....APPLY|#";
        inop = "aSPLRS 1+2#SEC 3#";
    }
    if (code == kFailSec123Fault) {
        p.shown = std::string(
                      "b-MAX SPEED ......320 KT|b-SPD BRK.....DO NOT USE||wuAPPR "
                      "PROC:n|b-FOR LDG.....USE FLAP 3|") +
                  (Off("gpwsflap3on") ? "b-GPWS FLAP 3.........ON|" : "") +
                  "|bAPPR SPD : VREF + 10KT|bLDG DIST PROC.....APPLY||wWHEN L/G DN AND AP "
                  "OFF:|gDIRECT LAW|ALTN LAW : PROT LOST|#";
        inop = "aF/CTL PROT#REVERSER 1+2#SPLRS#SEC 1+2+3#AUTO BRK#";
        SetControlLaw();
    }
    if (code == kFailSlatSys1Fault || code == kFailSlatSys2Fault) {
        // This rule appends to the working text instead of replacing it. Its INOP text "a#"
        // becomes one entry that draws empty once the colour letter is removed.
        p.shown += "gSLATS SLOW#";
        inop = "a#";
    }
    if (code == kFailFlapSys1Fault) {
        p.shown = std::string("gENG 1 APPR IDLE ONLY|") +
                  (Off("gpwsflapoff") ? DotText("b -GPWS FLAP MODE", "OFF", 24) + "|" : "") +
                  "gFLAPS SLOW#";
        inop = "a#";
    }
    if (code == kFailFlapSys2Fault) {
        p.shown = "gENG 2 APPR IDLE ONLY|gFLAPS SLOW#";
        inop = "a#";
    }
    if (code == kFailFlapsFault) {
        // The placard speed and lever position are those the E/WD warning pass left.
        const std::string landingFlap =
            Ecam.VfeLeverPos < 4
                ? (Off("gpwsflap3on") ? DotText("b -FOR LDG", "USE FLAP 3", 24) + "|" : "")
                : DotText("bFLAPS", "KEEP CONF FULL", 24) + "|";
        // VfeLimit is printed as a plain integer. A nonzero fsControlsOut1 adds the fuel lines.
        p.shown = "bMAX SPEED.........." + std::to_string(Ecam.VfeLimit) +
                  "||bFLAPS LEVER....RECYCLE||" +
                  (Sim.fsControlsOut1 != 0 ? "bFUEL CONSUMPT INCRSD|FMS PRED UNRELIABLE||" : "") +
                  "wuAPPRPROC:n|" + landingFlap +
                  (Off("gpwsflapoff") ? DotText("b -GPWS FLAP MODE", "OFF", 24) + "|" : "") +
                  (Off("gpwsflap3on") ? DotText("b -GPWS LDG FLAP 3", "ON", 24) + "|" : "") +
                  "|bAPPR SPD......VREF+15KT|bLDG DIST PROC.....APPLY||gENG 1 APPR IDLE "
                  "ONLY|gENG 2 APPR IDLE ONLY|gFUEL CONSUMPT INCRSD|FMS PRED UNRELIABLE|#";
        inop = "aFLAPS#AP 1+2#A/THR#";
    }
    if (code == kFailFlapsLocked || code == kFailFlapsSlatsFault) {
        p.shown = std::string("wuAPPRPROC:n|") +
                  (Off("gpwsflap3on") ? DotText("b -FOR LDG", "USE FLAP 3", 24) + "|" : "") +
                  (Off("gpwsflapoff") ? DotText("b -GPWS FLAP MODE", "OFF", 24) + "|" : "") +
                  "|bAPPR SPD......VREF+15KT|bLDG DIST PROC.....APPLY||gENG 1 APPR IDLE "
                  "ONLY|gENG 2 APPR IDLE ONLY#";
        inop = "aFLAPS#";
    }
    // Shared by the two windmill rules, and only those.
    const std::string bleedText = "wIF PERF PERMITS :|" + DotText("b -X BLEED", "OPEN", 24) +
                                  "||gONE PACK ONLY IF WAI ON|CAT 3 SINGLE ONLY#";
    const char* const icingText = "bAVOID ICING CONDITIONS||gCAT 3 SINGLE ONLY#";
    if (code == kFailEng1FailWindmill) {
        p.shown = bleedText;
        inop = "aCAT 3 DUAL#ENG 1 BLEED#PACK 1#GEN 1#G ENG 1 PUMP#";
    }
    if (code == kFailEng2FailWindmill) {
        p.shown = bleedText;
        inop = "aCAT 3 DUAL#ENG 2 BLEED#PACK 2#GEN 2#Y ENG 2 PUMP#";
    }
    const char* const engine1Icing =
        "aWING A.ICE#CAT 3 DUAL#ENG 1 BLEED#PACK 1#MAIN GALLEY#GEN 1#G ENG 1 PUMP#";
    const char* const engine2Icing =
        "aWING A.ICE#CAT 3 DUAL#ENG 2 BLEED#PACK 2#MAIN GALLEY#GEN 2#Y ENG 2 PUMP#";
    if (code == kFailEng1FailSeized) {
        p.shown = icingText;
        inop = engine1Icing;
    }
    if (code == kFailEng2FailSeized) {
        p.shown = icingText;
        inop = engine2Icing;
    }
    // An engine fire's lists come last, over whatever the failure code gave.
    if (Ecam.FireStatus == 51) {
        // FireStatus 51 and 52 repeat the seized-engine lists, and they come after every
        // failure-code rule.
        p.shown = icingText;
        inop = engine1Icing;
    }
    if (Ecam.FireStatus == 52) {
        p.shown = icingText;
        inop = engine2Icing;
    }
}

// Splits a "#"-ended list into at most maxEntries entries; text after the last "#" is dropped.
std::vector<std::string> Entries(std::string text, int maxEntries) {
    std::vector<std::string> out;
    // Each entry is the text up to a "#" without it. "RA 1#CAT 3#" gives "RA 1" and "CAT 3", and a
    // text without "#" gives no entries. Empty entries between two "#" are kept.
    for (size_t at;
         (at = text.find('#')) != std::string::npos && static_cast<int>(out.size()) < maxEntries;) {
        out.push_back(text.substr(0, at));
        text.erase(0, at + 1);
    }
    return out;
}

// Whether the STATUS column draws the character (it is not a code of the column).
bool StatusCell(char c) {
    // The letters g, a, r, y, b, w, u, n and the "|" are codes. Every other character, uppercase
    // included, is drawn.
    return std::string_view("garybwun|").find(c) == std::string_view::npos;
}

// Where the glyphs of an entry sit in their cells, row by row of the entry.
std::vector<std::vector<float>> EntryOffsets(const std::string& entry) {
    // "|" starts a new row and is not drawn, so the rows here line up with the entryRow count in
    // DrawStatusColumn.
    std::vector<std::string> rows(1);
    for (char c : entry) {
        if (c == '|') rows.emplace_back();
        if (StatusCell(c)) rows.back() += c;
    }
    std::vector<std::vector<float>> offsets;
    for (const std::string& cells : rows) offsets.push_back(CellOffsets(cells, 10, kCellWidth));
    return offsets;
}

void DrawStatusColumn(const std::vector<std::string>& entries) {
    // The row count runs on across entries. Each entry starts on the next row, and the colour
    // carries over from the previous entry until a colour letter changes it.
    int row = 0;
    for (const std::string& entry : entries) {
        ++row;
        int column = 1;
        bool underline = false;
        const std::vector<std::vector<float>> offsets = EntryOffsets(entry);
        size_t entryRow = 0;
        for (char c : entry) {
            switch (c) {
                case 'g':
                    glGreen();
                    continue;
                case 'a':
                    glamber();
                    continue;
                case 'r':
                    glRed();
                    continue;
                case 'y':
                    glYellow();
                    continue;
                case 'b':
                    glBlue();
                    continue;
                case 'w':
                    glWhite();
                    continue;
                case 'u':
                    underline = true;
                    continue;
                case 'n':
                    underline = false;
                    continue;
                case '|':
                    ++row;
                    ++entryRow;
                    column = 1;
                    continue;
                default:
                    break;
            }
            // Cell and row give the place: the third glyph on the second row sits at x -79.5, y
            // 65.
            const float x = static_cast<float>(-90 + (column - 1) * kCellWidth);
            const float y = static_cast<float>(75 - (row - 1) * kRowHeight);
            // The offset lookup uses entryRow and column counted by the same code rules as
            // EntryOffsets, so the indexes stay in step.
            const std::span<const float> set(offsets[entryRow]);
            glTextCells(std::string(1, c), x, y, 0, 10, kCellWidth, set.subspan(column - 1, 1));
            if (underline) glTextCells("_", x, y, 0, 10, kCellWidth);
            ++column;
        }
    }
}

// Entry i is drawn at y 75 - 10(i+1), so the first sits at 65. A page-wide arrow is drawn once if
// any entry asked for it.
void DrawInopColumn(const std::vector<std::string>& entries) {
    bool arrow = false;
    for (size_t i = 0; i < entries.size() && i < static_cast<size_t>(kMaxInopEntries); ++i) {
        std::string e = entries[i];
        glamber();
        // The colour letter stands at the start; "p" at the end asks for the arrow.
        if (e.find('r') != std::string::npos) {
            glRed();
            e.erase(0, 1);
        } else if (e.find('g') != std::string::npos) {
            glGreen();
            e.erase(0, 1);
        } else if (e.find('y') != std::string::npos) {
            glYellow();
            e.erase(0, 1);
        } else if (e.find('a') != std::string::npos) {
            glamber();
            e.erase(0, 1);
        } else if (e.find('p') != std::string::npos) {
            e.pop_back();
            arrow = true;
        }
        glText(e, 53, static_cast<float>(75 - 10.0 * static_cast<double>(i + 1)), 0, 10);
    }
    if (!arrow) return;
    // This shift stays in effect, which is why statusDisp wraps this call in its own push and pop.
    glTranslated(71, -25, 0);
    Mygllinewidth(4);
    glGreen();
    glLine(-15, -85, -15, -95);
    glLine(-15, -95, -18, -92);
    glLine(-15, -95, -12, -92);
}

std::string TrimRight(const std::string& s) {
    // An empty or all-blank string gives "".
    const size_t e = s.find_last_not_of(' ');
    return e == std::string::npos ? "" : s.substr(0, e + 1);
}

}  // namespace

void statusDisp() {
    // The rules run before splitting, so both columns show the rewritten texts.
    PageLists p{Ecam.StatusItems};
    PageRules(p);
    const std::vector<std::string> status = Entries(p.shown, kMaxStatusEntries);
    const std::vector<std::string> inop = Entries(Ecam.InopItems, kInopEntriesTaken);

    glTextCenter("STATUS", 10, 95, 0, 14);
    glTextCenter("______", 10, 95, 0, 14);
    Mygllinewidth(2);
    glPushMatrix();  // left saved: the dispatcher restores it after the data strip
    // NORMAL is looked for in Ecam.StatusItems, which a Rebuild may just have rewritten. The INOP
    // SYS header is hidden only when that holds and the first INOP entry is missing or blank.
    const bool normal = Ecam.StatusItems.find("NORMAL") != std::string::npos &&
                        (inop.empty() || TrimRight(inop[0]).empty());
    if (!normal) {
        glText("INOP SYS", 63.5f, 75, 0, 10);
        glText("________", 63.5f, 75, 0, 10);
    }
    // The shift of -10 for the STATUS column is undone by +10 before the INOP column, which keeps
    // its own place.
    glTranslated(-10, 0, 0);
    glWhite();
    DrawStatusColumn(status);
    glLightGrey();
    glLine(50, -120, 50, 80);
    glTranslated(10, 0, 0);
    glPushMatrix();
    DrawInopColumn(inop);
    glPopMatrix();
}
