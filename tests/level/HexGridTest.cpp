/*
 * Checks the arithmetic of a hexagonal grid whose odd columns sit half a cell lower than the even
 * ones. Expected values are either cells worked out by hand or the result of a second route to the
 * same answer, such as a cube step converted back to offset form. Directions 0 to 5 run
 * counter-clockwise from the lower right, and the neighbour, rotation and spiral tests all depend
 * on that numbering. The tests share no state of their own, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "level/HexGrid.h"

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3Int;
using tessel::HexGrid;

namespace {

TEST(HexGrid, CubeAndOffsetAreExactInversesNegativeColumnsIncluded) {
    // The range crosses zero because C++ division rounds toward zero: -1 / 2 is 0, so column
    // halving that works to the right of zero can be a row off to the left of it.
    for (int c = -20; c <= 20; ++c) {
        for (int r = -20; r <= 20; ++r) {
            const Vector3Int cube = HexGrid::OffsetToCube({c, r});
            // Offset (1, 0) becomes cube (1, -1, 0). The round trip alone would miss a wrong y if
            // the way back did not read it.
            EXPECT_EQ(cube.x + cube.y + cube.z, 0);
            EXPECT_EQ(HexGrid::CubeToOffset(cube), (Vector2Int{c, r})) << c << "," << r;
        }
    }
}

TEST(HexGrid, NeighbourTableMatchesTheCubeStepsInEveryParity) {
    // Direction i in offset coordinates is the same step as direction i in cube coordinates.
    for (int c = -5; c <= 5; ++c) {
        for (int r = -3; r <= 3; ++r) {
            for (int i = 0; i < 6; ++i) {
                const Vector3Int cube = HexGrid::GetNeighbor(HexGrid::OffsetToCube({c, r}), i);
                EXPECT_EQ(HexGrid::GetNeighbor(c, r, i), HexGrid::CubeToOffset(cube));
                EXPECT_EQ(HexGrid::GetNeighbor(Vector2Int{c, r}, i), HexGrid::GetNeighbor(c, r, i));
            }
            EXPECT_EQ(HexGrid::GetNeighbor(c, r, 5), (Vector2Int{c, r + 1})) << "down";
            EXPECT_EQ(HexGrid::GetNeighbor(c, r, 2), (Vector2Int{c, r - 1})) << "up";
        }
    }
    // From even column 0 the lower-right step keeps the row. Odd column 1 sits half a cell lower,
    // so the same step from there lands one row further down, at (2, 1).
    EXPECT_EQ(HexGrid::GetNeighbor(0, 0, 0), (Vector2Int{1, 0}));
    EXPECT_EQ(HexGrid::GetNeighbor(1, 0, 0), (Vector2Int{2, 1}));
    EXPECT_EQ(HexGrid::GetNeighbor(-1, 0, 0), (Vector2Int{0, 1})) << "odd negative column";
    EXPECT_EQ(HexGrid::GetNeighbor(0, 0, 6), HexGrid::GetNeighbor(0, 0, 0)) << "index mod 6";
}

TEST(HexGrid, NeighboursInsideBoundsKeepDirectionOrder) {
    // From this corner, directions 1 to 4 lead to a negative column or row and drop out, leaving
    // directions 0 and 5 in that order.
    EXPECT_EQ(HexGrid::GetNeighbors(0, 0, 0, 9, 0, 9), (std::vector<Vector2Int>{{1, 0}, {0, 1}}));
    EXPECT_EQ(HexGrid::GetNeighbors(4, 4, 0, 9, 0, 9),
              (std::vector<Vector2Int>{{5, 4}, {5, 3}, {4, 3}, {3, 3}, {3, 4}, {4, 5}}));
    EXPECT_EQ(HexGrid::GetNeighbors(3, 4, 0, 9, 0, 9),
              (std::vector<Vector2Int>{{4, 5}, {4, 4}, {3, 3}, {2, 4}, {2, 5}, {3, 5}}));
    // Upper bounds are exclusive.
    EXPECT_EQ(HexGrid::GetNeighbors(1, 1, 0, 2, 0, 2), (std::vector<Vector2Int>{{1, 0}, {0, 1}}));
    EXPECT_TRUE(HexGrid::GetNeighbors(0, 0, 0, 1, 0, 1).empty());
    const auto list = HexGrid::GetNeighborList(3, 4, 0, 9, 0, 9);
    EXPECT_EQ(std::vector<Vector2Int>(list.begin(), list.end()),
              HexGrid::GetNeighbors(3, 4, 0, 9, 0, 9));
}

TEST(HexGrid, OffsetSumsReadTheSecondArgumentFromAnEvenColumn) {
    // Offset pairs do not add like plain vectors. The second (1, 0) means one lower-right step,
    // cube (1, -1, 0); the cube sum is (2, -2, 0), which is offset (2, 1) and not (2, 0).
    EXPECT_EQ(HexGrid::AddOffset({1, 0}, {1, 0}), (Vector2Int{2, 1}));
    EXPECT_EQ(HexGrid::SubtractOffset({2, 1}, {1, 0}), (Vector2Int{1, 0}));
    for (int c = -4; c <= 4; ++c) {
        for (int r = -4; r <= 4; ++r) {
            const Vector2Int a{c, r}, b{r, c};
            EXPECT_EQ(HexGrid::SubtractOffset(HexGrid::AddOffset(a, b), b), a);
            EXPECT_EQ(HexGrid::AddOffset(a, {0, 0}), a);
            // A step from (0, 0) added anywhere is that direction's step from there.
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(HexGrid::AddOffset(a, HexGrid::GetNeighbor(0, 0, i)),
                          HexGrid::GetNeighbor(a, i));
        }
    }
}

TEST(HexGrid, RotationTurnsDirectionsCounterClockwiseAndCyclesInSix) {
    const Vector2Int points[] = {{0, 0}, {3, 4}, {4, 3}, {-3, 2}, {7, -5}};
    for (const Vector2Int p : points) {
        for (const Vector2Int q : points) {
            EXPECT_EQ(HexGrid::Rotate(p, q, 0), p);
            EXPECT_EQ(HexGrid::Rotate(p, q, 6), p);
            // A negative count turns by its size in the same direction, so -2 does not undo 2;
            // four more steps do.
            EXPECT_EQ(HexGrid::Rotate(p, q, -2), HexGrid::Rotate(p, q, 2));
            EXPECT_EQ(HexGrid::Rotate(p, q, 7), HexGrid::Rotate(p, q, 1));
            Vector2Int turned = p;
            std::set<Vector2Int> seen;
            for (int k = 0; k < 6; ++k) {
                seen.insert(turned);
                turned = HexGrid::Rotate(turned, q, 1);
            }
            EXPECT_EQ(turned, p) << "six steps return to the start";
            EXPECT_EQ(seen.size(), p == q ? 1u : 6u);
            for (int n = -7; n <= 7; ++n)
                EXPECT_EQ(HexGrid::Rotate(q, q, n), q);
        }
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(HexGrid::Rotate(HexGrid::GetNeighbor(p, i), p, 1),
                      HexGrid::GetNeighbor(p, (i + 1) % 6));
        }
    }
}

TEST(HexGrid, PixelPositions) {
    struct Case {
        int col, row;
        bool shift;
        Vector2 expected;
    };
    // Columns lie 81.75 apart and rows 94, with y falling as the row grows. An odd column moves 47
    // down, or 47 up when shift is set: column -1, row 2 with shift gives -188 + 47 = -141. These
    // multiples of a quarter are exact in a float.
    const Case cases[] = {
        {0, 0, false, {0, 0}},       {1, 0, false, {81.75f, -47}},   {1, 0, true, {81.75f, 47}},
        {2, 1, true, {163.5f, -94}}, {-1, 0, false, {-81.75f, -47}}, {-1, 2, true, {-81.75f, -141}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HexGrid::GetPixelPosition(c.col, c.row, c.shift), c.expected)
            << c.col << "," << c.row << " shift " << c.shift;
    }
    EXPECT_EQ(HexGrid::GetCenteredPixelPosition(0, 0, 1, 1), (Vector2{0, -23.5f}));
    // 9 x 9: the top even cell at (9 - 1) x 94 - 47 over 2, the middle column centred.
    EXPECT_EQ(HexGrid::GetCenteredPixelPosition(4, 0, 9, 9), (Vector2{0, 352.5f}));
    // Eight rows below the top cell: 352.5 - 752 = -399.5. Odd column 1 lies another 47 lower.
    EXPECT_EQ(HexGrid::GetCenteredPixelPosition(0, 8, 9, 9), (Vector2{-327, -399.5f}));
    EXPECT_EQ(HexGrid::GetCenteredPixelPosition(1, 8, 9, 9), (Vector2{-245.25f, -446.5f}));
}

TEST(HexGrid, SpiralsWalkRingsFromTheirStartDirection) {
    const Vector3Int origin{0, 0, 0};
    // Direction 4 gives the true ring: every cell at distance r.
    for (int r = 1; r <= 4; ++r) {
        const auto ring = HexGrid::CubeRing(origin, r, 4);
        ASSERT_EQ(ring.size(), static_cast<size_t>(6 * r));
        EXPECT_EQ(ring.front(), (Vector3Int{-r, 0, r}));
        // Exactly 6r cells lie at distance r, so that many distinct cells, each at that distance,
        // prove the ring complete.
        std::set<Vector3Int> unique(ring.begin(), ring.end());
        EXPECT_EQ(unique.size(), ring.size());
        for (const Vector3Int& c : ring)
            EXPECT_EQ(std::max({std::abs(c.x), std::abs(c.y), std::abs(c.z)}), r);
    }
    // Another direction: the same loop shifted by r x (step d - step 4).
    const auto ring4 = HexGrid::CubeRing(origin, 2, 4);
    const auto ring0 = HexGrid::CubeRing(origin, 2, 0);
    // Step 0 is (1, -1, 0) and step 4 is (-1, 0, 1); twice their difference is (4, -2, -2). The
    // loop is centred there, so its cells are no longer all at distance 2 from the origin.
    for (size_t i = 0; i < ring0.size(); ++i)
        EXPECT_EQ(ring0[i], (Vector3Int{ring4[i].x + 4, ring4[i].y - 2, ring4[i].z - 2}));
    EXPECT_TRUE(HexGrid::CubeRing(origin, 0, 0).empty());

    const auto spiral = HexGrid::GetSpiral(3, 4, 17, 2);
    EXPECT_EQ(spiral.size(), static_cast<size_t>(1 + 3 * 17 * 18));
    EXPECT_EQ(spiral.front(), (Vector2Int{3, 4}));
    // First ring of direction 4 from an odd column: lower left, then round counter-clockwise.
    const auto small = HexGrid::GetSpiral(3, 4, 1, 4);
    EXPECT_EQ(small,
              (std::vector<Vector2Int>{{3, 4}, {2, 5}, {3, 5}, {4, 5}, {4, 4}, {3, 3}, {2, 4}}));
}

TEST(HexGrid, VisitingASpiralMeetsTheCellsOfTheListInOrder) {
    for (int direction = 0; direction < 6; ++direction) {
        for (const Vector2Int centre : {Vector2Int{3, 4}, Vector2Int{8, 3}, Vector2Int{-1, 0}}) {
            std::vector<Vector2Int> visited;
            EXPECT_FALSE(HexGrid::VisitSpiral(centre.x, centre.y, 5, direction, [&](Vector2Int c) {
                visited.push_back(c);
                return false;
            }));
            EXPECT_EQ(visited, HexGrid::GetSpiral(centre.x, centre.y, 5, direction));
        }
    }
    int seen = 0;
    // The tenth cell is the third of ring 2 (1 + 6 + 3), so the stop has to work in the middle of
    // a ring.
    EXPECT_TRUE(HexGrid::VisitSpiral(0, 0, 17, 1, [&](Vector2Int) { return ++seen == 10; }));
    EXPECT_EQ(seen, 10) << "stops at the first cell accepted";
}

}  // namespace
