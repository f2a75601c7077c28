#pragma once
#include <filesystem>
#include <optional>

#include "Keys.h"
#include "Screen.h"

namespace console {

// What a front end does for the programs: show the picture and give keys.
// Headless, terminal and window devices implement it; screens never see which.
class Device {
  public:
    enum class WaitStatus { GotKey, TimedOut, Closed };
    struct WaitResult {
        WaitStatus status;
        Key key;
    };
    // A cell of the grid, 1-based.
    struct Cell {
        int row, column;
        bool operator==(const Cell&) const = default;
    };

    virtual ~Device() = default;
    // Shows the picture and waits for the next key, at most timeoutMs when it
    // is above 0. Closed: no key can come any more (the script ran out, the
    // window was closed).
    virtual WaitResult waitKey(const Screen& screen, int timeoutMs) = 0;
    // Called between passes of long work: a key already pressed, if any; never
    // waits. A device may show the picture here, at a steady rate.
    virtual std::optional<Key> pollKey(const Screen& screen) = 0;

    // What a person at the keyboard needs besides the picture; a scripted run
    // needs neither, so both do nothing unless a device shows them.
    // While an entry is read: the cell where the next typed character goes,
    // to be marked there over the picture (never in it); nullopt at every
    // other moment.
    virtual void markEntry(std::optional<Cell> cell) { (void)cell; }
    // A typed value was refused and is asked again.
    virtual void signalRefused() {}
    // A workshop sheet was just written as this PDF: a device that can hand
    // files to the person (a browser's download) offers it.
    virtual void offerSheet(const std::filesystem::path& pdf) { (void)pdf; }
};

} // namespace console
