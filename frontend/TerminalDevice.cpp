#include "TerminalDevice.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "AsciiCase.h"
#include "TerminalKeys.h"

namespace frontend {
namespace {

using console::Device;
using console::Key;
using Clock = std::chrono::steady_clock;

constexpr char kEnterScreen[] = "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[0m\x1b[2J";
constexpr char kLeaveScreen[] = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
// A sequence cut by a read is waited for this long before it is taken as it is
// (a lone ESC is then the Escape key).
constexpr int kSequenceWaitMs = 150;

// What the signal handlers need; plain data, set before they are installed.
struct TerminalState {
    bool installed = false;
    volatile sig_atomic_t raw = 0; // the terminal is in the program's mode
    termios original{};
    termios rawMode{};
    int wakeRead = -1, wakeWrite = -1;
    volatile sig_atomic_t resized = 0;
    volatile sig_atomic_t resumed = 0;
};
TerminalState state;

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                  SIGBUS, SIGFPE,  SIGILL, SIGABRT};
struct sigaction savedEnding[std::size(kEndingSignals)];
struct sigaction savedWinch, savedStop;

void writeRaw(const char* text, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, text, length);
        if (n > 0) {
            text += n;
            length -= static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd out{STDOUT_FILENO, POLLOUT, 0};
            ::poll(&out, 1, 100);
        } else {
            return;
        }
    }
}

// Async-signal-safe: write and tcsetattr only.
void leaveRawMode() {
    if (!state.raw)
        return;
    state.raw = 0;
    writeRaw(kLeaveScreen, sizeof kLeaveScreen - 1);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &state.original);
}

void enterRawMode() {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &state.rawMode);
    writeRaw(kEnterScreen, sizeof kEnterScreen - 1);
    state.raw = 1;
}

void wake() {
    if (state.wakeWrite >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(state.wakeWrite, &byte, 1);
    }
}

void onEndingSignal(int signal) {
    leaveRawMode();
    ::signal(signal, SIG_DFL);
    ::raise(signal); // delivered, with its usual effect, when this handler returns
}

void onResize(int) {
    const int saved = errno;
    state.resized = 1;
    wake();
    errno = saved;
}

void onStop(int) {
    const int saved = errno;
    leaveRawMode();
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    ::sigaction(SIGTSTP, &stop, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(SIGTSTP); // stops here until continued
    ::sigprocmask(SIG_BLOCK, &set, nullptr);
    stop.sa_handler = onStop;
    sigemptyset(&stop.sa_mask);
    ::sigaction(SIGTSTP, &stop, nullptr);
    if (state.installed) {
        enterRawMode();
        state.resumed = 1;
        wake();
    }
    errno = saved;
}

void restoreAtExit() {
    leaveRawMode();
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

ColourMode colourModeOfTerminal() {
    const std::string colourTerm = console::asciiLower(environment("COLORTERM"));
    if (colourTerm == "truecolor" || colourTerm == "24bit")
        return ColourMode::TrueColour;
    if (environment("TERM").find("256") != std::string::npos)
        return ColourMode::Palette256;
    return ColourMode::Ansi16;
}

bool terminalTakesUtf8() {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        locale = environment(name);
        if (!locale.empty())
            break;
    }
    locale = console::asciiLower(locale);
    if (locale.empty() || locale == "c" || locale == "posix")
        return true; // what terminals of today take whatever the locale says
    return locale.find("utf-8") != std::string::npos || locale.find("utf8") != std::string::npos;
}

} // namespace

console::Expected<std::unique_ptr<TerminalDevice>> TerminalDevice::open() {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
        return console::Error{"la entrada y la salida estándar no son un terminal"};
    if (state.installed)
        return console::Error{"el terminal ya está en uso"};
    if (::tcgetattr(STDIN_FILENO, &state.original) != 0)
        return console::Error{std::string("no se pueden leer los ajustes del terminal: ") +
                              std::strerror(errno)};
    return std::unique_ptr<TerminalDevice>(new TerminalDevice());
}

