// The window module and the launcher are checked on the file opened, and that
// file is what is loaded or started: another file swapped in after the check,
// or one appearing in a directory others may write, is never run, and a FIFO
// in the module's place is refused at once instead of waited on.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ChildProcess.h"
#include "ScriptedRun.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ChildProcess;
using testing_support::TempDir;

const std::string kBin = SUITE_BIN_DIR;
constexpr int kStarts = 300;

// A process that keeps putting one file, then the other, under `name` in
// `dir` (each a hard link made under a name of its own, then renamed over
// `name`, so that the name is never missing), until the object goes. With
// one file alone, the file appears and vanishes instead.
class Swapper {
  public:
    Swapper(const fs::path& dir, std::vector<std::string> files, const std::string& name) {
        pid_ = ::fork();
        if (pid_ != 0)
            return;
        const std::string into = (dir / name).string(), link = (dir / ".swap").string();
        for (;;) {
            for (const std::string& file : files) {
                ::link((dir / file).c_str(), link.c_str());
                ::rename(link.c_str(), into.c_str());
            }
            if (files.size() == 1)
                ::unlink(into.c_str());
        }
    }
    ~Swapper() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }

  private:
    pid_t pid_;
};

// Runs `argv` in `dir` to its end; its exit status (-1 if it did not end
// within 20 s, when it is killed) and what it wrote.
struct Ended {
    int status;
    std::string said;
};
Ended runToEnd(const std::vector<std::string>& argv, const TempDir& dir,
               const std::vector<std::string>& environment) {
    const fs::path out = dir.path() / ".said";
    std::optional<int> status;
    {
        ChildProcess child(argv, dir.path(), environment, out);
        status = child.waitFor(std::chrono::seconds(20));
    }
    return {status.value_or(-1), dir.read(".said")};
}

std::size_t marks(const TempDir& dir) {
    return dir.read("marks").size();
}

// A module of the suite, and a run of a copy of tapopt beside it that loads
// it: the window asked for where there is no display (the module is loaded
// to find that out), the PDF writer by a sheet (F12).
struct Module {
    const char* file;
    std::vector<std::string> arguments;
    int status;              // of every run
    const char* loadedShows; // in what a run that loaded the real module wrote or showed
};
const Module kModules[] = {
    {"suite_window.so", {"--display", "window"}, 2, "no hay pantalla gráfica"},
    {"suite_pdf.so", {"--keys", "sheet.keys", "--screen", "screen.txt"}, 0, ".PDF"},
};

// A directory with a copy of tapopt and what its runs need.
void prepare(const TempDir& dir) {
    fs::copy_file(kBin + "/tapopt", dir.path() / "tapopt");
    dir.write("sheet.keys", "500\n10\n1.2\n3\n50\n220\n240\n0\n10\n2\n<F12>\n");
}

// What the run wrote, then the screen it ended on (when it writes one).
Ended useModule(const TempDir& dir, const Module& module) {
    std::vector<std::string> argv = {(dir.path() / "tapopt").string()};
    argv.insert(argv.end(), module.arguments.begin(), module.arguments.end());
    Ended run = runToEnd(argv, dir,
                         {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=",
                          "SUITE_PLANTED_MARK=" + (dir.path() / "marks").string()});
    run.said += dir.read("screen.txt");
    return run;
}

bool built(const Module& module) {
    return fs::exists(kBin + "/" + module.file);
}

TEST(TrustedStart, AModuleSwappedInAfterTheCheckIsNeverLoaded) {
    for (const Module& module : kModules) {
        SCOPED_TRACE(module.file);
        if (!built(module))
            continue; // built without its library
        TempDir dir;
        prepare(dir);
        fs::copy_file(kBin + "/" + module.file, dir.path() / "trusted.so");
        fs::copy_file(std::string(SUITE_HELPER_DIR) + "/planted_module.so",
                      dir.path() / "planted.so");
        fs::permissions(dir.path() / "planted.so", fs::perms::others_write, fs::perm_options::add);
        int trusted = 0;
        {
            const Swapper swapper(dir.path(), {"trusted.so", "planted.so"}, module.file);
            for (int start = 0; start < kStarts; ++start) {
                const Ended run = useModule(dir, module);
                EXPECT_EQ(run.status, module.status) << run.said;
                trusted += run.said.find(module.loadedShows) != std::string::npos;
            }
        }
        EXPECT_EQ(marks(dir), 0u) << "planted modules loaded in " << kStarts << " starts";
        EXPECT_GT(trusted, 0) << "the trusted module was never loaded";
    }
}

