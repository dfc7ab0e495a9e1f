#include "app/cycle/navaid_idents.h"

#include <GL/gl.h>

#include <cmath>
#include <string>

#include "core/link_calls.h"
#include "core/nav_math.h"
#include "core/number_format.h"
#include "core/state/nav_state.h"
#include "core/state/radio_nav_data.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/sysvar_access.h"
#include "core/text_fields.h"
#include "gl/relist.h"
#include "gl/storm_cell.h"
#include "plan/load_plan.h"

namespace {

constexpr double kStormDistanceNm = 32;
constexpr double kAdfRangeNm = 140;
constexpr double kAdfOutOfRangeBearing = 90;

// The found record of the navaid database; null for 0 or an index outside the database.
const NavaidRecord* Station(int32_t index) {
    if (index <= 0 || static_cast<size_t>(index) >= Nav.NavaidDB.size()) return nullptr;
    return &Nav.NavaidDB[static_cast<size_t>(index)];
}

// Radial of a station: the bearing from the station to the aircraft, magnetic.
double RadialFrom(const NavaidRecord& s) {
    return CalcBearing(Sim.Latitude, Sim.Longitude, s.Latitude, s.Longitude) + 180 + Sim.MagVarNeg;
}

// 2 (FROM) when the radial lies within 90 degrees of the selected course, else 1 (TO).
int16_t ToFromFlag(double radial, double course) {
    return std::fabs(HdgDiff(static_cast<float>(radial), static_cast<float>(course))) < 90 ? 2 : 1;
}

// The DME distance as the receivers deliver it: four characters packed into a 32-bit word.
double DmeWord(const NavaidRecord* s) {
    std::string text = "----";
    if (s) {
        const double d = CalcDistance(Sim.Latitude, Sim.Longitude, s->Latitude, s->Longitude);
        text = FormatNumber(d, "00.0");
    }
    text.resize(4, ' ');
    return CVL(text);
}

std::string IdentOf(const NavaidRecord& s) {
    return std::string(TrimBlanks(s.Ident));
}

// The first 8 bytes of an identifier text: cut at the first zero byte and trimmed of blanks.
std::string IdentText(const LinkBytes8& packed) {
    std::string bytes(packed.begin(), packed.end());
    const size_t zero = bytes.find('\0');
    if (zero != std::string::npos) bytes.erase(zero);
    return std::string(TrimBlanks(bytes));
}

void Scatter(int times, double spread, double x, double y) {
    for (int i = 0; i < times; ++i) DrawJitter(spread, x, y);
}

// Green outer cloud, yellow rings and a red core of small random squares.
void BuildStormList() {
    CompileList(kStormList, [] {
        glPushMatrix();
        glRotated(0, 0, 0, -1);
        glColor4d(0, 0.6, 0, 1);
        Scatter(1000, 20, -30, -20);
        Scatter(1000, 20, 70, 30);
        Scatter(1000, 30, 0, 0);
        glColor4d(0.6, 0.6, 0, 1);
        Scatter(200, 7, 65, 27);
        Scatter(200, 10, 3, -2);
        Scatter(200, 12, -18, -12);
        glColor4d(0.6, 0, 0, 1);
        Scatter(20, 5, 3, -3);
        glPopMatrix();
    });
}

}  // namespace

void ShowDataNavaidIdents() {
    LinkBytes8 ids[3] = {};
    if (LinkSeam().NavIDs(ids) != 0) return;
    Sim.Nav1Name = IdentText(ids[0]);
    Sim.Nav2Ident = IdentText(ids[1]);
    Sim.AdfIdent = IdentText(ids[2]);
}

void ShowDataNavaidBearings() {
    if (!SimFlags.NavSearchEnabled) return;
    const NavaidRecord* nav1 = Station(Nav.FoundNav1);
    const NavaidRecord* nav2 = Station(Nav.FoundNav2);
    const NavaidRecord* adf = Station(Nav.FoundAdf);
    if (nav1) {
        Radio.fsNavsOut6 = RadialFrom(*nav1);
        Sim.Nav1Name = IdentOf(*nav1);
    }
    if (nav2) Radio.fsNavsOut14 = RadialFrom(*nav2);
    Radio.fsNavsOut6 = Norm360(Radio.fsNavsOut6);
    Radio.fsNavsOut14 = Norm360(Radio.fsNavsOut14);
    Radio.fsNavsOut3 = ToFromFlag(Radio.fsNavsOut6, Radio.fsNavsOut4);
    Radio.NavVar5 = ToFromFlag(Radio.fsNavsOut14, Radio.fsNavsOut12);
    if (nav2) Sim.Nav2Ident = IdentOf(*nav2);
    if (nav1 && nav1->Type == "ILS") Sim.fsNavsOut8 = 1;
    if (adf) {
        Radio.AdfBearing = CalcBearing(Sim.Latitude, Sim.Longitude, adf->Latitude, adf->Longitude) +
                           Sim.MagVarNeg - Sim.Heading;
        Sim.AdfIdent = IdentOf(*adf);
        if (CalcDistance(Sim.Latitude, Sim.Longitude, adf->Latitude, adf->Longitude) > kAdfRangeNm)
            Radio.AdfBearing = kAdfOutOfRangeBearing;
    }
    Radio.fsNavsOut5 = DmeWord(nav1);
    Radio.Nav2Var = DmeWord(nav2);
}

void ShowDataPlanCentre() {
    double w[4] = {};
    if (LinkSeam().TevrWaypoint(w) != 0) return;
    const double lat = w[1], lon = w[2], side = w[3];
    const bool captain = side == 1;
    if (captain == Settings.CaptainSide) {
        Nav.PlanCentreLat = lat;
        Nav.PlanCentreLon = lon;
    }
    double& lastLat = captain ? Nav.CaptPlanLat : Nav.FoPlanLat;
    double& lastLon = captain ? Nav.CaptPlanLon : Nav.FoPlanLon;
    if (lat != lastLat && lon != lastLon) {
        lastLat = lat;
        lastLon = lon;
        LoadPlan();
    }
}

void ShowDataStormCell() {
    Sim.StormSim = GetVar("StormSim") != 0 ? -1 : 0;
    if (!Sim.StormSim) {
        Sim.StormList = 0;  // a new cell, with new scatter and place, when switched on again
        return;
    }
    if (Sim.StormList != 0) return;
    Sim.StormList = kStormList;
    BuildStormList();
    Sim.StormLat = Sim.Latitude;
    Sim.StormLon = Sim.Longitude;
    PosFromBrgDist(Sim.StormLat, Sim.StormLon, Sim.Heading, kStormDistanceNm);
}
