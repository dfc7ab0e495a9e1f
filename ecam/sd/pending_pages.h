#pragma once
// Stand-ins for the system display procedures that later work brings: the STATUS list
// builder and page. Each draws nothing.
#include <string>

void StatusPrep();  // stand-in: builds no list
void statusDisp();  // stand-in: draws no STATUS page
