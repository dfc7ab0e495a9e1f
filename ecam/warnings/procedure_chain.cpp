#include "ecam/warnings/procedure_chain.h"

#include <array>

namespace {

// Stretches in chain order; the procedure groups are not written yet, so each is empty.
const std::array<ProcStretch, 9> kHead{};  // fuel to SEC faults
const std::array<ProcStretch, 2> kMore{};  // air data to ELAC faults
const std::array<ProcStretch, 4> kTail{};  // FailureCode 91 to slats and flaps fault

}  // namespace

std::span<const ProcStretch> AtaHandleHead() {
    return kHead;
}
std::span<const ProcStretch> MoreAtaHandleChain() {
    return kMore;
}
std::span<const ProcStretch> AtaHandleTail() {
    return kTail;
}
