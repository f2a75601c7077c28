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

// The programs, in the order of their number keys from 1.
inline constexpr std::size_t kSuiteProgramCount = 7;
extern const std::array<SuiteProgram, kSuiteProgramCount> kSuitePrograms;

// The launcher's screen: the title, the programs with their keys (those not
// available marked so) and the key legend.
void drawLauncherScreen(console::Screen& screen,
                        const std::array<bool, kSuiteProgramCount>& available);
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
