/*
 * Empty bodies: traffic preparation and the test pattern draw nothing.
 */
#include "nd/nd_later.h"

void crtNDTraffic(double, double) {}
void glTCASTest(int) {}
