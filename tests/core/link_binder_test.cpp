// The binder reports a missing link library or export by result and message, never a crash.
#include "core/link_binder.h"

#include <gtest/gtest.h>

namespace {

TEST(LinkBinder, MissingLibraryAndMissingExportAreReported) {
    const std::string before = Link::LibraryPath();
    Link::UseLibrary("/nonexistent-folder/liblumvex.so");
    double mode = 1.0;
    EXPECT_EQ(Link::fsInitialize(&mode), Link::kUnavailable);
    EXPECT_NE(Link::LastError().find("/nonexistent-folder/liblumvex.so"), std::string::npos);

    // A library that loads but lacks the export.
    Link::UseLibrary("libm.so.6");
    int32_t off = 0, out = 0;
    EXPECT_EQ(Link::fsReadL(&off, &out), Link::kUnavailable);
    EXPECT_NE(Link::LastError().find("fsReadL"), std::string::npos);
    Link::UseLibrary(before);
}

}  // namespace
