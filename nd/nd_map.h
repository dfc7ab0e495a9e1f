#pragma once
// Pieces the ND modes share: the draw entries of the modes, the pushed-matrix guard, the
// offset of the navaid lists, the navaid and route lists, the turning point, the track
// diamond, the ground-contact arc and the radio needle decoding.
#include <GL/gl.h>

#include "core/state/nav_state.h"
#include "gl/pushed_matrix.h"

// Mode pictures, drawn by the ND frame (nd_frame.cpp).
void crtNDRose(double x, double y);     // roses and the PLAN compass, origin at the rose centre
void crtNDMap(double x, double y);      // ARC map, origin at the aircraft
void crtNDMapPlan(double x, double y);  // PLAN map, origin at the plan centre

// Enables the line stipple in its scope and turns it off after.
class Stippled {
  public:
    explicit Stippled(GLushort pattern) {
        glLineStipple(1, pattern);
        glEnable(GL_LINE_STIPPLE);
    }
    ~Stippled() { glDisable(GL_LINE_STIPPLE); }
    Stippled(const Stippled&) = delete;
    Stippled& operator=(const Stippled&) = delete;
};

struct MapOffset {
    double dx = 0;
    double dy = 0;
};

double SignOf(double v);
// Offset of the navaid-list centre (NavaidBoxLat/Lon) from the aircraft at the given
// display units per nautical mile.
MapOffset NavaidCentreFromAircraft(double unitsPerNm);
// Display units per NM of the heading-up map the ND shows: the arc's NdPlanScale / NDRange,
// twice that on the rose, whose circle stands for half the range.
double MapUnitsPerNm();
// The true heading, the turn of the heading-up map.
double TrueHeading();
// The navaid symbols of lists 95 to 98 as the EFIS option bits 1, 2, 4, 8 select them.
void CallNavaidLists();
// The "T-P" turning point of a temporary plan, in the coordinates of the map lists.
void DrawTurnPoint();
// Compiles the track diamond (tip at radius) into list id and calls it turned by turn.
void DrawTrackDiamond(GLuint id, double radius, double turn);
// Green dashed arc where the present descent reaches the ground, radius per NM given.
void DrawGroundContactArc(double unitsPerNm);
// The simulated storm cell on the heading-up map, at scale units per NM.
void DrawStormCell(double unitsPerNm, double scale);
// A needle byte of the radio as a signed deviation (129 and above count down from 255).
int NeedleValue(int byte);
// Course minus radial folded to the near side and limited to +-10 degrees.
double FoldedCourseDeviation(double course, double radial);
// Turn of the ILS course line from the heading, limited to +-40 degrees.
double IlsCourseTurn();
