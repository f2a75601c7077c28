#include "Framebuffer.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Check.h"

namespace console {

void Framebuffer::setClip(Rect r) {
    clip_.x1 = std::clamp(std::min(r.x1, r.x2), 0, kWidth - 1);
    clip_.x2 = std::clamp(std::max(r.x1, r.x2), 0, kWidth - 1);
    clip_.y1 = std::clamp(std::min(r.y1, r.y2), 0, kHeight - 1);
    clip_.y2 = std::clamp(std::max(r.y1, r.y2), 0, kHeight - 1);
}

void Framebuffer::clear(int colour) {
    pixels_.fill(static_cast<std::uint8_t>(colour & 15));
}

bool Framebuffer::clipInPicture() const {
    return 0 <= clip_.x1 && clip_.x1 <= clip_.x2 && clip_.x2 < kWidth && 0 <= clip_.y1 &&
           clip_.y1 <= clip_.y2 && clip_.y2 < kHeight;
}

void Framebuffer::fillRect(Rect r, int colour) {
    SUITE_CHECK(clipInPicture());
    const int x1 = std::max(std::min(r.x1, r.x2), clip_.x1);
    const int x2 = std::min(std::max(r.x1, r.x2), clip_.x2);
    const int y1 = std::max(std::min(r.y1, r.y2), clip_.y1);
    const int y2 = std::min(std::max(r.y1, r.y2), clip_.y2);
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            pixels_[y * kWidth + x] = static_cast<std::uint8_t>(colour & 15);
}

void Framebuffer::frameRect(Rect r, int colour) {
    line(r.x1, r.y1, r.x2, r.y1, colour);
    line(r.x1, r.y2, r.x2, r.y2, colour);
    line(r.x1, r.y1, r.x1, r.y2, colour);
    line(r.x2, r.y1, r.x2, r.y2, colour);
}

void Framebuffer::line(int x1, int y1, int x2, int y2, int colour) {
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

void Framebuffer::floodFill(int x, int y, int fill, int border) {
    SUITE_CHECK(clipInPicture());
    if (!inClip(x, y))
        return;
    border &= 15;
    auto isBorder = [&](int px, int py) { return at(px, py) == border; };
    if (isBorder(x, y))
        return;
    // Visited marks keep a fill colour different from the border from being revisited.
    std::vector<bool> visited(static_cast<std::size_t>(kWidth) * kHeight, false);
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        auto [px, py] = stack.back();
        stack.pop_back();
        int left = px;
        while (left - 1 >= clip_.x1 && !isBorder(left - 1, py) && !visited[py * kWidth + left - 1])
            --left;
        int right = px;
        while (right + 1 <= clip_.x2 && !isBorder(right + 1, py) &&
               !visited[py * kWidth + right + 1])
            ++right;
        for (int i = left; i <= right; ++i) {
            visited[py * kWidth + i] = true;
            pixels_[py * kWidth + i] = static_cast<std::uint8_t>(fill & 15);
        }
        for (int ny : {py - 1, py + 1}) {
            if (ny < clip_.y1 || ny > clip_.y2)
                continue;
            bool inRun = false;
            for (int i = left; i <= right; ++i) {
                const bool open = !isBorder(i, ny) && !visited[ny * kWidth + i];
                if (open && !inRun)
                    stack.emplace_back(i, ny);
                inRun = open;
            }
        }
    }
}

} // namespace console
