#pragma once
// The chain of procedure blocks in chain order: the stretches that run before the second
// handler, the second handler's own stretches, and those that run after it. Each group of
// procedures fills its stretch in procedure_chain.cpp.
#include <span>

#include "ecam/warnings/procedure_table.h"

std::span<const ProcStretch> AtaHandleHead();
std::span<const ProcStretch> MoreAtaHandleChain();
std::span<const ProcStretch> AtaHandleTail();
