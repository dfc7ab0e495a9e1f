// The system-variable map "sysvar.txt": loaded at the first lookup, then every name it
// defines read from the offset mirror and written through the link.
#include "core/state/sys_var_state.h"
#include "core/sysvar_access.h"
#include "core/sysvar_map.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSession::Get();
    SysVars = {};
    WriteInput("sysvar.txt", data, size);
    LookupSysVar("a32fire");
    const std::vector<SysVarDef> table = SysVars.SysVarTable;
    for (const SysVarDef& def : table) {
        GetVar(def.name);
        SetVar(def.name, 1);
    }
    return 0;
}
