// First lmfd: opens the simulator link through the binder and says whether the simulator's
// window was found.
#include <cstdio>

#include "core/link_binder.h"

int main() {
    double open = 1.0;
    const int32_t result = Link::fsInitialize(&open);
    if (result == Link::kUnavailable) {
        std::fprintf(stderr, "lmfd: the link library is not available: %s\n",
                     Link::LastError().c_str());
        return 1;
    }
    if (result == 0) {
        std::printf("Simulator window found; link open.\n");
    } else {
        std::printf("No simulator window found.\n");
    }
    double close = 0.0;
    Link::fsInitialize(&close);
    return 0;
}
