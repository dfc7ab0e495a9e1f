/*
 * Defines CduData, holding zeros until the companion's record is read.
 */
#include "core/state/cdu_data.h"

CduTypeRecord CduData;
