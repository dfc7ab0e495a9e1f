#include "nd/nd_later.h"

void crtNDTraffic(double, double) {}
void glTCASTest(int) {}
void DrawWxRadar() {}
void CrtWxrtest(double, double, const char*) {}
void DrawTerrainND() {}
void DrawTerrainDirect() {}
void DrawVerticalDisplay(double, double) {}
