#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Console.h"

namespace testing_support {

// A program run from a key script inside the test process, as the scripted
// run of the programs does it, with the working directory given.
struct ScriptedRun {
    console::RunEnd end;
    std::unique_ptr<console::Device> device; // outlives the console that reads it
    std::unique_ptr<console::Console> console;
    std::unique_ptr<console::Program> program;

    const console::Screen& screen() const { return console->screen(); }
    // Text of `length` cells from (row, col).
    std::string at(int row, int col, int length) const { return screen().textAt(row, col, length); }
    // The grid, or the first `columns` cells of each of its rows.
    std::string grid(int columns = console::Screen::kColumns) const {
        return screen().gridText(columns);
    }
};

using Factory = std::unique_ptr<console::Program> (*)(console::Console&,
                                                      const std::filesystem::path& dir);
// A factory that holds what it makes the program from (an opened design).
using HoldingFactory = std::function<std::unique_ptr<console::Program>(
    console::Console&, const std::filesystem::path& dir)>;

ScriptedRun runScript(Factory factory, std::string_view script,
                      const std::filesystem::path& workDir = ".");
ScriptedRun runHoldingScript(const HoldingFactory& factory, std::string_view script,
                             const std::filesystem::path& workDir = ".");

// A fresh empty directory for one test, removed when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::string read(const std::string& name) const;
    void write(const std::string& name, const std::string& content) const;

  private:
    std::filesystem::path path_;
};

// Runs a shell command, returns its exit status and what it printed on stdout.
struct CommandResult {
    int status;
    std::string out;
};
CommandResult runCommand(const std::string& command);

} // namespace testing_support
