// The pointer of the small dials of the system display.
#include "ecam/sd/dial_pointer.h"

#include "core/sysvar_access.h"
#include "gl/kit.h"

// Reads v from the named variable when one is given, then draws the shaft to the tip and a filled
// head whose base corners sit 6 units back at v ± 0.4 (±5.6 degrees); v = 3 points straight up.
void glArrow(double x, double y, double l, const std::string& var, double& v) {
    if (!var.empty()) v = GetVar(var);
    const double a0 = -42 + 14 * v;
    const double a1 = -42 + 14 * (v - 0.4);
    const double a2 = -42 + 14 * (v + 0.4);
    const double tipX = x + l * MySin(a0), tipY = y + l * MyCos(a0);
    glLine(x, y, tipX, tipY);
    glTriangle(x + (l - 6) * MySin(a1), y + (l - 6) * MyCos(a1), tipX, tipY,
               x + (l - 6) * MySin(a2), y + (l - 6) * MyCos(a2), 0);
}
