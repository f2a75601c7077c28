#pragma once
#include <array>
#include <cstdint>

namespace console {

// The 640 x 480 picture as palette indices, with a clip rectangle that every
// drawing primitive respects. It knows nothing of text, windows or keys.
class Framebuffer {
  public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    struct Rect {
        int x1, y1, x2, y2; // inclusive corners
    };

    Framebuffer() { clear(0); }

    std::uint8_t at(int x, int y) const { return pixels_[y * kWidth + x]; }
    const std::uint8_t* data() const { return pixels_.data(); }
    bool inClip(int x, int y) const {
        return x >= clip_.x1 && x <= clip_.x2 && y >= clip_.y1 && y <= clip_.y2;
    }

    void setClip(Rect r);
    void resetClip() { clip_ = {0, 0, kWidth - 1, kHeight - 1}; }
    Rect clip() const { return clip_; }

    void clear(int colour);
    void setPixel(int x, int y, int colour) {
        if (inClip(x, y))
            pixels_[y * kWidth + x] = static_cast<std::uint8_t>(colour & 15);
    }
    // Text is drawn past the clip: the character grid is not part of any viewport.
    void setPixelUnclipped(int x, int y, int colour) {
        if (x >= 0 && x < kWidth && y >= 0 && y < kHeight)
            pixels_[y * kWidth + x] = static_cast<std::uint8_t>(colour & 15);
    }

    void fillRect(Rect r, int colour);
    void frameRect(Rect r, int colour);
    void line(int x1, int y1, int x2, int y2, int colour);
    void circle(int cx, int cy, int radius, int colour);
    // Paints the region around (x, y) bounded by pixels of colour `border`.
    void floodFill(int x, int y, int fill, int border);

  private:
    // The clip, which bounds the pixels that fillRect and floodFill index.
    bool clipInPicture() const;

    std::array<std::uint8_t, kWidth * kHeight> pixels_{};
    Rect clip_{0, 0, kWidth - 1, kHeight - 1};
};

} // namespace console
