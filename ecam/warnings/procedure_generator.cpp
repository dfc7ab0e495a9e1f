/*
 * Turns the failure state into procedure text and side effects by running table-driven blocks once
 * per call. Frame first refreshes the per-call state. Every block of every stretch then runs in
 * order through RunProcBlock, and Epilogue closes the call. Blocks share Ecam's paging fields:
 * EcamPageStep 0 marks a failure's first call, and lines and effects filter on the step through
 * OnPage.
 */
#include "ecam/warnings/procedure_generator.h"

#include <cmath>
#include <vector>

#include "core/aural_queue.h"
#include "core/clock.h"
#include "core/convert.h"
#include "core/state/ecam_state.h"
#include "core/state/engine_data.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/markup.h"
#include "ecam/warnings/procedure_chain.h"

namespace {

// Set by each Frame and read through Engine1Out and Engine2Out, so table conditions see the values
// of the running call.
double gEngine1Out = 0;
double gEngine2Out = 0;

// Gives -1 for true and 0 for false, the values these engine flags hold.
double Flag(bool b) {
    return b ? -1 : 0;
}

bool Holds(const ProcCondition& c) {
    return !c || c() != 0;
}

// Page 1 also covers the first call, before the step has been set.
bool OnPage(int32_t page) {
    // Example: with EcamPageStep 0, a page-1 line or effect passes and a page-2 one does not; page
    // 0 always passes.
    return page == 0 || page == (Ecam.EcamPageStep == 0 ? 1 : Ecam.EcamPageStep);
}

// Steps 1 to 4 of a call: the engine conditions, the per-call flag and the states that
// only live while a fire or a failure is active.
void Frame() {
    // FireStatus 51 counts engine 1 as out and 52 engine 2, as do a generator fault or N1 below
    // 14.
    gEngine1Out = Flag(GetVar("gen1fault") != 0 || Engines.Eng1N1 < 14.0 || Ecam.FireStatus == 51);
    gEngine2Out = Flag(GetVar("gen2fault") != 0 || Engines.Eng2N1 < 14.0 || Ecam.FireStatus == 52);
    // Cleared on every call, so it stays 1 only while some block's KeepProcText effect keeps
    // running.
    Ecam.KeepProcText = 0;
    if (Ecam.FireStatus == 0) {
        Ecam.FireHandleTime = 0;
        Ecam.Agent1DischTime = 0;
    }
    const double now = MonotonicSeconds();
    // With no failure, the counters and latches are cleared and FailureStartTime follows the
    // clock, so a new failure's FailureElapsed counts from the last failure-free call.
    if (Ecam.AtaCode == 0) {
        Ecam.EngFailStartTime = 0;
        Ecam.LandAsapLevel2 = 0;
        Ecam.LandAsapLevel0 = 0;
        Ecam.GenCycleCount.fill(0);
        Ecam.GenLastState.fill(0);
        Ecam.CompCycleCount.fill(0);
        Ecam.CompLastState.fill(0);
        Ecam.FailureStartTime = now;
    } else {
        Ecam.FailureElapsed = std::fabs(Ecam.FailureStartTime - now);
    }
}

void Epilogue() {
    if (Ecam.AtaCode == 0) return;
    // Only zero values are filled, so a page count that a block set earlier in the call stands.
    if (Ecam.EcamPageLimit == 0) Ecam.EcamPageLimit = 1;
    if (Ecam.EcamPageStep == 0) Ecam.EcamPageStep = 1;
}

// An appended alert title starts its own row: a procedure before it may end without a row
// break, and two alerts on one row would run into each other. Titles that begin with a row
// or column code place themselves.
void AppendTitle(const std::string& title) {
    std::string& text = Ecam.EcamMsgText;
    const bool placed = title.empty() || title[0] == '|' || title[0] == '%' || title[0] == '#';
    // Example: text "|aENG FIRE" and title "aAPU FIRE" give "|aENG FIRE|aAPU FIRE"; a title
    // starting with "%" is added unchanged.
    if (!placed && !text.empty() && text.back() != '|') text += '|';
    text += title;
}

void RunEffect(const ProcEffect& e, bool firstCall) {
    // firstCall is the caller's reading of EcamPageStep 0, taken before any setting of the step to
    // 1 in the same call.
    if (e.first_call && !firstCall) return;
    if (!OnPage(e.page)) return;
    using K = ProcEffect::Kind;
    switch (e.kind) {
        case K::WarningKey:
            Ecam.CurWarningKey = e.text;
            break;
        case K::AlertKey:
            Ecam.CurAlertKey = e.text;
            break;
        case K::FailureSdPage:
            Ecam.FailureSdPage = SaturateToInt16(e.value);
            break;
        case K::SdPage:
            Ecam.SdPage = SaturateToInt16(e.value);
            break;
        case K::StatusPage:
            Ecam.StatusPageRequested = SaturateToInt16(e.value);
            break;
        case K::KeepProcText:
            Ecam.KeepProcText = 1;
            break;
        case K::MsgMode3:
            Ecam.EcamMsgMode3 = SaturateToInt16(e.value);
            break;
        case K::LandAsapLevel2:
            Ecam.LandAsapLevel2 = -1;
            break;
        case K::Sound:
            AddSound(e.value);
            break;
        case K::SimWrite:
            SimWriteI(e.offset, e.value);  // read by the simulator's companion programs
            if (e.flush) SimRequest();
            break;
        case K::SetVar:
            SetVar(e.text, e.value);
            break;  // a state of the simulated aircraft
        case K::Run:
            if (e.run) e.run();
            break;
    }
}

}  // namespace

