#include "app/base/pending_steps.h"

// Empty until the work that owns each step lands.
void LoadStatusFile() {}
