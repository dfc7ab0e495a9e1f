#pragma once
// SimDataFlags: state words derived from the link each cycle.
#include <cstdint>

struct SimDataFlags {
    int16_t DataInvalid1 = 0;  // values invalid: valves and boxed values show "XX"
};

extern SimDataFlags SimFlags;
