#include "plan/route_list.h"

#include <GL/gl.h>

#include <vector>

#include "core/state/plan_state.h"
#include "gl/kit.h"
#include "gl/list_numbers.h"
#include "gl/relist.h"
#include "plan/plan_drawing.h"

namespace {

std::array<float, 4> KitColour() {
    std::array<float, 4> rgba{};
    LastKitColour(rgba.data());
    return rgba;
}

// The batch of the run for labels of the colour and size, added when the run has none yet.
RouteMarkBatch& BatchOf(RouteRun& run, const std::array<float, 4>& colour, float size) {
    for (RouteMarkBatch& batch : run.Batches)
        if (batch.Colour == colour && batch.Size == size) return batch;
    return run.Batches.emplace_back(RouteMarkBatch{.Colour = colour, .Size = size, .Marks = {}});
}

// One route build in runs: a segment list is open from the start; the first label after it
// starts a run, and whatever the route draws next closes the segment, which the ND then calls
// before the run's labels, and opens the next one. Labels that follow a colour change only
// stay in the run, as each batch keeps its colour.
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
    bool keep(RouteMark mark, float size) {
        RouteRun& run = Plan.RouteRuns.back();
        if (run.Batches.empty() && next_ >= ListId::RouteSegmentCount) return false;
        BatchOf(run, KitColour(), size).Marks.push_back(std::move(mark));
        return true;
    }
    // The labels kept so far are drawn before what the route draws from here on.
    void endLabels() {
        if (Plan.RouteRuns.back().Batches.empty()) return;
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
    }
    void close() {
        if (!open_) return;
        glEndList();
        open_ = false;
        Plan.RouteRuns.back().ColourAfter = KitColour();
    }

    GLuint next_ = 0;
    bool open_ = false;
};

// The labels of one batch as glNavTexts draws them, in the batch's colour.
void DrawBatch(const RouteMarkBatch& batch) {
    std::vector<MapLabel> labels;
    labels.reserve(batch.Marks.size());
    for (const RouteMark& m : batch.Marks) labels.push_back({m.Label, m.East, m.North, m.Kind});
    glColor4fv(batch.Colour.data());
    glNavTexts(labels, batch.Size);
}

}  // namespace

void RouteLabel(const KitText& text, PlanPoint p, double kind, double size) {
    if (!WithinMapReach(p)) return;
    RouteRecording* recording = RouteRecording::Active();
    if (recording) {
        RouteMark mark{.Label = std::string(text.bytes()),
                       .East = static_cast<float>(p.x),
                       .North = static_cast<float>(p.y),
                       .Kind = static_cast<float>(kind)};
        if (recording->keep(std::move(mark), static_cast<float>(size))) return;
    }
    glNavText(text, p.x, p.y, kind, size);
}

void EndRouteLabels() {
    if (RouteRecording* recording = RouteRecording::Active()) recording->endLabels();
}

void CompileRouteList(const std::function<void()>& build) {
    glDeleteLists(ListId::RouteSegmentFirst, ListId::RouteSegmentCount);
    Plan.RouteRuns.clear();
    CompileList(ListId::FlightPlanRoute, [] {});  // not the route of the last load
    Plan.RouteListWaiting = true;
    RouteRecording recording;
    build();
    recording.finish();
}

void DrawRouteList() {
    if (Plan.RouteRuns.empty()) return CallRouteList();
    for (const RouteRun& run : Plan.RouteRuns) {
        glCallList(run.List);
        if (run.Batches.empty()) continue;
        for (const RouteMarkBatch& batch : run.Batches) DrawBatch(batch);
        glColor4fv(run.ColourAfter.data());
    }
}

void CallRouteList() {
    if (Plan.RouteListWaiting) {
        CompileList(ListId::FlightPlanRoute, [] {
            for (const RouteRun& run : Plan.RouteRuns) {
                glCallList(run.List);
                for (const RouteMarkBatch& batch : run.Batches) {
                    glColor4fv(batch.Colour.data());
                    for (const RouteMark& m : batch.Marks)
                        glNavText(m.Label, m.East, m.North, m.Kind, batch.Size);
                }
                if (!run.Batches.empty()) glColor4fv(run.ColourAfter.data());
            }
        });
    }
    Plan.RouteListWaiting = false;
    glCallList(ListId::FlightPlanRoute);
}
