// The air-conditioning page: cabin and cargo zone temperatures with their duct
// temperatures and zone pointers, the hot air manifold and valves, and the cargo
// ventilation ducts with their isolation valves.
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/sysvar_access.h"
#include "ecam/sd/dial_pointer.h"
#include "ecam/sd/more_pages.h"
#include "ecam/sd/sd_page.h"
#include "gl/list_numbers.h"

namespace {

// A temperature rounded half away from zero, at least two digits (5.4 gives "05").
std::string ZoneText(double v) {
    char text[32];
    // Rounding before formatting keeps printf's own rounding out of it: 22.5 becomes "23", and
    // -3.2 becomes "-3" because the sign counts toward the width of two.
    std::snprintf(text, sizeof text, "%02.0f", std::round(v));
    return text;
}

void Polyline(std::initializer_list<std::pair<double, double>> points) {
    // Needs at least one point, since the first is read without a check and becomes the start;
    // each later point draws a segment from the one before.
    glMoveTo(points.begin()->first, points.begin()->second);
    for (auto it = points.begin() + 1; it != points.end(); ++it) glLineTo(it->first, it->second);
}

void VentilationDucts() {
    // Two open paths, shared by both cargo compartments; the forward copy is drawn under a shift
    // of -120.
    Polyline({{94, -23}, {94, -16}, {33, -16}, {33, -46}, {60, -46}});
    Polyline({{76, -46}, {94, -46}, {94, -41}});
}

void IsolationValveStubs() {
    glLine(102, -32, 106, -32);
    glLine(68, -48, 68, -52);
    glLine(68, -68, 68, -71);
}

void ZoneValues(bool fwdCargo) {
    const int16_t invalid = InvalidMark1();
    const auto& temp = Systems.CabinZoneTemps;
    const auto& duct = Systems.CabinZoneTargets;
    glGreen();
    // Indices 1 to 3 fill the cabin row at y 55 and 5 and 6 the cargo row at y -35; index 4 is not
    // read on this page.
    glText(ZoneText(temp[1]), -53, 55, 0, 11, 0, invalid);
    glText(ZoneText(temp[2]), 13, 55, 0, 11, 0, invalid);
    glText(ZoneText(temp[3]), 73, 55, 0, 11, 0, invalid);
    if (fwdCargo) glText(ZoneText(temp[5]), -53, -35, 0, 11, 0, invalid);
    glText(ZoneText(temp[6]), 68, -35, 0, 11, 0, invalid);
    // Each duct value sits centred 18 units below its zone's row, at x offsets that line up with
    // the zone pointers drawn in ZoneArrows.
    glTextCenter(ZoneText(duct[1]), -58, 37, 0, 10, 0, invalid);
    glTextCenter(ZoneText(duct[2]), 8, 37, 0, 10, 0, invalid);
    glTextCenter(ZoneText(duct[3]), 72, 37, 0, 10, 0, invalid);
    if (fwdCargo) glTextCenter(ZoneText(duct[5]), -52, -43, 0, 10, 0, invalid);
    glTextCenter(ZoneText(duct[6]), 68, -43, 0, 10, 0, invalid);
}

void ZoneArrows(bool fwdCargo) {
    struct Zone {
        int index;
        double x, y;
    };
    for (Zone z :
         {Zone{1, -58, 10}, Zone{2, 8, 10}, Zone{3, 72, 10}, Zone{5, -52, -90}, Zone{6, 68, -90}}) {
        // The forward cargo pointer is left out entirely when the type has no forward cargo.
        if (z.index == 5 && !fwdCargo) continue;
        // The pointer gets the deviation from 19: a zone at 19, the value forced in the emergency
        // configuration, passes 0, and 25 passes 6.
        double v = Systems.CabinZoneTemps[z.index] - 19;
        glArrow(z.x, z.y, 18, "", v);
    }
    // Stems from the supply line at y 0 up to the pointer bases of zones 2 and 3 at y 10.
    Mygllinewidth(2);
    glLine(8, 0, 8, 10);
    glLine(72, 0, 72, 10);
}

void HotAirValves() {
    glGreen();
    // A nonzero Hotair draws the valve with argument 90, otherwise 0; the vertical bar through the
    // closed valve is added only while DataInvalid1 is clear.
    if (GetSysVar("Hotair") != 0) {
        glCircleOpts(108, 0, 8, 1, 90, 2);
    } else {
        glCircleOpts(108, 0, 8, 1, 0, 2);
        glGreen();
        if (SimFlags.DataInvalid1 == 0) glLine(108, -8, 108, 8);
    }
    glGreen();
    glCircleOpts(108, -97, 8, 1, GetSysVar("HotairB") != 0 ? 90 : 0, 2);
}

void AftCargo(bool valid) {
    Mygllinewidth(2);
    glGreen();
    if (valid) {
        // Green supply lines appear only while the data are valid; the white outline and ducts
        // below are drawn in either case.
        glLine(68, -90, 68, -97);
        glLine(100, -97, 68, -97);
        glLine(116, 0, 122, 0);
    }
    glDWhite();
    glCallList(ListId::CabinThreeZones);
    Mygllinewidth(2);
    glDWhite();
    VentilationDucts();
    glWhite();
    glCircleOpts(94, -32, 8, 1, 90, 2);
    glGreen();
    if (valid) {
        Mygllinewidth(2);
        IsolationValveStubs();
    }
    // The valve variable scales the argument: 0 gives 0, and 1 gives 90, the same value used for
    // the fixed open valves.
    glCircleOpts(68, -60, 8, 1, GetVar("AftIsolValve") * 90, 2);
}

// The forward cargo elements lie 120 units left of the aft ones.
void FwdCargo(bool fwdCargo, bool valid) {
    // Push and pop keep the -120 shift away from anything drawn after this function.
    glPushMatrix();
    glTranslatef(-120, 0, 0);
    glGreen();
    Mygllinewidth(2);
    if (fwdCargo) {
        if (valid) {
            glLine(68, -90, 68, -97);
            // After the shift x 128 lands at page x 8, so this riser meets the supply line at y 0
            // below the zone 2 stem.
            glLine(128, -97, 68, -97);
            glLine(128, -97, 128, 0);
            glLine(116, 0, 122, 0);
        }
        glDWhite();
        VentilationDucts();
        glCircleOpts(94, -32, 8, 1, 90, 2);
        glGreen();
        Mygllinewidth(2);
        IsolationValveStubs();
        glCircleOpts(68, -60, 8, 1, GetVar("FwdIsolValve") * 90, 2);
    }
    glPopMatrix();
}

}  // namespace

