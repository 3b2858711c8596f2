#include <gtest/gtest.h>

#include "engine/Atlas.h"
#include "platform/common/QuadGrid.h"

namespace {

using engine::Vector2;
using platform::GridOfQuad;
using platform::QuadGrid;
using platform::TextureExtent;

// A quad of `w` x `h` canvas units, corners from the bottom left clockwise.
struct Quad {
    Vector2 corners[4];
    Quad(float w, float h) : corners{{0, 0}, {0, h}, {w, h}, {w, 0}} {}
};

// A 100 x 50 picture with borders of 20 (left, right) and 10 (bottom, top), drawn at 2 texels a
// unit into a 256 x 128 texture it fills to 200 x 100.
engine::PictureInfo Sliced() {
    engine::PictureInfo info;
    info.size = {100, 50};
    info.slice[0] = info.slice[2] = 20;
    info.slice[1] = info.slice[3] = 10;
    return info;
}
const TextureExtent EXTENT{256, 128, 2.0f, 200.0f / 256, 100.0f / 128};

TEST(QuadGrid, APlainQuadIsOneCellAndASlicedOneNine) {
    const Quad quad(400, 100);
    const QuadGrid plain = GridOfQuad(quad.corners, nullptr, nullptr, 1.0f);
    ASSERT_EQ(plain.cols.size(), 2u);
    ASSERT_EQ(plain.rows.size(), 2u);

    const engine::PictureInfo info = Sliced();
    const QuadGrid grid = GridOfQuad(quad.corners, &info, &EXTENT, 1.0f);
    ASSERT_EQ(grid.cols.size(), 4u);
    ASSERT_EQ(grid.rows.size(), 4u);
    // The borders keep their 20 and 10 units however wide the quad is.
    EXPECT_FLOAT_EQ(grid.cols[1].at, 20.0f / 400);
    EXPECT_FLOAT_EQ(grid.cols[2].at, 1 - 20.0f / 400);
    EXPECT_FLOAT_EQ(grid.rows[1].at, 10.0f / 100);
    // ... and show the picture's own border texels.
    EXPECT_FLOAT_EQ(grid.cols[1].tex, 40.0f / 256);
    EXPECT_FLOAT_EQ(grid.cols[3].tex, EXTENT.contentU);
    EXPECT_FLOAT_EQ(grid.rows[0].tex, EXTENT.contentV);
}

TEST(QuadGrid, BordersWiderThanTheQuadShrinkTogether) {
    const Quad quad(20, 100);  // 20 wide, borders of 20 + 20
    const engine::PictureInfo info = Sliced();
    const QuadGrid grid = GridOfQuad(quad.corners, &info, &EXTENT, 1.0f);
    EXPECT_FLOAT_EQ(grid.cols[1].at, 0.5f);
    EXPECT_FLOAT_EQ(grid.cols[2].at, 0.5f);
}

TEST(QuadGrid, AFilledQuadEndsAtItsFill) {
    const Quad quad(400, 100);
    for (const float fill : {0.0f, 0.03f, 0.5f, 0.99f}) {
        SCOPED_TRACE(fill);
        const engine::PictureInfo info = Sliced();
        const QuadGrid grid = GridOfQuad(quad.corners, &info, &EXTENT, fill);
        ASSERT_GE(grid.cols.size(), 2u);
        EXPECT_FLOAT_EQ(grid.cols.back().at, fill);
        for (size_t i = 1; i < grid.cols.size(); ++i)
            EXPECT_LE(grid.cols[i - 1].at, grid.cols[i].at);
    }
    // A plain quad half filled shows the first half of its texture.
    const QuadGrid half = GridOfQuad(quad.corners, nullptr, nullptr, 0.5f);
    ASSERT_EQ(half.cols.size(), 2u);
    EXPECT_FLOAT_EQ(half.cols[1].tex, 0.5f);
}

}  // namespace
