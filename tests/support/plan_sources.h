#pragma once
// Plans of many points as each plan source writes them: a route file, a simulator plan as
// text or XML, and the companion's binary records; and points crowded evenly over a box of
// 1 degree around a place, which puts every label of a plan on the ND.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/nav_math.h"
#include "core/state/plan_state.h"
#include "plan/plan_files.h"

struct PlanPlace {
    double lat = 0;
    double lon = 0;
};

// n points spread evenly over the box of 1 degree around (lat, lon), in plan order along rows
// that run west and east in turn from the south: a route through the box whose legs are short.
inline std::vector<PlanPlace> CrowdedPlaces(size_t n, double lat, double lon) {
    size_t side = 1;
    while (side * side < n) ++side;
    const double step = 1.0 / static_cast<double>(side);
    std::vector<PlanPlace> places;
    for (size_t i = 0; i < n; ++i) {
        const size_t row = i / side, column = row % 2 == 0 ? i % side : side - 1 - i % side;
        places.push_back({lat - 0.5 + (static_cast<double>(row) + 0.5) * step,
                          lon - 0.5 + (static_cast<double>(column) + 0.5) * step});
    }
    return places;
}

// The name of point i of a plan.
inline std::string PlanPointName(size_t i) {
    return "W" + std::to_string(i);
}

// "1:W0:34.000000:-118.400000:" lines.
inline std::string RouteFileText(const std::vector<PlanPlace>& places) {
    std::string text;
    for (size_t i = 0; i < places.size(); ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "1:%s:%.6f:%.6f:\n", PlanPointName(i).c_str(),
                      places[i].lat, places[i].lon);
        text += line;
    }
    return text;
}

// "N34* 7.20'" as the text plans write an angle.
inline std::string TextPlanAngle(double v, char positive, char negative) {
    const double a = std::fabs(v);
    const int degrees = static_cast<int>(a);
    char text[32];
    std::snprintf(text, sizeof text, "%c%d* %.2f'", v < 0 ? negative : positive, degrees,
                  (a - degrees) * 60);
    return text;
}

// "N34\xC2\xB0 7' 12.00\"" as the XML plans write an angle.
inline std::string XmlPlanAngle(double v, char positive, char negative) {
    const double a = std::fabs(v);
    const int degrees = static_cast<int>(a);
    const int minutes = static_cast<int>((a - degrees) * 60);
    char text[40];
    std::snprintf(text, sizeof text, "%c%d\xC2\xB0 %d' %.2f\"", v < 0 ? negative : positive,
                  degrees, minutes, (a - degrees - minutes / 60.0) * 3600);
    return text;
}

// A simulator plan with "waypoint." lines.
inline std::string TextPlanText(const std::vector<PlanPlace>& places) {
    std::string text;
    for (size_t i = 0; i < places.size(); ++i)
        text += "waypoint." + std::to_string(i) + "=K6" + PlanPointName(i) + ", I, " +
                TextPlanAngle(places[i].lat, 'N', 'S') + ", " +
                TextPlanAngle(places[i].lon, 'E', 'W') + ", +0,\r\n";
    return text;
}

// A simulator plan in XML.
inline std::string XmlPlanText(const std::vector<PlanPlace>& places) {
    std::string text = "<?xml version=\"1.0\"?>\n";
    for (size_t i = 0; i < places.size(); ++i)
        text += "<ATCWaypoint id=\"" + PlanPointName(i) + "\">\n<WorldPosition>" +
                XmlPlanAngle(places[i].lat, 'N', 'S') + "," +
                XmlPlanAngle(places[i].lon, 'E', 'W') + ",+0</WorldPosition>\n";
    return text;
}

// The companion's records: each place a named waypoint followed by a path point on it, moved
// east by the given NM (a temporary or secondary plan beside the active one).
inline std::string CompanionPlanBytes(const std::vector<PlanPlace>& places, double eastNm) {
    std::string bytes;
    for (size_t i = 0; i < places.size(); ++i) {
        double lat = places[i].lat, lon = places[i].lon;
        PosFromBrgDist(lat, lon, 90, eastNm);
        PlanWaypoint w;
        w.Name = std::string(22, ' ');
        w.LegCode = "    ";
        w.Lat = lat;
        w.Lon = lon;
        for (const std::string& ident : {PlanPointName(i), std::string()}) {
            w.Ident = ident;
            w.Ident.resize(8, ' ');
            bytes += EncodePlanRecord(w);
        }
    }
    return bytes;
}

// The plan sources that draw into the route list; the shipped route is the program's own.
enum class RouteSource { Shipped = 0, RouteFile, TextPlan, XmlPlan, CompanionActive, Companion };

inline const char* RouteSourceName(RouteSource source) {
    switch (source) {
        case RouteSource::Shipped:
            return "shipped route";
        case RouteSource::RouteFile:
            return "route file";
        case RouteSource::TextPlan:
            return "text plan";
        case RouteSource::XmlPlan:
            return "XML plan";
        case RouteSource::CompanionActive:
            return "pfd.pln";
        case RouteSource::Companion:
            return "pfd.pln, tmp.pln and sec.pln";
    }
    return "";
}

inline bool FromCompanion(RouteSource source) {
    return source == RouteSource::Companion || source == RouteSource::CompanionActive;
}

// Where each source's plan goes: the route file into the program folder, the simulator plan
// into a pilots folder, the companion's plans into the network folder.
struct PlanFolders {
    std::filesystem::path program, pilots, net;
};

// Writes the plan of the source: places as "route.sbp" or as the simulator plan "plan.pln",
// waypoints as the companion's "pfd.pln", with "tmp.pln" and "sec.pln" 3 NM east and west of
// it for all three. The shipped route is not written.
inline void WriteSourcePlan(RouteSource source, const PlanFolders& to,
                            const std::vector<PlanPlace>& places,
                            const std::vector<PlanPlace>& waypoints) {
    auto write = [](const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    };
    switch (source) {
        case RouteSource::Shipped:
            break;
        case RouteSource::RouteFile:
            write(to.program / "route.sbp", RouteFileText(places));
            break;
        case RouteSource::TextPlan:
            write(to.pilots / "plan.pln", TextPlanText(places));
            break;
        case RouteSource::XmlPlan:
            write(to.pilots / "plan.pln", XmlPlanText(places));
            break;
        case RouteSource::Companion:
            write(to.net / "tmp.pln", CompanionPlanBytes(waypoints, 3));
            write(to.net / "sec.pln", CompanionPlanBytes(waypoints, -3));
            [[fallthrough]];
        case RouteSource::CompanionActive:
            write(to.net / "pfd.pln", CompanionPlanBytes(waypoints, 0));
            break;
    }
}
