/*
 * Derives the ECAM flight phase 1 to 10 and chooses the lower-display page, writing its number to
 * the simulator offset. UpdateFlightPhase sets FlightPhase from ground state, engine N1/N2,
 * airspeed and radio-altitude latches. UpdateCruisePageFlag stores the phase in EcamClearFlag1,
 * and ChooseSdPage treats any difference between the two as a phase change. ChooseSdPage ranks its
 * sources: ALL-key stepping and a manual ECP page each end the frame; failure pages, the
 * flight-control check, APU and door timers and the phase table follow. Each timer is a monotonic
 * start stamp in the shared Ecam state, with 0 meaning not running.
 */
#include "ecam/sd_page_choice.h"

#include <cmath>

#include "core/clock.h"
#include "core/convert.h"
#include "core/link_calls.h"
#include "core/state/auto_flight.h"
#include "core/state/display_state.h"
#include "core/state/ecam_state.h"
#include "core/state/engine_data.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/systems_state.h"
#include "core/sysvar_access.h"
#include "ecam/ecam_layout.h"
#include "ecam/panel_inputs.h"

namespace {

constexpr int16_t kPageEngine = 1;
constexpr int16_t kPageApu = 7;
constexpr int16_t kPageDoor = 9;
constexpr int16_t kPageWheel = 10;
constexpr int16_t kPageFctl = 11;

// A timer started at `start` (monotonic seconds; 0 = not running) has run over `seconds`.
bool Elapsed(double start, double seconds) {
    // Example: start 100, now 102.5 and 2 seconds gives true. A start of 0 never counts as
    // elapsed.
    return start != 0 && MonotonicSeconds() - start > seconds;
}

void PublishPage(int32_t page) {
    // Writes only the offset and leaves Ecam.SdPage and LastSdPageSent unchanged, so the end of
    // ChooseSdPage republishes SdPage only when SdPage itself differs from LastSdPageSent.
    SimWriteI(kSdPageOffset, page);
}

// Sets the SD page and publishes it at once.
void SetAndPublish(int16_t page) {
    Ecam.SdPage = page;
    PublishPage(page);
}

bool OnGround() {
    return Sim.OnGround != 0;
}

// The phase restarts at 1 each frame, and later checks override it. Phase 2 needs an engine above
// 40 N2 and either start selector 1 or both engines above 60; an active engine start forces phase
// 1 again. N1 above 45 on either engine gives phase 3 below 80 kt and phase 4 at or above.
void GroundPhase() {
    auto& e = Ecam;
    const auto& n = Engines;
    e.FlightPhase = 1;
    if (n.Eng1N2 > 40 || n.Eng2N2 > 40) {
        if (GetVar("startselect") == 1 || (n.Eng1N2 > 60 && n.Eng2N2 > 60)) e.FlightPhase = 2;
        if (e.EngStartActive && e.FlightPhase == 2) e.FlightPhase = 1;
    }
    if (n.Eng1N2 < 40 && n.Eng2N2 < 40) e.ToConfigTested = 0;
    if (n.Eng1N1 > 45 || n.Eng2N1 > 45) e.FlightPhase = Sim.IAS >= 80 ? 4 : 3;
    e.ClimbLatch = 0;
    // After an approach the ground phases are 8, then 9 below 80 kt, then 10 once both N2 are
    // under 40.
    if (e.ApproachLatch && e.TransitionSpeed > 50) {
        e.FlightPhase = 8;
        if (Sim.IAS < 80) e.FlightPhase = 9;
        if (n.Eng1N2 < 40 && n.Eng2N2 < 40) e.FlightPhase = 10;
    }
    const double now = MonotonicSeconds();
    if (e.FlightPhase == 9) {
        if (e.Phase9Time == 0) {
            e.Phase9Time = now;
        } else if (now - e.Phase9Time > 300) {
            // Phase 9 lasts at most 300 s before the approach latch clears and the phase returns
            // to 1. Sim state flags force phase 1 for that frame only, leaving the latch set.
            e.ApproachLatch = 0, e.Phase9Time = 0, e.FlightPhase = 1;
        }
        if (SimFlags.SimStateFlags != 0) e.FlightPhase = 1;
    }
    if (e.FlightPhase == 10) {
        if (e.Phase10Time == 0) {
            e.Phase10Time = now;
        } else if (now - e.Phase10Time > 60) {
            e.ApproachLatch = 0, e.Phase10Time = 0, e.Phase9Time = 0, e.FlightPhase = 1;
        }
    }
}

// The phase is 5 by default and 6 once climbing or above 2000. An approach latch gives 7; above
// 16000 that latch is cleared first.
void AirbornePhase() {
    auto& e = Ecam;
    e.FlightPhase = 5;
    if (e.ClimbLatch || Sim.RadioAltSmooth > 2000) e.FlightPhase = 6;
    if (Sim.RadioAltSmooth > 16000) e.ApproachLatch = 0;
    if (e.ApproachLatch) e.FlightPhase = 7;
}

// ALL key held: steps through pages 1 to 11, one every 2 s. True while it is held.
bool AllKeyStepping() {
    auto& e = Ecam;
    if (GetVar("allpage") == 0) {
        e.AllPageIndex = 0;
        return false;
    }
    if (e.AllPageTime == 0) {
        e.AllPageTime = MonotonicSeconds();
    } else if (Elapsed(e.AllPageTime, 2.0)) {
        e.AllPageTime = MonotonicSeconds();
        if (++e.AllPageIndex > 11) e.AllPageIndex = 1;
        PublishPage(e.AllPageIndex);
        LinkSeam().WriteB(kEcamSelLightOffset, 0);
    }
    return true;
}

// A new failure page takes over the SD, ending a manual request.
void ApplyFailurePage() {
    // SdPage is overwritten, and a manual ECP page cancelled, only when the failure page changes;
    // the failure page itself is published on every call.
    auto& e = Ecam;
    if (e.FailureSdPage != e.LastFailureSdPage) {
        e.SdPage = e.FailureSdPage;
        e.LastFailureSdPage = e.FailureSdPage;
        if (e.EcpPage != 0) {
            e.EcpPage = 0;
            LinkSeam().WriteB(kEcamSelLightOffset, 0);
        }
    }
    PublishPage(e.FailureSdPage);
}

void FailurePageFirstPass() {
    auto& e = Ecam;
    // With no ATA code the last failure page is forgotten, so the same page appearing again counts
    // as new.
    if (e.AtaCode == 0) e.LastFailureSdPage = 0;
    if (e.FailureSdPage == 0) return;
    ApplyFailurePage();
    if (GetVar("ECAMSelLight") != 0) LinkSeam().WriteB(kEcamSelLightOffset, 0);
}

// In phase 2, a movement of the flight controls on the ground calls up F/CTL.
void FlightControlCheck() {
    auto& e = Ecam;
    if (e.FlightPhase != 2) return;
    const double aileron = Sim.fsControlsOut4;
    const double elevator = Sim.fsControlsOut3;
    const double rudder = Sim.fsControlsOut5;
    // A movement is a change since the last phase-2 frame of more than 1200 in aileron or elevator
    // or more than 1800 in rudder, below 40 kt with engine 1 N1 under 65.
    if (Sim.IAS < 40 && Engines.Eng1N1 < 65) {
        const bool moved = std::fabs(aileron - e.LastAileron) > 1200 ||
                           std::fabs(elevator - e.LastElevator) > 1200 ||
                           std::fabs(rudder - e.LastRudder) > 1800;
        if (moved) {
            PublishPage(kPageFctl);
            e.FctlCheckTime = MonotonicSeconds();
        }
    }
    // The page to return to is saved once per check, when the first movement starts it.
    if (e.FctlCheckTime != 0 && e.FctlSavedPage == 0) e.FctlSavedPage = e.SdPage;
    // Stored only in phase 2, so on entering phase 2 the comparison is against the last phase-2
    // frame.
    e.LastAileron = aileron, e.LastElevator = elevator, e.LastRudder = rudder;
}

void StartSelector() {
    const double select = GetVar("startselect");
    // Acts only when the selector value changes; reaching 2 selects the engine page.
    if (select == Ecam.LastStartSelect) return;
    Ecam.LastStartSelect = ToInt32(select);
    if (Ecam.LastStartSelect == 2) Ecam.SdPage = kPageEngine;
}

// Each movement restamps FctlCheckTime, so SdPage stays on F/CTL until 9 s after the last one. The
// saved page is then published and the check ends.
void EndOfFlightControlCheck() {
    auto& e = Ecam;
    if (e.FctlCheckTime == 0) return;
    if (Elapsed(e.FctlCheckTime, 9)) {
        if (e.FctlSavedPage != 0) PublishPage(e.FctlSavedPage);
        e.FctlSavedPage = 0;
        e.FctlCheckTime = 0;
    } else {
        e.SdPage = kPageFctl;
    }
}

void ApuPages() {
    auto& e = Ecam;
    // The APU mode rising from 0 calls up the APU page at once.
    if (e.LastApuMode == 0 && Systems.ApuMode > 0) {
        PublishPage(kPageApu);
        LinkSeam().Request();
        e.SdPage = kPageApu;
    }
    e.LastApuMode = Systems.ApuMode;
    if (e.SdPage != kPageApu) return;
    // With the APU available and its speed above 90 for more than 14 s, the door page is published
    // while SdPage stays on APU.
    if (GetVar("apustartavail") != 0 && GetVar("apun") > 90) {
        if (e.ApuAvailTime == 0) e.ApuAvailTime = MonotonicSeconds();
        if (Elapsed(e.ApuAvailTime, 14)) {
            PublishPage(kPageDoor);
            e.ApuAvailTime = 0;
        }
    } else {
        e.ApuAvailTime = 0;
    }
}

void DoorPageInPhase1() {
    auto& e = Ecam;
    if (e.FlightPhase != 1) {
        // Outside phase 1 the stamp is refreshed unless the door page is showing, so the 1 s wait
        // in phase 1 counts from the last frame of the previous phase.
        if (e.SdPage != kPageDoor) e.DoorPageTime = MonotonicSeconds();
        return;
    }
    if (e.DoorPageTime == 0) e.DoorPageTime = MonotonicSeconds();
    if (!Elapsed(e.DoorPageTime, 1.0)) return;
    const bool apuMaster = GetVar("apumasteron") != 0;
    // After 1 s in phase 1, the door page replaces APU mode 3 once the APU has been available over
    // 14 s; with the APU master off it is set outright.
    if (apuMaster && Systems.ApuMode == 3 && e.SdPage != kPageDoor && e.ApuAvailTime != 0 &&
        GetVar("apustartavail") != 0 && Elapsed(e.ApuAvailTime, 14)) {
        PublishPage(kPageDoor);
        e.DoorPageTime = 0;
    }
    if (!apuMaster && e.SdPage != kPageDoor) {
        SetAndPublish(kPageDoor);
        e.DoorPageTime = 0;
    }
}

bool StartSelectorEngineTest() {
    const double select = GetVar("startselect");
    return select == 2 || select == 0;
}

// A failure page overrides the phase table. Phases 1 and 2 show the engine page for start selector
// 0 or 2, with phase 2 doing so only while an engine is under 50 N2. Below 16000 in phase 6, the
// gear leaving 0 shows the wheel page and gear at 0 shows the engine page.
void PageByPhase() {
    auto& e = Ecam;
    if (e.FailureSdPage != 0) {
        ApplyFailurePage();
        return;
    }
    const double gear = Sim.fsControlsOut7;
    switch (e.FlightPhase) {
        case 1:
            e.EngineStartPage = StartSelectorEngineTest() ? -1 : 0;
            if (e.EngineStartPage) SetAndPublish(kPageEngine);
            break;
        case 2:
            e.EngineStartPage = StartSelectorEngineTest() ? -1 : 0;
            if (e.EngineStartPage && (Engines.Eng1N2 < 50 || Engines.Eng2N2 < 50))
                SetAndPublish(kPageEngine);
            break;
        case 3:
        case 4:
        case 5:
            SetAndPublish(kPageEngine);
            break;
        case 6:
            if (Sim.RadioAltSmooth < 16000) {
                if (gear != e.LastGearPos) {
                    if (e.LastGearPos == 0) SetAndPublish(kPageWheel);
                    e.LastGearPos = SaturateToInt32(gear);
                }
                if (gear == 0) SetAndPublish(kPageEngine);
            } else if (e.SdPage != kPageEngine) {
                SetAndPublish(kPageEngine);
            }
            break;
        case 7:
        case 8:
        case 9:
            SetAndPublish(kPageWheel);
            break;
        case 10:
            SetAndPublish(kPageDoor);
            break;
        default:
            break;
    }
}

}  // namespace

