#pragma once
// The E/WD warning and procedure area, one pass per E/WD frame: sorts the message list,
// rebuilds the procedure text from the built-in warnings and the procedure generator,
// latches the master lights from the keys of the previous pass, adjusts the text to the
// acknowledgement and the paging, then draws the ADV and STS boxes, the procedure text and
// the message list. With silent non-zero it stops before the text adjustments and draws
// nothing, so procedures, lights and sounds keep working while the display powers down.
// A step that throws is skipped for this pass and the pass goes on.
#include <cstdint>

void MessageDisplay(int16_t silent);
