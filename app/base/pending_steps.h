#pragma once
// Steps of the data cycle and overlays that later work fills in. Each is called at its
// place in the cycle or the frame; until then its body is empty (pending_steps.cpp).
#include <cstdint>
#include <string>

#include "ecam/warnings/message_list.h"  // ResetSysMessages, which the remote keys call

// ECAM control-panel keys and the message texts.
void EcamClear(int16_t which);
void EcamRecall();
void ConfigConfirm();
void MasterSwitches(int16_t which);
