// The message set "messages.txt": loaded when the list resets, every line stated active by
// the systems companion's flag words and then inactive, the list sorted after each.
#include <algorithm>

#include "core/state/ecam_state.h"
#include "core/state/settings.h"
#include "core/state/sys_var_state.h"
#include "ecam/warnings/analysis_rows.h"
#include "ecam/warnings/message_list.h"
#include "fuzz_support.h"

namespace {

constexpr size_t kFlagWords = 0x54A0;  // four 32-bit words, one bit per line of the set

void SetFlagWords(uint8_t byte) {
    std::fill_n(SysVars.SimPages.begin() + kFlagWords, 16, byte);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSession::Get();
    Ecam = {};
    SysVars = {};
    Settings.AllowSysMessages = true;
    Ecam.MessageListActive = 1;
    WriteInput("messages.txt", data, size);
    ResetSysMessages();
    SetFlagWords(0xFF);
    FlagMessages();
    MessageSort();
    SetFlagWords(0);
    FlagMessages();
    MessageSort();
    return 0;
}
