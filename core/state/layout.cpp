/*
 * Defines the single Layout record, which starts on page 1, maximised, with every zoom at -200
 * until its file is read.
 */
#include "core/state/layout.h"

LayoutSettings Layout;
