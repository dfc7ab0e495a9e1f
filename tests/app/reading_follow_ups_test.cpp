// What the program does after the settings reader has read the settings file.
#include "app/startup/reading_follow_ups.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "core/state/program_state.h"
#include "gl/list_numbers.h"
#include "platform/gl_offscreen.h"

namespace {

TEST(RenderReadingFollowUps, AReadingThatAsksForTheListsRebuildsThem) {
    OffscreenContext context;
    ASSERT_TRUE(context.create(64, 64)) << context.error();
    Program.OpenGLReady = true;
    SettingsFollowUp followUp;
    followUp.rebuildLists = true;
    FollowSettingsReading(followUp);
    EXPECT_TRUE(glIsList(ListId::StbyAltimeterDial));
    Program.OpenGLReady = false;
}

}  // namespace
