/*
 * Turns a quad's size and a picture's slice borders into column and row stops, each pairing a
 * place along a side with a texture coordinate, so that neighbouring stops bound one cell. The cut
 * for a partial fill comes last and works on whichever columns the earlier steps left.
 */
#include "platform/common/QuadGrid.h"

#include <algorithm>

#include "engine/Atlas.h"

namespace platform {

QuadGrid GridOfQuad(const engine::Vector2 (&corners)[4], const engine::PictureInfo* info,
                    const TextureExtent* tex, float fill) {
    using engine::Vector2;
    QuadGrid grid;
    grid.cols = {{0, 0}, {1, tex ? tex->contentU : 1}};
    // Rows run upwards but the texture's v runs downwards, so the bottom stop takes contentV and
    // the top one 0.
    grid.rows = {{0, tex ? tex->contentV : 1}, {1, 0}};
    if (info && tex &&
        (info->slice[0] > 0 || info->slice[1] > 0 || info->slice[2] > 0 || info->slice[3] > 0)) {
        const float width = Vector2::Distance(corners[0], corners[3]);
        const float height = Vector2::Distance(corners[0], corners[1]);
        const float* slice = info->slice;  // in the picture's own units
        float l = slice[0], b = slice[1], r = slice[2], t = slice[3];
        // Borders wider than the quad shrink together.
        if (l + r > width && l + r > 0) {
            // Borders of 30 and 10 on a quad 20 wide become 15 and 5. The texture stops below keep
            // the full slice, so the whole border is drawn, squeezed.
            const float k = width / (l + r);
            l *= k, r *= k;
        }
        if (b + t > height && b + t > 0) {
            const float k = height / (b + t);
            b *= k, t *= k;
        }
        const float tu = tex->texelsPerUnit / static_cast<float>(tex->width);
        const float tv = tex->texelsPerUnit / static_cast<float>(tex->height);
        const float pw = info->size.x, ph = info->size.y;
        grid.cols = {{0, 0},
                     {width > 0 ? l / width : 0, std::min(slice[0], pw) * tu},
                     {width > 0 ? 1 - r / width : 1, tex->contentU - std::min(slice[2], pw) * tu},
                     {1, tex->contentU}};
        grid.rows = {{0, tex->contentV},
                     {height > 0 ? b / height : 0, tex->contentV - std::min(slice[1], ph) * tv},
                     {height > 0 ? 1 - t / height : 1, std::min(slice[3], ph) * tv},
                     {1, 0}};
    }
    if (fill < 1.0f) {
        std::vector<GridStop> cut;
        for (size_t i = 0; i < grid.cols.size(); ++i) {
            // With stops at 0, 0.2, 0.8 and 1 and a fill of 0.5, the first two stay and a new last
            // stop lands halfway between 0.2 and 0.8, its texture coordinate interpolated so the
            // picture is cut, not squashed.
            if (i == 0 || grid.cols[i].at < fill) {
                cut.push_back(grid.cols[i]);
                continue;
            }
            const GridStop& a = grid.cols[i - 1];
            const float k =
                grid.cols[i].at > a.at ? (fill - a.at) / (grid.cols[i].at - a.at) : 0.0f;
            cut.push_back({fill, a.tex + (grid.cols[i].tex - a.tex) * k});
            break;
        }
        grid.cols = std::move(cut);
    }
    return grid;
}

}  // namespace platform
