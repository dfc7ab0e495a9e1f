/*
 * Draws a red quad on a blue clear in an offscreen context and checks the pixels read back.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "support/render_check.h"

TEST(RenderOffscreen, ClearsAndDrawsAQuad) {
    OffscreenContext ctx;
    ASSERT_TRUE(ctx.create(64, 32)) << ctx.error();
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit per pixel with y pointing up, so the quad at x 0..16, y 0..8 covers columns 0..15
    // and, with image rows counted from the top, rows 24..31. Pixel (40, 4) lies to its right and
    // keeps the blue.
    glOrtho(0, 64, 0, 32, -1, 1);
    glColor3f(1, 0, 0);
    glBegin(GL_QUADS);
    glVertex2f(0, 0);
    glVertex2f(16, 0);
    glVertex2f(16, 8);
    glVertex2f(0, 8);
    glEnd();
    RgbaImage image = CaptureImage(ctx);
    EXPECT_TRUE(ColourNear(PixelAt(image, 40, 4), {0, 0, 255}, 2));
    PixelBox red = BoxOfColour(image, {255, 0, 0}, 2);
    EXPECT_EQ(red.left, 0);
    EXPECT_EQ(red.right, 15);
    EXPECT_EQ(red.top, 24);  // bottom rows of the image
    EXPECT_EQ(red.bottom, 31);
}