TerminalDevice::TerminalDevice() : timer_(std::chrono::milliseconds(30)) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) == 0) {
        state.wakeRead = pipeEnds[0];
        state.wakeWrite = pipeEnds[1];
    }
    state.rawMode = state.original;
    // Characters one by one and unechoed; Ctrl+C and Ctrl+Z keep their signals,
    // Ctrl+S and Ctrl+Q no longer stop the output, CR is not turned into LF.
    state.rawMode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    state.rawMode.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP);
    state.rawMode.c_cc[VMIN] = 1;
    state.rawMode.c_cc[VTIME] = 0;
    state.resized = 0;
    state.resumed = 0;
    state.installed = true;

    static bool atExitRegistered = false;
    if (!atExitRegistered) {
        std::atexit(restoreAtExit);
        atExitRegistered = true;
    }
    // A signal the program was started with ignored (a background job's
    // Ctrl+C) stays ignored.
    auto install = [](int signal, void (*handler)(int), int flags, struct sigaction* saved) {
        struct sigaction action {};
        sigemptyset(&action.sa_mask);
        action.sa_handler = handler;
        action.sa_flags = flags;
        ::sigaction(signal, &action, saved);
        if (saved->sa_handler == SIG_IGN)
            ::sigaction(signal, saved, nullptr);
    };
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
        install(kEndingSignals[i], onEndingSignal, 0, &savedEnding[i]);
    install(SIGWINCH, onResize, SA_RESTART, &savedWinch);
    install(SIGTSTP, onStop, 0, &savedStop);

    output_.colours = colourModeOfTerminal();
    output_.utf8 = terminalTakesUtf8();
    output_.quadrants = environment("TERM") != "linux"; // its fonts have halves only
    enterRawMode();
    state.resized = 1; // measured at the first presentation
}

