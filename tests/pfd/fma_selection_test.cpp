// Mode and text selection of the flight mode annunciator: from the input state to the
// frame of texts, boxes and colours, over the main modes of both sources and the timed
// messages.
#include "pfd/fma_selection.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "fma_fixture.h"

namespace {

constexpr double kT0 = 1000;  // a whole second, so blinking texts start visible

// One line per frame: the texts of every cell in brackets, then the flags that are set.
std::string Summary(const FmaFrame& f) {
    // Every cell is bracketed even when empty, so a blank cell reads [] and padded texts keep
    // their trailing spaces. "CLB     " and "ALT  " only match with their exact padding.
    std::string s = "A[" + f.AthrText + "] C1[" + f.AthrColLine1 + "] C2[" + f.AthrColLine2 +
                    "] FX[" + f.FlexText + "] AA[" + f.AthrArmText + "] V[" + f.VertText + "] VA[" +
                    f.VertArmText + "] L[" + f.LatText + "] LA[" + f.LatArmText + "] E[" +
                    f.EngageText + "] M[" + f.LeverMsgText + "]";
    // The order of this list fixes the order of the flag words in the string. "noarm" is inverted:
    // it is printed when the armed vertical text is hidden.
    const std::pair<bool, const char*> flags[] = {
        {f.ManBox, "man"},          {f.MctBox, "mct"},          {f.AthrNewBox, "new"},
        {f.LandingLayout, "land"},  {f.ShowAthrLabel, "athr"},  {f.AthrBlue, "blue"},
        {f.LeverMsgAmber, "amber"}, {!f.VertArmShown, "noarm"}, {f.VertArmLeft, "left"}};
    for (const auto& [set, name] : flags)
        if (set) s += std::string(" ") + name;
    // The P and T parts are added only when present, so most expected strings end with the flags.
    if (!f.PreselText.empty()) s += " P[" + f.PreselText + "]";
    if (f.PitchTrimMsgShown) s += " T[" + f.PitchTrimMsg + "]";
    return s;
}

// The set lambda runs after ResetFmaRecords, so a case holds only the state it writes. The
// expected text is compared with Summary.
struct Case {
    const char* name;
    std::function<void()> set;
    const char* expected;
};

class FmaSelection : public ::testing::Test {
  protected:
    void SetUp() override { ResetFmaRecords(); }
};

// The cases that set PeerVersion3 get the man flag. The FLX case without it shows a flex of 47 and
// no man.
const std::vector<Case> kCases = {
    {"companion cruise", [] { CompanionCruise(); },
     "A[SPEED] C1[] C2[] FX[] AA[] V[ALT] VA[] L[NAV] LA[] E[AP1] M[] new athr"},
    {"Mach target",
     [] {
         CompanionCruise();
         // The Mach flag only changes A from SPEED to MACH.
         AutoFlight.ApMachMode = -1;
     },
     "A[MACH] C1[] C2[] FX[] AA[] V[ALT] VA[] L[NAV] LA[] E[AP1] M[] new athr"},
    {"TOGA take-off with the FM companion",
     [] {
         CompanionTakeoff();
         SimFlags.PeerVersion3 = 1;
     },
     "A[] C1[MAN] C2[TOGA] FX[] AA[] V[SRS] VA[] L[RWY] LA[] E[F/D] M[] man athr blue"},
    {"a thrust mode above 1 at take-off arms CLB",
     [] {
         CompanionTakeoff();
         SimFlags.PeerVersion3 = 1;
         // A thrust mode above 1 on the ground arms CLB, padded to eight characters.
         AutoFlight.FmaModeA = 5;
     },
     "A[] C1[MAN] C2[TOGA] FX[] AA[] V[SRS] VA[CLB     ] L[RWY] LA[] E[F/D] M[] man athr blue"},
    {"FLX take-off shows flex 47 without the FM companion",
     [] {
         CompanionTakeoff();
         AutoFlight.ThrustDetent = 1;
     },
     "A[] C1[MAN] C2[FLX   ] FX[    47] AA[] V[SRS] VA[] L[RWY] LA[] E[F/D] M[] athr blue"},
    {"FLX take-off with the companion's flex temperature",
     [] {
         CompanionTakeoff();
         SimFlags.PeerVersion3 = 1;
         AutoFlight.ThrustDetent = 1;
         // The companion's 55 replaces the 47 shown without the companion.
         AutoFlight.AirbusExtra3Int = 55;
     },
     "A[] C1[MAN] C2[FLX   ] FX[    55] AA[] V[SRS] VA[] L[RWY] LA[] E[F/D] M[] man athr blue"},
    {"flex of 100 or more is seven characters",
     [] {
         CompanionTakeoff();
         SimFlags.PeerVersion3 = 1;
         AutoFlight.ThrustDetent = 1;
         // Four leading spaces stay, so three digits make seven characters.
         AutoFlight.AirbusExtra3Int = 105;
     },
     "A[] C1[MAN] C2[FLX   ] FX[    105] AA[] V[SRS] VA[] L[RWY] LA[] E[F/D] M[] man athr blue"},
    {"MCT without flex temperature boxes MAN MCT",
     [] {
         CompanionTakeoff();
         SimFlags.PeerVersion3 = 1;
         // The FLX detent with no flex temperature moves the thrust text into A as MAN MCT, with
         // the mct and new boxes, and leaves C1 and C2 empty.
         AutoFlight.ThrustDetent = 1;
     },
     "A[MAN MCT] C1[] C2[] FX[] AA[] V[SRS] VA[] L[RWY] LA[] E[F/D] M[] mct new athr blue"},
    {"RWY TRK once airborne on the centre line",
     [] {
         CompanionTakeoff();
         SimFlags.PeerVersion3 = 1;
         // A radio altitude of 40 counts as airborne, and RWY becomes RWY TRK.
         Sim.RadioAltSmooth = 40;
     },
     "A[] C1[MAN] C2[TOGA] FX[] AA[] V[SRS] VA[] L[RWY TRK] LA[] E[F/D] M[] man athr blue"},
    {"RWY goes when the localiser is far off",
     [] {
         CompanionTakeoff();
         SimFlags.PeerVersion3 = 1;
         // With the localiser word at 120, L is empty.
         Sim.fsNavsOut7 = 120;
     },
     "A[] C1[MAN] C2[TOGA] FX[] AA[] V[SRS] VA[] L[] LA[] E[F/D] M[] man athr blue"},
    {"SRS needs flaps and a V2",
     [] {
         CompanionTakeoff();
         SimFlags.PeerVersion3 = 1;
         // A V2 of 0 empties both SRS and RWY.
         TypeData.V2Speed = 0;
     },
     "A[] C1[MAN] C2[TOGA] FX[] AA[] V[] VA[] L[] LA[] E[F/D] M[] man athr blue"},
    {"TOGA above thrust reduction asks for LVR CLB",
     [] {
         CompanionFlight();
         AutoFlight.ThrustDetent = 0;
         AutoFlight.FmaModeA = 5;
         AutoFlight.FmaModeB = 3;
         AutoFlight.FmaModeD = 8;
         AutoFlight.FmaModeC = 1;
         // 2000 ft is above the 1500 ft reduction altitude with the levers at TOGA, giving LVR
         // CLB. The selected 10000 ft above arms ALT.
         Sim.Altitude = Sim.RadioAlt = Sim.RadioAltSmooth = 2000;
         Sim.ApAltitude = 10000;
     },
     "A[] C1[MAN] C2[TOGA] FX[] AA[] V[OP CLB] VA[ALT  ] L[NAV] LA[] E[AP1] M[LVR CLB] man athr "
     "blue"},
    {"MCT after take-off without an engine out shows THR MCT",
     [] {
         CompanionFlight();
         AutoFlight.ThrustDetent = 1;
         AutoFlight.FmaModeA = 11;
         AutoFlight.FmaModeB = 7;
         AutoFlight.FmaModeD = 8;
         // FmaModeC stays at 0 here, so E is empty, unlike the cruise cases where 1 gives AP1.
         Sim.RadioAlt = Sim.RadioAltSmooth = 800;
     },
     "A[] C1[THR MCT] C2[] FX[] AA[] V[] VA[] L[NAV] LA[] E[] M[] athr blue"},
    {"open descent with levers in CL gives THR IDLE and arms ALT",
     [] {
         CompanionCruise();
         AutoFlight.FmaModeB = 3;
         // The selected altitude is below the 35000 ft flown, so mode 3 reads OP DES with THR
         // IDLE. In the ALT CRZ case below, climbing toward a higher target, the same mode reads
         // OP CLB with THR CLB.
         Sim.ApAltitude = 10000;
     },
     "A[THR IDLE] C1[] C2[] FX[] AA[] V[OP DES] VA[ALT  ] L[NAV] LA[] E[AP1] M[] new athr"},
    {"expedite descent",
     [] {
         CompanionCruise();
         AutoFlight.FmaModeB = 3;
         // This bit turns OP DES into EXP DES and changes nothing else.
         AutoFlight.FoPanelBit14 = -1;
         Sim.ApAltitude = 10000;
     },
     "A[THR IDLE] C1[] C2[] FX[] AA[] V[EXP DES] VA[ALT  ] L[NAV] LA[] E[AP1] M[] new athr"},
    {"selected V/S in blue digits, ALT armed while closing in",
     [] {
         CompanionCruise();
         AutoFlight.FmaModeB = 4;
         Sim.ApAltitude = 30000;
         Sim.VerticalSpeed = -1500;
         // The printed value comes from fsMCPModesOut2. ALT is armed because 30000 lies below the
         // 35000 ft flown while descending.
         Sim.fsMCPModesOut2 = -1500;
     },
     "A[SPEED] C1[] C2[] FX[] AA[] V[V/S-1500] VA[ALT  ] L[NAV] LA[] E[AP1] M[] new athr"},
    {"flight-path angle",
     [] {
         CompanionCruise();
         AutoFlight.FmaModeB = 4;
         // Track/FPA mode prints the value divided by 100 with one decimal: -300 gives FPA-3.0.
         AutoFlight.TrkFpaMode = 1;
         Sim.fsMCPModesOut2 = -300;
     },
     "A[SPEED] C1[] C2[] FX[] AA[] V[FPA-3.0] VA[] L[NAV] LA[] E[AP1] M[] new athr"},
    {"armed ALT is not shown while holding ALT",
     [] {
         CompanionCruise();
         // ApproachMode 5 fills VA with ALT, but the noarm flag hides it while V already holds
         // ALT.
         AutoFlight.ApproachMode = 5;
     },
     "A[SPEED] C1[] C2[] FX[] AA[] V[ALT] VA[ALT  ] L[NAV] LA[] E[AP1] M[] new athr noarm"},
    {"preselected speed replaces the armed ALT",
     [] {
         CompanionCruise();
         AutoFlight.FmaModeB = 3;
         Sim.ApAltitude = 10000;
         // The preselected speed adds P[SPEED  SEL:250] and hides the armed ALT, although VA still
         // holds its text.
         CduData.FmaValue = 250;
     },
     "A[THR IDLE] C1[] C2[] FX[] AA[] V[OP DES] VA[ALT  ] L[NAV] LA[] E[AP1] M[] new athr noarm "
     "P[SPEED  SEL:250]"},
    {"climbing to the cruise altitude arms ALT CRZ",
     [] {
         CompanionCruise();
         Sim.Altitude = 30000;
         AutoFlight.FmaModeB = 3;
         TypeData.CduCruiseAlt = 35000;
         Sim.fsCDUModesOut2 = 3500;
     },
     "A[THR CLB] C1[] C2[] FX[] AA[] V[OP CLB] VA[ALT CRZ] L[NAV] LA[] E[AP1] M[] new athr"},
    {"managed descent to a constraint: DES armed becomes ALT, drawn further left",
     [] {
         CompanionCruise();
         AutoFlight.FmaModeB = 10;
         AutoFlight.McpFlagBit13 = -1;
         CduData.FmsPhase = 3;
         Sim.fsMCPModesOut1 = 100;
         // In phase 3 with these constraint words the armed text is ALT and the left flag is set,
         // so it is drawn further left.
         Sim.fsCDUModesOut2 = 1200;
     },
     "A[SPEED] C1[] C2[] FX[] AA[] V[DES] VA[ALT] L[NAV] LA[] E[AP1] M[] new athr left"},
    {"holding a constraint altitude: ALT CST with DES armed",
     [] {
         CompanionCruise();
         AutoFlight.McpFlagBit13 = -1;
         CduData.FmsPhase = 4;
         Sim.fsMCPModesOut1 = 100;
         // FmaModeB stays at 2 (ALT in cruise), and phase 4 turns it into ALT CST with DES armed.
         Sim.fsCDUModesOut2 = 1200;
     },
     "A[SPEED] C1[] C2[] FX[] AA[] V[ALT CST] VA[DES] L[NAV] LA[] E[AP1] M[] new athr left"},
    {"approach: LOC and G/S armed, AP1+2, landing capability",
     [] {
         CompanionCruise();
         Sim.RadioAltSmooth = Sim.RadioAlt = 2500;
         AutoFlight.FmaModeB = 2;
         AutoFlight.FmaModeC = 4;
         AutoFlight.FmaModeD = 1;
         AutoFlight.FmaModeF = 2;
         // The approach mode numbers give G/S and LOC armed. FmaModeC 4 gives AP1+2 where cruise's
         // 1 gave AP1.
         AutoFlight.ApproachMode = 2;
     },
     "A[SPEED] C1[] C2[] FX[] AA[] V[ALT] VA[G/S] L[HDG] LA[LOC] E[AP1+2] M[] new athr"},
    {"glide-slope capture",
     [] {
         CompanionCruise();
         Sim.RadioAltSmooth = 1200;
         AutoFlight.FmaModeB = 1;
         // Mode B 1 gives G/S* and mode D 3 gives LOC.
         AutoFlight.FmaModeD = 3;
     },
     "A[SPEED] C1[] C2[] FX[] AA[] V[G/S*] VA[] L[LOC] LA[] E[AP1] M[] new athr"},
    {"landing layout forces the vertical mode off; THR IDLE in the flare",
     [] {
         CompanionCruise();
         Sim.RadioAltSmooth = Sim.RadioAlt = 30;
         AutoFlight.FmaModeB = 6;
         // At 30 ft with mode D 13, the landing layout empties V and VA, and THR IDLE appears as
         // the lever message.
         AutoFlight.FmaModeD = 13;
     },
     "A[SPEED] C1[] C2[] FX[] AA[] V[] VA[] L[FLARE] LA[] E[AP1] M[THR IDLE] new land athr"},
    {"FINAL APP spans the merged columns",
     [] {
         CompanionCruise();
         AutoFlight.ApproachMode = 10;
         // FINAL APP goes in L with V empty, also in the landing layout.
         AutoFlight.FmaModeD = 15;
     },
     "A[SPEED] C1[] C2[] FX[] AA[] V[] VA[] L[FINAL APP] LA[] E[AP1] M[] new land athr"},
    {"A.FLOOR",
     [] {
         CompanionCruise();
         // With this value A reads A.FLOOR in place of SPEED.
         AutoFlight.AirbusExtra2 = 256;
     },
     "A[A.FLOOR] C1[] C2[] FX[] AA[] V[ALT] VA[] L[NAV] LA[] E[AP1] M[] new athr"},
    {"auto-thrust state without A.FLOOR shows TOGA LK",
     [] {
         CompanionCruise();
         AutoFlight.AthrState = 1;
     },
     "A[TOGA LK] C1[] C2[] FX[] AA[] V[ALT] VA[] L[NAV] LA[] E[AP1] M[] new athr"},
    {"flagged PFD empties the columns but keeps TOGA LK",
     [] {
         CompanionCruise();
         AutoFlight.AthrState = 2;
         // The flag mask empties V, VA, L and LA but keeps A (TOGA LK) and E (AP1).
         AutoFlight.PfdFlagMask = 0x7F;
     },
     "A[TOGA LK] C1[] C2[] FX[] AA[] V[] VA[] L[] LA[] E[AP1] M[] new athr"},
    {"alternate law with the gear down asks for manual pitch trim",
     [] {
         CompanionCruise();
         SimFlags.FbwValue = 32;
         // 32 is alternate law, as the law test below checks.
         Sim.fsControlsOut7 = 16383;
     },
     "A[SPEED] C1[] C2[] FX[] AA[] V[ALT] VA[] L[NAV] LA[] E[AP1] M[] new athr T[USE MAN PITCH "
     "TRIM]"},
    {"direct law with the gear fully down: manual pitch trim only",
     [] {
         CompanionCruise();
         SimFlags.FbwValue = 64;
         // 64 is direct law.
         Sim.fsControlsOut7 = 16383;
     },
     "A[SPEED] C1[] C2[] FX[] AA[] V[ALT] VA[] L[NAV] LA[] E[AP1] M[] new athr T[MAN PITCH TRIM "
     "ONLY]"},
    {"simulator autopilot: AP1, SPEED, ALT, HDG",
     [] {
         // No companion setup is called here, so Settings.ApVariant stays 0 and the simulator's
         // autopilot words drive the frame.
         Sim.ApMaster = 1;
         Sim.ApFlags = 128 | 2 | 1;
         Sim.ApFlags2 = 2;
         Sim.Altitude = Sim.ApAltitude = 12000;
     },
     "A[SPEED] C1[] C2[] FX[] AA[] V[ALT] VA[] L[HDG] LA[] E[AP1] M[] new athr"},
    {"simulator autopilot: Mach and V/S arming ALT; engagement from the last frame's FD",
     [] {
         // ApMaster is not set, so E is empty.
         Sim.ApFlags = 128 | 2 | 4;
         Sim.ApFlags2 = 4;
         Sim.Altitude = 12000;
         Sim.ApAltitude = 20000;
     },
     "A[MACH] C1[] C2[] FX[] AA[] V[V/S] VA[ALT  ] L[LOC] LA[] E[] M[] new athr"},
    {"simulator autopilot: approach hold",
     [] {
         Sim.ApMaster = 1;
         // Neither a thrust text nor the new and athr flags appear: A is empty.
         Sim.ApFlags = 16 | 128;
     },
     "A[] C1[] C2[] FX[] AA[] V[G/S*] VA[] L[LOC*] LA[] E[AP1] M[]"},
};

}  // namespace

