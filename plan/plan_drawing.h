#pragma once
// What every step of the route list shares: the plan projection around the reference of
// the load, the line primitive that is always closed, and small text tests on the
// records' fixed-length texts.
#include <GL/gl.h>

#include <string>
#include <string_view>

#include "gl/text.h"

struct PlanPoint {
    double x = 0;  // ND units east of the reference
    double y = 0;  // ND units north of the reference
};

// ND units per nautical mile of the route list: NdPlanScale / NDRange in ARC mode,
// NdPlanScale / (NDRange / 2) otherwise.
double PlanFactor();
// The position in ND units relative to NavaidBoxLat/Lon, with the factor above.
PlanPoint PlanProject(double lat, double lon);

// Whether something drawn at the point can show on the ND until the next load: the point
// lies within the ND's map area, widened by the longest label, around any place of the
// aircraft within 12 NM of the reference (the navaid selection loads the plan anew after 10).
bool WithinMapReach(PlanPoint p);
// A map label of the route list (glNavText), in the colour the kit's setters set last.
// Labels beyond the map's reach are left out of the list: each costs the ND frame, seen or
// not. While the route is compiled in runs (route_list.h) the label is kept as data.
void RouteLabel(const KitText& text, PlanPoint p, double kind, double size);
// What the route list draws from here on, and any state it sets other than the colour, goes
// over the labels before: they are placed before it. PlanLine ends them itself.
void EndRouteLabels();

// A line primitive in the list being compiled. It is open from construction, and closed
// by end(), by restart() before it opens again, and in any case when it leaves its scope,
// so a failure while drawing never leaves a begin without its end.
class PlanLine {
  public:
    explicit PlanLine(GLenum mode = GL_LINE_STRIP) : mode_(mode) { begin(); }
    ~PlanLine() { end(); }
    PlanLine(const PlanLine&) = delete;
    PlanLine& operator=(const PlanLine&) = delete;
    void begin();
    void end();
    void restart() {
        end();
        begin();
    }
    // A vertex at the point; a point that is not finite is left out.
    void vertex(PlanPoint p);
    void vertex(double lat, double lon) { vertex(PlanProject(lat, lon)); }
    bool open() const { return open_; }

  private:
    GLenum mode_;
    bool open_ = false;
};

bool Contains(std::string_view text, std::string_view part);
bool StartsWith(std::string_view text, std::string_view part);
// The text without trailing blanks (other characters kept).
std::string_view TrimRight(std::string_view text);
// The text without leading blanks.
std::string_view TrimLeft(std::string_view text);
// True when the text holds only blanks (an empty text counts).
bool AllBlanks(std::string_view text);
// Code of the first character, 0 for an empty text.
int FirstCode(std::string_view text);
// A label text: trimmed, a leading "(" and a trailing ")" turned into blanks, trimmed again.
std::string LabelText(std::string_view ident);
