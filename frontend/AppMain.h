#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "Console.h"
#include "Expected.h"

namespace frontend {

// Reads up to `room` bytes of a batch input: how many, 0 at its end, below 0
// when it cannot be read.
using BatchInputRead = std::function<std::ptrdiff_t(char* into, std::size_t room)>;
// Designs every line of a batch input as it is read, on `jobs` threads,
// writing the designs on `out` in the order of the input and a line per bad
// input line on `errors`: whether every line was designed, or an error for an
// input that is not a batch (nothing designed) or cannot be read.
using BatchRun = std::function<console::Expected<bool>(
    const BatchInputRead& read, std::ostream& out, std::ostream& errors, unsigned jobs)>;

using ProgramFactory = std::function<std::unique_ptr<console::Program>(console::Console&)>;

// The program started on a saved design file (a path or a name in the
// working directory), or the one line that says why it cannot be.
using OpenDesign = std::function<console::Expected<ProgramFactory>(const std::string& file)>;

// An option of a program's own that takes a value: `take` keeps a good value
// and says what is wrong with a bad one.
struct ValueOption {
    std::string name;      // "--bobbin-wall"
    std::string valueName; // "MM"
    std::string help;
    std::function<std::optional<std::string>(const std::string& value)> take;
};

// What `--help` says of a program, its batch of designs if it has one, its
// own options and how it opens a saved design if it does.
struct ProgramInfo {
    std::string_view name;
    std::string_view summary;
    std::string_view keys; // the function keys, one per line
    BatchRun batch = {};   // --batch FILE, for the designers
    std::vector<ValueOption> options = {};
    OpenDesign open = {}; // --open FILE, for the designers
};

// Parses the command line, makes the device (scripted, terminal or window),
// makes the program on a Console, runs it and reports how the run ended. Returns the exit
// status: 0 for every normal end, 2 for a bad command line or key script.
// With --batch it designs the batch instead: 0 when every line was designed,
// 1 when any line was refused, 2 for an input that is not a batch.
int runProgramMain(int argc, char** argv, const ProgramInfo& info,
                   const ProgramFactory& makeProgram);

} // namespace frontend
