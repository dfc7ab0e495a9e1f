// EPR mode after the loss of an AC bus, the release of the master acknowledgement, the
// landing-elevation fault, the pack overheats, excessive cabin altitude and A/THR OFF.
#include <string>
#include <vector>

#include "core/autopilot_command.h"
#include "core/failure_codes.h"
#include "core/state/auto_flight.h"
#include "core/state/ecam_state.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/systems_state.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/markup.h"
#include "ecam/warnings/procedures/procedure_conditions.h"
#include "ecam/warnings/procedures/procedure_stretches.h"

namespace {

using namespace proc;
using K = ProcEffect::Kind;
using T = ProcTrigger::Kind;

// Pack outlet temperature below which an overheated pack counts as cooled, deg C.
constexpr double kPackCooled = 190.0;
// Cabin-altitude threshold for ExcessCabAlt, compared with the "cabinalt" variable in that
// variable's own units; the test is strict, so a reading of exactly 10000 does not trigger.
constexpr double kCabinAltLimit = 10000.0;
// Splits the kFailExcessCabAlt code into its two variants by aircraft altitude: above 16000 gives
// the EMER DESCENT lines, while exactly 16000 or lower gives the MAX FL 100/MEA lines.
constexpr double kEmerDescentAltitude = 16000.0;

// The red AP OFF line leads the procedure on its first page while the autopilot is off and
// the warning is not acknowledged.
bool ApOffUnacknowledged() {
    // All three conditions must hold, so the line goes once the crew acknowledges (MasterAck
    // non-zero) or the step reaches 2; the AtaCode 0 block in Blocks clears MasterAck again once
    // no failure is active.
    return Sim.ApMaster == 0 && StepBelow(2) && Ecam.MasterAck == 0;
}
// Raises ApOffWarnShown as a side effect each time the titled AP OFF block fires, so other logic
// can tell that the red line was shown.
ProcEffect ApOffShown() {
    return Do([] { Ecam.ApOffWarnShown = -1; });
}

// The AP OFF title and the autopilot and autothrust disconnect commands of a procedure.
std::vector<ProcBlock> ApOffHead(int32_t code) {
    // Three blocks on the same code, appended in this order: the titled AP OFF line, then two
    // text-less blocks that write the autopilot and the autothrust disconnect commands to the same
    // command offset.
    return {
        {.trigger = {.kind = T::AtaCode, .value = code, .extra = When(ApOffUnacknowledged)},
         .title = "ruAUTO FLTn AP OFF|",
         .effects = {ApOffShown()}},
        {.trigger = {.kind = T::AtaCode, .value = code, .extra = When([] {
                                                            // The autopilot disconnect is written only while
                                                            // ApMaster still reads on, so it stops once the sim
                                                            // reports the autopilot off.
                                                            return Sim.ApMaster != 0;
                                                        })},
         .text = ProcBlock::Text::None,
         .effects = {{.kind = K::SimWrite,
                      .value = kApDisconnect,
                      .offset = kApCommandOffset,
                      .flush = true}}},
        {.trigger = {.kind = T::AtaCode, .value = code, .extra = When([] {
                                                            // Likewise, the autothrust disconnect is gated on
                                                            // FmaModeA being non-zero.
                                                            return AutoFlight.FmaModeA != 0;
                                                        })},
         .text = ProcBlock::Text::None,
         .effects = {{.kind = K::SimWrite,
                      .value = kAthrDisconnect,
                      .offset = kApCommandOffset,
                      .flush = true}}},
    };
}

// A pack overheat: its actions on page 1; the procedure ends by itself once the pack has been
// hot and has cooled.
ProcBlock PackOverheat(int32_t code, int pack) {
    // The pack number as text, shared by every line and by the right-hand "%aPACK n" entry.
    const std::string n = std::to_string(pack);
    // Any pack number other than 1 reads the pack2 push-button variable.
    const char* button = pack == 1 ? "pack1" : "pack2";
    // Gates both OFF lines and the FAULT line: they show only on the first page while the pack's
    // push-button variable reads non-zero, and they drop out once it reads 0.
    const ProcCondition buttonOn = When([button] { return StepBelow(2) && GetVar(button) != 0; });
    return {
        .trigger = {.kind = T::AtaCode, .value = code, .extra = When([pack] {
                                                           // Pack 1 always passes this extra check; pack 2
                                                           // passes only while no system-state tag is set or
                                                           // Systems.Pack2 reads 0.
                                                           return pack == 1 ||
                                                                  Ecam.SysStateTag.empty() ||
                                                                  Systems.Pack2 == 0;
                                                       })},
        .lines = {{.condition = OnStepBelow(2), .text = "auAIRn PACK " + n + " OVHT|"},
                  {.condition = buttonOn, .text = ActionLine31("-PACK " + n, "OFF")},
                  {.condition = OnStepBelow(2), .text = "w . WHEN PACK OVHT OUT:n|"},
                  {.condition = OnStepBelow(2), .text = ActionLine31("-PACK " + n, "ON")},
                  {.condition = buttonOn, .text = "a    PACK " + n + " FAULT|"},
                  {.condition = buttonOn, .text = ActionLine31("-PACK " + n, "OFF")}},
        .right = {"%aPACK " + n},
        .pages = 1,
        .effects = {{.kind = K::KeepProcText},
                    Do([pack] {
                        // With a system-state tag present and the pack's outlet below 190 deg C
                        // (e.g. 185), the step jumps to 3, past the single page, so the procedure
                        // ends. PackTemp is indexed by pack number, so it needs entries at 1 and
                        // 2.
                        if (!Ecam.SysStateTag.empty() && Ecam.PackTemp[pack] < kPackCooled)
                            Ecam.EcamPageStep = 3;
                        // Runs after the possible jump, so a procedure that has just ended clears
                        // the SD page request in the same pass instead of holding BLEED.
                        Ecam.FailureSdPage = Ecam.EcamPageStep > 1 ? 0 : 2;  // BLEED page
                    }),
                    {.kind = K::AlertKey, .text = " " + std::to_string(code)}},
    };
}

// Any of the three cabin-altitude codes qualifies, but only while the cabin altitude is strictly
// above kCabinAltLimit.
bool ExcessCabAlt() {
    return CodeIn({kFailExcessCabAlt, kFailExcessCabAltRapidDecomp, kFailExcessCabAltSys12Fault}) &&
           GetVar("cabinalt") > kCabinAltLimit;
}
// For kFailExcessCabAlt exactly one of HighAltitudeVariant and LowAltitudeVariant holds; for the
// other two codes neither does.
bool HighAltitudeVariant() {
    return Ecam.AtaCode == kFailExcessCabAlt && Sim.Altitude > kEmerDescentAltitude;
}
bool LowAltitudeVariant() {
    return Ecam.AtaCode == kFailExcessCabAlt && Sim.Altitude <= kEmerDescentAltitude;
}
// Covers the rapid-decompression and SYS 1+2 fault codes whatever the aircraft altitude.
bool DecompressionVariant() {
    return CodeIn({kFailExcessCabAltRapidDecomp, kFailExcessCabAltSys12Fault});
}
// Limits a variant's line to the first page (step below 2).
ProcCondition OnFirstPage(bool (*variant)()) {
    return When([variant] { return StepBelow(2) && variant(); });
}
// Adds a further check on top, e.g. SPD BRK FULL shows only while SpeedBrakeNotFull holds.
ProcCondition OnFirstPage(bool (*variant)(), bool (*extra)()) {
    return When([variant, extra] { return StepBelow(2) && variant() && extra(); });
}
// The SPD BRK FULL action line shows only while the sim's fsControlsOut2 reads below 8000.
bool SpeedBrakeNotFull() {
    return Sim.fsControlsOut2 < 8000;
}
// The ENG MODE IGN action line shows only while StartSelect reads anything other than 2.
bool EngModeNotIgn() {
    return GetVar("StartSelect") != 2;
}

// The lines of EXCESS CAB ALT, in order: common head, the three variants, common tail.
std::vector<ProcLine> ExcessCabAltLines() {
    // Built once per call and reused by the variants, so the same action reads identically in
    // each.
    const std::string descent = ActionLine31("-DESCENT", "INITIATE");
    const std::string spdBrk = ActionLine31("-SPD BRK", "FULL");
    const std::string spd = ActionLine31("SPD", "MAX/APPROPRIATE");
    const std::string engMode = ActionLine31("-ENG MODE", "IGN");
    // The head and "IF CAB ALT" tail lines hold only on the first page, while the CAB PR and MODE
    // SEL/MAN V/S lines last through step 2, i.e. one page longer.
    return {
        {.condition = OnStepBelow(2), .text = "ruCAB PRn EXCESS CAB ALT|"},
        {.condition = OnStepBelow(2), .text = ActionLine31("-CREW OXY MASKS", "ON")},
        // Above 16000 ft.
        {.condition = OnFirstPage(HighAltitudeVariant), .text = "w     u.EMER DESCENTn:|"},
        {.condition = OnFirstPage(HighAltitudeVariant), .text = descent},
        {.condition = OnFirstPage(HighAltitudeVariant, SpeedBrakeNotFull), .text = spdBrk},
        {.condition = OnFirstPage(HighAltitudeVariant), .text = spd},
        {.condition = OnFirstPage(HighAltitudeVariant, EngModeNotIgn), .text = engMode},
        // At or below 16000 ft.
        {.condition = OnFirstPage(LowAltitudeVariant), .text = descent},
        {.condition = OnFirstPage(LowAltitudeVariant), .text = ActionLine31("MAX FL", "100/MEA")},
        // Decompression.
        {.condition = OnFirstPage(DecompressionVariant), .text = descent},
        {.condition = OnFirstPage(DecompressionVariant), .text = "w .IF RAPID DECOMPRESSIONn|"},
        {.condition = OnFirstPage(DecompressionVariant), .text = "b uEMER DESCENT  FL 100 / MEAn|"},
        {.condition = OnFirstPage(DecompressionVariant, SpeedBrakeNotFull), .text = spdBrk},
        {.condition = OnFirstPage(DecompressionVariant), .text = spd},
        {.condition = OnFirstPage(DecompressionVariant, EngModeNotIgn), .text = engMode},
        {.condition = OnFirstPage(DecompressionVariant), .text = ActionLine31("-ATC", "NOTIFY")},
        // Common tail.
        {.condition = OnStepBelow(2), .text = "w  .IF CAB ALT>14000FT:|"},
        {.condition = OnStepBelow(2), .text = ActionLine31("-PAX OXY MASKS", "MAN ON")},
        {.condition = When([] { return StepBelow(3) && LowAltitudeVariant(); }),
         .text = "auCAB PRn LO DIFF PR|"},
        {.condition =
             When([] { return StepBelow(3) && Ecam.AtaCode == kFailExcessCabAltSys12Fault; }),
         .text = "auCAB PRn SYS 1+2 FAULT"},
        {.condition = When([] { return StepBelow(3) && GetVar("compmode") == 0; }),
         .text = BlueLine(" -MODE SEL", "MAN", 30)},
        {.condition = OnStepBelow(3), .text = BlueLine(" -MAN V/S CTL", "AS RQRD", 30)},
    };
}

// A Condition trigger rather than an AtaCode one: the block fires while ExcessCabAlt and the extra
// check both hold. Passing a lambda that returns true gives the main text block.
ProcTrigger ExcessCabAltOn(bool (*extra)()) {
    return {.kind = T::Condition, .extra = When([extra] { return ExcessCabAlt() && extra(); })};
}
// Named functions so they can be passed as the plain function pointers that ExcessCabAltOn takes.
bool BeforeStep3() {
    return StepBelow(3);
}
// Tests the code only, not the aircraft altitude, so MsgMode3 -1 is set for both kFailExcessCabAlt
// variants before step 3.
bool BeforeStep3HighAltitude() {
    return StepBelow(3) && Ecam.AtaCode == kFailExcessCabAlt;
}

// The blocks are built once, on the first call, into a function-local static that C++ initialises
// only once; every later call returns the same vector, and evaluation order follows insertion
// order.
const std::vector<ProcBlock>& Blocks() {
    static const std::vector<ProcBlock> blocks = [] {
        std::vector<ProcBlock> b{
            // EPR mode after the loss of the AC essential bus.
            {.trigger = {.kind = T::FailureCode, .value = kFailNumEng1EprModeFault},
             .title = "ruAUTO FLTn AP OFF",
             .lines = {{.text = "|auENG 1n EPR MODE FAULT"},
                       {.text = BlueLine(" -ENG 1 N1 MODE", "ON", 30)},
                       {.text = BlueLine(" -ENG 2 N1 MODE", "ON", 30)},
                       {.text = BlueLine(" -MAN THR", "ADJUST", 30)},
                       {.text = "|auENG 2n EIU FAULT"},
                       {.text = "|auELECn sAC ESS BUS FAULTt"}},
             .right = {"%aELEC", "%aNAV", "%aF/CTL", "%aAUTO FLT", "%aWHEEL", "%a*CAB PRESS",
                       "%a*HYD"},
             // The procedure's latch: the display-page arrangement moves the E/WD by it.
             .effects = {Do([] { Ecam.Failure91Flag = -1; }),
                         {.kind = K::WarningKey, .text = "acbus1"}},
             .otherwise = {Do([] { Ecam.Failure91Flag = 0; })}},
            // EPR mode with AC BUS 2 lost.
            {.trigger = {.kind = T::FailureCode, .value = kFailNumAcBus2Fault},
             .title = "auELECn sAC BUS 2 FAULTt",
             .lines = {{.text = BlueLine("-EXTRACT", "OVRD", 30)},
                       {.text = "|auL/Gn LG CIU2 FAULT"},
                       {.text = "|auENGn EPR MODE FAULT"},
                       {.text = BlueLine("-ENG 1 N1 MODE", "ON", 30)},
                       {.text = BlueLine("-ENG 2 N1 MODE", "ON", 30)},
                       {.text = BlueLine("-MAN THR", "ADJUST", 30)}},
             .right = {"%a*AVNCS VENT", "%a*FUEL"},
             .effects = {{.kind = K::AlertKey, .text = "acbus2"}}},
            {.trigger = {.kind = T::FailureCode,
                         .value = kFailNumAcBus2Fault,
                         .extra = VarOn("mastercaution")},
             .text = ProcBlock::Text::None,
             .effects = {{.kind = K::SdPage, .value = 4}}},  // ELEC page at once
            // The master acknowledgement lasts only while a failure is active.
            {.trigger = {.kind = T::AtaCode, .value = 0},
             .text = ProcBlock::Text::None,
             .effects = {Do([] { Ecam.MasterAck = 0; })}},
        };
        // Takes the vector by value so the temporaries from ApOffHead and the brace lists can be
        // moved in, keeping their order.
        auto add = [&b](std::vector<ProcBlock> more) {
            for (ProcBlock& block : more) b.push_back(std::move(block));
        };
        // Landing elevation fault.
        add(ApOffHead(kFailCabPrLdgElevFault));
        // An empty title with Append text makes these lines follow the AP OFF head for the same
        // code. The PRESS items end at step 3, the A/THR OFF line at step 4.
        add({{.trigger = {.kind = T::AtaCode, .value = kFailCabPrLdgElevFault},
              .title = "",
              .text = ProcBlock::Text::Append,
              .lines = {{.condition = OnStepBelow(3), .text = "auCAB PRn LDG ELEV FAULT|"},
                        {.condition = When([] { return StepBelow(3) && GetVar("laknob") == 0; }),
                         .text = ActionLine31("-LDG ELEV", "MAN ADJUST")},
                        {.condition = OnStepBelow(4), .text = "auAUTO FLTn A/THR OFF|"}},
              .pages = 3,
              .effects = {{.kind = K::KeepProcText},
                          Do([] { Ecam.FailureSdPage = StepBelow(3) ? 3 : 0; }),  // PRESS page
                          CodeKeys()}}});
        // Pack overheats.
        b.push_back(PackOverheat(kFailPack1Overheat, 1));
        // Pack 2 follows pack 1, so both blocks are evaluated when each code is active.
        b.push_back(PackOverheat(kFailPack2Overheat, 2));
        // Excessive cabin altitude.
        add({{.trigger = ExcessCabAltOn([] { return true; }),
              .lines = ExcessCabAltLines(),
              .right = {"%aCAB PR"},
              .pages = 4,
              .effects = {{.kind = K::KeepProcText}}},
             {.trigger = ExcessCabAltOn(BeforeStep3HighAltitude),
              .text = ProcBlock::Text::None,
              .effects = {{.kind = K::MsgMode3, .value = -1}}},
             {.trigger = ExcessCabAltOn(BeforeStep3),
              .text = ProcBlock::Text::None,
              .effects = {Do([] {
                              // Both keys come from the active code, except that the high-altitude
                              // variant keeps its alert key instead of replacing it with the code
                              // text.
                              Ecam.CurWarningKey = CodeText();
                              if (!HighAltitudeVariant()) Ecam.CurAlertKey = CodeText();
                          }),
                          {.kind = K::FailureSdPage, .value = 3}}},  // PRESS page
             {.trigger = ExcessCabAltOn([] { return !StepBelow(4); }),
              .text = ProcBlock::Text::None,
              .effects = {{.kind = K::FailureSdPage, .value = 0}}}});
        // A/THR OFF.
        add(ApOffHead(kFailAthrOff));
        // Appends to the AP OFF head for kFailAthrOff in the same way as the landing-elevation
        // block; its lines last until step 4.
        add({{.trigger = {.kind = T::AtaCode, .value = kFailAthrOff},
              .title = "",
              .text = ProcBlock::Text::Append,
              .lines = {{.condition = OnStepBelow(4), .text = "auAUTO FLTn A/THR OFF|"},
                        {.condition = When([] { return StepBelow(4) && Ecam.AthrLeverState < 2; }),
                         .text = "b -THR LEVERS........MOVE|"}},
              .pages = 4,
              .effects = {{.kind = K::KeepProcText}, Do([] {
                              // An acknowledged warning keeps its keys apart from a new one.
                              const std::string key = CodeText() + (Ecam.MasterAck != 0 ? "X" : "");
                              // Both keys get the same value: e.g. with MasterAck non-zero, the
                              // code text plus "X".
                              Ecam.CurAlertKey = Ecam.CurWarningKey = key;
                          })}}});
        return b;
    }();
    return blocks;
}

}  // namespace

ProcStretch EprCabinPackAthrProcedures() {
    return Blocks();
}
