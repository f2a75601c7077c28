#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Device.h"
#include "Expected.h"
#include "KeyQueue.h"
#include "PresentTimer.h"
#include "TerminalPicture.h"

namespace frontend {

// The picture as text in the terminal the program runs in: raw keyboard,
// the alternate screen, one terminal cell per cell of the grid with the
// colours of the pixels under it (TerminalPicture.h), redrawn where it
// changed, when the program waits for a key and every 30 ms or so during
// long work. Keys are decoded by TerminalKeys.h; between the passes of long
// work only a function key or PrintScreen typed first is given (KeyQueue.h).
// A terminal smaller than the grid (80 x 60, or 80 x 30) gets a notice with
// the size needed and the size there is until it grows; keys typed while it
// shows are not taken. A larger one shows the grid in its middle.
//
// While an entry is read, the terminal's own cursor stands where the next
// typed character goes; at every other moment it is hidden. A refused value
// rings the terminal's bell.
//
// The terminal is given back as it was when the device goes, at exit, and
// on the signals that end or stop the program (Ctrl+C, Ctrl+Z, a crash).
// Only one can exist at a time.
class TerminalDevice : public console::Device {
  public:
    // The error says why when standard input and output are not a terminal.
    static console::Expected<std::unique_ptr<TerminalDevice>> open();
    ~TerminalDevice() override;

    WaitResult waitKey(const console::Screen& screen, int timeoutMs) override;
    std::optional<console::Key> pollKey(const console::Screen& screen) override;
    void markEntry(std::optional<Cell> cell) override;
    void signalRefused() override;

  private:
    TerminalDevice();
    // Shows the picture, or the size notice; only what changed is written.
    void present(const console::Screen& screen);
    // Reads at most `most` bytes of what is there (waiting at most
    // `timeoutMs`, -1 forever) and decodes them; false when the terminal is gone.
    bool readInput(int timeoutMs, std::size_t most);
    bool fits() const;

    PresentTimer timer_;
    KeyQueue keys_;
    std::string pending_; // bytes of a sequence not yet complete
    std::vector<TerminalCell> shown_;
    bool shownValid_ = false;
    bool noticeShown_ = false;
    int columns_ = 0, rows_ = 0; // of the terminal
    int gridRows_ = 60;          // of the picture last presented
    TerminalOutput output_;
    std::optional<Cell> entry_;    // where the cursor should stand
    std::optional<Cell> cursorAt_; // where it is shown; nullopt: hidden
    bool closed_ = false;
};

} // namespace frontend
