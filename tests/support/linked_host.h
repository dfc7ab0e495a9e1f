#pragma once
// A SimHost served on a thread of the test, reached through the built liblumvex.so that the
// binder loads as lmfd loads it, over a private runtime folder. The library is
// process-wide: a test that opens the link closes it again when it ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/link_binder.h"
#include "core/link_calls.h"
#include "core/state/program_state.h"
#include "simhost/sim_host.h"

// Starts the host in runtimeDir and opens the link to it with the binder's calls (not a
// fake); the program then counts as connected.
inline ::testing::AssertionResult OpenLinkToHost(SimHost& host,
                                                 const std::filesystem::path& runtimeDir) {
    SetLinkCalls(nullptr);
    setenv("LUMENFOLD_RUNTIME_DIR", runtimeDir.c_str(), 1);
    Link::UseLibrary(std::string(LUMENFOLD_BIN_DIR) + "/liblumvex.so");
    std::string error;
    if (!host.start(&error)) return ::testing::AssertionFailure() << error;
    const double open = 1;
    if (Link::fsInitialize(&open) != 0) return ::testing::AssertionFailure() << Link::LastError();
    Program.LinkConnected = true;
    return ::testing::AssertionSuccess();
}

inline void CloseLinkToHost(SimHost& host) {
    const double close = 0;
    Link::fsInitialize(&close);
    host.stop();
    unsetenv("LUMENFOLD_RUNTIME_DIR");
}

// The cycle's poll: the link fetches the data groups that readers asked for and sends the
// queued writes. 0 when the link answered.
inline int32_t PollLink() {
    double o[13];
    return Link::fsReadData(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9],
                            &o[10], &o[11], &o[12]);
}
