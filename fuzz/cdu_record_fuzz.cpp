// The flight-management companion's record "cdutype.bin", read as the type file's load reads
// it in companion mode, from the network folder.
#include <filesystem>

#include "core/state/program_state.h"
#include "core/type_file.h"
#include "fuzz_support.h"
#include "type_load.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSession::Get();
    PrepareTypeLoad("A320.txt");
    SimFlags.PeerVersion3 = 1;
    Program.NetDir = std::filesystem::current_path().string() + "/";
    WriteInput("cdutype.bin", data, size);
    (void)doType();
    return 0;
}
