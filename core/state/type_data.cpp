/*
 * Defines the single TypeDataRecord instance that the header declares extern.
 */
#include "core/state/type_data.h"

TypeDataRecord TypeData;
