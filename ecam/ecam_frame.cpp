/*
 * Draws one ECAM unit per call of crtEngine, which a static registration binds to the ECAM display
 * slot. Each call first runs the panel inputs and per-cycle values, and with the link connected
 * the flight phase and SD page choice. It then returns early when the power-up bits switch this
 * role off. The upper role draws by SdPageSel, the lower role by Ecam.SdPage. EcamFrameSettings
 * and RestoredPageSel confine their setting and selection changes to the one call.
 */
#include "ecam/ecam_frame.h"

#include <GL/gl.h>

#include <cmath>

#include "core/ecam_values.h"
#include "core/systems_logic.h"
#include "ecam/clock_panels.h"
#include "ecam/ecam_layout.h"
#include "ecam/ewd/engine_display.h"
#include "ecam/panel_inputs.h"
#include "ecam/sd/engine_pages.h"
#include "ecam/sd/engine_system.h"
#include "ecam/sd_page_choice.h"
#include "gl/display_room.h"

namespace {

// Puts the upper role's page selection back when a lower-role engine page ends, on every
// path out of the call.
class RestoredPageSel {
  public:
    // The selection is saved rounded, so a fractional SdPageSel comes back as a whole page number.
    RestoredPageSel() : saved_(RoundHalfEven(Display.SdPageSel)) {}
    ~RestoredPageSel() { Display.SdPageSel = saved_; }
    RestoredPageSel(const RestoredPageSel&) = delete;
    RestoredPageSel& operator=(const RestoredPageSel&) = delete;

  private:
    double saved_;
};

bool LowerRole() {
    return Settings.LowerECAMF3;
}

// The display of this role is switched off by the power-up bits.
bool Unpowered() {
    // The upper role, and the lower role while LowerEcamReq is set, test mask 9; the lower role
    // otherwise tests mask 17.
    const int mask = !LowerRole() || SimFlags.LowerEcamReq ? 9 : 17;
    return (SimFlags.PowerUpState & mask) != 0;
}

int SdPageLimit() {
    // Layout page 7 allows only selections 0 and 1; otherwise the wide-body table allows up to 19
    // and the narrow one up to 11.
    if (Layout.Page == 7) return 1;
    return EcamWideLayout() ? 19 : 11;
}

void DrawSystemPage(int page, double x, double y) {
    SdPageNameFor(page, Ecam.SdPageName);
    std::string name = Ecam.SdPageName;
    EngineSystem(name, x, y);
}

// The engine display or the SD engine page; false when "INVALID DATA" replaced it and the
// rest of the frame is left out.
bool DrawingSections(double x, double y) {
    PushedMatrix m;
    glTranslated(x, y, 0);
    // The false result makes LowerRoleDisplay skip the ENG system overlay after INVALID DATA.
    if (TwoEngineEnginePageDue() && SimFlags.PfdSide == 3) {
        glamber();
        glTextCenter("INVALID DATA", 0, 0, 0, 12);
        return false;
    }
    EngineSectionOrigin();
    EngineData engines = EngineDrawingValues();
    // Only selection 0 can return false; selection 1 draws the SD engine page, and any other value
    // draws nothing but still returns true.
    if (Display.SdPageSel == 0) return DrawEwdEngineDisplay(engines);
    if (Display.SdPageSel == 1) DrawSdEnginePage(engines);
    return true;
}

void UpperRole(double x, double y) {
    // An active separate lower ECAM forces the upper role back to the E/WD.
    if (Settings.LowerECAMActive) Display.SdPageSel = 0;
    if (Display.SdPageSel > SdPageLimit()) Display.SdPageSel = 0;
    if (Display.SdPageSel > 1) {
        DrawSystemPage(SaturateToInt32(Display.SdPageSel), x, y);
        return;
    }
    Ecam.SdPageMax = 20;
    DrawingSections(x, y);
}

void LowerRoleDisplay(double x, double y) {
    if (Ecam.SdPage >= 2) {
        if (SimFlags.PfdSide == 3) {
            PushedMatrix m;
            glTranslated(x, y, 0);
            glamber();
            glTextCenter("INVALID DATA", 0, 0, 0, 12);
            return;
        }
        DrawSystemPage(Ecam.SdPage, x, y);
        Ecam.SdPageMax = 19;
        return;
    }
    // The lower role borrows SdPageSel = 1 to draw the SD engine page through DrawingSections; the
    // guard puts the upper role's value back even on the early return below.
    RestoredPageSel restore;
    Display.SdPageSel = 1;
    if (!DrawingSections(x, y)) return;
    std::string name = "ENG";
    EngineSystem(name, x, y);
}

}  // namespace

EcamFrameSettings::EcamFrameSettings()
    : oldEcamPage_(Settings.OldECAMPage), showControls_(Settings.ShowControls) {
    Settings.OldECAMPage = false;
    Settings.ShowControls = false;
}

EcamFrameSettings::~EcamFrameSettings() {
    Settings.OldECAMPage = oldEcamPage_;
    Settings.ShowControls = showControls_;
}

void crtEngine(double x, double y) {
    PollEcpKeysAndRudderTrim();
    // Created after the key poll, so the poll still sees the operator's values, and before the
    // logic and drawing, which see both settings off.
    EcamFrameSettings frameSettings;
    EngineOilValuesOncePerCycle();
    if (Program.LinkConnected) {
        UpdateFlightPhase();
        ChooseSdPage();
        UpdateCruisePageFlag();
    }
    Display.EwdDrawnFlag = -1;  // read by the data cycle
    // The settings guard puts both settings back on this early return too.
    if (Unpowered()) return;
    SystemsProcOncePerCycle();
    CabinZoneTemperaturesOncePerCycle();
    if (Settings.ShowChrono && !LowerRole() && !Ecam.Failure91Flag) DrawClockPanels();
    if (LowerRole()) {
        LowerRoleDisplay(x, y);
    } else {
        UpperRole(x, y);
    }
}

namespace {
// Static registration binds crtEngine to the ECAM display slot at start-up.
const DisplayRegistration kEcam{DisplaySlot::EcamDisplay, crtEngine};
}  // namespace
