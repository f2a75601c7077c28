#pragma once
#include <optional>
#include <utility>

#include "Screen.h"

namespace console {

// A viewport for as long as a drawing is shown: set (filled and framed) when
// made, and the viewport in force before it (or none) put back, unpainted,
// when it goes. A function key that abandons the drawing unwinds through it,
// so no command after the drawing runs inside its viewport.
class ScopedViewport {
  public:
    ScopedViewport(Screen& screen, int x1, int y1, int x2, int y2, int fill, int border)
        : screen_(&screen), before_(screen.viewport()) {
        screen.setViewport(x1, y1, x2, y2, fill, border);
    }
    ScopedViewport(ScopedViewport&& other) noexcept
        : screen_(std::exchange(other.screen_, nullptr)), before_(other.before_) {}
    ScopedViewport(const ScopedViewport&) = delete;
    ScopedViewport& operator=(const ScopedViewport&) = delete;
    ScopedViewport& operator=(ScopedViewport&&) = delete;
    ~ScopedViewport() {
        if (screen_)
            screen_->restoreViewport(before_);
    }

  private:
    Screen* screen_;
    std::optional<Framebuffer::Rect> before_;
};

} // namespace console
