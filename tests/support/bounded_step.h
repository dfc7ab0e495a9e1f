#pragma once
// Steps that must not wait on something the test holds (a lock, a pipe without a reader).
#include <functional>

// True when step returns within the limit, which only ends a run that hangs. When it does
// not, release() lets it go on, it is waited for, and the result is false.
bool ReturnsWithin(const std::function<void()>& step, const std::function<void()>& release,
                   int limitMs = 30000);
