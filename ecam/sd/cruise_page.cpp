/*
 * Draws the SD CRUISE page: titles, per-engine fuel used, oil and vibration columns, then the air
 * values with landing elevation and cabin data, then the cabin zone temperatures. EngineColumns
 * returns the summed fuel used, which DrawCruisePage prints between the columns.
 * LandingElevationShown is also exported and picks the automatic or manual elevation from system
 * variables.
 */
#include "ecam/sd/cruise_page.h"

#include <GL/gl.h>

#include <cmath>

#include "core/failure_codes.h"
#include "core/systems_logic.h"
#include "core/sysvar_access.h"
#include "ecam/ecam_layout.h"
#include "ecam/sd/engine_pages.h"
#include "ecam/sd/pulse_phase.h"
#include "gl/display_room.h"

LandingElevation LandingElevationShown() {
    // Automatic mode needs both compmode and laknob at 0. It shows the flight plan's runway
    // elevation floored, or 300 ft when the plan gives none.
    if (GetVar("compmode") == 0 && GetVar("laknob") == 0) {
        const double plan = Plan.PlanRunwayElevation;
        return {true, plan != 0 ? std::floor(plan) : 300};
    }
    const double landalt = GetVar("landalt");
    if (landalt != 0) return {false, landalt};
    // In manual mode without a landalt value the knob sets the feet: laknob 3 gives
    // (3-1)*1000-2000 = 0 ft, and laknob 1 gives -2000 ft.
    return {false, (GetVar("laknob") - 1) * 1000 - 2000};
}

