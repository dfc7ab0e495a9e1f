#pragma once
// The companion's temporary and secondary plans, drawn into the route list before the
// active route: labels, the dashed amber or solid white line, the turning point of the
// temporary plan and its holds.
#include <string>

// Draws "w" + ftype + ".pln" ("tmp" or "sec") into the open route list.
void LoadOther(const std::string& ftype);
