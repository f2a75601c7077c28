#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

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
    // Eight pixels side by side, left to right: a row of a text cell.
    using EightPixels = std::array<std::uint8_t, 8>;

    Framebuffer() { clear(0); }

    std::uint8_t at(int x, int y) const { return pixels_[y * kWidth + x]; }
    const std::uint8_t* data() const { return pixels_.data(); }
    bool inClip(int x, int y) const {
        return x >= clip_.x1 && x <= clip_.x2 && y >= clip_.y1 && y <= clip_.y2;
    }

    void setClip(Rect r);
    void resetClip() { clip_ = {0, 0, kWidth - 1, kHeight - 1}; }
    Rect clip() const { return clip_; }

    // Paints every pixel; nothing to do when they all have that colour already.
    void clear(int colour);
    void setPixel(int x, int y, int colour) {
        if (inClip(x, y)) {
            pixels_[y * kWidth + x] = static_cast<std::uint8_t>(colour & 15);
            uniformColour_ = kMixed;
        }
    }
    // Rows of eight pixels from (x, y) downwards, row r being rowAt(r),
    // all inside the picture (callers check), past the clip: the character
    // grid is not part of any viewport.
    template <typename RowAt> void putEights(int x, int y, int count, RowAt rowAt) {
        for (int r = 0; r < count; ++r) {
            const EightPixels& colours = rowAt(r);
            std::memcpy(&pixels_[(y + r) * kWidth + x], colours.data(), colours.size());
        }
        uniformColour_ = kMixed;
    }
    bool eightEqual(int x, int y, const EightPixels& colours) const {
        return std::memcmp(&pixels_[y * kWidth + x], colours.data(), colours.size()) == 0;
    }

    void fillRect(Rect r, int colour);
    void frameRect(Rect r, int colour);
    void line(int x1, int y1, int x2, int y2, int colour);
    void circle(int cx, int cy, int radius, int colour);
    // Paints the region around (x, y) bounded by pixels of colour `border`.
    void floodFill(int x, int y, int fill, int border);

  private:
    static constexpr int kMixed = -1;
    static constexpr int kMarkWordsPerRow = kWidth / 64;
    static_assert(kWidth % 64 == 0, "a row of marks is whole words");

    // The clip, which bounds the pixels that fillRect and floodFill index.
    bool clipInPicture() const;

    std::array<std::uint8_t, kWidth * kHeight> pixels_{};
    Rect clip_{0, 0, kWidth - 1, kHeight - 1};
    // The colour of every pixel when they all have one, else kMixed: a clear
    // of a picture already cleared costs nothing.
    int uniformColour_ = kMixed;
    // A flood fill's marks of the pixels it reached, a bit each, and the
    // seeds it has still to look at: kept from one fill to the next, so that
    // a fill allocates nothing once the seeds have had room.
    std::array<std::uint64_t, kMarkWordsPerRow * kHeight> floodMarks_{};
    std::vector<std::pair<int, int>> floodSeeds_;
};

} // namespace console
