#pragma once
// Small conditions, text pieces and effects that the procedure tables of this folder are
// written with. A condition answers -1 for true and 0 for false, as the tables' And/Or expect.
// Effects and the procedure tables of every file that includes this name only the fields
// they use; g++ 12 warns about the rest.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/number_format.h"
#include "core/state/ecam_state.h"
#include "core/sysvar_access.h"
#include "ecam/warnings/markup.h"
#include "ecam/warnings/procedure_table.h"

namespace proc {

inline double Flag(bool b) {
    return b ? -1.0 : 0.0;
}
inline ProcCondition When(std::function<bool()> test) {
    return [test = std::move(test)] { return Flag(test()); };
}

// A system variable is non-zero, zero, equal to or different from a value.
inline ProcCondition VarOn(const char* name) {
    return [name] { return Flag(GetVar(name) != 0); };
}
inline ProcCondition VarOff(const char* name) {
    return [name] { return Flag(GetVar(name) == 0); };
}
inline ProcCondition VarIs(const char* name, double v) {
    return [name, v] { return Flag(GetVar(name) == v); };
}
inline ProcCondition VarIsNot(const char* name, double v) {
    return [name, v] { return Flag(GetVar(name) != v); };
}

// The crew's page of the active procedure; the first call (step 0) counts as page 1.
inline ProcCondition StepAtMost(int32_t n) {
    return [n] { return Flag(Ecam.EcamPageStep <= n); };
}
inline ProcCondition StepAbove(int32_t n) {
    return [n] { return Flag(Ecam.EcamPageStep > n); };
}

inline bool StepBelow(int32_t n) {
    return Ecam.EcamPageStep < n;
}
inline ProcCondition OnStepBelow(int32_t n) {
    return [n] { return Flag(StepBelow(n)); };
}

// Both conditions hold.
inline ProcCondition Both(ProcCondition a, ProcCondition b) {
    return [a, b] { return Flag(a() != 0 && b() != 0); };
}

// The failure code as a key: decimal text after one blank (" 3400061").
inline std::string CodeKey(int32_t code) {
    return NumberText(code);
}
inline std::string CodeText() {
    return CodeKey(Ecam.AtaCode);
}
inline bool CodeIn(std::initializer_list<int32_t> codes) {
    for (int32_t c : codes)
        if (Ecam.AtaCode == c) return true;
    return false;
}

// A blue dotted line that opens a line of its own: "|b", then the dots (31 columns, or
// 30 where the column is narrower).
inline std::string BlueLine(const std::string& item, const std::string& value, int16_t width = 31) {
    return "|b" + DotText(item, value, width);
}
// The same with a blank after the colour: "|b ", then the dots.
inline std::string BlueLineSpaced(const std::string& item, const std::string& value,
                                  int16_t width = 31) {
    return "|b " + DotText(item, value, width);
}

// A blue action line of width 31 with its own break, so that a done action leaves no gap.
inline std::string ActionLine31(const std::string& item, const std::string& value) {
    return "b " + DotText(item, value, 31) + "|";
}
// The same without the blank after the colour: "b", the dots, then "|".
inline std::string ActionLine31Tight(const std::string& item, const std::string& value) {
    return "b" + DotText(item, value, 31) + "|";
}

// A state step of a block.
inline ProcEffect Do(std::function<void()> step) {
    return {.kind = ProcEffect::Kind::Run, .run = std::move(step)};
}
// The procedure's last page, without touching the crew's step.
inline ProcEffect PageLimit(int32_t pages) {
    return {.kind = ProcEffect::Kind::Run, .run = [pages] { Ecam.EcamPageLimit = pages; }};
}
// Both master keys set to the active failure code.
inline ProcEffect CodeKeys() {
    return Do([] { Ecam.CurWarningKey = Ecam.CurAlertKey = CodeText(); });
}

}  // namespace proc
