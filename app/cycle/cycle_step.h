#pragma once
// One step of the data cycle: a step that fails is skipped with a log line and the cycle
// goes on with the next one.
#include <exception>
#include <string>

#include "core/log.h"

template <typename Fn>
void Step(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        LogMsg(std::string("data cycle step skipped: ") + e.what());
    }
}
