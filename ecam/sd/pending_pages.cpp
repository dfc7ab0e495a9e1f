// Stand-ins until the remaining system pages are built.
#include "ecam/sd/pending_pages.h"

void EngineSystemMore(std::string&, double, double) {}

void EngineSystemExtra(std::string&, double, double) {}
