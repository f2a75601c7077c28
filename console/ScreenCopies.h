#pragma once
#include <filesystem>

#include "Screen.h"

namespace console {

// Writes copies of the picture as PNG files, PANTnnnn.PNG, into a directory,
// each under a name that did not exist before: what PrintScreen does in
// every program.
class ScreenCopies {
  public:
    explicit ScreenCopies(std::filesystem::path dir) : dir_(std::move(dir)) {}

    // False when the copy could not be written.
    bool write(const Screen& screen);
    // The name of the last copy written (empty when none was).
    const std::filesystem::path& last() const { return last_; }

  private:
    std::filesystem::path dir_;
    std::filesystem::path last_;
};

} // namespace console
