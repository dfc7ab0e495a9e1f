/*
 * Defines PfdTapes, the one program-wide instance of the PFD tape state.
 */
#include "core/state/pfd_tapes.h"

PfdTapeState PfdTapes;
