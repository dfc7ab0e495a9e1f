#pragma once
// What the system display pages share: the common page frame, the invalid-value flags of
// their value texts, and the pages' entry points.
#include <GL/gl.h>

#include <cstdint>

#include "gl/display_room.h"

// Saves the transform and sets the frame of every page (origin (x - 10, y + 10), scale
// 1.1); the dispatcher restores it after the data strip. Marks the call as drawn.
void OpenPageFrame(double x, double y);

// Invalid-value flag of a value text: set while the data are flagged invalid, and while
// there are no simulator data at all (link closed or no poll answered yet), so that a
// missing value shows "XX" instead of a valid-looking zero.
int16_t NoSimData();
int16_t InvalidMark1();   // DataInvalid1 or no data
int16_t InvalidMark12();  // DataInvalid1, DataInvalid2 or no data

// Restores the model-view stack to the depth it had when the guard was made.
class MatrixDepthGuard {
  public:
    MatrixDepthGuard();
    ~MatrixDepthGuard();
    MatrixDepthGuard(const MatrixDepthGuard&) = delete;
    MatrixDepthGuard& operator=(const MatrixDepthGuard&) = delete;

  private:
    GLint depth_ = 1;
};

// The pages, each drawn in the common page frame.
void DrawPressPage();
void DrawElAcPage();
void DrawElecPage();
void DrawApuPage();
void DrawCbPage();
void DrawHydPage();
void DrawHyd340Page();
void DrawFuelPage();
void DrawFuel340Page();
// The permanent data strip at the foot of the display.
void DrawDataStrip();
