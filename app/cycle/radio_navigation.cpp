/*
 * Prepares the radio-navigation, altimeter and air-data values of the second part of the data
 * cycle, in a fixed order of separately skippable steps. Receivers and the auto-tuning block are
 * read first. Bearings are then eased toward their targets and the altimeter setting is
 * synchronised. The radio altitude is filtered before the wind steps, which use the smoothed
 * value. The IAS is sampled before the minimum IAS floor is applied, so the sample keeps the raw
 * value.
 */
#include "app/cycle/radio_navigation.h"

#include "app/cycle/cycle_step.h"
#include "app/cycle/wind_and_track.h"
#include "core/convert.h"
#include "core/link_calls.h"
#include "core/nav_math.h"
#include "core/receiver_reads.h"
#include "core/state/display_state.h"
#include "core/state/nav_state.h"
#include "core/state/program_state.h"
#include "core/state/radio_nav_data.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/sysvar_access.h"
#include "nd/tuned_navaids.h"

namespace {

void ReadAutoTuningBlock() {
    RadioNavData& r = Radio;
    double o[6] = {r.Vor0Out1, r.Vor0Out2, r.Vor0Out3, r.Vor0Out4, r.Vor0Out5, r.Vor0Out6};
    // The block is copied back only on a successful read, but auto-tuning runs on whatever
    // Vor0Out1 holds, even from an earlier read.
    if (LinkSeam().Vor0Sim(o) == 0) {
        r.Vor0Out1 = o[0];
        r.Vor0Out2 = o[1];
        r.Vor0Out3 = o[2];
        r.Vor0Out4 = o[3];
        r.Vor0Out5 = o[4];
        r.Vor0Out6 = o[5];
    }
    if (r.Vor0Out1 != 0) AutoTuneNavaids();
}

// One eighth of the way toward the target, turning the short way round.
double EaseBearing(double shown, double target) {
    // Shown 350 with target 10 differ by 20 the short way, so the bearing moves to 352.5.
    return Norm360(shown + HdgDiff(static_cast<float>(target), static_cast<float>(shown)) / 8.0);
}

void SmoothBearings() {
    RadioNavData& r = Radio;
    // Each needle eases only while its source word is non-zero; the ADF bearing eases every cycle.
    if (r.fsNavsOut3 != 0) r.fsNavsOut6 = EaseBearing(r.fsNavsOut6, r.NavVar1);
    if (r.NavVar5 != 0) r.fsNavsOut14 = EaseBearing(r.fsNavsOut14, r.NavVar2);
    r.AdfBearing = EaseBearing(r.AdfBearing, r.NavVar3);
}

// The pointer to the NDB that the stand-alone ADF frequency tuned, relative to the heading.
void NdbPointer() {
    if (SimFlags.StandAlone3 == 0) return;
    double bearing = CalcBearing(Sim.Latitude, Sim.Longitude, Nav.Adf2Lat, Nav.Adf2Lon);
    double target =
        HdgDiff(static_cast<float>(bearing), static_cast<float>(Sim.Heading)) + Sim.MagVarNeg;
    Radio.ShowDataAngle1 = EaseBearing(Radio.ShowDataAngle1, target);
}

void ConditionRadioAltitude() {
    // Above 9000 ft a radio altitude of 0 is replaced by the altitude.
    if (Sim.Altitude > 9000 && Sim.RadioAlt == 0) Sim.RadioAlt = Sim.Altitude;
    // A first-order filter taking a tenth of the gap per cycle: filter 0 and radio altitude 100
    // give 10.
    Radio.RadioAltFilter += (Sim.RadioAlt - Radio.RadioAltFilter) / 10;
    Sim.RadioAltSmooth = Radio.RadioAltFilter;
}

}  // namespace

void SyncAltimeterSetting() {
    // A zero selection is first taken from the simulator.
    if (Display.BaroSelected == 0) {
        Display.BaroSelected = Sim.BaroInHg;
    } else if (Display.BaroSelected != Display.BaroWritten) {
        // Inches to hectopascals times 16: 29.92 gives 1013.2 × 16 = 16211.2, written as 16211.
        SimWriteI(0x0330, ToInt16(Display.BaroSelected / 29.92 * 1013.2 * 16));
        Display.BaroWritten = Display.BaroSelected;
    } else {
        Display.BaroSelected = Sim.BaroInHg;
        Display.BaroWritten = Display.BaroSelected;
    }
}

void ShowDataRadioNav() {
    Step([] { ReadNavReceivers(); });
    Step(ReadAutoTuningBlock);
    Step([] {
        if (!Settings.CaptainSide && Sim.CopilotBaro != 0) Sim.BaroInHg = Sim.CopilotBaro;
    });
    Step(SmoothBearings);
    Step(NdbPointer);
    Step(SyncAltimeterSetting);
    Step(ConditionRadioAltitude);
    Step([] {
        double modes[3] = {};
        Program.LinkResult = LinkSeam().ModesRead(modes);
    });
    Step([] {
        // Negative radio altitudes are clamped only after filtering and the modes read.
        if (Sim.RadioAlt < 0) Sim.RadioAlt = 0;
        if (Sim.RadioAltSmooth < 0) Sim.RadioAltSmooth = 0;
    });
    Step(ReadWind);
    Step(DetectWindshear);
    Step(SimulateWindshear);
    Step(UpdateWindshearState);
    Step(TrackAndFlightPath);
    Step([] {
        // The sample is taken before the floor, so it keeps the IAS as read.
        Radio.IASSample = Sim.IAS;
        if (Sim.IAS < Settings.MinIAS) Sim.IAS = Settings.MinIAS;
    });
}
