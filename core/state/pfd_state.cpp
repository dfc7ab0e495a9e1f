/*
 * Defines Pfd, the one program-wide instance of the PFD attitude-display state.
 */
#include "core/state/pfd_state.h"

PfdState Pfd;
