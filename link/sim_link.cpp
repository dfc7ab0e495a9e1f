#include "link/exports.h"
