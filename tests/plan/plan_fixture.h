#pragma once
// Fixtures of the flight-plan tests: plan records and files written by the test, a
// temporary current folder with a network folder, and the route list read back in ND
// units through OpenGL feedback.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/state/plan_state.h"
#include "gl/arcs.h"
#include "nd/nd_fixture.h"
// After the kit fixture, whose feedback record this function's name then hides.
#include "gl/tools/gl_feedback.h"
#include "plan/load_plan.h"
#include "plan/plan_drawing.h"
#include "plan/plan_files.h"
#include "plan/route_list.h"
#include "support/temp_dir.h"

// A record as the companion writes it: texts padded with blanks.
inline PlanWaypoint Wp(const std::string& ident, double lat = 0, double lon = 0) {
    PlanWaypoint w;
    w.Kind = "   ";
    w.Name = std::string(22, ' ');
    w.Ident = ident;
    w.Ident.resize(8, ' ');
    w.LegCode = "    ";
    w.Lat = lat;
    w.Lon = lon;
    return w;
}

// A point north and east of the fixture aircraft, in nautical miles.
inline PlanWaypoint WpAt(const std::string& ident, double northNm, double eastNm) {
    return Wp(ident, kAcftLat + northNm / 60,
              kAcftLon + eastNm / 60 / std::cos(kAcftLat * 3.14159265358979 / 180));
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline void WritePlan(const std::filesystem::path& path, const std::vector<PlanWaypoint>& records) {
    std::string bytes;
    for (const PlanWaypoint& w : records) bytes += EncodePlanRecord(w);
    WriteFile(path, bytes);
}

inline std::string TrimmedIdent(const PlanWaypoint& w) {
    return std::string(TrimRight(w.Ident));
}

// A fresh current folder with a network folder "net/"; the companion runs and the link
// is up, so the companion's plan is the source.
class PlanFolder {
  public:
    PlanFolder() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir_.path());
        std::filesystem::create_directory("net");
    }
    ~PlanFolder() { std::filesystem::current_path(previous_); }
    PlanFolder(const PlanFolder&) = delete;
    PlanFolder& operator=(const PlanFolder&) = delete;
    const std::filesystem::path& path() const { return dir_.path(); }
    void companionPlan(const std::vector<PlanWaypoint>& records) const {
        WritePlan(dir_.path() / "net" / "pfd.pln", records);
    }

  private:
    TempDir dir_;
    std::filesystem::path previous_;
};

// Records of a load through the companion's plan in ARC mode at range 40, around the
// fixture aircraft.
inline void CompanionLoadState(const std::filesystem::path& folder) {
    Program.NetDir = (folder / "net").string() + "/";
    Program.LinkConnected = true;
    Program.OpenGLReady = true;
    SimFlags.PeerVersion3 = 1;
    Settings.FMCExclusive = false;
    Settings.NoETP = false;
    Settings.ApVariant = 0;
    Display.NDMode = 1;
    Display.NDRange = 40;
    Nav.NavaidBoxLat = kAcftLat;
    Nav.NavaidBoxLon = kAcftLon;
    Sim.RadioAltSmooth = 3000;
    Sim.RadioAlt = 3000;
}

// An offscreen context without fonts (feedback mode cannot take the glyph lists), in which
// the route list is read back in ND units.
class PlanFixture : public NdContextFixture<256> {
  protected:
    static void SetUpTestSuite() {
        if (!OpenContext()) return;
        Relist();
        BuildDiscList();
    }
    void SetUp() override {
        NdContextFixture::SetUp();
        if (HasFatalFailure()) return;
        Plan = {};
        CompanionLoadState(folder_.path());
        Settings.NavFontFactor = 1;
    }
    void companionPlan(const std::vector<PlanWaypoint>& records) { folder_.companionPlan(records); }

    // The line segments of the route list 99 longer than a fifth of a unit, in ND units.
    static std::vector<FbPrimitive> routeLines() {
        std::vector<FbPrimitive> out;
        for (const FbPrimitive& p : LinesOf(Feedback([] { CallRouteList(); }, 4000))) {
            const double len = std::hypot(p.v[1].x - p.v[0].x, p.v[1].y - p.v[0].y);
            if (len > 0.2) out.push_back(p);
        }
        return out;
    }
    static PlanPoint at(const PlanWaypoint& w) { return PlanProject(w.Lat, w.Lon); }
    static bool near(const FbVertex& v, PlanPoint p, double tol = 0.6) {
        return std::hypot(v.x - p.x, v.y - p.y) < tol;
    }
    // A segment between the two points (either direction).
    static bool joined(const std::vector<FbPrimitive>& lines, PlanPoint a, PlanPoint b) {
        for (const FbPrimitive& l : lines)
            if ((near(l.v[0], a) && near(l.v[1], b)) || (near(l.v[0], b) && near(l.v[1], a)))
                return true;
        return false;
    }
    static bool touches(const std::vector<FbPrimitive>& lines, PlanPoint a) {
        for (const FbPrimitive& l : lines)
            if (near(l.v[0], a) || near(l.v[1], a)) return true;
        return false;
    }

    PlanFolder folder_;
};
