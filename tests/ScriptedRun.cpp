/*
 * Runs programs against scripted keys inside the test process, and gives tests scratch directories
 * and shell commands. The parsed script becomes a device, the console is built on that device and
 * the factory builds the program on that console, so the three must be made in this order. The
 * result keeps all of them on the heap, which lets the references between them survive its return
 * and lets a test read the screen afterwards.
 */
#include "ScriptedRun.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>

#include "ScreenCopies.h"

#include "HeadlessDevice.h"
#include "KeyScript.h"

namespace testing_support {

ScriptedRun runScript(Factory factory, std::string_view script,
                      const std::filesystem::path& workDir) {
    return runHoldingScript(factory, script, workDir);
}

ScriptedRun runHoldingScript(const HoldingFactory& factory, std::string_view script,
                             const std::filesystem::path& workDir) {
    auto keys = frontend::parseKeyScript(script);
    if (!keys)
        throw std::runtime_error("bad test script: " + keys.error().message);
    ScriptedRun run{{}, nullptr, nullptr, nullptr};
    run.device = std::make_unique<frontend::HeadlessDevice>(*std::move(keys));
    run.console = std::make_unique<console::Console>(*run.device);
    // The shared pointer keeps the callback copyable, with one ScreenCopies behind all its copies.
    run.console->onPrintScreen([copies = std::make_shared<console::ScreenCopies>(workDir)](
                                   const console::Screen& s) { copies->write(s); });
    run.program = factory(*run.console, workDir);
    run.end = run.console->run([&] { run.program->start(); });
    return run;
}

TempDir::TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("suite-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // A test may have taken permissions off the directory, and without the owner's its entries
    // could not be removed. Errors go to ec because a destructor must not throw.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::read(const std::string& name) const {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

void TempDir::write(const std::string& name, const std::string& content) const {
    std::ofstream(path_ / name, std::ios::binary) << content;
}

CommandResult runCommand(const std::string& command) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {-1, {}};
    std::string out;
    std::array<char, 4096> buf;
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe))
        out.append(buf.data(), n);
    const int status = ::pclose(pipe);
    // A command ended by a signal gives -1, as a failed popen does.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

} // namespace testing_support
