// The preset file "sysvarsets.txt": each "name [value]" line written through the shipped
// system-variable map.
#include "core/state/sys_var_state.h"
#include "core/sysvar_map.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSession::Get();
    static const bool mapCopied = (CopyShippedFile("sysvarbase.txt", "sysvar.txt"), true);
    (void)mapCopied;
    SysVars = {};
    WriteInput("sysvarsets.txt", data, size);
    RunSysVarPresets("sysvarsets.txt");
    return 0;
}
