#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Device.h"
#include "Expected.h"
#include "KeyQueue.h"
#include "PresentTimer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
union SDL_Event;

namespace frontend {

// The picture in a window of its own (SDL2): scaled by a whole factor as
// large as the window allows, centred on black, so every pixel of the
// picture stays square and sharp; a window smaller than the picture shows
// it reduced. The picture is presented when the program waits for a key and
// every 30 ms or so during long work, never per drawing call, and only when
// it changed or the window needs it. Typed text comes as the desktop's
// keyboard layout gives it; F1 to F12, Enter, Backspace, Esc, Tab and
// PrintScreen (or Ctrl+P) as keys. Between the passes of long work only a
// function key or PrintScreen pressed first is given: typed text waits, with
// what follows it (see KeyQueue.h). Closing the window, or Ctrl+C in it,
// ends the program: no key can come any more.
//
// Over the picture as shown, never in it (so copies of the screen are the
// picture alone): a blinking underline at the cell where the next typed
// character goes while an entry is read, steady when SUITE_CURSOR_BLINK is
// 0, and a brief white frame round the window when a value is refused.
class WindowDevice : public console::Device {
  public:
    // The error says why when no window can be opened.
    static console::Expected<std::unique_ptr<WindowDevice>> open(std::string_view title);
    ~WindowDevice() override;

    WaitResult waitKey(const console::Screen& screen, int timeoutMs) override;
    std::optional<console::Key> pollKey(const console::Screen& screen) override;
    void markEntry(std::optional<Cell> cell) override;
    void signalRefused() override;

  private:
    using Clock = std::chrono::steady_clock;
    // What is drawn over the picture at a moment.
    struct Overlay {
        std::optional<Cell> underline;
        int gridRows = 60;
        bool frame = false;
        bool operator==(const Overlay&) const = default;
    };
    WindowDevice(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture);
    // Uploads the picture when it changed and shows it when anything needs it.
    void present(const console::Screen& screen);
    void pumpEvents();
    void handle(const SDL_Event& event);
    Overlay overlayAt(Clock::time_point now, int gridRows) const;
    // When the overlay changes next by itself (a blink, the frame's end).
    std::optional<Clock::time_point> nextOverlayChange(Clock::time_point now) const;
    void drawOverlay(const Overlay& overlay, const SDL_Rect& target);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_;
    PresentTimer timer_;
    KeyQueue keys_;
    std::vector<std::uint8_t> uploaded_; // the picture in the texture
    std::vector<std::uint32_t> pixels_;  // its colours, for the upload
    bool needsPresent_ = true;           // exposed, resized or never shown
    bool closed_ = false;
    bool blinks_ = true;
    std::optional<Cell> entry_;
    Clock::time_point entrySince_{}; // the blink starts shown at each new cell
    Clock::time_point frameUntil_{};
    Overlay shownOverlay_;
};

} // namespace frontend
