#pragma once
// Public interface of liblumvex.so: every export is extern "C", takes each argument by
// pointer with its documented width and returns a 32-bit result.
#include <cstdint>

#define LUMVEX_EXPORT __attribute__((visibility("default")))

extern "C" {
}