// The transition speed is recorded at each ground/air change only above 100 kt. GroundPhase uses
// it as its over-50 test to enter phases 8 to 10.
void UpdateFlightPhase() {
    auto& e = Ecam;
    if (Sim.OnGround != e.PrevOnGround) {
        if (Sim.IAS > 100) e.TransitionSpeed = SaturateToInt16(Sim.IAS);
        e.PrevOnGround = Sim.OnGround;
    }
    if (OnGround()) {
        GroundPhase();
    } else {
        AirbornePhase();
    }
    // The latches are set after the phase choice, so they act from the next frame. Climbing
    // through 1500 sets the climb latch; descending through 800 sets the approach latch and clears
    // the climb latch.
    if (e.PrevRadioAlt < 1500 && Sim.RadioAltSmooth > 1500) e.ClimbLatch = -1;
    if (e.PrevRadioAlt > 800 && Sim.RadioAltSmooth < 800) e.ApproachLatch = -1, e.ClimbLatch = 0;
    e.PrevRadioAlt = Sim.RadioAltSmooth;
    // A phase left early must not carry its timer into a later visit.
    if (e.FlightPhase != 9) e.Phase9Time = 0;
    if (e.FlightPhase != 10) e.Phase10Time = 0;
}

void ChooseSdPage() {
    auto& e = Ecam;
    if (AllKeyStepping()) return;
    MasterSwitchesAndEcpLights();
    FailurePageFirstPass();
    FlightControlCheck();
    StartSelector();
    // A manual page is restamped and published every frame and ends the frame.
    if (e.EcpPage != 0) {
        e.ManualPageTime = MonotonicSeconds();
        PublishPage(e.EcpPage);
        e.SdPage = e.EcpPage;
        return;
    }
    // EcamClearFlag1 set to -1 matches no phase, so the phase-change block below runs once after a
    // manual page ends.
    if (e.ManualPageTime != 0) e.EcamClearFlag1 = -1, e.ManualPageTime = 0;
    // Phase 2 without a failure page shows the wheel page, unless the APU page is up with the
    // master on and APU N at or below 90.
    if (e.FlightPhase == 2 && e.FailureSdPage == 0) {
        const bool apuPageStays =
            e.SdPage == kPageApu && GetVar("apumasteron") != 0 && Systems.ApuN <= 90;
        if (!apuPageStays) e.SdPage = kPageWheel;
    }
    if (e.EcamClearFlag1 != e.FlightPhase) {
        LinkSeam().WriteB(kFlightPhaseOffset, static_cast<uint8_t>(e.FlightPhase));
        if (e.FlightPhase == 2) PublishPage(kPageWheel);
    }
    EndOfFlightControlCheck();
    ApuPages();
    // The procedure holds while a failure code is set and the page step is below the limit plus 2.
    // Example: limit 3 holds at step 4 and releases at step 5.
    const bool procedureHolds = !(e.EcamPageStep >= e.EcamPageLimit + 2 || e.FailureCode == 0);
    if (!procedureHolds) {
        DoorPageInPhase1();
        PageByPhase();
    }
    if (e.SdPage != e.LastSdPageSent) {
        PublishPage(e.SdPage);
        e.LastSdPageSent = e.SdPage;
    }
}

