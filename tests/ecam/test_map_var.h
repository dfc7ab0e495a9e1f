#pragma once
// A system variable of a test map that the display tests build by hand, without a map
// file or a link.
#include <cstdint>
#include <cstring>
#include <string>

#include "core/state/sys_var_state.h"

// A system variable of the test map, 8 bytes wide, with its value in the mirror.
inline void Var(const std::string& name, double value) {
    int32_t offset = 0;
    for (const SysVarDef& d : SysVars.SysVarTable)
        if (d.name == name) offset = d.offset;
    if (offset == 0) {
        offset = 0x6000 + 8 * static_cast<int32_t>(SysVars.SysVarTable.size());
        SysVars.SysVarTable.push_back({name, offset, 8, 0});
    }
    std::memcpy(SysVars.SimPages.data() + offset, &value, sizeof value);
    SysVars.SysVarUnknown.clear();  // names looked up before they were defined
}
