#include "core/state/program_state.h"

ProgramStateRecord ProgramState;