// On the ground the flag is off. In phase 6 the first frame stamps the time; after that, thrust
// detent 2 or higher sets it, or after 60 s both control outputs must be zero. In other airborne
// phases the flag keeps its value.
void UpdateCruisePageFlag() {
    auto& e = Ecam;
    e.EcamClearFlag1 = e.FlightPhase;
    if (OnGround()) {
        e.CruisePageActive = 0;
    } else if (e.FlightPhase == 6) {
        if (e.CruiseTime == 0) {
            e.CruiseTime = MonotonicSeconds();
        } else if (AutoFlight.ThrustDetent >= 2) {
            e.CruisePageActive = -1;
        } else if (Elapsed(e.CruiseTime, 60)) {
            e.CruisePageActive = Sim.fsControlsOut1 == 0 && Sim.fsControlsOut7 == 0 ? -1 : 0;
        } else {
            e.CruisePageActive = 0;
        }
    } else {
        e.CruiseTime = 0;
    }
    // During a failure procedure, invalid data forces the flag on and a failure page forces it
    // off. Manual page 1 forces it off last.
    if (e.EcamPageLimit != 0 && e.EcamPageStep <= e.EcamPageLimit + 2) {
        if (SimFlags.DataInvalid1 || SimFlags.DataInvalid2) {
            e.CruisePageActive = -1;
        } else if (e.FailureSdPage != 0) {
            e.CruisePageActive = 0;
        }
    }
    if (e.EcpPage == 1) e.CruisePageActive = 0;
}

bool SdPageNameFor(int page, std::string& name) {
    static const char* const kNames[20] = {"",    "",     "BLEED", "PRESS", "ELEC",  "HYD", "FUEL",
                                           "APU", "COND", "DOOR",  "WHEEL", "F/CTL", "ALL", "",
                                           "",    "",     "",      "",      "EL/DC", "C/B"};
    // Indexes 0 to 19 of the 20-entry table; empty names are rejected. Examples: 18 gives "EL/DC"
    // and 13 gives false.
    if (page < 2 || page > 19 || kNames[page][0] == '\0') return false;
    name = kNames[page];
    if (page == 4 && EcamWideLayout()) name = "EL/AC";
    return true;
}
