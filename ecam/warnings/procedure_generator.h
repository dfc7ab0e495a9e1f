#pragma once
// The failure-procedure generator: on every E/WD warning pass (after the text and the keys
// were emptied) it runs its frame, the chain of procedure blocks (procedure_table.h) and the
// epilogue that gives an active failure at least one page.
#include <span>

#include "ecam/warnings/procedure_table.h"

// One call with the shipped chain (procedure_chain.h).
void AtaHandle();

// One call with the given chain: frame, every stretch in order, epilogue.
void RunProcedureChain(std::span<const ProcStretch> chain);

// The parts of a call, for the chain and its tests.
bool ProcTriggerHolds(const ProcTrigger& trigger);
void RunProcBlock(const ProcBlock& block);

// The per-call engine conditions of the running call: generator failed, N1 below 14 % or
// the engine on fire; -1 or 0.
double Engine1Out();
double Engine2Out();
