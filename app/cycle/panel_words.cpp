/*
 * Turns the captain's and first officer's panel words, the FCU flip bits and the CDU mode words
 * into ND, EFIS, baro, SD-page and plan state, once per data cycle. ShowDataPanelWords runs the
 * handlers as separate steps in a fixed order. Most handlers compare a word with the copy
 * remembered in a Panel field ending in Last, and act only when the two differ. The captain-side
 * instance (Settings.CaptainSide) takes range and options from the captain words, handles FCU
 * flips and writes back the status word and terrain flag. The other instance takes them from the
 * first-officer words. Every change to the plan goes through LoadPlan. The captain words are read
 * a second time just before the command word is handled.
 */
#include "app/cycle/panel_words.h"

#include <cmath>

#include "app/cycle/command_word.h"
#include "app/cycle/cycle_step.h"
#include "core/aural_queue.h"
#include "core/convert.h"
#include "core/link_calls.h"
#include "core/log.h"
#include "core/state/auto_flight.h"
#include "core/state/display_state.h"
#include "core/state/ecam_state.h"
#include "core/state/layout.h"
#include "core/state/nav_state.h"
#include "core/state/panel_state.h"
#include "core/state/program_state.h"
#include "core/state/radio_nav_data.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/systems_state.h"
#include "core/sysvar_access.h"
#include "plan/load_plan.h"

