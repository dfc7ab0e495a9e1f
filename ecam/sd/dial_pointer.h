#pragma once
// The pointer of a small dial: a shaft from the pivot (x, y), l long, and a filled head
// 6 units long, at -42 + 14 v degrees (0 up, clockwise). With a variable name, v is
// first read from that system variable and the caller sees the new value.
#include <string>

void glArrow(double x, double y, double l, const std::string& var, double& v);
