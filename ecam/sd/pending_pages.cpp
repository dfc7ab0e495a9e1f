// Stand-ins until the STATUS page is built.
#include "ecam/sd/pending_pages.h"

void StatusPrep() {}

void statusDisp() {}
