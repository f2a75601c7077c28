#pragma once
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

    virtual ~Device() = default;
    // Shows the picture and waits for the next key, at most timeoutMs when it
    // is above 0. Closed: no key can come any more (the script ran out, the
    // window was closed).
    virtual WaitResult waitKey(const Screen& screen, int timeoutMs) = 0;
    // Called between passes of long work: a key already pressed, if any; never
    // waits. A device may show the picture here, at a steady rate.
    virtual std::optional<Key> pollKey(const Screen& screen) = 0;
};

} // namespace console
