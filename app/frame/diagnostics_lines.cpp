/*
 * Turns a snapshot of program state into the text lines of the diagnostics page. CurrentDiagInputs
 * copies values from the global state objects into a DiagInputs, and DiagnosticsLines formats only
 * that struct, so the formatting can be driven from any filled-in DiagInputs. Most status lines
 * show a value, or "---" when it is zero, false or absent. The three rate lines appear only when
 * their rate is positive. Text taken from files and settings is upper-cased before it is shown.
 */
#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/frame/diagnostics_page.h"
#include "core/number_format.h"
#include "core/state/cdu_data.h"
#include "core/state/nav_state.h"
#include "core/state/panel_state.h"
#include "core/state/pfd_tapes.h"
#include "core/state/plan_state.h"
#include "core/state/program_state.h"
#include "core/state/settings.h"
#include "core/state/sim_data.h"
#include "core/state/sim_data_flags.h"
#include "core/state/type_data.h"

namespace {

// Passes each byte to std::toupper as unsigned char, because a negative char value is undefined
// for std::toupper.
std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// A number as text with a blank in front when it is not negative.
std::string SignedText(long long v) {
    // Gives non-negative values a leading blank so that signed and unsigned figures line up: 1500
    // gives " 1500", -3 gives "-3".
    return (v >= 0 ? " " : "") + std::to_string(v);
}

// Strips spaces only, not tabs. An empty or all-space string gives "" because find_first_not_of
// returns npos. For example, "  A320 " gives "A320".
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

std::vector<std::string> DiagnosticsLines(const DiagInputs& in) {
    std::vector<std::string> lines;
    std::string netDir = Upper(in.NetDir);
    // Backslash separators are shown as forward slashes, so c:\fs\net is listed as C:/FS/NET.
    std::replace(netDir.begin(), netDir.end(), '\\', '/');
    lines.push_back("NETDIR=" + netDir);
    lines.push_back("LAST CDU TYPE " + Upper(in.CduTypeFileDate) + " " + Upper(in.AircraftType));
    lines.push_back("LAST CDU PLAN " + Upper(in.PlanFileDate));
    lines.push_back(std::string("CONNECTED ") + (in.LinkConnected ? "YES" : "---"));
    // The simulator counts as active only when the link is up and a non-zero latitude has arrived,
    // so a link that delivers no position still shows "---".
    lines.push_back(std::string("FS  ") +
                    (in.LinkConnected && in.Latitude != 0 ? "ACTIVE" : "---"));
    lines.push_back(std::string("FCU ") + (in.ApVariant != 0 ? "ACTIVE" : "---"));
    lines.push_back(std::string("FMC ") + (in.fsCDUModesOut6 != 0 ? "ACTIVE" : "---"));
    // A non-zero systems value is appended after ACTIVE, truncated to a whole number. A value of 3
    // reads "ACTIVE 3" and -2 reads "ACTIVE-2".
    lines.push_back("QOSYSTEMS " +
                    (in.SystemsData1 != 0
                         ? "ACTIVE" + SignedText(static_cast<long long>(in.SystemsData1))
                         : std::string("---")));
    // A type name made only of spaces counts as missing and shows "TYPE ---".
    lines.push_back(Trim(in.AircraftType).empty() ? "TYPE ---" : "TYPE " + Upper(in.AircraftType));
    lines.push_back(std::string("MODE ") + (in.CaptainSide ? "CAPTAIN" : "FIRST OFFICER"));
    lines.push_back("FSUIPC " + FormatNumber(in.IpcVersion, "0.000"));
    lines.push_back("NAVDATA " + FormatNumber(in.NavaidCount, "0") + " ENTRIES");
    lines.push_back(std::string("USETIMER ") + (in.UseTimer ? "ACTIVE" : "---"));
    // This line is gated on SimFrameRate rather than on its own value, so it appears and
    // disappears together with the FS frame-rate line.
    if (in.SimFrameRate > 0)
        lines.push_back("LMFD FRAME RATE " + FormatNumber(in.CycleRateValue, "0"));
    if (in.DataRate > 0) lines.push_back("FS DATA RATE " + FormatNumber(in.DataRate, "0"));
    if (in.SimFrameRate > 0)
        lines.push_back("FS FRAME RATE " + FormatNumber(in.SimFrameRate, "0.0"));
    // SignedText supplies the blank after the label, so the line reads "THR RED/ACC 1500/3000". A
    // negative reduction altitude reads "THR RED/ACC-100/3000".
    lines.push_back("THR RED/ACC" + SignedText(in.ThrRedAlt) + "/" + std::to_string(in.AccAlt));
    // The shown value is truncated toward zero, so 149.8 is listed as " 149" after the two
    // one-decimal figures.
    lines.push_back("V AMIN APROT " + FormatNumber(in.VAlphaMax, "0.0") + " " +
                    FormatNumber(in.VAlphaProt, "0.0") +
                    SignedText(static_cast<long long>(std::trunc(in.VAlphaMaxShown))));
    return lines;
}

DiagInputs CurrentDiagInputs() {
    DiagInputs in;
    in.NetDir = Program.NetDir;
    in.PlanFileDate = Plan.PlanFileDate;
    in.CduTypeFileDate = TypeData.CduTypeFileDate;
    in.AircraftType = TypeData.AircraftType;
    in.ApVariant = Settings.ApVariant;
    in.ThrRedAlt = CduData.ThrustReductionAlt;
    in.AccAlt = CduData.AccelerationAlt;
    in.LinkConnected = Program.LinkConnected;
    in.Latitude = Sim.Latitude;
    in.CaptainSide = Settings.CaptainSide != 0;
    in.IpcVersion = Program.IpcVersion;
    in.UseTimer = Settings.UseTimer != 0;
    in.SimFrameRate = Program.SimFrameRate;
    in.CycleRateValue = Program.CycleRateValue;
    in.DataRate = Program.DataRate;
    in.fsCDUModesOut6 = Panel.fsCDUModesOut6;
    in.SystemsData1 = SimFlags.SystemsData1;
    // The count is one less than the database size, so one entry reports 0. An empty database also
    // reports 0 instead of wrapping the unsigned subtraction.
    in.NavaidCount = Nav.NavaidDB.empty() ? 0 : static_cast<int>(Nav.NavaidDB.size() - 1);
    in.VAlphaMax = PfdTapes.VAlphaMax;
    in.VAlphaProt = PfdTapes.VAlphaProt;
    in.VAlphaMaxShown = PfdTapes.VAlphaMaxShown;
    return in;
}