double Engine1Out() {
    return gEngine1Out;
}
double Engine2Out() {
    return gEngine2Out;
}

bool ProcTriggerHolds(const ProcTrigger& t) {
    using K = ProcTrigger::Kind;
    bool hit = false;
    switch (t.kind) {
        case K::AtaCode:
            hit = Ecam.AtaCode == t.value;
            break;
        case K::AtaFamily:
            // Example: AtaCode 2200193 matches AtaFamily 220019 and AtaChapter 22; AtaCode 0
            // matches neither.
            hit = Ecam.AtaCode != 0 && Ecam.AtaCode / 10 == t.value;
            break;
        case K::AtaChapter:
            hit = Ecam.AtaCode != 0 && Ecam.AtaCode / 100000 == t.value;
            break;
        case K::FailureCode:
            hit = Ecam.FailureCode == t.value;
            break;
        case K::FireStatus:
            hit = Ecam.FireStatus == t.value;
            break;
        case K::Condition:
            hit = true;
            break;
    }
    return hit && Holds(t.extra);
}

void RunProcBlock(const ProcBlock& b) {
    if (!ProcTriggerHolds(b.trigger)) {
        // When the trigger fails, the block writes no text and runs only its otherwise effects;
        // first_call ones among them run only while no page step is set.
        for (const ProcEffect& e : b.otherwise) RunEffect(e, Ecam.EcamPageStep == 0);
        return;
    }
    if (b.text == ProcBlock::Text::Set) Ecam.EcamMsgText = b.title;
    if (b.text == ProcBlock::Text::Append) AppendTitle(b.title);
    for (const ProcLine& line : b.lines) {
        if (!OnPage(line.page)) continue;
        const bool shown = Holds(line.condition);
        if (shown) SetMsgOvr(-1, line.make ? line.make() : line.text);
        Ecam.EcamMsgText += line.then;
    }
    if (!b.right.empty()) {
        Ecam.EcamMsgText += "#";
        for (const std::string& item : b.right) Ecam.EcamMsgText += item;
    }
    // Read before pages sets the step, so first_call effects run on the very call that moves
    // EcamPageStep from 0 to 1.
    const bool firstCall = Ecam.EcamPageStep == 0;
    if (b.pages > 0) {
        Ecam.EcamPageLimit = b.pages;
        if (firstCall) Ecam.EcamPageStep = 1;
    }
    for (const ProcEffect& e : b.effects) RunEffect(e, firstCall);
}

void RunProcedureChain(std::span<const ProcStretch> chain) {
    Frame();
    for (const ProcStretch& stretch : chain)
        for (const ProcBlock& block : stretch) RunProcBlock(block);
    Epilogue();
}

void AtaHandle() {
    // Only the spans are copied, not the blocks; the three parts run as one chain between a single
    // Frame and Epilogue.
    std::vector<ProcStretch> chain;
    for (auto part : {AtaHandleHead(), MoreAtaHandleChain(), AtaHandleTail()})
        chain.insert(chain.end(), part.begin(), part.end());
    RunProcedureChain(chain);
}
