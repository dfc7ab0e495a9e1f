#include "ecam/sd/engine_system.h"

// Stand-in until the system pages exist: draws nothing.
void EngineSystem(std::string&, double, double) {}