namespace {

PanelState& P = Panel;

// Truncates toward zero, so 3.9 becomes 3 and -3.9 becomes -3.
int32_t Word(double w) {
    return static_cast<int32_t>(w);
}
// True is stored as -1, the form the flag fields of the state structs compare against.
int16_t Flag(bool b) {
    return b ? -1 : 0;
}

// A word acts only in the cycle in which it differs from the remembered one.
bool Changed(double word, double& last) {
    // A word of 0 against a remembered 0 never counts as a change, so a word that starts at zero
    // does nothing until it moves.
    if (word == last) return false;
    last = word;
    return true;
}

void ReadCaptainWords() {
    double w[8];
    for (int i = 0; i < 8; ++i) w[i] = P.Captain[i + 1];
    // The array is seeded with the current words; they are replaced only when the read returns 0,
    // otherwise the old words stay.
    if (LinkSeam().PanelRead(w) != 0) return;
    for (int i = 0; i < 8; ++i) P.Captain[i + 1] = w[i];
}

void ReadFirstOfficerWords() {
    double w[8];
    for (int i = 0; i < 8; ++i) w[i] = P.FirstOfficer[i + 1];
    if (LinkSeam().PanelReadEx(w) != 0) return;
    for (int i = 0; i < 8; ++i) P.FirstOfficer[i + 1] = w[i];
}

// The range of the ND from a range index: 10 NM times a power of two.
double RangeFromIndex(double index) {
    // Index 1 gives 10 NM, 3 gives 40 NM, 7 gives 640 NM.
    return 10 * std::pow(2.0, index - 1);
}

void PointerSelectors() {
    const double f1 = P.FirstOfficer[1], f2 = P.FirstOfficer[2];
    if (f1 == P.F1Last && f2 == P.F2Last) return;
    // Low byte sets pointer 1 and high byte pointer 2, each to the byte minus one; a zero byte
    // leaves that pointer alone. Word 0x0302 gives source 1 for pointer 1 and source 2 for pointer
    // 2.
    const int32_t word = Word(Settings.CaptainSide ? f1 : f2);
    const int32_t low = word & 0xFF, high = (word >> 8) & 0xFF;
    if (low != 0) Display.NDPointer1Source = NarrowToInt16(low - 1);
    if (high != 0) Display.NDPointer2Source = NarrowToInt16(high - 1);
    P.F1Last = f1;
    P.F2Last = f2;
}

void FirstOfficerRange() {
    // Changed runs before the side test, so F3Last follows the word on the captain side too.
    if (!Changed(P.FirstOfficer[3], P.F3Last) || Settings.CaptainSide) return;
    // An index of 7 or more leaves the range as it is, but NavaidBoxLat is still set to -99.
    if (P.FirstOfficer[3] < 7) Display.NDRange = RangeFromIndex(P.FirstOfficer[3]);
    Nav.NavaidBoxLat = -99;
}

void PlanConstraints() {
    // Bit 16 of the option bits; LoadPlan runs only when this flag toggles.
    P.PlanConstraintsOn = Flag(Word(Display.EfisOptionBits) & 16);
    if (P.PlanConstraintsOn == P.PlanConstraintsLast) return;
    LoadPlan();
    P.PlanConstraintsLast = P.PlanConstraintsOn;
}

void FirstOfficerEfis() {
    const double f4 = P.FirstOfficer[4];
    if (!Changed(f4, P.F4Last)) return;
    const int32_t word = Word(f4);
    // This bit is tracked on both sides, and each toggle queues sound 1012.
    AutoFlight.FoPanelBit13 = Flag(word & 0x2000);
    if (AutoFlight.FoPanelBit13 != P.FoPanelBit13Last) {
        P.FoPanelBit13Last = AutoFlight.FoPanelBit13;
        AddSound(1012);
    }
    if (Settings.CaptainSide) return;
    Display.EfisOptionBits = f4;
    PlanConstraints();
    P.BaroStdFo = Flag(word & 0x200);
    // Inverted: LS is on while bit 0x400 is clear.
    P.LsOn = Flag(!(word & 0x400));
    P.BaroHpa = Flag(word & 0x800);
}

void SdPageWord() {
    if (!Changed(P.FirstOfficer[7], P.F7Last)) return;
    const int32_t page = Word(P.FirstOfficer[7]);
    // A page above SdPageMax falls back to page 1.
    Ecam.SdPage = page > Ecam.SdPageMax ? 1 : NarrowToInt16(page);
}

void EfisBit64() {
    // A zero captain word keeps the previous bit instead of clearing it.
    if (P.Captain[1] != 0) AutoFlight.EfisOptionBit64 = Flag(Word(P.Captain[1]) & 64);
    if (AutoFlight.EfisOptionBit64 == P.EfisOptionBit64Last) return;
    LoadPlan();
    P.EfisOptionBit64Last = AutoFlight.EfisOptionBit64;
}

void SetNdMode(int16_t mode, bool subMode, int16_t planIndex) {
    Display.NDMode = mode;
    Display.NDSubModeFlag = Flag(subMode);
    Display.NDPlanIndex = planIndex;
}

// What one changed FCU flip bit does; the captain's options are exclusive, the first
// officer's toggle independently.
void FlipBit(int bit, bool captain) {
    static const double kRanges[] = {10, 20, 40, 80, 160, 320, 640};
    // Any mode, range or option bit (0 to 17) sets NavaidBoxLat to -99.
    if (bit <= 17) Nav.NavaidBoxLat = -99;
    if (bit == 0) SetNdMode(0, true, 0);
    if (bit == 1) SetNdMode(1, false, 0);
    if (bit == 2) SetNdMode(2, false, 0);
    if (bit == 3) SetNdMode(0, false, 0);
    if (bit == 4) {
        LogMsg(captain ? "Plan Mode FcuFlip4" : "Plan Mode CopilotNDSelect");
        SetNdMode(2, false, 1);
    }
    // Bit 5 gives 10 NM, and each bit above it doubles the range, up to bit 11 at 640 NM.
    if (bit >= 5 && bit <= 11) Display.NDRange = kRanges[bit - 5];
    if (bit >= 12 && bit <= 17) {
        const int32_t option = 1 << (bit - 12);
        const int32_t bits = Word(Display.EfisOptionBits);
        if (captain) {
            // Selecting the option already alone clears all options; otherwise only the new one
            // stays. Bits 4 with option 4 give 0, and bits 5 with option 4 give 4.
            Display.EfisOptionBits = bits == option ? 0 : option;
        } else {
            Display.EfisOptionBits = bits ^ option;
        }
    }
    if (bit >= 18 && bit <= 23) {
        // Selector bytes: VOR 3, ADF 2, off 1; they come back through F1 or F2.
        const int32_t pointer2 = bit >= 21 ? 1 : 0;
        const int32_t offset = (captain ? 0x5520 : 0x5522) + pointer2;
        LinkSeam().WriteB(offset, static_cast<uint8_t>(3 - (bit - 18 - 3 * pointer2)));
    }
}

void ActOnFlips(int32_t bits, int32_t last, bool captain) {
    // Each bit that differs from the last word, whether it was set or cleared, runs FlipBit once,
    // from bit 0 upward.
    for (int i = 0; i <= 30; ++i) {
        if (((bits ^ last) >> i) & 1) FlipBit(i, captain);
    }
}

void CaptainFlips() {
    if (!Settings.CaptainSide || Settings.ApVariant != 0) return;
    // The fourth element is seeded with the stored flip bits, and only that element is read back.
    int32_t flips[4] = {0, 0, 0, P.FcuFlipBits};
    if (LinkSeam().MCPFlips(flips) != 0) return;
    P.FcuFlipBits = flips[3];
    if (P.FcuFlipBits == P.FcuFlipBitsLast) return;
    ActOnFlips(P.FcuFlipBits, P.FcuFlipBitsLast, true);
    P.FcuFlipBitsLast = P.FcuFlipBits;
}

void FirstOfficerFlips() {
    if (Settings.CaptainSide || P.CopilotFlipBits == P.CopilotFlipBitsLast) return;
    // The old word is kept before the update, so ActOnFlips compares against it.
    const int32_t last = P.CopilotFlipBitsLast;
    P.CopilotFlipBitsLast = P.CopilotFlipBits;
    ActOnFlips(P.CopilotFlipBits, last, false);
    SimWriteI(0x5526, Word(Display.EfisOptionBits));
}

void ReadCduModes() {
    int32_t m[6] = {P.fsCDUModesOut1, Word(Sim.fsCDUModesOut2), P.fsCDUModesOut3, P.CduPlanWord, 0,
                    P.fsCDUModesOut6};
    if (LinkSeam().CDUModes(m) != 0) return;
    P.fsCDUModesOut1 = m[0];
    Sim.fsCDUModesOut2 = m[1];
    // Values above 50000 come back as signed 16-bit, so 65535 becomes -1.
    P.fsCDUModesOut3 = m[2] > 50000 ? m[2] - 65536 : m[2];
    P.CduPlanWord = m[3];
    P.fsCDUModesOut6 = m[5];
}

// The CDU's plan word: in PLAN mode its low byte steps the plan, a value of 4096 or more
// (or another mode) leaves it.
void CduPlanWord(bool secondRead) {
    if (!Program.LinkConnected) return;
    ReadCduModes();
    if (P.CduPlanWord == P.CduPlanWordLast) return;
    const int32_t low = P.CduPlanWord & 0xFF;
    const bool plan = Display.NDMode == 2;
    // In PLAN mode with a low byte: the first read only reloads the plan. The second read sets the
    // plan index to the low byte, and only if an index is already set. Word 0x0105 gives index 5.
    if (plan && P.CduPlanWord < 4096 && low != 0) {
        if (!secondRead) {
            LogMsg("Plan Mode mCDU");
            LoadPlan();
        } else if (Display.NDPlanIndex != 0) {
            Display.NDPlanIndex = NarrowToInt16(low);
            LogMsg("Plan Mode mCDU Bis");
            LoadPlan();
        }
    } else if (!plan || P.CduPlanWord >= 4096) {
        Display.NDPlanIndex = 0;
    }
    // The word is remembered whether or not it was acted on.
    P.CduPlanWordLast = P.CduPlanWord;
}

void TerrainFlag() {
    if (!Program.LinkConnected) return;
    const int16_t shown = Settings.TerrainOff ? 0 : 1;
    int16_t& last = Settings.CaptainSide ? P.TerrainFlagOutCaptain : P.TerrainFlagOutFirstOfficer;
    if (shown == last) return;
    LinkSeam().WriteB(Settings.CaptainSide ? 0x051E : 0x051F, static_cast<uint8_t>(shown));
    last = shown;
}

int32_t PanelStatusWord() {
    // Bit 64 is always set; windshear with terrain shown gives 64 + 1 + 1024 = 1089.
    int32_t bits = 64;
    if (Radio.Windshear) bits |= 1;
    if (SimFlags.GsDeviationLowSink) bits |= 2;
    if (Display.Vor1PointerOn) bits |= 32;
    if (Systems.SeatBeltSign) bits |= 128;
    if (Systems.NoSmokingSign != 0) bits |= 256;
    if (Settings.ShowRadar) bits |= 512;
    if (!Settings.TerrainOff) bits |= 1024;
    if (Layout.TrafficMode != 0) bits |= 2048;
    if (Settings.TCASAlertSound && (Display.TcasAuralBits & 2)) bits |= 8192;
    if (Settings.TCASWarnSound && (Display.TcasAuralBits & 1)) bits |= 16384;
    return bits;
}

void PlanStep(int32_t c7) {
    if (Display.NDMode != 2) return;
    // 1 steps back and 2 steps forward. The index stays between 1 and PlanUpperBound, and LoadPlan
    // runs even when the index is at a limit.
    if (c7 == 1) {
        LogMsg("Plan Mode dec pnl7");
        if (Display.NDPlanIndex > 1) Display.NDPlanIndex--;
        LoadPlan();
    } else if (c7 == 2) {
        LogMsg("Plan Mode inc pnl7");
        if (Display.NDPlanIndex < PlanUpperBound()) Display.NDPlanIndex++;
        LoadPlan();
    }
}

void CaptainPanel() {
    if (!Settings.CaptainSide) return;
    const double c5 = P.Captain[5];
    if (Changed(c5, P.C5Last)) {
        // Index 7 is accepted here, giving 640 NM.
        if (c5 <= 7) Display.NDRange = RangeFromIndex(c5);
        Nav.NavaidBoxLat = -99;
    }
    // The captain's option bits are copied every cycle, not only when they change.
    Display.EfisOptionBits = P.Captain[4];
    PlanConstraints();
    if (SimFlags.PeerVersion3 == 0 && Changed(P.Captain[6], P.C6Last)) {
        // The word counts in tens, so 25 gives a DH of 250.
        Settings.DH = 10 * Word(P.Captain[6]);
    }
    if (const int32_t c7 = Word(P.Captain[7]); c7 != 0) {
        PlanStep(c7);
        // After acting, 0 is written to 0x04FC, and the result of that write is kept in
        // LinkResult.
        Program.LinkResult = SimWriteI(0x04FC, 0);
    }
    Sim.PanelStatusBits = PanelStatusWord();
    if (Sim.PanelStatusBits != P.PanelStatusBitsLast) {
        SimWriteI(0x04FE, Sim.PanelStatusBits);
        P.PanelStatusBitsLast = Sim.PanelStatusBits;
    }
    // A clear bit 32 turns the pointers off; a set bit does not turn them on here.
    if (!(Word(Display.EfisOptionBits) & 32)) Display.NDPointersOn = false;
}

}  // namespace

void ShowDataPanelWords() {
    Step([] {
        ReadCaptainWords();
        // FoPanelBit14 comes from bit 0x4000 of the captain's word 4 as soon as that word is read.
        AutoFlight.FoPanelBit14 = Flag(Word(P.Captain[4]) & 0x4000);
    });
    Step(ReadFirstOfficerWords);
    Step(PointerSelectors);
    Step(FirstOfficerRange);
    Step(FirstOfficerEfis);
    Step(SdPageWord);
    Step(EfisBit64);
    Step(CaptainFlips);
    Step(FirstOfficerFlips);
    Step([] {
        if (!Settings.CaptainSide) CduPlanWord(false);
    });
    Step(ClearCommandWordWhenDue);
    // This is the second CDU read. It runs on both sides, and by now the first-officer instance
    // has already remembered any word from the first read.
    Step([] { CduPlanWord(true); });
    Step(ReadCaptainWords);
    Step([] { HandleCommandWord(Word(P.Captain[3])); });
    Step(TerrainFlag);
    Step(CaptainPanel);
}
