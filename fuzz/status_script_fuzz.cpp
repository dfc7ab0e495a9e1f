// The status script "320status.txt": loaded into sections, each section interpreted as the
// list builder does, and the test section run through the list builder itself. The INOP SYS
// list stays within the entries the STATUS page draws.
#include <algorithm>
#include <cstdlib>

#include "core/state/ecam_state.h"
#include "core/state/program_state.h"
#include "core/state/sys_var_state.h"
#include "ecam/warnings/status_list.h"
#include "ecam/warnings/status_script.h"
#include "fuzz_support.h"

namespace {

void CheckBounded() {
    if (std::count(Ecam.InopItems.begin(), Ecam.InopItems.end(), '#') > kMaxInopEntries)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSession::Get();
    Ecam = {};
    SysVars = {};
    WriteInput("320status.txt", data, size);
    LoadStatusFile();
    for (size_t i = 1; i < Ecam.StatusScript.size(); ++i) {
        Ecam.InopItems.clear();
        InterpretStatusSection(Ecam.StatusScript[i]);
        CheckBounded();
    }
    Ecam.StatusTestSection = 1;
    Program.LinkConnected = false;
    StatusPrep();
    CheckBounded();
    return 0;
}