TerminalDevice::~TerminalDevice() {
    leaveRawMode();
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
        ::sigaction(kEndingSignals[i], &savedEnding[i], nullptr);
    ::sigaction(SIGWINCH, &savedWinch, nullptr);
    ::sigaction(SIGTSTP, &savedStop, nullptr);
    state.installed = false;
    for (int* fd : {&state.wakeRead, &state.wakeWrite}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

bool TerminalDevice::fits() const {
    return columns_ >= console::Screen::kColumns && rows_ >= gridRows_;
}

void TerminalDevice::present(const console::Screen& screen) {
    timer_.restart();
    if (state.resized || state.resumed) {
        if (state.resumed)
            cursorAt_.reset(); // the program's mode starts with the cursor hidden
        state.resized = 0;
        state.resumed = 0;
        winsize size{};
        if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
            columns_ = size.ws_col;
            rows_ = size.ws_row;
        } else {
            columns_ = 80;
            rows_ = 24;
        }
        shownValid_ = false;
        noticeShown_ = false;
    }
    if (screen.rows() != gridRows_) {
        gridRows_ = screen.rows();
        shownValid_ = false;
        noticeShown_ = false;
    }
    if (!fits()) {
        if (cursorAt_) {
            const std::string hide = cursorBytes(std::nullopt, output_);
            writeRaw(hide.data(), hide.size());
            cursorAt_.reset();
        }
        if (!noticeShown_) {
            const std::string notice = sizeNoticeBytes(console::Screen::kColumns, gridRows_,
                                                       columns_, rows_, output_.utf8);
            writeRaw(notice.data(), notice.size());
            noticeShown_ = true;
            shownValid_ = false;
        }
        return;
    }
    std::string bytes;
    if (!shownValid_) {
        bytes = "\x1b[0;40m\x1b[2J"; // black around the grid when the terminal is larger
        output_.top = (rows_ - gridRows_) / 2;
        output_.left = (columns_ - console::Screen::kColumns) / 2;
        noticeShown_ = false;
    }
    std::vector<TerminalCell> cells = terminalCells(screen);
    bytes += redrawBytes(shownValid_ ? &shown_ : nullptr, cells, output_);
    std::optional<Cell> cursor = entry_;
    if (cursor && (cursor->row < 1 || cursor->row > gridRows_ || cursor->column < 1 ||
                   cursor->column > console::Screen::kColumns))
        cursor.reset();
    if (!bytes.empty() || cursor != cursorAt_) {
        // A redraw moves the cursor: it is hidden meanwhile, then put back.
        if (cursorAt_ && !bytes.empty())
            bytes.insert(0, cursorBytes(std::nullopt, output_));
        if (cursor || cursorAt_)
            bytes += cursorBytes(cursor, output_);
        cursorAt_ = cursor;
    }
    if (!bytes.empty())
        writeRaw(bytes.data(), bytes.size());
    shown_ = std::move(cells);
    shownValid_ = true;
}

bool TerminalDevice::readInput(int timeoutMs, std::size_t most) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {state.wakeRead, POLLIN, 0}};
    const int ready = ::poll(fds, state.wakeRead >= 0 ? 2 : 1, timeoutMs);
    if (ready < 0)
        return errno == EINTR;
    if (ready == 0)
        return true;
    if (fds[1].revents & POLLIN) {
        char drain[64];
        while (::read(state.wakeRead, drain, sizeof drain) > 0) {
        }
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, std::min(most, sizeof buffer));
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
            closed_ = true;
            return false;
        }
        if (n > 0)
            pending_.append(buffer, static_cast<std::size_t>(n));
    }
    for (int round = 0; !pending_.empty() && round < 2; ++round) {
        // The second round takes a cut sequence as it is, when no more came.
        bool complete = round == 1;
        if (complete) {
            pollfd more{STDIN_FILENO, POLLIN, 0};
            if (::poll(&more, 1, kSequenceWaitMs) > 0)
                return true; // the rest came: decoded with it next time
        }
        const DecodedKeys decoded = decodeTerminalKeys(pending_, complete);
        keys_.insert(keys_.end(), decoded.keys.begin(), decoded.keys.end());
        pending_.erase(0, decoded.used);
    }
    return true;
}

Device::WaitResult TerminalDevice::waitKey(const console::Screen& screen, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (closed_)
            return {WaitStatus::Closed, {}};
        if (!keys_.empty()) {
            if (fits()) {
                // Keys typed ahead are given at once; the picture keeps up at a steady rate.
                if (timer_.due())
                    present(screen);
                const Key key = keys_.front();
                keys_.pop_front();
                return {WaitStatus::GotKey, key};
            }
            keys_.clear(); // typed while the picture could not be seen
        }
        present(screen);
        int waitMs = -1;
        if (timeoutMs > 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return {WaitStatus::TimedOut, {}};
            waitMs = static_cast<int>(left.count()) + 1;
        }
        // A byte at a time: what is typed after the key that ends this program
        // stays in the terminal for the program it starts.
        if (!readInput(waitMs, 1))
            return {WaitStatus::Closed, {}};
        if (!fits())
            keys_.clear();
    }
}

void TerminalDevice::markEntry(std::optional<Cell> cell) {
    entry_ = cell;
    // Shown at the next presentation, but hidden at once: a key wait or long
    // work may follow before the picture is presented again.
    if (!cell && cursorAt_) {
        const std::string hide = cursorBytes(std::nullopt, output_);
        writeRaw(hide.data(), hide.size());
        cursorAt_.reset();
    }
}

void TerminalDevice::signalRefused() {
    writeRaw("\a", 1);
}

std::optional<Key> TerminalDevice::pollKey(const console::Screen& screen) {
    if (!timer_.due())
        return std::nullopt; // between passes: one load, nothing more
    if (!closed_) {
        readInput(0, 4096);
        present(screen);
        if (!fits())
            keys_.clear();
    }
    return interruptingKey(keys_);
}

} // namespace frontend