void DrawCondPage() {
    // A type without forward cargo hides the FWD captions, the forward zone value, pointer and
    // arc, and all forward duct and valve drawing.
    const bool fwdCargo = !Settings.NoFWDCargo;
    const bool valid = SimFlags.DataInvalid1 == 0;
    glWhite();
    glText("COND", -96, 92, 0, 14);
    Mygllinewidth(2);
    glLine(-96, 90, -66, 90);
    glWhite();
    glText("TEMP", 94, 92, 0, 10);
    glBlue();
    glText(Program.DegreeSign + "C", 118, 92, 0, 12, 0, InvalidMark1());
    glWhite();
    glCallList(ListId::CondCaptions);
    if (fwdCargo) {
        glWhite();
        glText("FWD", -77, -35, 0, 10);
        glText("C", -71, -75, 0, 10);
        glText("H", -39, -75, 0, 10);
    }
    if (SimFlags.DataInvalid2 != 0) {
        // Shared write: in the emergency configuration every zone reads 19 until the next
        // cycle computes it again; set before the values so that the page shows it.
        for (int i = 1; i <= 6; ++i) Systems.CabinZoneTemps[i] = 19;
    }
    ZoneValues(fwdCargo);
    glLineWidth(2);
    glGreen();
    // Supply line from x 100 along y 0 to x -58, then up to zone 1's pointer base.
    if (valid) Polyline({{100, 0}, {-58, 0}, {-58, 10}});
    glWhite();
    glArcD(-58, 10, 19, -40, 40);
    glArcD(8, 10, 19, -40, 40);
    glArcD(72, 10, 19, -40, 40);
    if (fwdCargo) glArcD(-52, -90, 19, -40, 40);
    glArcD(68, -90, 19, -40, 40);
    glGreen();
    Mygllinewidth(2);
    // Pointers show when the data are valid or in the emergency configuration, where every zone
    // was just set to 19.
    if (valid || SimFlags.DataInvalid2 != 0) ZoneArrows(fwdCargo);
    HotAirValves();
    AftCargo(valid);
    FwdCargo(fwdCargo, valid);
}
