#include "app/pending_steps.h"

// Empty until the work that owns each step lands.
void LoadStatusFile() {}
int32_t PlanUpperBound() {
    return 0;
}
void EcamClear(int16_t) {}
void EcamRecall() {}
void ConfigConfirm() {}
void MasterSwitches(int16_t) {}
