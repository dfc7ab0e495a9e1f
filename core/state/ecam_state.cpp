/*
 * Defines Ecam, the ECAM state record, starting from its header defaults.
 */
#include "core/state/ecam_state.h"

EcamState Ecam;
