// The system display dispatcher: the STATUS decision, the page blocks in their fixed order,
// the data strip and the dimming, all in the common page frame.
#include "ecam/sd/engine_system.h"

#include "core/failure_codes.h"
#include "core/link_calls.h"
#include "core/sysvar_access.h"
#include "ecam/sd/more_pages.h"
#include "ecam/sd/page_status.h"
#include "ecam/sd/sd_page.h"
#include "ecam/warnings/status_list.h"

namespace {

constexpr int32_t kPageSelectLightOffset = 0x5544;

// The page blocks of this dispatcher; each opens the common frame when its name matches.
void DrawNamedPage(std::string& esystem, double x, double y) {
    auto page = [&](const char* name, void (*draw)()) {
        if (esystem != name) return;
        OpenPageFrame(x, y);
        if (draw) draw();
    };
    page("PRESS", DrawPressPage);
    page("EL/AC", DrawElAcPage);
    page("C/B", DrawCbPage);
    page("ELEC", DrawElecPage);
    // The wide-body pages take the names in the caller's variable too.
    if (TypeData.IsWidebody && esystem == "HYD") esystem = "HYD340";
    page("HYD", DrawHydPage);
    page("HYD340", DrawHyd340Page);
    if (esystem == "FUEL" && TypeData.IsWidebody) esystem = "FUEL340";
    page("FUEL", DrawFuelPage);
    page("FUEL340", DrawFuel340Page);
    page("ENG", nullptr);
    page("ALL", nullptr);
    page("APU", DrawApuPage);
}

}  // namespace

void EngineSystem(std::string& esystem, double x, double y) {
    // A page that throws part-way leaves the caller's transform as it was.
    MatrixDepthGuard guard;
    Ecam.SdPageDrawn = 0;
    StatusPrep();
    if (GetVar("ABClr") == 0 && Ecam.StatusPageRequested != 0) {
        Ecam.EcpPage = 0;
        // Shared write: the cleared page request goes to the simulator's page-select light.
        LinkSeam().WriteB(kPageSelectLightOffset, 0);
        SimRequest();
    }
    if (Ecam.StatusPageRequested != 0 && Ecam.EcpPage == 0) {
        // Shared write: this failure asks for the STATUS page on one frame only.
        if (Ecam.AtaCode == kFailFwc12Fault) Ecam.StatusPageRequested = 0;
        OpenPageFrame(x, y);
        glWhite();
        {
            MatrixDepthGuard statusFrame;
            statusDisp();
        }
        Mygllinewidth(1.5);
    } else {
        EngineSystemMore(esystem, x, y);
        DrawNamedPage(esystem, x, y);
        EngineSystemExtra(esystem, x, y);
    }
    if (Ecam.SdPageDrawn == 0) return;
    DrawDataStrip();
    DoDimmer(4);
}
