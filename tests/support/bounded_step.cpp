/*
 * Runs the step on its own thread; on a hang it calls release() and still waits, so the step ends
 * before the call returns.
 */
#include "support/bounded_step.h"

#include <chrono>
#include <future>

bool ReturnsWithin(const std::function<void()>& step, const std::function<void()>& release,
                   int limitMs) {
    auto done = std::async(std::launch::async, step);
    if (done.wait_for(std::chrono::milliseconds(limitMs)) == std::future_status::ready) {
        done.get();
        return true;
    }
    release();
    done.get();
    return false;
}
