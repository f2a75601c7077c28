#pragma once
#include <algorithm>

#include "Framebuffer.h"

namespace frontend {

// The largest whole factor at which the 640 x 480 picture fits in `width` x
// `height` pixels; 0 when it does not fit even at 1.
constexpr int wholeScale(int width, int height) {
    return std::max(
        0, std::min(width / console::Framebuffer::kWidth, height / console::Framebuffer::kHeight));
}

// The factor a window opens at: the largest whole one at which the window,
// with the frame the desktop puts round it, fits in the desktop's usable area
// (the screen less its panels); 1 when not even that fits.
constexpr int openingScale(int usableWidth, int usableHeight, int frameWidth, int frameHeight) {
    return std::max(1, wholeScale(usableWidth - frameWidth, usableHeight - frameHeight));
}

} // namespace frontend
