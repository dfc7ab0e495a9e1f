#pragma once
// A rendering context with the glyph lists and the static lists built, as after the
// program's set-up and first frame.
#include <gtest/gtest.h>

#include "platform/gl_offscreen.h"

class StaticListsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static OffscreenContext* context_;
};
