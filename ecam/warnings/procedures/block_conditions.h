#pragma once
// Small condition and effect builders that the procedure tables share: system-variable tests,
// page-step tests, the failure code written as a key and a state step as an effect.
// Effects name only the fields they use; g++ 12 warns about the rest.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/state/ecam_state.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/markup.h"
#include "ecam/warnings/procedure_table.h"

namespace proc {

// A condition value: -1 for true, 0 for false.
inline double Flag(bool b) {
    return b ? -1 : 0;
}

inline ProcCondition When(std::function<bool()> test) {
    return [test = std::move(test)] { return Flag(test()); };
}
inline ProcCondition VarOn(const char* name) {
    return [name] { return Flag(GetVar(name) != 0); };
}
inline ProcCondition VarOff(const char* name) {
    return [name] { return Flag(GetVar(name) == 0); };
}
inline bool StepBelow(int32_t n) {
    return Ecam.EcamPageStep < n;
}
inline ProcCondition OnStepBelow(int32_t n) {
    return [n] { return Flag(StepBelow(n)); };
}
inline bool CodeIn(std::initializer_list<int32_t> codes) {
    for (int32_t c : codes)
        if (Ecam.AtaCode == c) return true;
    return false;
}

// The active failure code as a key: decimal text after one blank.
inline std::string CodeText() {
    return " " + std::to_string(Ecam.AtaCode);
}

// A blue action line of width 31 with its own break, so that a done action leaves no gap.
inline std::string ActionLine31(const std::string& item, const std::string& value) {
    return "b " + DotText(item, value, 31) + "|";
}

// A state step of a block.
inline ProcEffect Do(std::function<void()> step) {
    return {.kind = ProcEffect::Kind::Run, .run = std::move(step)};
}
// Both master keys set to the active failure code.
inline ProcEffect CodeKeys() {
    return Do([] { Ecam.CurWarningKey = Ecam.CurAlertKey = CodeText(); });
}

}  // namespace proc
