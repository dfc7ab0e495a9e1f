// initial-layout: writes the window-layout record of a new installation, every page at its
// reset view, so the first start shows whole instruments. Used by the build (only when the
// program folder has no record yet) and by scripts/run.sh for its pictures of each page.
//   initial-layout FILE [PAGE]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/layout_file.h"
#include "core/layout_reset.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: initial-layout FILE [PAGE 1-10]\n");
        return 2;
    }
    LayoutSettings layout = InitialLayout();
    if (argc == 3) {
        int page = std::atoi(argv[2]);
        if (page < 1 || page > 10) {
            std::fprintf(stderr, "initial-layout: page must be 1 to 10, not \"%s\"\n", argv[2]);
            return 2;
        }
        layout.Page = static_cast<int16_t>(page);
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << EncodeLayout(layout);
    out.close();
    if (!out) {
        std::fprintf(stderr, "initial-layout: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
