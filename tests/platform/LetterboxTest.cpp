/*
 * Checks the mapping between a canvas 1080 units wide with y up and a window in pixels with y
 * down. Each window size is tested for scale, canvas height and viewport, then points are sent to
 * the window and back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/common/Letterbox.h"

namespace {

using engine::Vector2;
using platform::Letterbox;

TEST(Letterbox, MapsCanvasAndWindowBothWays) {
    // For 1920 x 1080 the scale is 1080 / 1920 = 0.5625, the picture is 1080 * 0.5625 = 607.5
    // wide, and each bar takes (1920 - 607.5) / 2 = 656.25. For 390 x 844 the height 2337.23
    // becomes 2337, and the spare 0.08 pixel is split into 0.04 on each side.
    const struct {
        int w, h;
        float scale;
        float canvasHeight;
        engine::Rect viewport;  // in window pixels
    } CASES[] = {
        {1080, 1920, 1.0f, 1920, {0, 0, 1080, 1920}},
        {540, 960, 0.5f, 1920, {0, 0, 540, 960}},
        {1920, 1080, 0.5625f, 1920, {656.25f, 0, 607.5f, 1080}},  // landscape: bars left and right
        // Taller than 9:16: the canvas grows in height and fills the window.
        {1080, 2340, 1.0f, 2340, {0, 0, 1080, 2340}},
        {390, 844, 390.0f / 1080, 2337, {0, 0.04f, 390, 2337 * 390.0f / 1080}},
        {333, 777, 333.0f / 1080, 2520, {0, 0, 333, 777}},
        // Taller than the tallest canvas: bars above and below.
        {1000,
         3000,
         1000.0f / 1080,
         2640,
         {0, (3000 - 2640 * 1000.0f / 1080) / 2, 1000, 2640 * 1000.0f / 1080}},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const Letterbox box(c.w, c.h);
        EXPECT_FLOAT_EQ(box.Scale(), c.scale);
        EXPECT_FLOAT_EQ(box.CanvasSize().x, 1080);
        EXPECT_FLOAT_EQ(box.CanvasSize().y, c.canvasHeight);
        EXPECT_EQ(Letterbox::CanvasFor(c.w, c.h), box.CanvasSize());
        const engine::Rect vp = box.Viewport();
        EXPECT_NEAR(vp.x, c.viewport.x, 0.1);
        EXPECT_NEAR(vp.y, c.viewport.y, 0.1);
        EXPECT_NEAR(vp.width, c.viewport.width, 0.1);
        EXPECT_NEAR(vp.height, c.viewport.height, 0.1);
        // The canvas's lower-left is the viewport's bottom-left pixel corner; y flips.
        const Vector2 ll = box.CanvasToWindow({0, 0});
        EXPECT_NEAR(ll.x, vp.x, 1e-3);
        EXPECT_NEAR(ll.y, vp.YMax(), 1e-3);
        const Vector2 ur = box.CanvasToWindow({1080, c.canvasHeight});
        EXPECT_NEAR(ur.x, vp.XMax(), 1e-3);
        EXPECT_NEAR(ur.y, vp.y, 1e-3);
        // The last point lies left of the canvas, so the mapping must not clamp to its edges.
        for (const Vector2 p :
             {Vector2{540, 960}, Vector2{10, 1900}, Vector2{1000, 33}, Vector2{-50, 2000}}) {
            const Vector2 back = box.WindowToCanvas(box.CanvasToWindow(p));
            EXPECT_NEAR(back.x, p.x, 1e-2);
            EXPECT_NEAR(back.y, p.y, 1e-2);
        }
        // The window's centre is the canvas's centre.
        const Vector2 centre = box.WindowToCanvas({c.w * 0.5f, c.h * 0.5f});
        EXPECT_NEAR(centre.x, 540, 1e-2);
        EXPECT_NEAR(centre.y, c.canvasHeight / 2, 0.2);
    }
}

TEST(Letterbox, CanvasRectangleBecomesWindowRectangle) {
    const Letterbox box(540, 960);
    const engine::Rect r = box.CanvasRectToWindow({100, 200, 300, 400});  // y up, from the bottom
    EXPECT_FLOAT_EQ(r.x, 50);
    // The top edge is at 200 + 400 = 600 from the bottom, so 1320 from the top, or 660 pixels at
    // scale 0.5.
    EXPECT_FLOAT_EQ(r.y, (1920 - 600) * 0.5f);
    EXPECT_FLOAT_EQ(r.width, 150);
    EXPECT_FLOAT_EQ(r.height, 200);
}

TEST(Letterbox, DegenerateWindowDoesNotDivideByZero) {
    const Letterbox box(0, 0);
    // Mapping back to the canvas undoes the scale, so a scale of zero would give infinity or NaN.
    EXPECT_GT(box.Scale(), 0.0f);
    const Vector2 p = box.WindowToCanvas({0, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
