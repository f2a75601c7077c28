#pragma once
#include <vector>

#include "Device.h"

namespace frontend {

// Replays a key script. Keys are given only when the program waits for one,
// so a run is the same whatever the speed of the machine.
class HeadlessDevice : public console::Device {
  public:
    explicit HeadlessDevice(std::vector<console::Key> keys) : keys_(std::move(keys)) {}
    WaitResult waitKey(const console::Screen&, int) override {
        if (next_ >= keys_.size())
            return {WaitStatus::Closed, {}};
        return {WaitStatus::GotKey, keys_[next_++]};
    }
    std::optional<console::Key> pollKey(const console::Screen&) override { return std::nullopt; }

  private:
    std::vector<console::Key> keys_;
    std::size_t next_ = 0;
};

} // namespace frontend
