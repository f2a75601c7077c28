#pragma once
#include <array>
#include <functional>
#include <string_view>

#include "Console.h"
#include "Screen.h"

namespace launcher {

// A program of the suite as the launcher lists it.
struct SuiteProgram {
    std::string_view name; // of its executable
    std::string_view description;
};

// The six programs, in the order of their keys 1 to 6.
extern const std::array<SuiteProgram, 6> kSuitePrograms;

// The launcher's screen: the title, the six programs with their keys (those
// not available marked so) and the key legend.
void drawLauncherScreen(console::Screen& screen, const std::array<bool, 6>& available);
// The notice under the legend that a chosen program is not there; an empty
// name clears it.
void showUnavailableNotice(console::Screen& screen, std::string_view name);

// The suite's launcher: lists the programs and ends by starting the one
// chosen with its number key; F1 or Esc end it without starting anything.
// Where the programs are is left to the caller: `isAvailable` says whether
// the executable of a name is there to be started.
class LauncherProgram : public console::Program {
  public:
    LauncherProgram(console::Console& console, std::function<bool(std::string_view)> isAvailable);
    void start() override;

  private:
    console::Console& console_;
    std::function<bool(std::string_view)> isAvailable_;
};

} // namespace launcher
