// The static-list rebuild: which numbers it builds, which it empties, and that it waits
// for the rendering set-up.
#include "gl/relist.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "core/state/program_state.h"
#include "gl/kit.h"
#include "platform/gl_offscreen.h"

namespace {

// Every number that the numbering table gives to the two builders.
const std::set<GLuint> kOwnedIds = {
    1,    80,   81,   82,   84,   85,    86,   183,   184,   185,  90,   100,  109,  101,  107,
    102,  104,  105,  106,  108,  119,   121,  122,   123,   219,  201,  202,  203,  204,  301,
    302,  306,  401,  501,  503,  13501, 700,  702,   710,   711,  1095, 1595, 1120, 1620, 1700,
    2001, 2011, 2017, 2002, 2004, 2006,  2008, 2009,  2012,  2019, 2101, 2200, 2202, 2203, 2999,
    3001, 3002, 3100, 3101, 3102, 3333,  3400, 13101, 13102, 3003, 3004, 3005, 3008, 3009, 3010,
    3011, 3012, 3015, 3017, 3021, 3022,  3023, 3024,  3103,  3104, 3106, 3107, 4003, 4004, 8201};

// Lists of other builders that every rebuild discards, so they are compiled again later.
const GLuint kDiscarded[] = {7700, 7703, 7799, 6000, 6013, 6099, 6300};

// Compiles list `id` so that calling it only sets the current colour to `grey`. A test can then
// tell whether the number still holds this marker or has been rebuilt by `Relist`.
void CompileMarker(GLuint id, float grey) {
    glNewList(id, GL_COMPILE);
    glColor3f(grey, grey, grey);
    glEndList();
}

float RedAfterCalling(GLuint id) {
    glColor3f(0.5f, 0.5f, 0.5f);
    glCallList(id);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    return colour[0];
}

class RenderRelist : public ::testing::Test {
  protected:
    // Each test needs its own 64 x 64 context, and the assertion stops the test with the context's
    // error text if creating one fails.
    void SetUp() override { ASSERT_TRUE(ctx_.create(64, 64)) << ctx_.error(); }
    // `Program.OpenGLReady` is global, so it is cleared for the next test.
    void TearDown() override { Program.OpenGLReady = false; }
    OffscreenContext ctx_;
};

}  // namespace

// While the set-up is unfinished, `Relist` must touch nothing. Discarded number 7700 survives, 108
// (the first of `RelistPlusIds`) keeps its 0.25 marker, and neither the unit disc 4322 nor owned
// list 1120 appears.
TEST_F(RenderRelist, BuildsNothingBeforeTheSetUpHasFinished) {
    Program.OpenGLReady = false;
    CompileMarker(7700, 0.25f);
    CompileMarker(108, 0.25f);
    Relist();
    EXPECT_TRUE(glIsList(7700)) << "lazy lists must survive";
    EXPECT_FLOAT_EQ(RedAfterCalling(108), 0.25f) << "RelistPlus must not run";
    EXPECT_FALSE(glIsList(4322));
    EXPECT_FALSE(glIsList(1120));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderRelist, BuildsExactlyTheListsOfTheNumberingTable) {
    Program.OpenGLReady = true;
    // Markers on the discarded numbers make their deletion visible.
    for (GLuint id : kDiscarded) CompileMarker(id, 0.25f);
    Relist();
    for (GLuint id : kOwnedIds) EXPECT_TRUE(glIsList(id)) << "list " << id << " missing";
    for (GLuint id : kDiscarded) EXPECT_FALSE(glIsList(id)) << "list " << id << " kept";
    EXPECT_TRUE(glIsList(4322)) << "the unit disc is built before the lists";
    // No other number holds a list (this context has no glyph lists).
    for (GLuint id = 1; id < 20000; ++id) {
        if (glIsList(id) && id != 4322) {
            EXPECT_TRUE(kOwnedIds.count(id)) << "stray list " << id;
        }
    }
    // Neighbours of the owned numbers 86 and 3400 must stay empty.
    EXPECT_FALSE(glIsList(87));
    EXPECT_FALSE(glIsList(3401));
    // Starting at -1 makes an unwritten query fail too; 0 means no list was left open.
    GLint open = -1;
    glGetIntegerv(GL_LIST_INDEX, &open);
    EXPECT_EQ(open, 0);
}

TEST_F(RenderRelist, RebuildReplacesItsListsInPlace) {
    Program.OpenGLReady = true;
    CompileMarker(2002, 0.25f);
    // The first rebuild overwrites the 0.25 marker, and the second must rebuild over its own list
    // with the same result.
    Relist();
    EXPECT_FLOAT_EQ(RedAfterCalling(2002), 1.0f);  // the dial frame leaves white
    Relist();
    EXPECT_FLOAT_EQ(RedAfterCalling(2002), 1.0f);
}

TEST_F(RenderRelist, OwnTablesMatchTheNumberingTable) {
    // The union is compared as a set, so a number listed by both builders would not show here.
    std::set<GLuint> built(RelistIds().begin(), RelistIds().end());
    built.insert(RelistPlusIds().begin(), RelistPlusIds().end());
    EXPECT_EQ(built, kOwnedIds);
    EXPECT_EQ(RelistIds().back(), 700u) << "the standby altimeter dial ends the run";
    EXPECT_EQ(RelistPlusIds().front(), 108u);
    EXPECT_EQ(RelistPlusIds().back(), 2017u);
}

TEST_F(RenderRelist, CompileListClosesTheListWhenItsBuilderFails) {
    EXPECT_THROW(CompileList(500,
                             [] {
                                 glColor3f(0.25f, 0.25f, 0.25f);
                                 throw std::runtime_error("fault while compiling");
                             }),
                 std::runtime_error);
    GLint open = -1;
    glGetIntegerv(GL_LIST_INDEX, &open);
    EXPECT_EQ(open, 0) << "a list left open would swallow all later drawing";
    // The list stays defined even though its builder threw.
    EXPECT_TRUE(glIsList(500));
}

TEST_F(RenderRelist, CompileListIfMissingCompilesOnlyAnEmptyNumber) {
    // True means it compiled; false means the number already held a list, which is kept, so red
    // stays 0.25. After the delete the number is empty and 0.75 compiles.
    EXPECT_TRUE(CompileListIfMissing(600, [] { glColor3f(0.25f, 0.25f, 0.25f); }));
    EXPECT_FALSE(CompileListIfMissing(600, [] { glColor3f(0.75f, 0.75f, 0.75f); }));
    EXPECT_FLOAT_EQ(RedAfterCalling(600), 0.25f);
    glDeleteLists(600, 1);
    EXPECT_TRUE(CompileListIfMissing(600, [] { glColor3f(0.75f, 0.75f, 0.75f); }));
    EXPECT_FLOAT_EQ(RedAfterCalling(600), 0.75f);
}
