/*
 * Defines Program, the one program-wide instance of link, window and cycle state.
 */
#include "core/state/program_state.h"

ProgramState Program;
