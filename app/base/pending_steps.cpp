#include "app/base/pending_steps.h"

// Empty until the work that owns each step lands.
void EcamClear(int16_t) {}
void EcamRecall() {}
void ConfigConfirm() {}
void MasterSwitches(int16_t) {}
