#pragma once
// Plans that do not come from the flight-management companion: route files "*.sbp" in
// the current folder and the simulator's own flight plans "*.pln", as text or as XML.
// The readers append to PlanWaypoints and draw labels and the route line into the open
// route list.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The largest route file or simulator plan read: over a thousand waypoints even in the
// wordy XML form. Its points are bounded as well (kPlanMaxPoints).
inline constexpr uintmax_t kTextPlanMaxBytes = 1 << 20;

// A point read from a route or plan file.
struct FilePlanPoint {
    std::string Ident;  // 5 characters
    double Lat = 0;
    double Lon = 0;
};

// A route-file line "c:IDENT:lat:lon:"; nothing for any other line.
std::optional<FilePlanPoint> ParseRouteFileLine(std::string_view line);
// A "waypoint." line of a text plan. longLayout is the file's layout flag: the first line
// with an empty field after "=" switches it on for the rest of the file. Nothing for a
// line that is not a complete waypoint line.
std::optional<FilePlanPoint> ParseTextPlanLine(std::string_view line, bool& longLayout);
// One line of an XML plan: remembers the identifier of an "ATCWaypoint id=" line
// (Plan.XmlWaypointIdent) and gives the point of a "worldposition" line.
std::optional<FilePlanPoint> ParseXmlPlanLine(std::string_view line);

// The candidate left by the source choice of a load.
struct PlanCandidate {
    std::filesystem::file_time_type newest{};  // the zero date until a file is found
    std::string path;                          // empty: no candidate
};

// Source choice without the companion: the newest route file of the current folder, and
// with a simulator link the newest plan of the drive root's "fsplans" folder, each only
// when later than the candidate's date.
void ChooseRouteFile(PlanCandidate& c);
void ChooseDriveRootPlan(PlanCandidate& c);

// Readers of the two sources, run while the route list is open in green. A file of more
// than kPlanMaxPoints points is refused whole, in one line, and draws nothing.
void ReadRouteFile(PlanCandidate& c);
void ReadSimulatorPlan(PlanCandidate& c);
// One line of an XML plan: the point is appended and labelled.
void xmlPlanFile(std::string_view intext);