TEST(TrustedStart, NoModuleIsLoadedFromADirectoryOthersMayWrite) {
    for (const Module& module : kModules) {
        SCOPED_TRACE(module.file);
        // A sticky directory such as /tmp, where another user makes a module
        // appear and vanish beside the program.
        TempDir dir;
        prepare(dir);
        fs::copy_file(std::string(SUITE_HELPER_DIR) + "/planted_module.so",
                      dir.path() / "planted.so");
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown((dir.path() / "planted.so").c_str(), 65534, 65534), 0);
        }
        fs::permissions(dir.path(), fs::perms::all | fs::perms::sticky_bit);
        int refused = 0;
        {
            const Swapper swapper(dir.path(), {"planted.so"}, module.file);
            for (int start = 0; start < kStarts; ++start) {
                const Ended run = useModule(dir, module);
                EXPECT_EQ(run.status, module.status) << run.said;
                refused += run.said.find(module.loadedShows) == std::string::npos;
            }
        }
        fs::permissions(dir.path(), fs::perms::owner_all);
        EXPECT_EQ(marks(dir), 0u) << "planted modules loaded in " << kStarts << " starts";
        EXPECT_EQ(refused, kStarts);
    }
}

TEST(TrustedStart, AFifoInAModulesPlaceIsRefusedAtOnce) {
    for (const Module& module : kModules) {
        SCOPED_TRACE(module.file);
        if (!built(module))
            continue; // built without its library
        TempDir dir;
        prepare(dir);
        ASSERT_EQ(::mkfifo((dir.path() / module.file).c_str(), 0644), 0);
        const Ended run = useModule(dir, module);
        EXPECT_EQ(run.status, module.status) << "not refused at once";
        EXPECT_EQ(run.said.find(module.loadedShows), std::string::npos) << run.said;
    }
    // The window says why it does not open.
    if (!built(kModules[0]))
        return;
    TempDir dir;
    prepare(dir);
    ASSERT_EQ(::mkfifo((dir.path() / "suite_window.so").c_str(), 0644), 0);
    EXPECT_EQ(useModule(dir, kModules[0]).said,
              "tapopt: no se puede abrir una ventana: no se carga " +
                  (dir.path() / "suite_window.so").string() +
                  ": no es un archivo regular (es un enlace, una FIFO, un directorio...)\n");
}

TEST(TrustedStart, ALauncherSwappedInAfterTheCheckIsNeverStarted) {
    TempDir dir;
    // Each launcher says which it is; the planted one may be rewritten by others.
    dir.write("trusted", "#!/bin/sh\necho trusted >> marks\n");
    dir.write("planted", "#!/bin/sh\necho planted >> planted-marks\n");
    fs::permissions(dir.path() / "trusted", fs::perms::owner_all | fs::perms::group_read |
                                                fs::perms::group_exec | fs::perms::others_read |
                                                fs::perms::others_exec);
    fs::permissions(dir.path() / "planted", fs::perms::all);
    int refused = 0;
    {
        const Swapper swapper(dir.path(), {"trusted", "planted"}, "MENU");
        for (int start = 0; start < kStarts; ++start) {
            const Ended run =
                runToEnd({std::string(SUITE_HELPER_DIR) + "/start_launcher"}, dir, {"PATH="});
            refused += run.status == 3;
        }
    }
    const auto startsOf = [&](const std::string& marks) {
        const std::string lines = dir.read(marks);
        return static_cast<int>(std::count(lines.begin(), lines.end(), '\n'));
    };
    EXPECT_EQ(startsOf("planted-marks"), 0)
        << "planted launchers started in " << kStarts << " starts";
    EXPECT_GT(startsOf("marks"), 0) << "the trusted launcher never started";
    EXPECT_EQ(startsOf("marks") + refused, kStarts);
}

} // namespace
