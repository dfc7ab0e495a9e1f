// Stand-ins until the STATUS page and the door and flight-control pages are built.
#include "ecam/sd/pending_pages.h"

void StatusPrep() {}

void statusDisp() {}

void DoorAndFctlPagesStandIn(const std::string&, double, double) {}