// The reset is repeated for each case so no state carries over. SCOPED_TRACE names the failing
// case.
TEST_F(FmaSelection, InputStatesGiveTheirFrame) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ResetFmaRecords();
        c.set();
        EXPECT_EQ(Summary(SelectFma(kT0)), c.expected);
    }
}

TEST_F(FmaSelection, SelectedVerticalSpeedIsRoundedToHundreds) {
    // Values within 50 of zero give +0, even -50. Halves go to the even hundred: 250 gives 200,
    // 350 gives 400, and -250 gives -200. FPA is the value divided by 100, with one decimal and an
    // explicit sign.
    const std::pair<double, const char*> cases[] = {
        {0, "V/S+0"},      {50, "V/S+0"},       {-50, "V/S+0"},     {51, "V/S+100"},
        {-99, "V/S+100"},  {100, "V/S+100"},    {250, "V/S+200"},   {350, "V/S+400"},
        {-250, "V/S-200"}, {-1000, "V/S-1000"}, {2500, "V/S+2500"}, {-6000, "V/S-6000"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(SelectedVerticalText(value, false), text);
    EXPECT_EQ(SelectedVerticalText(-250, true), "FPA-2.5");
    EXPECT_EQ(SelectedVerticalText(0, true), "FPA+0.0");
    EXPECT_EQ(SelectedVerticalText(310, true), "FPA+3.1");
}

// Mode numbers outside the table, NaN and infinity empty every cell, and only the athr flag is
// left. With FmaModeB at 4 afterwards, the infinite selected value still prints V/S+0.
TEST_F(FmaSelection, ModeNumbersOutsideTheTableAndBadWordsLeaveCellsEmpty) {
    CompanionCruise();
    AutoFlight.FmaModeA = 99;
    AutoFlight.FmaModeB = -3;
    AutoFlight.FmaModeD = 16;
    AutoFlight.FmaModeC = 40;
    Sim.fsNavsOut7 = std::numeric_limits<double>::quiet_NaN();
    Sim.fsMCPModesOut2 = std::numeric_limits<double>::infinity();
    SimFlags.FbwValue = 1e300;
    EXPECT_EQ(Summary(SelectFma(kT0)), "A[] C1[] C2[] FX[] AA[] V[] VA[] L[] LA[] E[] M[] athr");
    AutoFlight.FmaModeB = 4;
    EXPECT_EQ(SelectFma(kT0 + 1).VertText, "V/S+0");
}

// SelectFma writes the simulator holds back into AutoFlight: approach hold gives mode B 6 and mode
// D 2 with the flight director off. After the flags change, the flight director is on until that
// failure code turns it off.
TEST_F(FmaSelection, SimulatorVariantPublishesItsHoldsAndFlightDirector) {
    Sim.ApFlags = 16 | 2 | 1;
    Sim.ApAltitude = Sim.Altitude = 3000;
    SelectFma(kT0);
    EXPECT_EQ(AutoFlight.SimApproachHold, -1);
    EXPECT_EQ(AutoFlight.FmaModeB, 6);
    EXPECT_EQ(AutoFlight.FmaModeD, 2);
    EXPECT_EQ(AutoFlight.FDOn, 0);
    Sim.ApFlags = 128 | 4;
    SelectFma(kT0 + 1);
    EXPECT_EQ(AutoFlight.SimNavHold, -1);
    EXPECT_EQ(AutoFlight.SimApproachHold, 0);
    EXPECT_EQ(AutoFlight.FDOn, -1);
    Ecam.AtaCode = 2400030;  // flight directors lost
    SelectFma(kT0 + 2);
    EXPECT_EQ(AutoFlight.FDOn, 0);
}

// Take-off state 2 rewrites FmaModeA to 1 and sets ApproachMode 6 and SrsActive. Mode D 14 with
// the CL detent then sets GaTrackMode and ends the take-off state.
TEST_F(FmaSelection, TakeoffStateAndFlagsForTheFlightDirector) {
    CompanionTakeoff();
    AutoFlight.FmaModeA = 11;  // a thrust mode above 1 below 50 ft: take-off state 2
    const FmaFrame f = SelectFma(kT0);
    EXPECT_EQ(AutoFlight.FmaTakeoffState, 2);
    EXPECT_EQ(AutoFlight.FmaModeA, 1);
    EXPECT_EQ(AutoFlight.ApproachMode, 6);
    EXPECT_EQ(AutoFlight.SrsActive, -1);
    EXPECT_FALSE(f.AthrNewBox);  // the take-off thrust text suppresses its box
    AutoFlight.FmaModeD = 14;
    AutoFlight.ThrustDetent = 2;
    SelectFma(kT0 + 1);
    EXPECT_EQ(AutoFlight.GaTrackMode, -1);
    EXPECT_EQ(AutoFlight.FmaTakeoffState, 0);
}

// The box is still there at 9.9 s and gone at exactly 10. VertTextTime keeps the first frame's
// time until a new text restamps it, and a blank text resets it to 0.
TEST_F(FmaSelection, NewModeBoxLastsTenSeconds) {
    CompanionCruise();
    EXPECT_TRUE(SelectFma(kT0).AthrNewBox);
    EXPECT_TRUE(SelectFma(kT0 + 9.9).AthrNewBox);
    EXPECT_FALSE(SelectFma(kT0 + 10).AthrNewBox);
    EXPECT_DOUBLE_EQ(FmaState.VertTextTime, kT0);
    AutoFlight.FmaModeB = 5;  // ALT* is a new vertical mode
    SelectFma(kT0 + 20);
    EXPECT_DOUBLE_EQ(FmaState.VertTextTime, kT0 + 20);
    AutoFlight.FmaModeB = 0;  // a blank text clears the time
    SelectFma(kT0 + 21);
    EXPECT_DOUBLE_EQ(FmaState.VertTextTime, 0);
}

// 96 sets both the direct and the mechanical-backup laws. A word of 0 keeps the last laws. The
// failure code writes 32 back into SimFlags.FbwValue.
TEST_F(FmaSelection, LawsFollowTheFlyByWireWord) {
    struct LawCase {
        double fbw;
        int normal, altn, direct, mech;
    };
    const LawCase cases[] = {
        {1, -1, 0, 0, 0}, {32, 0, -1, 0, 0}, {64, 0, 0, -1, 0}, {96, 0, 0, -1, -1}};
    for (const LawCase& c : cases) {
        SCOPED_TRACE(c.fbw);
        ResetFmaRecords();
        SimFlags.FbwValue = c.fbw;
        SelectFma(kT0);
        EXPECT_EQ(AutoFlight.NormalLaw, c.normal);
        EXPECT_EQ(AutoFlight.AltnLaw, c.altn);
        EXPECT_EQ(AutoFlight.DirectLaw, c.direct);
        EXPECT_EQ(AutoFlight.MechBackupLaw, c.mech);
    }
    SimFlags.FbwValue = 0;  // no word: the last laws stay
    SelectFma(kT0 + 1);
    EXPECT_EQ(AutoFlight.MechBackupLaw, -1);
    Ecam.AtaCode = 2400030;  // this failure forces alternate law
    SelectFma(kT0 + 2);
    EXPECT_EQ(SimFlags.FbwValue, 32);
    EXPECT_EQ(AutoFlight.AltnLaw, -1);
}

// Lever messages and their chimes over time.
class FmaLeverMessages : public FmaSelection {
  protected:
    // LVR CLB: TOGA levers above the thrust reduction altitude.
    static void ClimbWanted() {
        CompanionFlight();
        AutoFlight.ThrustDetent = 0;
        AutoFlight.FmaModeA = 5;
        AutoFlight.FmaModeB = 3;
        AutoFlight.FmaModeC = 1;
        Sim.Altitude = Sim.RadioAlt = Sim.RadioAltSmooth = 2000;
        Sim.ApAltitude = 10000;
    }
    // The companion words come again with every scan.
    static FmaFrame ClimbFrame(double t) {
        // SelectFma can write FmaModeA back, as the take-off state test shows, so each frame
        // restores 5 before selecting.
        AutoFlight.FmaModeA = 5;
        return SelectFma(t);
    }
    // The queue is not drained within a test, so counts add up over its frames.
    static int Queued(int32_t sound) {
        int n = 0;
        for (int32_t s : Ecam.SoundQueue) n += s == sound;
        return n;
    }
};

// The text shows at whole seconds and is blank half a second later. No chime at +60, one at +61,
// none at +62, and the next at +122: more than a minute has to pass before each chime.
TEST_F(FmaLeverMessages, LeverClimbBlinksAndChimesOnceAMinuteWithLeverSound) {
    ClimbWanted();
    Settings.LeverSound = true;
    EXPECT_EQ(ClimbFrame(kT0).LeverMsgText, "LVR CLB");
    EXPECT_EQ(ClimbFrame(kT0 + 0.5).LeverMsgText, "");  // second half of the blink
    EXPECT_EQ(Queued(1302), 0);
    ClimbFrame(kT0 + 60);
    EXPECT_EQ(Queued(1302), 0);
    ClimbFrame(kT0 + 61);
    EXPECT_EQ(Queued(1302), 1);
    ClimbFrame(kT0 + 62);
    EXPECT_EQ(Queued(1302), 1);
    ClimbFrame(kT0 + 122);
    EXPECT_EQ(Queued(1302), 2);
}

// LeverSound defaults to off, so there is no chime at +61. After the failure at +62 the chime
// comes at +123, 61 s later, even with the code cleared.
TEST_F(FmaLeverMessages, FailureForcesLeverChimesWithoutChangingTheSetting) {
    ClimbWanted();
    ClimbFrame(kT0);
    ClimbFrame(kT0 + 61);
    EXPECT_EQ(Queued(1302), 0);  // the operator has the chimes off
    Ecam.AtaCode = 3400001;
    ClimbFrame(kT0 + 62);
    Ecam.AtaCode = 0;
    ClimbFrame(kT0 + 123);
    EXPECT_EQ(Queued(1302), 1);  // forced on for the rest of the run
    EXPECT_FALSE(Settings.LeverSound);
}

// The time starts at +1 when one lever goes above IDLE. At +4 (3 s) there is no text yet. The
// chime comes at +4.5, not at +9, and again at +10. Going back to 3 keeps the time, and only 2
// clears it.
TEST_F(FmaLeverMessages, LeverAsymmetryNeedsALeverAboveIdleForThreeSeconds) {
    CompanionCruise();
    AutoFlight.AirbusExtra5Low = 2;
    AutoFlight.AirbusExtra5High = 3;  // both at or below IDLE: no timing at all
    SelectFma(kT0);
    EXPECT_EQ(FmaState.LeverAsymTime, 0);
    AutoFlight.AirbusExtra5High = 4;
    EXPECT_EQ(SelectFma(kT0 + 1).LeverMsgText, "");
    EXPECT_EQ(SelectFma(kT0 + 4).LeverMsgText, "");
    const FmaFrame f = SelectFma(kT0 + 4.5);  // steady, not blinking
    EXPECT_EQ(f.LeverMsgText, "LVR ASYM");
    EXPECT_TRUE(f.LeverMsgAmber);
    EXPECT_EQ(Queued(1303), 1);  // no LeverSound needed
    SelectFma(kT0 + 9);
    EXPECT_EQ(Queued(1303), 1);
    SelectFma(kT0 + 10);
    EXPECT_EQ(Queued(1303), 2);
    AutoFlight.AirbusExtra5High = 3;  // both at or below IDLE keep the started time
    SelectFma(kT0 + 11);
    EXPECT_NE(FmaState.LeverAsymTime, 0);
    AutoFlight.AirbusExtra5High = 2;
    SelectFma(kT0 + 12);
    EXPECT_EQ(FmaState.LeverAsymTime, 0);
}

// Frames at 0, 4 and 6 s give two chimes, one at 0 and one at 6. 4 s after the first is too soon.
TEST_F(FmaLeverMessages, LeverMctAfterAnEngineFailureChimesEveryFiveSeconds) {
    CompanionCruise();
    Settings.LeverSound = true;
    SimFlags.EngineOut = -1;
    Sim.Eng2N1Raw = 5;  // cut-off variable unknown: reads 0, fuel still on
    Sim.RadioAlt = 3000;
    EXPECT_EQ(SelectFma(kT0).LeverMsgText, "LVR MCT");
    SelectFma(kT0 + 4);
    SelectFma(kT0 + 6);
    EXPECT_EQ(Queued(1301), 2);
}

// Entry queues one chime and sets state 1, and the text blinks. Moving the lever at +4, within the
// first 6 s, chimes again and keeps the state. A move after that, at +8, acknowledges with state
// 2. Clearing the code resets both the state and the stored lever.
TEST_F(FmaLeverMessages, ThrustLockIsAnnouncedUntilTheLeverMoves) {
    CompanionCruise();
    AutoFlight.FmaModeA = 0;
    Sim.Throttle1 = 50;
    Ecam.AtaCode = 2200020;
    FmaFrame f = SelectFma(kT0);
    EXPECT_EQ(f.LeverMsgText, "THR LK");
    EXPECT_TRUE(f.LeverMsgAmber);
    EXPECT_EQ(FmaState.ThrLkState, 1);
    EXPECT_EQ(Queued(1010), 1);
    EXPECT_EQ(SelectFma(kT0 + 1.5).LeverMsgText, "");  // blinking
    SelectFma(kT0 + 3);
    EXPECT_EQ(Queued(1010), 1);
    Sim.Throttle1 = 80;  // moved within the first 6 s: still announced
    SelectFma(kT0 + 4);
    EXPECT_EQ(FmaState.ThrLkState, 1);
    EXPECT_EQ(Queued(1010), 2);
    SelectFma(kT0 + 7);  // lever steady since: kept
    EXPECT_EQ(FmaState.ThrLkState, 1);
    Sim.Throttle1 = 20;
    EXPECT_EQ(SelectFma(kT0 + 8).LeverMsgText, "");
    EXPECT_EQ(FmaState.ThrLkState, 2);  // acknowledged
    Ecam.AtaCode = 0;
    SelectFma(kT0 + 9);
    EXPECT_EQ(FmaState.ThrLkState, 0);
    EXPECT_EQ(FmaState.ThrLkLever, 0);
}

// An active thrust mode acknowledges the lock (state 2) without any lever movement.
TEST_F(FmaLeverMessages, ThrustLockEndsWhenAThrustModeBecomesActive) {
    CompanionCruise();
    AutoFlight.FmaModeA = 0;
    Sim.Throttle1 = 50;
    Ecam.AtaCode = 2400090;
    SelectFma(kT0);
    AutoFlight.FmaModeA = 3;
    SelectFma(kT0 + 7);
    EXPECT_EQ(FmaState.ThrLkState, 2);
}
