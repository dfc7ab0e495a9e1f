// Not written yet: this group shows no procedure.
#include "ecam/warnings/procedures/procedure_stretches.h"

ProcStretch AcBusProcedures() {
    return {};
}
