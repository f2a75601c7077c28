#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace frontend {

// Raises a flag at a steady rate, so that a device asked for keys between
// the passes of long work (possibly 100000 times a second) can present the
// picture every few tens of milliseconds at the cost of one atomic load per
// call, whatever the clocks of the machine cost to read.
class PresentTimer {
  public:
    explicit PresentTimer(std::chrono::milliseconds period)
        : thread_([this, period] {
              std::unique_lock lock(mutex_);
              while (!stop_) {
                  wake_.wait_for(lock, period, [this] { return stop_; });
                  due_.store(true, std::memory_order_relaxed);
              }
          }) {}
    ~PresentTimer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    PresentTimer(const PresentTimer&) = delete;
    PresentTimer& operator=(const PresentTimer&) = delete;

    // True once a period has passed since the last restart.
    bool due() const { return due_.load(std::memory_order_relaxed); }
    // Called when the picture has just been presented.
    void restart() { due_.store(false, std::memory_order_relaxed); }

  private:
    std::atomic<bool> due_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_; // last: it starts when the members it uses exist
};

} // namespace frontend
