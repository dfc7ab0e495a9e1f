#pragma once
// Steps of the data cycle and overlays that later work fills in. Each is called at its
// place in the cycle or the frame; until then its body is empty (pending_steps.cpp).
#include <cstdint>
#include <string>

#include "ecam/warnings/ecam_keys.h"     // EcamClear, EcamRecall, ConfigConfirm, MasterSwitches
#include "ecam/warnings/message_list.h"  // ResetSysMessages, which the remote keys call

// Overlays of the frame and loaders it calls.
void LoadStatusFile();
