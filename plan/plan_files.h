#pragma once
// The companion's plan files: the 119-byte records, their working copies in the current
// folder and the date of the active plan.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/state/plan_state.h"

// The most points a plan of any source may hold, several times a long real route. Every
// point costs each load its projection and the route list a vertex.
inline constexpr size_t kPlanMaxPoints = 2000;
// The largest plan file of the companion taken: kPlanMaxPoints records.
inline constexpr uintmax_t kPlanFileMaxBytes = kPlanMaxPoints * kPlanRecordSize;

// What the line of a refused plan says the program does instead.
inline constexpr const char* kNoPlanDrawn = "no plan is drawn from it";

// Whether a plan file of n points may be drawn; a larger one is refused, in one line that
// names the file and the bound.
bool WithinPointBound(const std::string& path, size_t n);

// The records of a plan file's bytes as elements 0 to n - 1, followed by one empty element
// n. Only whole records are read: a partial last record is left out and logged with the
// file's name.
std::vector<PlanWaypoint> DecodePlanRecords(std::string_view bytes, const std::string& fileName);
// The 119 bytes of one record as the companion writes it.
std::string EncodePlanRecord(const PlanWaypoint& w);
// The records of a file as DecodePlanRecords gives them; a single empty element when the
// file is missing, empty or unreadable.
std::vector<PlanWaypoint> ReadPlanFile(const std::string& path);

// The network folder's plan of the kind ("pfd", "tmp", "sec"); empty without a folder.
std::string NetworkPlanPath(const std::string& kind);
// Refreshes the working copies of the companion's active, temporary and secondary plans
// from the network folder. A copy that fails leaves the old working copy, logged as stale;
// a plan that is refused (larger than kPlanFileMaxBytes, or no regular file) removes its
// working copy, so nothing of an earlier plan is drawn, and says so in one line.
void RefreshPlanWorkingCopies();
// Date and time of the file as text ("yyyy-mm-dd hh:mm:ss", local time); empty when missing.
std::string FileDateText(const std::string& path);
