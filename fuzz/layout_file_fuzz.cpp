// The saved window layout: decoded, brought into range and encoded again.
#include "core/layout_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LayoutSettings layout;
    DecodeLayout(InputText(data, size), layout);
    ValidateLayout(layout);
    EncodeLayout(layout);
    return 0;
}
