#pragma once
// The built lmfd on the ND page, in ARC at range 40, parked among the shipped route's first
// points with the simulator on a thread, and the shipped route or a plan of one source crowded
// at the point bound in its folders: what the process tests and the frame-rate benchmark of
// the route run.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/layout_file.h"
#include "core/layout_reset.h"
#include "plan/plan_files.h"
#include "support/plan_sources.h"
#include "support/program_copy.h"

// Among the shipped route's first points, heading north-west along it.
inline constexpr double kRouteLat = 34.0, kRouteLon = -118.45, kRouteHeading = 300;

// What the process tests and benchmarks call a case: the source's name, crowded at the bound.
inline std::string RoutePlanName(RouteSource plan) {
    return std::string(RouteSourceName(plan)) +
           (plan == RouteSource::Shipped ? "" : ", crowded at the bound");
}

// A program copy whose simulator and network folders lie in cockpit ("c:\cockpit\sims\" and
// "c:\cockpit\net\"), with the plan of the case: a route file newer than the shipped one, a
// simulator plan in place of the shipped route, or the companion's plans.
struct RouteProgram {
    explicit RouteProgram(const std::filesystem::path& folder, RouteSource plan)
        : copy(folder), cockpit(folder / "cockpit"), plan(plan) {
        namespace fs = std::filesystem;
        fs::create_directories(cockpit / "net");
        fs::create_directories(cockpit / "sims" / "pilots");
        copy.changeSetting("Benchmark=On", "Benchmark=Off");
        // Without the overview page, which takes the ND's place from 25 to 40 s after the start.
        copy.changeSetting("Overview=On", "Overview=Off");
        copy.changeSetting("PathMap=", "PathMap=c:\\cockpit > " + cockpit.string());
        LayoutSettings layout = InitialLayout();
        layout.Page = 2;  // the ND alone
        layout.NDMode = 1;
        layout.SavedNDRange = 40;
        write(copy.prog / "lumvex.set", EncodeLayout(layout));
        if (plan == RouteSource::TextPlan || plan == RouteSource::XmlPlan)
            fs::remove(copy.prog / "demo.sbp");  // the simulator plan in its place
        WriteSourcePlan(plan, {copy.prog, cockpit / "sims" / "pilots", cockpit / "net"},
                        CrowdedPlaces(kPlanMaxPoints, kRouteLat, kRouteLon),
                        CrowdedPlaces(kPlanMaxPoints / 2, kRouteLat, kRouteLon));
        if (plan == RouteSource::RouteFile)  // newer than the shipped route
            fs::last_write_time(
                copy.prog / "route.sbp",
                fs::last_write_time(copy.prog / "demo.sbp") + std::chrono::hours(1));
    }

    // A parked aircraft at the place, the simulator's folder, and for the companion's plans
    // the companion running with its network folder.
    void setSimulator(SimHost& host) const {
        host.setI32(0x0564, static_cast<int32_t>(kRouteLat / 8.998425275576774e-06));
        host.setI32(0x056C, static_cast<int32_t>(kRouteLon / 8.381903171539307e-08));
        host.setU32(0x0580, static_cast<uint32_t>(kRouteHeading / 360 * 4294967296.0));
        host.setU32(0x02BC, 32000);
        const char sims[] = "c:\\cockpit\\sims\\";
        host.setBytes(0x3E00, sims, sizeof sims);
        if (!FromCompanion(plan)) return;
        host.setU16(0x5404, 1);
        const char net[] = "c:\\cockpit\\net\\";
        host.setBytes(0x5B00, net, sizeof net);
    }

    // Waits until the running program draws the case's plan: a few hundred cycles, and for
    // the companion's plans its reload command once the program has found the network folder
    // (it then enters itself in the program-location list there), until the working copies
    // tell that the plans were read. False when the program ends first or the limit passes.
    bool waitForPlan(pid_t lmfd, SimHost& host, int limitMs) const {
        namespace fs = std::filesystem;
        if (!WaitWhileRunning(lmfd, limitMs, [&host] { return host.requestCount() > 300; }))
            return false;
        if (!FromCompanion(plan)) return true;
        if (!WaitWhileRunning(lmfd, limitMs,
                              [this] { return fs::exists(cockpit / "net" / "qoloc.bin"); }))
            return false;
        host.setU16(0x0512, 99);
        const fs::path last =
            copy.prog / (plan == RouteSource::Companion ? "wsec.pln" : "wpfd.pln");
        if (!WaitWhileRunning(lmfd, limitMs, [&last] { return fs::exists(last); })) return false;
        const uint64_t loaded = host.requestCount();
        return WaitWhileRunning(lmfd, limitMs,
                                [&host, loaded] { return host.requestCount() > loaded + 100; });
    }

    static void write(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    ProgramCopy copy;
    std::filesystem::path cockpit;
    RouteSource plan;
};
