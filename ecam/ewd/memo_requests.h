#pragma once
// The memos the E/WD lower area asks the message list for each frame: fixed memos, IRS
// alignment, ice detection and nose-wheel steering.
#include <vector>

#include "core/state/ecam_state.h"

std::vector<EcamState::MemoRequest> EwdMemoRequests();
