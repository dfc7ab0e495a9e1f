/*
 * Checks that a message box reports without waiting: caption, a colon and the text go to standard
 * error with a newline, and to the log hook without one.
 */
#include "platform/message_box.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageBox, WritesToStandardErrorAndTheLogWithoutWaiting) {
    std::string logged;
    SetMessageBoxLog([&](const std::string& line) { logged = line; });
    ::testing::internal::CaptureStderr();
    ShowMessageBox("Fatal Error: Could not retrieve pixel format!", "Fatal Error In lmfd");
    const std::string shown = ::testing::internal::GetCapturedStderr();
    // Unhooked before the checks, because the hook writes into the local logged by reference.
    SetMessageBoxLog(nullptr);
    EXPECT_EQ(shown, "Fatal Error In lmfd: Fatal Error: Could not retrieve pixel format!\n");
    EXPECT_EQ(logged, "Fatal Error In lmfd: Fatal Error: Could not retrieve pixel format!");
}

}  // namespace