namespace {

void Titles() {
    glWhite();
    glTextCenter("CRUISE", 0, 116, 0, 15);
    glText("ENG", -127, 105, 0, 13);
    glText("AIR", -127, -29, 0, 13);
    Mygllinewidth(2);
    glLine(-23, 110, 25, 110);
    glLine(-127, 103, -106, 103);
    glLine(-127, -31, -106, -31);
    glTextCenter("F.USED", 0, 96, 0, 11);
    glTextCenter("1+2", 0, 86, 0, 11);
    glTextCenter("OIL", 0, 51, 0, 11);
    glTextCenter("VIB N1", 0, 16, 0, 11);
    glTextCenter("    N2", 0, 1, 0, 11);
    glTextCenter("LDG ELEV", 0, -29, 0, 12);
    glBlue();
    glTextCenter("QT", 0, 41, 0, 10);
    glTextCenter(Settings.Kgs ? "KG" : "LB", 0, 66, 0, 10);
}

double ColumnX(int i) {
    // Two engines use x = -50 and 50; other counts use the four fixed columns, indexed by i from 1
    // to 4.
    if (EcamEngineCount() == 2) return -50 + (i - 1) * 100;
    const double xs[] = {-100, -50, 50, 101};
    return xs[i - 1];
}

void CrossedOut(double x1, double x2, double yTop, double yBottom) {
    glamber();
    glLineWidth(2);
    glLine(x1, yTop, x2, yTop);
    glLine(x1, yBottom, x2, yBottom);
}

// Draws the engine columns and returns the fuel used in total.
double EngineColumns() {
    const double oilWords[] = {Systems.OilExtra5, Systems.OilExtra6, Systems.OilExtra7,
                               Systems.OilExtra8};
    // Vibration values are passed as invalid when either data flag is set or the AC bus 2 fault is
    // active.
    const int16_t invalid =
        (SimFlags.DataInvalid1 || SimFlags.DataInvalid2 || Ecam.AtaCode == kFailAcBus2Fault) ? 1
                                                                                             : 0;
    double total = 0;
    // The i <= 4 bound keeps oilWords and ColumnX inside their four entries.
    for (int i = 1; i <= EcamEngineCount() && i <= 4; ++i) {
        const float x = static_cast<float>(ColumnX(i));
        const double used = FuelUsedTens(Systems.FormLoadList1.at(i));
        glGreen();
        glTextCenter(FormatPattern(used, Settings.Kgs ? "0" : "00"), x, 86, 0, 12);
        const bool failed1 =
            Ecam.AtaCode == kFailEng1FailWindmill || Ecam.AtaCode == kFailEng1FailSeized;
        const bool failed2 =
            Ecam.AtaCode == kFailEng2FailWindmill || Ecam.AtaCode == kFailEng2FailSeized;
        // A failed engine's fuel used is struck through only after warm-up, at fixed places for
        // engines 1 and 2.
        if (i == 1 && failed1 && Ecam.EngWarmedUp) CrossedOut(-65, -35, 88, 84);
        if (i == 2 && failed2 && Ecam.EngWarmedUp) CrossedOut(35, 65, 88, 84);
        total += used;
        glGreen();
        // Oil words scale by 17.3 per 16384; for example, a word of 8192 gives 8.65.
        glTextCenter(FormatNumber(oilWords[i - 1] * 17.3 / 16384, " 0.0"), x, 48, 0, 12, 0, 0, 1);
        const double v = EngineVibration(i);
        // Vibration above 6 is drawn only outside the first half second, so both values flash.
        if (v > 6 && !InFirstHalfSecond()) continue;
        glTextCenter(FormatNumber(v, " 0.0"), x, 16, 0, 12, 0, invalid, 1);
        // N2 vibration is shown as 0.7 times the N1 value.
        glTextCenter(FormatNumber(v * 0.7, " 0.0"), x, 1, 0, 12, 0, invalid, 1);
    }
    return total;
}

void AirValues() {
    glGreen();
    const LandingElevation elev = LandingElevationShown();
    glTextCenter(elev.automatic ? "AUTO" : "MAN", 48, -29, 0, 12);
    glText(myFormat(elev.feet, "    0"), 69, -32, 0, 12, 0, SimFlags.DataInvalid1);
    glText(myFormat(Systems.CabinClimb, "    0"), 89, -75, 0, 12, 0, SimFlags.DataInvalid1);
    const double cabinAlt = Systems.HydPress;
    // Cabin altitude above 9900 ft turns red and is shown rounded to 100 ft: 9949 is red but reads
    // 9900.
    if (cabinAlt > 9900) glRed();
    const int16_t hundreds = ToInt16(RoundHalfEven(cabinAlt / 100));
    glText(myFormat(hundreds * 100.0, "    0"), 89, -107, 0, 12, 0, SimFlags.DataInvalid1);
    glBlue();
    glText("FT", 109, -32, 0, 10);
    glText("FT/M", 128, -75, 0, 10);
    glText("FT", 128, -107, 0, 10);
    glWhite();
    glTextCenter("CAB V/S", 112, -59, 0, 11);
    glTextCenter("CAB ALT", 112, -92, 0, 11);
}

void CabinTemperatures() {
    const auto& z = Systems.CabinZoneTemps;
    const int16_t invalid = SimFlags.DataInvalid1;
    {
        PushedMatrix m;
        glTranslated(-45, -140, 0);
        glScaled(0.9, 0.9, 0.9);
        Mygllinewidth(2);
        if (TypeData.IsWidebody) {
            glCallList(ListId::CabinLong);
            glGreen();
            // Under CKPT, FWD, MID and AFT: cockpit, forward, middle (4) and aft (3).
            const double zones[] = {z[1], z[2], z[4], z[3]};
            const float xs[] = {-65, -18, 32, 78};
            for (int i = 0; i < 4; ++i)
                glText(FormatPattern(zones[i], "00"), xs[i], 52, 0, 12, 0, invalid);
        } else {
            glCallList(ListId::CabinThreeZones);
            glLine(-68, 40, 90, 40);
            glGreen();
            glText(FormatPattern(z[1], "00"), -63, 50, 0, 12, 0, invalid);
            glText(FormatPattern(z[2], "00"), 6, 50, 0, 12, 0, invalid);
            glText(FormatPattern(z[3], "00"), 70, 50, 0, 12, 0, invalid);
        }
    }
    glWhite();
    glTranslated(0, -20, 0);
    glBlack();
    // A black box clears the space behind the CKPT label.
    glRectf(-121, -51, -98, -62);
    glWhite();
    glText("CKPT", -116, -61, 0, 11);
    if (TypeData.IsWidebody) {
        glText("FWD", -69, -61, 0, 12);
        glText("MID", -21, -61, 0, 12);
        glText("AFT", 21, -61, 0, 12);
    } else {
        glText("FWD", -50, -61, 0, 12);
        glText("AFT", 10, -61, 0, 12);
    }
}

}  // namespace

void DrawCruisePage() {
    OilProc(2);
    Titles();
    const double total = EngineColumns();
    AirValues();
    glGreen();
    glTextCenter(FormatNumber(std::floor(total), "0"), 0, 75, 0, 12);
    // The total is struck through after warm-up, like the per-engine figures.
    if (Ecam.EngWarmedUp) CrossedOut(-15, 15, 77, 73);
    CabinTemperatures();
}
