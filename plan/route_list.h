#pragma once
// The route list as the ND draws it. The route's map labels are kept as data, as the navaid
// labels are: what the route draws between its runs of labels is compiled into lists in
// order, and the ND calls each list and draws the labels after it in batches of one colour
// and size, so a crowded plan costs the frame a few draws instead of its labels' glyphs. The
// picture is the one list 99 compiled label by label draws.
#include <functional>

// Compiles the route that build draws into segment lists and label runs. List 99 is compiled
// from the runs, label by label, at its first call.
void CompileRouteList(const std::function<void()>& build);

// Draws the route in the frame of the plan: the runs with their labels in batches; list 99
// before any load.
void DrawRouteList();
// Calls list 99, compiling it first from the runs of the last load when it waits for that.
void CallRouteList();
