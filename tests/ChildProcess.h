#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_support {

// A program started by a test; when the object goes, a program still running
// is ended (SIGTERM, then SIGKILL if it does not end) and reaped.
class ChildProcess {
  public:
    // Starts `argv` in `workDir` with the test's environment plus `environment`
    // ("NAME=value" entries, replacing those of the same name); standard
    // output and error go to the files given (empty: /dev/null).
    ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& workDir,
                 const std::vector<std::string>& environment = {},
                 const std::filesystem::path& output = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool started() const { return pid_ > 0; }
    // The exit status once it has ended within `timeout` (-1 when a signal
    // ended it), else nullopt.
    std::optional<int> waitFor(std::chrono::milliseconds timeout);
    // The signal that ended it, 0 when it exited.
    int endingSignal() const { return signal_; }

  private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    int signal_ = 0;
};

// Checks `condition` every 20 ms until it holds or `timeout` has passed;
// whether it held.
bool eventually(const std::function<bool()>& condition,
                std::chrono::milliseconds timeout = std::chrono::seconds(20));

// Whether the shell finds `tool`.
bool toolInstalled(const std::string& tool);

// Quotes a text for the shell.
std::string shellQuote(const std::string& text);

} // namespace testing_support
