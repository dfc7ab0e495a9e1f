#include "plan/route_list.h"

#include <GL/gl.h>

#include <vector>

#include "core/state/plan_state.h"
#include "gl/kit.h"
#include "gl/list_numbers.h"
#include "gl/relist.h"
#include "plan/plan_drawing.h"

namespace {

bool& BatchesOn() {
    static bool on = true;
    return on;
}

std::array<float, 4> KitColour() {
    std::array<float, 4> rgba{};
    LastKitColour(rgba.data());
    return rgba;
}

// One route build in runs: a segment list is open from the start; the first label after it
// starts a run, and whatever the route draws next closes the segment, which the ND then calls
// before the run's labels, and opens the next one. Labels that follow a colour change only
// stay in the run, as each keeps its colour.
class RouteRecording {
  public:
    RouteRecording() {
        Active() = this;
        open();
    }
    ~RouteRecording() {
        if (Active() == this) Active() = nullptr;
        if (open_) glEndList();
    }
    RouteRecording(const RouteRecording&) = delete;
    RouteRecording& operator=(const RouteRecording&) = delete;

    static RouteRecording*& Active() {
        static RouteRecording* active = nullptr;
        return active;
    }

    // False when the label is to be compiled in place: no list is left for another run.
    bool keep(RouteMark mark) {
        if (!labelled_ && next_ >= ListId::RouteSegmentCount) return false;
        labelled_ = true;
        Plan.RouteRuns.back().Marks.push_back(std::move(mark));
        return true;
    }
    // The labels kept so far are drawn before what the route draws from here on.
    void endLabels() {
        if (!labelled_) return;
        close();
        open();
    }
    void finish() { close(); }

  private:
    void open() {
        RouteRun run;
        run.List = ListId::RouteSegmentFirst + next_++;
        Plan.RouteRuns.push_back(std::move(run));
        glNewList(Plan.RouteRuns.back().List, GL_COMPILE);
        open_ = true;
        labelled_ = false;
    }
    void close() {
        if (!open_) return;
        glEndList();
        open_ = false;
        Plan.RouteRuns.back().ColourAfter = KitColour();
    }

    GLuint next_ = 0;
    bool open_ = false;
    bool labelled_ = false;  // the open segment's run holds labels
};

// The labels of one run as the ND draws them: a batch for each colour and size, in the order
// they first appear.
void DrawMarks(const std::vector<RouteMark>& marks) {
    std::vector<const RouteMark*> firsts;
    for (const RouteMark& m : marks) {
        bool seen = false;
        for (const RouteMark* f : firsts)
            seen = seen || (f->Colour == m.Colour && f->Size == m.Size);
        if (!seen) firsts.push_back(&m);
    }
    std::vector<MapLabel> labels;
    for (const RouteMark* f : firsts) {
        labels.clear();
        for (const RouteMark& m : marks)
            if (m.Colour == f->Colour && m.Size == f->Size)
                labels.push_back({m.Label, m.East, m.North, m.Kind});
        glColor4fv(f->Colour.data());
        glNavTexts(labels, f->Size);
    }
}

}  // namespace

void RouteLabel(const KitText& text, PlanPoint p, double kind, double size) {
    if (!WithinMapReach(p)) return;
    RouteRecording* recording = RouteRecording::Active();
    if (recording) {
        RouteMark mark{std::string(text.bytes()), static_cast<float>(p.x),  static_cast<float>(p.y),
                       static_cast<float>(kind),  static_cast<float>(size), KitColour()};
        if (recording->keep(std::move(mark))) return;
    }
    glNavText(text, p.x, p.y, kind, size);
}

void EndRouteLabels() {
    if (RouteRecording* recording = RouteRecording::Active()) recording->endLabels();
}

void CompileRouteList(const std::function<void()>& build) {
    glDeleteLists(ListId::RouteSegmentFirst, ListId::RouteSegmentCount);
    Plan.RouteRuns.clear();
    Plan.RouteListWaiting = false;
    if (!BatchesOn()) {
        CompileList(ListId::FlightPlanRoute, build);
        return;
    }
    CompileList(ListId::FlightPlanRoute, [] {});  // not the route of the last load
    Plan.RouteListWaiting = true;
    RouteRecording recording;
    build();
    recording.finish();
}

void DrawRouteList() {
    if (Plan.RouteRuns.empty() || !BatchesOn()) return CallRouteList();
    for (const RouteRun& run : Plan.RouteRuns) {
        glCallList(run.List);
        if (run.Marks.empty()) continue;
        DrawMarks(run.Marks);
        glColor4fv(run.ColourAfter.data());
    }
}

void CallRouteList() {
    if (Plan.RouteListWaiting) {
        CompileList(ListId::FlightPlanRoute, [] {
            for (const RouteRun& run : Plan.RouteRuns) {
                glCallList(run.List);
                for (const RouteMark& m : run.Marks) {
                    glColor4fv(m.Colour.data());
                    glNavText(m.Label, m.East, m.North, m.Kind, m.Size);
                }
                if (!run.Marks.empty()) glColor4fv(run.ColourAfter.data());
            }
        });
    }
    Plan.RouteListWaiting = false;
    glCallList(ListId::FlightPlanRoute);
}

void UseRouteBatches(bool on) {
    BatchesOn() = on;
}

bool RouteBatchesOn() {
    return BatchesOn();
}
