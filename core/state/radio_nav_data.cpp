/*
 * Defines Radio, the one program-wide instance of the radio-navigation state.
 */
#include "core/state/radio_nav_data.h"

RadioNavData Radio;
