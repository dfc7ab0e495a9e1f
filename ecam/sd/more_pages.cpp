// The entries of the second and third sets of system pages.
#include "ecam/sd/more_pages.h"

#include "ecam/sd/page_door.h"
#include "ecam/sd/page_fctl.h"
#include "ecam/sd/sd_page.h"

namespace {

// Opens the common page frame and draws the page when the name is exactly its own.
void Page(const std::string& esystem, const char* name, double x, double y, void (*draw)()) {
    if (esystem != name) return;
    OpenPageFrame(x, y);
    if (draw) draw();
}

}  // namespace

void EngineSystemMore(std::string& esystem, double x, double y) {
    Page(esystem, "EL/DC", x, y, DrawElDcPage);
    Page(esystem, "BLEED", x, y, DrawBleedPage);
    Page(esystem, "WHEEL", x, y, DrawWheelPage);
}

void EngineSystemExtra(std::string& esystem, double x, double y) {
    Page(esystem, "COND", x, y, DrawCondPage);
    if (esystem == "DOOR") DrawDoorPage(x, y);
    if (esystem == "F/CTL") DrawFctlPage(x, y);
}
