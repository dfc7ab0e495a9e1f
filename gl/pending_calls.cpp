/*
 * Gives the pending calls their bodies; FatalError hands its text to the global ::FatalError, then
 * std::exit(1) keeps its [[noreturn]] promise.
 */
#include "gl/pending_calls.h"

#include <cstdlib>
#include <string>

#include "core/fatal_error.h"

namespace pending {

void SetFlightDisplayDefaults() {}
void ApplySavedDisplayModes() {}
void CloseLoaderWindow() {}
void mainProc() {}

void FatalError(const std::string& text) {
    ::FatalError(text);
    std::exit(1);
}

}  // namespace pending
