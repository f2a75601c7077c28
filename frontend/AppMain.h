#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "Console.h"

namespace frontend {

// What `--help` says of a program.
struct ProgramInfo {
    std::string_view name;
    std::string_view summary;
    std::string_view keys; // the function keys, one per line
};

using ProgramFactory = std::function<std::unique_ptr<console::Program>(console::Console&)>;

// Parses the command line, makes the device (scripted, terminal or window),
// makes the program on a Console, runs it and reports how the run ended. Returns the exit
// status: 0 for every normal end, 2 for a bad command line or key script.
int runProgramMain(int argc, char** argv, const ProgramInfo& info,
                   const ProgramFactory& makeProgram);

} // namespace frontend
