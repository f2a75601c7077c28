#include "WindowDevice.h"
#include "WindowModule.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include <SDL.h>

#include "Framebuffer.h"
#include "Palette.h"
#include "WholeScale.h"

namespace frontend {
namespace {

using console::Device;
using console::Framebuffer;
using console::Key;
using console::KeyKind;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = Framebuffer::kWidth;
constexpr int kHeight = Framebuffer::kHeight;
// The underline is shown and hidden in turn for this long: about 2 Hz.
constexpr auto kBlinkHalf = std::chrono::milliseconds(250);
// How long the frame of a refused value stays.
constexpr auto kRefusedFrame = std::chrono::milliseconds(150);

// The key of a key press that is not typed text (text comes as SDL_TEXTINPUT).
// A held key repeats, as in a terminal: with fast synthetic input SDL takes
// presses of a key whose release it has not seen for repeats, so they count.
std::optional<Key> specialKey(const SDL_KeyboardEvent& press) {
    const SDL_Keycode sym = press.keysym.sym;
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return Key::fn(1 + static_cast<int>(sym - SDLK_F1));
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
        return Key::of(KeyKind::Enter);
    case SDLK_BACKSPACE:
        return Key::of(KeyKind::Backspace);
    case SDLK_ESCAPE:
        return Key::of(KeyKind::Escape);
    case SDLK_TAB:
        return Key::of(KeyKind::Tab);
    case SDLK_PRINTSCREEN:
    case SDLK_SYSREQ:
        return Key::of(KeyKind::PrintScreen);
    case SDLK_p:
        // Ctrl+P as in the terminal, for desktops that keep PrintScreen to themselves.
        if (press.keysym.mod & KMOD_CTRL)
            return Key::of(KeyKind::PrintScreen);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

console::Expected<std::unique_ptr<WindowDevice>> WindowDevice::open(std::string_view title) {
    // SDL would fall back to drivers that show nothing (offscreen, dummy);
    // those are taken only when asked for by name.
    const char* askedDriver = std::getenv("SDL_VIDEODRIVER");
    const bool driverAsked = askedDriver && *askedDriver;
    auto hasDisplay = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (!driverAsked && !hasDisplay("DISPLAY") && !hasDisplay("WAYLAND_DISPLAY"))
        return console::Error{"no se puede abrir una ventana: no hay pantalla gráfica ($DISPLAY y "
                              "$WAYLAND_DISPLAY no están definidas)"};
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0"); // a present never waits for the screen
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return console::Error{std::string("no se puede abrir una ventana: ") + SDL_GetError()};
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driverAsked && (driver == "offscreen" || driver == "dummy")) {
        SDL_Quit();
        return console::Error{"no se puede abrir una ventana: ninguna pantalla la mostraría"};
    }
    const std::string name(title);
    // Hidden until its renderer is made: a renderer may need the window made
    // afresh, and a window shown before that would flash and vanish, taking
    // the keys typed into it meanwhile.
    SDL_Window* window = SDL_CreateWindow(
        name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    // As large a whole factor as the desktop's usable area takes with the
    // window's frame, when the desktop says how large that is (else none).
    SDL_Rect usable;
    if (window && SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable) == 0) {
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0)
            top = left = bottom = right = 0;
        const int scale = openingScale(usable.w, usable.h, left + right, top + bottom);
        if (scale > 1) {
            SDL_SetWindowSize(window, kWidth * scale, kHeight * scale);
            SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    if (window) {
        renderer = SDL_CreateRenderer(window, -1, 0);
        if (!renderer)
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer)
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    kWidth, kHeight);
    if (!texture) {
        console::Error error{std::string("no se puede abrir una ventana: ") + SDL_GetError()};
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        SDL_Quit();
        return error;
    }
    SDL_SetWindowMinimumSize(window, kWidth / 4, kHeight / 4);
    SDL_ShowWindow(window);
    SDL_StartTextInput();
    return std::unique_ptr<WindowDevice>(new WindowDevice(window, renderer, texture));
}

WindowDevice::WindowDevice(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture)
    : window_(window), renderer_(renderer), texture_(texture),
      timer_(std::chrono::milliseconds(30)), pixels_(static_cast<std::size_t>(kWidth) * kHeight) {
    // A steady underline for those who find a blink distracting (and for
    // tests that read the window back).
    const char* blink = std::getenv("SUITE_CURSOR_BLINK");
    blinks_ = !(blink && std::string_view(blink) == "0");
}

WindowDevice::~WindowDevice() {
    SDL_StopTextInput();
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void WindowDevice::present(const console::Screen& screen) {
    timer_.restart();
    const std::uint8_t* picture = screen.picture().data();
    const std::size_t size = static_cast<std::size_t>(kWidth) * kHeight;
    if (uploaded_.size() != size || std::memcmp(uploaded_.data(), picture, size) != 0) {
        for (std::size_t i = 0; i < size; ++i)
            pixels_[i] = 0xFF000000u | console::kPalette[picture[i] & 15];
        SDL_UpdateTexture(texture_, nullptr, pixels_.data(), kWidth * 4);
        uploaded_.assign(picture, picture + size);
        needsPresent_ = true;
    }
    const Overlay overlay = overlayAt(Clock::now(), screen.rows());
    if (overlay != shownOverlay_)
        needsPresent_ = true;
    if (!needsPresent_)
        return;
    int width = kWidth, height = kHeight;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    SDL_Rect target;
    if (const int scale = wholeScale(width, height); scale >= 1) {
        target = {(width - kWidth * scale) / 2, (height - kHeight * scale) / 2, kWidth * scale,
                  kHeight * scale};
    } else {
        // Smaller than the picture: reduced, with its proportions kept.
        const double f = std::min(double(width) / kWidth, double(height) / kHeight);
        const int w = std::max(1, int(kWidth * f)), h = std::max(1, int(kHeight * f));
        target = {(width - w) / 2, (height - h) / 2, w, h};
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    drawOverlay(overlay, target);
    SDL_RenderPresent(renderer_);
    shownOverlay_ = overlay;
    needsPresent_ = false;
}

WindowDevice::Overlay WindowDevice::overlayAt(Clock::time_point now, int gridRows) const {
    Overlay overlay;
    overlay.gridRows = gridRows;
    if (entry_ && entry_->row >= 1 && entry_->row <= gridRows && entry_->column >= 1 &&
        entry_->column <= console::Screen::kColumns &&
        (!blinks_ || (now - entrySince_) / kBlinkHalf % 2 == 0))
        overlay.underline = entry_;
    overlay.frame = now < frameUntil_;
    return overlay;
}

std::optional<WindowDevice::Clock::time_point>
WindowDevice::nextOverlayChange(Clock::time_point now) const {
    std::optional<Clock::time_point> next;
    if (now < frameUntil_)
        next = frameUntil_;
    if (entry_ && blinks_) {
        const Clock::time_point toggle =
            entrySince_ + ((now - entrySince_) / kBlinkHalf + 1) * kBlinkHalf;
        next = std::min(next.value_or(toggle), toggle);
    }
    return next;
}

void WindowDevice::drawOverlay(const Overlay& overlay, const SDL_Rect& target) {
    const std::uint32_t white = console::kPalette[15];
    SDL_SetRenderDrawColor(renderer_, (white >> 16) & 0xFF, (white >> 8) & 0xFF, white & 0xFF, 255);
    if (overlay.underline) {
        // The lowest quarter of the cell, as the cursor of a text screen.
        const int cellHeight = kHeight / overlay.gridRows;
        const int x = 8 * (overlay.underline->column - 1);
        const int bottom = cellHeight * overlay.underline->row;
        auto along = [](int at, int size, int whole, int start) {
            return start + static_cast<int>(static_cast<long long>(at) * size / whole);
        };
        const int left = along(x, target.w, kWidth, target.x);
        const int right = along(x + 8, target.w, kWidth, target.x);
        const int top = along(bottom - cellHeight / 4, target.h, kHeight, target.y);
        const int end = along(bottom, target.h, kHeight, target.y);
        const SDL_Rect line{left, top, std::max(1, right - left), std::max(1, end - top)};
        SDL_RenderFillRect(renderer_, &line);
    }
    if (overlay.frame) {
        int width = kWidth, height = kHeight;
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        const int thick = std::max(4, target.w / kWidth * 4);
        const SDL_Rect sides[] = {{0, 0, width, thick},
                                  {0, height - thick, width, thick},
                                  {0, 0, thick, height},
                                  {width - thick, 0, thick, height}};
        SDL_RenderFillRects(renderer_, sides, 4);
    }
}

void WindowDevice::markEntry(std::optional<Cell> cell) {
    if (cell != entry_)
        entrySince_ = Clock::now(); // shown at once where typing goes on
    entry_ = cell;
}

void WindowDevice::signalRefused() {
    frameUntil_ = Clock::now() + kRefusedFrame;
}

void WindowDevice::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        closed_ = true;
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            needsPresent_ = true;
            break;
        default:
            break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        uploaded_.clear(); // the texture must be filled again
        needsPresent_ = true;
        break;
    case SDL_KEYDOWN:
        // Ctrl+C ends the run as closing the window does, as in a terminal.
        if (event.key.keysym.sym == SDLK_c && (event.key.keysym.mod & KMOD_CTRL)) {
            closed_ = true;
            break;
        }
        if (const auto key = specialKey(event.key))
            keys_.push_back(*key);
        break;
    case SDL_TEXTINPUT:
        for (char32_t c : console::decodeUtf8(event.text.text))
            if (c >= 0x20 && c != 0x7F)
                keys_.push_back(Key::typed(c));
        break;
    default:
        break;
    }
}

void WindowDevice::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
}

Device::WaitResult WindowDevice::waitKey(const console::Screen& screen, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        pumpEvents();
        if (closed_)
            return {WaitStatus::Closed, {}};
        if (!keys_.empty()) {
            // Keys typed ahead are given at once; the picture keeps up at a steady rate.
            if (timer_.due())
                present(screen);
            const Key key = keys_.front();
            keys_.pop_front();
            return {WaitStatus::GotKey, key};
        }
        present(screen);
        const auto now = Clock::now();
        // Woken for the deadline and for the blink or the frame to change.
        std::optional<Clock::time_point> wakeAt = nextOverlayChange(now);
        if (timeoutMs > 0) {
            if (deadline <= now)
                return {WaitStatus::TimedOut, {}};
            wakeAt = std::min(wakeAt.value_or(deadline), deadline);
        }
        SDL_Event event;
        int got = 0;
        if (wakeAt) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(*wakeAt - now).count();
            got = SDL_WaitEventTimeout(&event, static_cast<int>(std::max<long long>(left, 0)) + 1);
        } else {
            got = SDL_WaitEvent(&event);
            if (!got)
                SDL_Delay(10); // the event queue failed: do not spin
        }
        if (got)
            handle(event);
    }
}

std::optional<Key> WindowDevice::pollKey(const console::Screen& screen) {
    if (!timer_.due())
        return std::nullopt; // between passes: one load, nothing more
    if (!closed_) {
        pumpEvents();
        if (!closed_)
            present(screen);
    }
    return interruptingKey(keys_);
}

} // namespace frontend

void suiteOpenWindow(std::string_view title, frontend::WindowOpening& opening) {
    auto window = frontend::WindowDevice::open(title);
    if (window)
        opening.device = *std::move(window);
    else
        opening.error = window.error().message;
}
