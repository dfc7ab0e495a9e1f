// Stand-ins until the STATUS page and the remaining system pages are built.
#include "ecam/sd/pending_pages.h"

void StatusPrep() {}

void statusDisp() {}

void EngineSystemMore(std::string&, double, double) {}

void EngineSystemExtra(std::string&, double, double) {}
