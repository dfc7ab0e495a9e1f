// Groups 8 and 9 of the message analysis: the defaults set without the systems companion,
// and the system memos and cautions (with the SD page each caution calls up).
#include <string>

#include "core/convert.h"
#include "core/failure_codes.h"
#include "core/state/auto_flight.h"
#include "core/state/display_state.h"
#include "core/state/ecam_state.h"
#include "core/state/engine_data.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/systems_state.h"
#include "core/state/type_data.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/analysis_rows.h"
#include "ecam/warnings/message_list.h"
#include "ecam/warnings/warn_timer.h"

namespace {

// Runs groups 8 and 9 of the message analysis. CompanionlessDefaults writes start values into the
// companion's switch variables. SystemMemos works out continuous ignition, the after-takeoff state
// and the air, generator and pump masks in the RuleFrame, and states the memo and caution rows in
// a fixed order. Several of those steps depend on Ecam.AtaCode, and SystemMemos itself can set
// that code to the FAC 1+2 fault before the flight-control rows read it. AfterTakeoffCautions also
// calls up and releases SD pages through SdPageRule, which keeps each page's last mask in an Ecam
// field. CompanionlessMemos states the autobrake and strobe memos.
constexpr double kAfterTakeoffSec = 120;
constexpr double kAfterTakeoffFt = 5000;
// Pack rows are stated only above this smoothed radio altitude; below it, their entries keep their
// last state.
constexpr double kPackMemoFt = 1500;
constexpr int16_t kBleedPage = 2, kElecPage = 4, kHydPage = 5;
constexpr int32_t kLightWordOffset = 0x0D0C;

bool Has(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

constexpr MessageRow kStatusMemoRows[] = {
    {"1 MAN LDG ELEV", [](const RuleFrame&) { return Var("laknob") > 0; }},
};
constexpr MessageRow kCabinReadyRow[] = {
    {"1 CABIN READY", [](const RuleFrame&) { return VarOn("cabinready"); }},
};

bool RatOut() {
    return VarOn("ratmanon");
}
int32_t GeneratorsOn() {
    return SimFlags.gen1 + SimFlags.gen2;
}
// Autobrake values 0, 4 and 5 all count as MAX; values 2 and 3 are the LO and MED cases in
// kCompanionlessRows.
bool AutoBrakeMax() {
    const double a = Sim.AutoBrake;
    return a == 0 || a == 4 || a == 5;
}

// With the RAT out, the generator count picks the line. For example, gen1 on and gen2 off gives 1,
// so the line is RAT OUT. With both off it gives 0, so the line is EMER GEN.
constexpr MessageRow kSystemRows[] = {
    {"4 FUEL@ X FEED VALVE FAULT",
     [](const RuleFrame&) { return Var("atacode") == kFailFuelXFeedValveFault; }},
    {"1 EMER GEN", [](const RuleFrame&) { return RatOut() && GeneratorsOn() == 0; }},
    {"1 RAT OUT", [](const RuleFrame&) { return RatOut() && GeneratorsOn() > 0; }},
};
// These rows are stated after TcasStandbyMemo, so their lines keep that place in the order.
constexpr MessageRow kSystemRowsAfterTcas[] = {
    {"1 AUTOBRK MAX", [](const RuleFrame&) { return AutoBrakeMax(); }},
    {"2 HOT AIR OFF", [](const RuleFrame&) { return Var("hotair") == 0; }},
};

// The ELAC lines need no failure code at all. Each FAC line is held off while the code is the FAC
// 1+2 fault or that FAC's own fault code.
constexpr MessageRow kFlightControlRows[] = {
    {"4 F/CTL_ ELAC 1 FAULT",
     [](const RuleFrame&) { return Systems.ElacState[1] == 0 && Ecam.AtaCode == 0; }},
    {"4 F/CTL_ ELAC 2 FAULT",
     [](const RuleFrame&) { return Systems.ElacState[2] == 0 && Ecam.AtaCode == 0; }},
    {"4 F/CTL_ FAC 1 FAULT",
     [](const RuleFrame&) {
         return Systems.FacState[1] == 0 && Ecam.AtaCode != kFailFac12Fault &&
                Ecam.AtaCode != kFailFac1Fault;
     }},
    {"4 F/CTL_ FAC 2 FAULT",
     [](const RuleFrame&) {
         return Systems.FacState[2] == 0 && Ecam.AtaCode != kFailFac2Fault &&
                Ecam.AtaCode != kFailFac12Fault;
     }},
    {"4 F/CTL_ SEC 1 FAULT", [](const RuleFrame&) { return Systems.SecState[1] == 0; }},
    {"5  -SPD BRK.....DO NOT USE", [](const RuleFrame&) { return Systems.SecState[1] == 0; }},
    {"4 F/CTL_ SEC 2 FAULT", [](const RuleFrame&) { return Systems.SecState[2] == 0; }},
    {"4 F/CTL_ SEC 3 FAULT", [](const RuleFrame&) { return Systems.SecState[3] == 0; }},
};

constexpr MessageRow kAdrRows[] = {
    {"4 NAV@ ADR 1 OFF", [](const RuleFrame&) { return Var("adr1") == 0; }},
    {"4 NAV@ ADR 2 OFF", [](const RuleFrame&) { return Var("adr2") == 0; }},
    {"4 NAV@ ADR 3 OFF", [](const RuleFrame&) { return Var("adr3") == 0; }},
};
constexpr MessageRow kBleedRows[] = {
    {"4 AIR@ BLEED 1 OFF", [](const RuleFrame& f) { return (f.airMask & 4) != 0; }},
    {"4 AIR@ BLEED 2 OFF", [](const RuleFrame& f) { return (f.airMask & 8) != 0; }},
};
constexpr MessageRow kPackRows[] = {
    {"4 AIR@ PACK 1 OFF", [](const RuleFrame& f) { return (f.airMask & 1) != 0; }},
    {"4 AIR@ PACK 2 OFF", [](const RuleFrame& f) { return (f.airMask & 2) != 0; }},
};
constexpr MessageRow kGenRows[] = {
    {"4 ELEC@ GEN 1 OFF", [](const RuleFrame& f) { return (f.genMask & 1) != 0; }},
    {"4 ELEC@ GEN 2 OFF", [](const RuleFrame& f) { return (f.genMask & 2) != 0; }},
};
constexpr MessageRow kPumpRows[] = {
    {"4 HYD@ ENG 1 PUMP OFF", [](const RuleFrame& f) { return (f.pumpMask & 1) != 0; }},
    {"4 HYD@ ENG 2 PUMP OFF", [](const RuleFrame& f) { return (f.pumpMask & 2) != 0; }},
};
// The pump and generator lines are forced inactive whenever the after-takeoff cautions are not
// stated. Rows that go unstated keep their entries, so without this those lines would stay on.
constexpr MessageRow kNoAfterTakeoffRows[] = {
    {"4 HYD@ ENG 1 PUMP OFF", [](const RuleFrame&) { return false; }},
    {"4 HYD@ ENG 2 PUMP OFF", [](const RuleFrame&) { return false; }},
    {"4 ELEC@ GEN 1 OFF", [](const RuleFrame&) { return false; }},
    {"4 ELEC@ GEN 2 OFF", [](const RuleFrame&) { return false; }},
};

// Bit variables are tested for non-zero; the selectors compare with their value.
constexpr MessageRow kCompanionStatusRows[] = {
    {"5 ELEC@ APU BATT OFF", [](const RuleFrame&) { return Var("ApuBatt") == 0; }},
    {"4 ELEC@ BUS TIE OFF", [](const RuleFrame&) { return Var("bustie") == 0; }},
};
constexpr MessageRow kGpwsRows[] = {
    {"2 GPWS TERR OFF", [](const RuleFrame&) { return VarOn("gpwsterroff"); }},
    {"1 GPWS SYS OFF", [](const RuleFrame&) { return VarOn("gpwssysoff"); }},
    {"2 GPWS GS MODE OFF", [](const RuleFrame&) { return VarOn("gpwsgsoff"); }},
    {"1 GPWS FLAP 3", [](const RuleFrame&) { return VarOn("gpwsflap3on"); }},
};

bool ParkBrakeReleased() {
    return Sim.ParkBrakeSet == 0;
}
// All three autobrake lines need the parking brake released.
constexpr MessageRow kCompanionlessRows[] = {
    {"1 AUTOBRK LO", [](const RuleFrame&) { return Sim.AutoBrake == 2 && ParkBrakeReleased(); }},
    {"1 AUTOBRK MED", [](const RuleFrame&) { return Sim.AutoBrake == 3 && ParkBrakeReleased(); }},
    {"1 AUTOBRK MAX", [](const RuleFrame&) { return AutoBrakeMax() && ParkBrakeReleased(); }},
    {"3 STROBE LT OFF",
     [](const RuleFrame& f) {
         // Reads two bytes at kLightWordOffset. STROBE LT OFF shows in flight while the bit of
         // value 16 is clear.
         return f.airborne && (SaturateToInt32(ReadOffset(kLightWordOffset, 2)) & 16) == 0;
     }},
};

// Only CFM and IAE makers set the line, and any other maker leaves it as it was. IAE also shows it
// with continuous ignition. For both makers, "selected" means Startselect is 2 while on the
// ground.
void IgnitionMemo(const RuleFrame& f) {
    const std::string& maker = TypeData.EngineMaker;
    const bool selected = Var("Startselect") == 2 && !f.airborne;
    if (Has(maker, "CFM"))
        MessageHandler("1 IGNITION", selected);
    else if (Has(maker, "IAE"))
        MessageHandler("1 IGNITION", selected || f.continuousIgnition);
}

// TCAS STBY follows the ND's TCAS mode unless the transponder is in standby; with the
// mode at STBY and the transponder on, the line is left as it was.
void TcasStandbyMemo() {
    // Traced: with atcstby on, the line shows only at mode 2. Otherwise, mode 2 changes nothing,
    // mode 1 shows it, mode 3 or above clears it, and mode 0 or below shows it unless tcasaltmode
    // is 1.
    const int16_t mode = Display.TcasMode;
    if (VarOn("atcstby")) return MessageHandler("1 TCAS STBY", mode == 2);
    if (mode == 2) return;
    if (mode > 0) return MessageHandler("1 TCAS STBY", mode < 3);
    MessageHandler("1 TCAS STBY", Var("tcasaltmode") != 1);
}

// Each later test can cancel the earlier one. Armed needs all of these: ToConfigResult 0, on the
// ground, ThrustDetent at most 1, and a test run at least once.
void ArmParkBrakeWarning(const RuleFrame& f) {
    int16_t armed = 0;
    if (Ecam.ToConfigResult == 0 && !f.airborne) armed = 1;
    if (AutoFlight.ThrustDetent > 1) armed = 0;
    if (!Ecam.ToConfigTested) armed = 0;
    Ecam.ParkBrkWarnArmed = armed;
}

// Calls up page p with the caution key while the mask is set; releases it once it clears.
void SdPageRule(int16_t mask, int16_t page, const std::string& key, int16_t& last) {
    if (mask != 0 && Ecam.EcpPage != page) {
        Ecam.CurAlertKey = key;
        Ecam.EcpPage = page;
    }
    if (mask == 0 && last != 0 && Ecam.EcpPage == page) Ecam.EcpPage = 0;
    last = mask;
}

// The ground timer restarts every ground frame, so the elapsed time counts from the last frame on
// the ground. After takeoff means airborne and either radio altitude above 5000 ft or more than
// 120 s since that frame.
bool AfterTakeoff(const RuleFrame& f) {
    if (!f.airborne) TimerStart(Ecam.LastOnGroundTime);
    if (!f.airborne) return false;
    return Sim.RadioAlt > kAfterTakeoffFt ||
           (Ecam.LastOnGroundTime.Running &&
            TimerElapsed(Ecam.LastOnGroundTime) > kAfterTakeoffSec);
}

// Pack bits are set whenever the pack variable is 0. A bleed bit is set only while that engine's
// N1 is above 5, so a stopped engine's bleed does not count.
int16_t AirMask() {
    int16_t m = 0;
    if (Var("pack1") == 0) m |= 1;
    if (Var("pack2") == 0) m |= 2;
    if (Var("eng1bleed") == 0 && Engines.Eng1N1 > 5) m |= 4;
    if (Var("eng2bleed") == 0 && Engines.Eng2N1 > 5) m |= 8;
    return m;
}

// For example, gen1 = 0 and gen2 = 1 gives 1; both at 0 gives 3.
int16_t OffMask(const char* first, const char* second) {
    return static_cast<int16_t>((Var(first) == 0 ? 1 : 0) | (Var(second) == 0 ? 2 : 0));
}

// airMask also holds the pack bits, so a pack alone also calls up the bleed page. The elec and hyd
// keys carry the mask, so a change of mask (for example from 1 to 3) gives a new CurAlertKey.
void AfterTakeoffCautions(RuleFrame& f) {
    if (Sim.RadioAltSmooth > kPackMemoFt) StateRows(kPackRows, f);
    SdPageRule(f.airMask, kBleedPage, "bleedoff", Ecam.BleedMaskLast);
    StateRows(kAdrRows, f);
    f.genMask = OffMask("gen1", "gen2");
    StateRows(kGenRows, f);
    SdPageRule(f.genMask, kElecPage, "gen12 " + std::to_string(f.genMask), Ecam.GenMaskLast);
    f.pumpMask = OffMask("hydeng1", "hydeng2");
    StateRows(kPumpRows, f);
    SdPageRule(f.pumpMask, kHydPage, "hyd12 " + std::to_string(f.pumpMask), Ecam.HydMaskLast);
}

// The B ELEC PUMP OFF line is not stated while the code is the green+blue low-pressure fault, so
// during that fault it keeps its last state.
void CompanionStatusMemos(const RuleFrame& f) {
    StateRows(kCompanionStatusRows, f);
    if (Ecam.AtaCode != kFailHydGreenBlueLoPress)
        MessageHandler("4 B ELEC PUMP OFF", Var("hydelec1") == 0);
    StateRows(kGpwsRows, f);
}

}  // namespace

// The hydraulic switches are written on every call. The generator and fuel-pump groups are written
// only when their first member reads 0, so a group whose first member is on is left alone.
void CompanionlessDefaults() {
    // Outputs: start values of the systems companion's switches while it does not run.
    for (const char* name : {"hydeng1", "hydeng2", "hydelec1", "hydptu"}) SetVar(name, 1);
    if (Var("gen1") == 0)
        for (const char* name : {"gen1", "gen2", "acessfeed"}) SetVar(name, 1);
    if (Var("ctr1pump") == 0)
        for (const char* name :
             {"ctr1pump", "ctr2pump", "aft1pump", "fwd1pump", "aft2pump", "fwd2pump"})
            SetVar(name, 1);
}

void SystemMemos(RuleFrame& f) {
    // Any one of the four sources turns continuous ignition on, but only while engine 1's N1 + N2
    // is at least 20. For example, 8 + 10 = 18 gives false.
    f.continuousIgnition = (Sim.fsControlsOut1 != 0 || AutoFlight.ApModesReadFlag10 != 0 ||
                            VarOn("Antiiceeng1") || VarOn("Antiiceeng2")) &&
                           !(Engines.Eng1N1 + Engines.Eng1N2 < 20);
    StateRows(kStatusMemoRows, f);
    IgnitionMemo(f);
    StateRows(kCabinReadyRow, f);
    ArmParkBrakeWarning(f);
    StateRows(kSystemRows, f);
    TcasStandbyMemo();
    StateRows(kSystemRowsAfterTcas, f);
    // Setting the code here, before kFlightControlRows, keeps both FAC fault lines off under a
    // double FAC loss.
    if (SimFlags.SystemsData1 != 0 && f.airborne && Systems.FacState[1] == 0 &&
        Systems.FacState[2] == 0)
        Ecam.AtaCode = kFailFac12Fault;
    StateRows(kFlightControlRows, f);
    f.afterTakeoff = AfterTakeoff(f);
    // Integer division groups codes by their tens. For example, any code from 10 × kFailAdrFamily
    // up to 10 × kFailAdrFamily + 9 states the ADR rows.
    if (Ecam.AtaCode / 10 == kFailAdrFamily) StateRows(kAdrRows, f);
    f.airMask = AirMask();
    if (Ecam.AtaCode == 0) StateRows(kBleedRows, f);
    // The else branch runs both on the ground and while any failure code is active.
    if (Ecam.AtaCode == 0 && f.afterTakeoff)
        AfterTakeoffCautions(f);
    else
        StateRows(kNoAfterTakeoffRows, f);
    // The companion status memos need SystemsPeerValue above 100, not merely non-zero.
    if (SimFlags.SystemsPeerValue > 100) CompanionStatusMemos(f);
}

void CompanionlessMemos(RuleFrame& f) {
    StateRows(kCompanionlessRows, f);
}
