// The permanent data strip at the foot of the system display: temperatures, UTC, gross
// weight, load factor or metric selected altitude, the manual page title and reminders.
#include <cmath>
#include <string>

#include "core/failure_codes.h"
#include "core/sysvar_access.h"
#include "ecam/sd/sd_page.h"

namespace {

// "+" or "-" six blanks in, so the number stands right of the label drawn at the same place.
std::string SignedTemperature(double v) {
    // The sign is chosen before fabs, so the format sees only the magnitude.
    return (v >= 0 ? "      +" : "      -") + myFormat(std::fabs(v), " 0");
}

// "HH:MM" of the simulator clock; empty while the clock word is 0.
std::string UtcText() {
    const int32_t word = SimFlags.SimClock;
    // The low byte holds hours and the next byte minutes: 0x0E1E gives 14 h 30 min.
    return ZuluMake((word & 0xFF) * 3600.0 + ((word & 0xFF00) / 256) * 60.0);
}

const char* PageTitle(int16_t page) {
    static const char* const kTitles[] = {"",     "ENG", "BLEED", "PRESS", "ELEC",  "HYD",
                                          "FUEL", "APU", "COND",  "DOOR",  "WHEEL", "F/CTL"};
    // Page numbers outside 1 to 11 give an empty title, so entry 0 is never chosen by index.
    return (page >= 1 && page <= 11) ? kTitles[page] : "";
}

void Temperatures() {
    // SAT subtracts TAS²/7592 from TAT; for example, TAT 0 at 300 kt gives about -11.9.
    const double sat = Sim.TotalAirTemp - Sim.TAS * Sim.TAS / 7592;
    // The reference is 15 less 1.98 per 1000 ft, so at 10000 ft it is -4.8.
    const double isaDeviation = sat - (15 - 1.98 * Sim.Altitude / 1000);
    const bool isa = Sim.OnGround == 0;
    glGreen();
    glText(SignedTemperature(Sim.TotalAirTemp), -93, -142, 0, 10);
    glText(SignedTemperature(sat), -93, -151, 0, 10);
    if (isa) glText(SignedTemperature(isaDeviation), -93, -160, 0, 10);
    glBlue();
    const std::string unit = Program.DegreeSign + "C";
    glText(unit, -40, -142, 0, 8);
    glText(unit, -40, -151, 0, 8);
    if (isa) glText(unit, -40, -160, 0, 8);
}

void Utc() {
    if (SimFlags.DataInvalid2 != 0 || NoSimData()) {
        glamber();
        glText("XX", 4, -151, 0, 10);
        glText("XX", 26, -151, 0, 10);
        return;
    }
    const std::string clock = UtcText();
    if (clock.empty()) return;
    glGreen();
    glText(clock.substr(0, 2), 4, -151, 0, 10);
    // Hours are characters 0 and 1 of HH:MM, and minutes are characters 3 and 4.
    glText(clock.substr(3, 2), 26, -151, 0, 10);
}

void GrossWeight() {
    const bool running = Engines.Eng1N2 > 50 || Engines.Eng2N2 > 50;
    // Gross weight needs either an engine above 50 % N2 or the systems data flag. It also needs an
    // FMS weight entry of at least 100 or PeerVersion3 at 0; otherwise dashes are shown.
    const bool available = (running || SimFlags.SystemsData1 != 0) &&
                           (std::fabs(CduData.FmsWeightEntry) >= 100 || SimFlags.PeerVersion3 == 0);
    if (!available) {
        glGreen();
        glText("-----", 83, -142, 0, 10);
    } else if (Ecam.AtaCode == kFailAthrOff || NoSimData()) {
        glamber();
        glText("XX", 83, -142, 0, 10);
    } else {
        // White while no engine runs above 50 % N2.
        running ? glGreen() : glWhite();
        const double w = Settings.Kgs ? Sim.GrossWeightShown * 0.4536 : Sim.GrossWeightShown;
        glText(FormatPattern(w, "######"), 83, -142, 0, 10);
    }
}

// Draws the load factor when it is outside the quiet band; true when it did.
bool LoadFactor() {
    // Only with StandAlone1 set and in flight phases 4 to 8.
    if (SimFlags.StandAlone1 == 0 || Ecam.FlightPhase < 4 || Ecam.FlightPhase > 8) return false;
    const double g = Sim.fsAnglesExOut4;
    std::string text;
    // The quiet band is 0.7 to 1.4. Below 0 the number already carries its minus sign, so no "+"
    // is added.
    if (g > 1.4 || (g >= 0 && g < 0.7))
        text = "G LOAD +" + FormatNumber(g, "0.0");
    else if (g < 0)
        text = "G LOAD " + FormatNumber(g, "0.0");
    else
        return false;
    glamber();
    glTextCenter(text, 21, -139, 0, 9);
    return true;
}

void TitleAndReminders() {
    if (SimFlags.SystemsData1 == 0 || Settings.HideECAMPage) return;
    if (Ecam.EcpPage != 0) {
        glYellow();
        glTextCenter(std::string("(") + PageTitle(Ecam.EcpPage) + ")", 21, -156, 0, 6);
    }
    glWhite();
    const bool clr = GetVar("ABClr") != 0;
    if (clr) glTextCenter("CLR", -11, -156, 0, 6);
    if (GetVar("ABsts") != 0) glTextCenter("STS", 3, -156, 0, 6);
    if (clr) glTextCenter("CLR", 53, -156, 0, 6);
}

}  // namespace

void DrawDataStrip() {
    glWhite();
    Mygllinewidth(2);
    glLine(-101, -130, 137, -130);
    glLine(-21, -130, -21, -160);
    glLine(61, -130, 61, -160);
    Temperatures();
    Utc();
    GrossWeight();
    glWhite();
    glText("GW", 67, -142, 0, 10);
    glText(" TAT ", -93, -142, 0, 10);
    glText(" SAT ", -93, -151, 0, 10);
    if (Sim.OnGround == 0) glText(" ISA ", -93, -160, 0, 10);
    glBlue();
    glText(Settings.Kgs ? "KG" : "LB", 118, -142, 0, 10);
    glText("H", 18, -151, 0, 8);
    const bool loadFactorShown = LoadFactor();
    TitleAndReminders();
    // The metric selected altitude shares the load factor's place and gives way to it.
    if (!loadFactorShown && Layout.MetricAltitude != 0) {
        glGreen();
        // The word times 100 is taken as feet; for example, 100 gives floor(10000/3.28) = 3048 m.
        const double metres = std::floor(Sim.fsMCPModesOut1 * 100 / 3.28);
        glTextCenter("ALT SEL" + NumberText(metres) + "M", 21, -139, 0, 9);
    }
    glRed();
}
