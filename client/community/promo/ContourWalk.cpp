#include "client/community/promo/ContourWalk.h"

#include <cstdint>

namespace {

// The eight directions by index: west, north-west, north, north-east, east, south-east, south,
// south-west.
constexpr int kDx[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr int kDy[8] = {0, -1, -1, -1, 0, 1, 1, 1};
// Where on the pixel moved to the line ends, by the direction of a move that turns.
constexpr win::POINT kCorner[8] = {{0, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, -1}, {1, 0}, {1, 0}};

// The corners a turn passes before the line to the next pixel, relative to the pixel it leaves,
// so that the outline goes round the outside of every border pixel.
void AddTurnPoints(int d, int back, win::POINT at, std::vector<win::POINT>& points)
{
    auto add = [&](int dx, int dy) { points.push_back({at.x + dx, at.y + dy}); };
    switch (d) {
    case 0:
        if (back == 1) {
            add(1, 0);
            add(1, 1);
        } else if (back == 2) {
            add(1, 1);
        }
        break;
    case 1:
        if (back == 2)
            add(1, 1);
        else if (back == 3)
            add(0, 1);
        break;
    case 3:
        if (back == 1)
            add(0, 0);
        else if (back == 4 || back == 5)
            add(-1, 1);
        break;
    case 4:
        if (back == 1 || back == 5)
            add(0, 0);
        break;
    case 6:
        if (back == 0 || back == 1 || back == 7)
            add(1, 0);
        break;
    case 7:
        if (back == 1)
            add(1, 0);
        break;
    default: // north and south-east add none
        break;
    }
}

} // namespace

ContourWalk WalkContour(int width, int height, win::POINT offset,
                        const std::function<bool(int x, int y)>& isBackground)
{
    ContourWalk walk;
    auto background = [&](int x, int y) {
        return x < 0 || y < 0 || x >= width || y >= height || isBackground(x, y);
    };
    int x0 = -1, y0 = -1;
    for (int y = 0; y < height && x0 < 0; ++y)
        for (int x = 0; x < width; ++x)
            if (!background(x, y)) {
                x0 = x;
                y0 = y;
                break;
            }
    if (x0 < 0)
        return walk;

    const int64_t stepLimit = int64_t(width - 1) * (height - 1) + 1;
    walk.points.push_back({offset.x + x0, offset.y + y0});
    int x = x0, y = y0, back = 0;
    win::POINT corner{0, 0};
    int64_t steps = 0;
    do {
        int d = (back + 1) % 8;
        int tried = 0;
        while (background(x + kDx[d], y + kDy[d])) {
            d = (d + 1) % 8;
            if (++tried == 8) {
                walk.points.clear();
                walk.result = ContourWalk::Result::Rectangle;
                return walk;
            }
        }
        const int newBack = (d + 4) % 8;
        if (back != newBack) {
            AddTurnPoints(d, back, {offset.x + x, offset.y + y}, walk.points);
            corner = kCorner[d];
        }
        x += kDx[d];
        y += kDy[d];
        back = newBack;
        walk.points.push_back({offset.x + corner.x + x, offset.y + corner.y + y});
        if (++steps > stepLimit) {
            walk.points.clear();
            walk.result = ContourWalk::Result::Rectangle;
            return walk;
        }
    } while (x != x0 || y != y0);
    walk.result = ContourWalk::Result::Outline;
    return walk;
}
