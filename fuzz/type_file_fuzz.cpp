// The aircraft type file, read as the data cycle reads it: copied to "type.txt", its keys
// applied with the speed tables and the aircraft model taken from it.
#include "core/type_file.h"
#include "fuzz_support.h"
#include "type_load.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSession::Get();
    PrepareTypeLoad("A320.txt");
    WriteInput("A320.txt", data, size);
    (void)doType();
    return 0;
}
