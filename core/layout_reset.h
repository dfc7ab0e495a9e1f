#pragma once
// The layout values of a page as the layout-reset command sets them: view offsets and depth
// of both window states, bezel pictures and the positions of the second and engine displays.
#include "core/state/layout.h"

// Sets page 1 to 10's values in the record; other pages, and page 6, are left as they are.
void ResetPageLayout(LayoutSettings& layout, int page);
// A record for a new installation: every page reset, page 1 current, window maximised.
LayoutSettings InitialLayout();
