#pragma once
// Draw entries of the PFD tapes, each with the tape's origin in PFD units. The frame draws
// them through the display registry; tests call them directly.
void crtPFDSpeed(double x, double y);
void crtPFDAlt(double x, double y);
void crtPFDHdg(double x, double y);
void crtPFDVS(double x, double y);
