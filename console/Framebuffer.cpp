/*
 * Draws shapes into an array of palette indices. Frames go through line, which hands straight
 * lines to fillRect and plots sloping ones with setPixel, as circle does. setPixel tests the clip
 * for each pixel, while fillRect and floodFill index the array directly and so check the clip
 * rectangle first. The shared uniformColour_ lets clear skip its work: code that changes a pixel
 * must reset it to kMixed, or a later clear could return with the picture still painted.
 */
#include "Framebuffer.h"

#include <algorithm>
#include <cstdlib>

#include "Check.h"

namespace console {

// Takes the corners in either order. Clamping both ends keeps the clip inside the picture and
// never empty: x from 700 to 800 becomes the single column 639.
void Framebuffer::setClip(Rect r) {
    clip_.x1 = std::clamp(std::min(r.x1, r.x2), 0, kWidth - 1);
    clip_.x2 = std::clamp(std::max(r.x1, r.x2), 0, kWidth - 1);
    clip_.y1 = std::clamp(std::min(r.y1, r.y2), 0, kHeight - 1);
    clip_.y2 = std::clamp(std::max(r.y1, r.y2), 0, kHeight - 1);
}

void Framebuffer::clear(int colour) {
    // The mask comes before the comparison, so that 16 counts as 0. A masked colour can never
    // equal kMixed (-1), so a mixed picture is always repainted. The clip plays no part here.
    colour &= 15;
    if (uniformColour_ == colour)
        return;
    pixels_.fill(static_cast<std::uint8_t>(colour));
    uniformColour_ = colour;
}

bool Framebuffer::clipInPicture() const {
    return 0 <= clip_.x1 && clip_.x1 <= clip_.x2 && clip_.x2 < kWidth && 0 <= clip_.y1 &&
           clip_.y1 <= clip_.y2 && clip_.y2 < kHeight;
}

void Framebuffer::fillRect(Rect r, int colour) {
    SUITE_CHECK(clipInPicture());
    // Sorts the corners and intersects them with the clip. Clamping would not do: a rectangle
    // wholly outside must vanish, not shrink to a line on the edge. With a clip of 0 to 99, x from
    // 120 to 150 gives x1 = 120 and x2 = 99, and nothing is painted.
    const int x1 = std::max(std::min(r.x1, r.x2), clip_.x1);
    const int x2 = std::min(std::max(r.x1, r.x2), clip_.x2);
    const int y1 = std::max(std::min(r.y1, r.y2), clip_.y1);
    const int y2 = std::min(std::max(r.y1, r.y2), clip_.y2);
    if (x1 > x2 || y1 > y2)
        return;
    for (int y = y1; y <= y2; ++y)
        std::fill(&pixels_[y * kWidth + x1], &pixels_[y * kWidth + x2] + 1,
                  static_cast<std::uint8_t>(colour & 15));
    uniformColour_ = kMixed;
}

void Framebuffer::frameRect(Rect r, int colour) {
    line(r.x1, r.y1, r.x2, r.y1, colour);
    line(r.x1, r.y2, r.x2, r.y2, colour);
    line(r.x1, r.y1, r.x1, r.y2, colour);
    line(r.x2, r.y1, r.x2, r.y2, colour);
}

void Framebuffer::line(int x1, int y1, int x2, int y2, int colour) {
    // Level and upright lines, the frames of boxes, are the pixels of a
    // one-pixel-wide rectangle: filled as such, clipped alike.
    if (y1 == y2 || x1 == x2) {
        fillRect({x1, y1, x2, y2}, colour);
        return;
    }
    // Bresenham's method for any slope: dx is positive, dy negative, and err tells which axis is
    // due for a step. From (0, 0) to (3, 1), dx = 3, dy = -1 and err starts at 2; the pixels are
    // (0, 0), (1, 0), (2, 1) and (3, 1).
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        setPixel(x1, y1, colour);
        if (x1 == x2 && y1 == y2)
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

void Framebuffer::circle(int cx, int cy, int radius, int colour) {
    if (radius < 0)
        return;
    // Midpoint circle: one eighth is walked from (radius, 0) until y passes x, and mirrored into
    // the other seven. The sign of err decides whether x steps inwards. Radius 3 visits (3, 0),
    // (3, 1) and (2, 2); radius 0 paints just the centre.
    int x = radius, y = 0, err = 1 - radius;
    while (x >= y) {
        const int pts[8][2] = {{x, y},   {y, x},   {-y, x}, {-x, y},
                               {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
        for (const auto& p : pts)
            setPixel(cx + p[0], cy + p[1], colour);
        ++y;
        if (err < 0) {
            err += 2 * y + 1;
        } else {
            --x;
            err += 2 * (y - x) + 1;
        }
    }
}

// Fills run by run from a stack of seeds, so depth costs vector space and not call stack.
// Neighbours are taken up, down, left and right, never diagonally. The clip edge stops the fill as
// a border does.
void Framebuffer::floodFill(int x, int y, int fill, int border) {
    SUITE_CHECK(clipInPicture());
    if (!inClip(x, y))
        return;
    border &= 15;
    auto isBorder = [&](int px, int py) { return at(px, py) == border; };
    if (isBorder(x, y))
        return;
    // Marks keep a fill colour different from the border from being
    // revisited. They are all clear between fills: those of the rows this
    // one reaches are cleared when it ends.
    int top = y, bottom = y;
    auto visited = [&](int px, int py) {
        return (floodMarks_[py * kMarkWordsPerRow + px / 64] >> (px % 64)) & 1;
    };
    floodSeeds_.clear();
    floodSeeds_.emplace_back(x, y);
    while (!floodSeeds_.empty()) {
        auto [px, py] = floodSeeds_.back();
        floodSeeds_.pop_back();
        // The seed may have been painted since it was pushed. Its neighbours in the row are then
        // marked or border, so the run is that one pixel and painting it again changes nothing.
        int left = px;
        while (left - 1 >= clip_.x1 && !isBorder(left - 1, py) && !visited(left - 1, py))
            --left;
        int right = px;
        while (right + 1 <= clip_.x2 && !isBorder(right + 1, py) && !visited(right + 1, py))
            ++right;
        for (int i = left; i <= right; ++i) {
            floodMarks_[py * kMarkWordsPerRow + i / 64] |= std::uint64_t{1} << (i % 64);
            pixels_[py * kWidth + i] = static_cast<std::uint8_t>(fill & 15);
        }
        top = std::min(top, py);
        bottom = std::max(bottom, py);
        for (int ny : {py - 1, py + 1}) {
            if (ny < clip_.y1 || ny > clip_.y2)
                continue;
            // One seed per unbroken run of open pixels is enough, as the run is widened when the
            // seed is popped. Open pixels at 3, 4 and 6 push seeds at 3 and 6.
            bool inRun = false;
            for (int i = left; i <= right; ++i) {
                const bool open = !isBorder(i, ny) && !visited(i, ny);
                if (open && !inRun)
                    floodSeeds_.emplace_back(i, ny);
                inRun = open;
            }
        }
    }
    std::fill(&floodMarks_[top * kMarkWordsPerRow], &floodMarks_[(bottom + 1) * kMarkWordsPerRow],
              std::uint64_t{0});
    uniformColour_ = kMixed;
}

} // namespace console
