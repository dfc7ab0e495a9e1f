#pragma once
// The small half-circle gauge of the two-engine ENGINE page: needle, figure, a red low
// band and a red limit arc, centred at (x, y) in page units.
#include <cstdint>

// kind 1: quantity (one decimal), 2: pressure (whole numbers), other: no figure.
// The engine number has no effect on the drawing.
void crtEngArcGauge(int engine, double x, double y, int16_t kind, double value, double fullScale,
                    double limit, int16_t band);

// Needle angle: 270 (left) for 0 and 450 (right) for the full scale, unlimited.
double ArcGaugeAngle(double value, double fullScale);
