#pragma once
// Small conditions and text pieces that the procedure tables of this folder are written with.
// A condition answers -1 for true and 0 for false, as the tables' And/Or expect.
#include <cstdint>
#include <string>

#include "core/number_format.h"
#include "core/state/ecam_state.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/markup.h"
#include "ecam/warnings/procedure_table.h"

namespace proc {

inline double Truth(bool b) {
    return b ? -1.0 : 0.0;
}

// A system variable is non-zero, zero, equal to or different from a value.
inline ProcCondition VarOn(const char* name) {
    return [name] { return Truth(GetVar(name) != 0); };
}
inline ProcCondition VarOff(const char* name) {
    return [name] { return Truth(GetVar(name) == 0); };
}
inline ProcCondition VarIs(const char* name, double v) {
    return [name, v] { return Truth(GetVar(name) == v); };
}
inline ProcCondition VarIsNot(const char* name, double v) {
    return [name, v] { return Truth(GetVar(name) != v); };
}

// The crew's page of the active procedure; the first call (step 0) counts as page 1.
inline ProcCondition StepAtMost(int32_t n) {
    return [n] { return Truth(Ecam.EcamPageStep <= n); };
}
inline ProcCondition StepAbove(int32_t n) {
    return [n] { return Truth(Ecam.EcamPageStep > n); };
}

// Both conditions hold.
inline ProcCondition Both(ProcCondition a, ProcCondition b) {
    return [a, b] { return Truth(a() != 0 && b() != 0); };
}

// The failure code as a key: decimal text after one blank (" 3400061").
inline std::string CodeKey(int32_t code) {
    return NumberText(code);
}

}  // namespace proc
