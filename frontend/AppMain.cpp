/*
 * Turns the command line of a program into one run and its exit status. The arguments are parsed
 * into an options record and checked for combinations that do not go together, so a bad command
 * line is refused before any device or batch starts. From there a run takes one of three ways out:
 * the help text, a batch read through a callback and answered on standard output, or a program on
 * a console. That last way picks a device, scripted or interactive, builds the console on it, lets
 * the factory make the program and runs it to its end. Only then are the screen and PNG files
 * written, since they show the final picture.
 */
#include "AppMain.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include "BoundedInput.h"
#include "HeadlessDevice.h"
#include "Interactive.h"
#include "KeyScript.h"
#include "Png.h"
#include "ScreenCopies.h"

namespace frontend {
namespace {

// An empty optional means the option was not given, which the combination checks in parseOptions
// depend on. Filling in a default here would make an option look as if it had been typed.
struct Options {
    std::optional<std::string> keys, screen, png, batch, open;
    // Stays empty without --jobs, so that --jobs without --batch can be refused; runProgramMain
    // puts in the core count later.
    std::optional<unsigned> jobs; // --jobs N
    Display display = Display::Automatic;
    WebOptions web;
    bool help = false;
};

// Upper bound for both a typed count and the detected core count, so the batch gets 1 to 1024
// threads either way.
constexpr unsigned kMaxJobs = 1024;

// Accepts only text that is a number from its first character to its last. "8" gives 8; "8x" stops
// before the end, "-1" and "" do not parse as unsigned, a number too big for unsigned reports a
// range error, and "0" and "1025" fall outside the limits. All of these give nullopt.
std::optional<unsigned> parseJobs(const std::string& text) {
    unsigned n = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (problem != std::errc{} || end != text.data() + text.size() || n < 1 || n > kMaxJobs)
        return std::nullopt;
    return n;
}

// The cores this process may run on (it may be held to fewer than the machine has).
unsigned availableCores() {
    cpu_set_t cores;
    // The call fails when the kernel's CPU mask does not fit in cpu_set_t; one thread is then the
    // fallback, so the batch still runs.
    if (sched_getaffinity(0, sizeof cores, &cores) != 0)
        return 1;
    return static_cast<unsigned>(std::clamp(CPU_COUNT(&cores), 1, static_cast<int>(kMaxJobs)));
}

// Returns the status as well as printing, so a caller can refuse and leave in one statement. The
// text goes to standard error, which keeps standard output free for designs and the end line.
int usageError(const ProgramInfo& info, const std::string& message) {
    std::cerr << info.name << ": " << message << "\n"
              << "Try '" << info.name << " --help'.\n";
    return 2;
}

// The --open and --batch parts appear under the same tests of info that parseOptions uses to
// accept those options. The two must change together, or the help would offer an option that is
// then refused as unknown.
void printHelp(const ProgramInfo& info) {
    std::cout << "Usage: " << info.name << " [--display web|window|terminal|none]\n"
              << "       " << info.name << " --display web [--port N] [--listen ADDR]\n"
              << "       " << info.name << " --keys FILE [--screen FILE] [--png FILE]\n";
    if (info.open)
        std::cout << "       " << info.name
                  << " --open DESIGN [--display MODE | --keys FILE [--screen FILE] [--png FILE]]\n";
    if (info.batch)
        std::cout << "       " << info.name << " --batch FILE [--jobs N]\n";
    std::cout
        << "\n"
        << info.summary << "\n\n"
        << "Options:\n"
        << "  --keys FILE     run from a key script (- reads standard input); no display\n"
        << "  --screen FILE   when the run ends, write the character grid as text\n"
        << "  --png FILE      when the run ends, write the 640 x 480 picture as PNG\n"
        << "  --display MODE  web, window, terminal or none (none needs --keys); without\n"
        << "                  it the window when a display is available, else the\n"
        << "                  terminal\n"
        << "  --port N        web: the port to serve on (default " << kDefaultWebPort
        << "; 0 or a port in use:\n"
        << "                  a free one, said at start)\n"
        << "  --listen ADDR   web: serve on this address instead of 127.0.0.1 (0.0.0.0: every\n"
        << "                  interface); the address printed at start then carries a\n"
        << "                  token, and a request without it is refused\n";
    if (info.open)
        std::cout
            << "  --open DESIGN   start on a design file this program saved (F2), a path or a\n"
            << "                  name in the working directory in any case, as it was saved:\n"
            << "                  its screen, its name, the value keys armed; with --keys the\n"
            << "                  script runs after it is opened. A design of another program,\n"
            << "                  a missing, unreadable, linked or damaged file: status 2 and\n"
            << "                  a line saying why; nothing is started or written\n";
    if (info.batch)
        std::cout
            << "  --batch FILE    design every line of a CSV file (- reads standard input)\n"
            << "                  and write the designs as CSV on standard output; no screen\n"
            << "                  and no file of the working directory is touched\n"
            << "  --jobs N        with --batch: design on N threads (default: every core the\n"
            << "                  program may run on); the output is the same for any N\n";
    for (const ValueOption& option : info.options) {
        const std::string usage = option.name + " " + option.valueName;
        // Pads the usage to 24 characters: "--bobbin-wall MM" has 16 and gets 8 spaces. A usage of
        // 24 or more gets a single space; without that test the unsigned subtraction would wrap to
        // a huge length.
        std::cout << "  " << usage << std::string(usage.size() < 24 ? 24 - usage.size() : 1, ' ')
                  << option.help << "\n";
    }
    std::cout << "  --help          show this text\n\n"
              << "Key script: one line per entry, typed followed by Enter unless the line ends\n"
              << "with a named key: <F1>..<F12> <Enter> <Esc> <Backspace> <Tab> <PrintScreen>;\n"
              << "'<<' types '<'; lines starting with '#' are comments; an empty line is Enter.\n"
              << "The last line on standard output says how the run ended: 'end: keys',\n"
              << "'end: exit' or 'end: run NAME' (the program it started, e.g. MENU.exe).\n\n";
    if (info.batch)
        std::cout
            << "Batch: a header naming the input columns in any order (a column not named\n"
            << "holds 0; an unknown name: status 2, nothing designed), then one design per\n"
            << "line, checked as the entry screen checks it (a 0 ends the list). Each design\n"
            << "gives a line of its inputs, the values of its design file, its class, how\n"
            << "the computation ended and its passes; numbers read back to the same 32-bit\n"
            << "value. A refused line: 'line N: FIELD: reason' on standard error, status 1;\n"
            << "so is a design with a value that is not a finite number, and a line longer\n"
            << "than 1 MiB. Lines are read and answered as they come (a pipe is answered\n"
            << "line by line) and may end with LF, CR LF or CR.\n\n";
    std::cout << "Keys:\n"
              << info.keys << "\n"
              << "A function key pressed while a value is being typed acts when Enter ends\n"
              << "that value.\n"
              << "PrintScreen (also Ctrl+P) writes a PNG copy of the screen (PANTnnnn.PNG)\n"
              << "into the working directory, where designs and indexes are also read and\n"
              << "written.\n";
}

// Reads the arguments from left to right and stops at the first error; an option given twice keeps
// its last value. --help is only noted, so a wrong option beside it still ends in a usage error.
// The combination checks wait until the loop is over, which makes the order of the options
// irrelevant.
console::Expected<Options> parseOptions(int argc, char** argv, const ProgramInfo& info) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument whatever it looks like and moves i past it, so "-" can stand for
        // standard input, and "--keys --png" reads a script named "--png". Returns the error text,
        // or nullopt when the value was stored.
        auto value = [&](std::optional<std::string>& into) -> std::optional<std::string> {
            if (i + 1 >= argc)
                return "option " + arg + " needs a value";
            into = argv[++i];
            return std::nullopt;
        };
        std::optional<std::string> error;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--keys") {
            error = value(o.keys);
        } else if (arg == "--screen") {
            error = value(o.screen);
        } else if (arg == "--png") {
            error = value(o.png);
        } else if (arg == "--batch" && info.batch) {
            // Reached only when the program has a batch. Otherwise the name falls through to the
            // program's own options and ends as an unknown option.
            error = value(o.batch);
        } else if (arg == "--jobs" && info.batch) {
            std::optional<std::string> count;
            error = value(count);
            if (!error) {
                o.jobs = parseJobs(*count);
                if (!o.jobs)
                    error = "--jobs needs a whole number from 1 to " + std::to_string(kMaxJobs);
            }
        } else if (arg == "--open" && info.open) {
            error = value(o.open);
        } else if (arg == "--display") {
            std::optional<std::string> mode;
            error = value(mode);
            if (!error) {
                if (*mode == "window")
                    o.display = Display::Window;
                else if (*mode == "terminal")
                    o.display = Display::Terminal;
                else if (*mode == "web")
                    o.display = Display::Web;
                else if (*mode == "none")
                    o.display = Display::None;
                else
                    error = "unknown display '" + *mode + "' (web, window, terminal or none)";
            }
        } else if (arg == "--port") {
            std::optional<std::string> port;
            error = value(port);
            if (!error) {
                int n = -1;
                const char* end = port->data() + port->size();
                const auto parsed = std::from_chars(port->data(), end, n);
                // Parsed as a signed int, so "-1" is read as a number and refused by the range
                // test, while "80a" is refused because parsing stops before the end. 0 is allowed
                // and asks for a free port.
                if (parsed.ec != std::errc() || parsed.ptr != end || n < 0 || n > 65535)
                    error = "--port needs a port number from 0 to 65535, not '" + *port + "'";
                else
                    o.web.port = n;
            }
        } else if (arg == "--listen") {
            error = value(o.web.address);
        } else if (const auto own =
                       std::find_if(info.options.begin(), info.options.end(),
                                    [&](const ValueOption& option) { return option.name == arg; });
                   own != info.options.end()) {
            std::optional<std::string> text;
            error = value(text);
            // The value is handed over during parsing, so take may already have kept it when a
            // later argument or combination check refuses the command line.
            if (!error)
                error = own->take(*text);
        } else {
            error = "unknown option '" + arg + "'";
        }
        if (error)
            return console::Error{*error};
    }
    if (o.jobs && !o.batch)
        return console::Error{"--jobs goes only with --batch"};
    // Compares values with a default WebOptions instead of noting which options were typed.
    const bool webAsked = o.web != WebOptions{};
    if (o.batch && (o.keys || o.screen || o.png || o.display != Display::Automatic || webAsked))
        return console::Error{"--batch runs alone, without --keys, --screen, --png or --display"};
    if (o.batch && o.open)
        return console::Error{"--open shows a design on screen; it does not go with --batch"};
    // Must come before the next check: "--port 8080" alone becomes a web display and passes. With
    // --keys the display stays automatic, so the next check refuses the web options there.
    if (webAsked && o.display == Display::Automatic && !o.keys)
        o.display = Display::Web;
    if (webAsked && o.display != Display::Web)
        return console::Error{"--port and --listen go with --display web"};
    if (o.keys && o.display != Display::Automatic && o.display != Display::None)
        return console::Error{"--keys runs without a display; it goes only with --display none"};
    // Without a display and without a script no keys could reach the program.
    if (!o.keys && o.display == Display::None)
        return console::Error{"--display none needs a key script (--keys FILE)"};
    return o;
}

// Replaces any earlier content of the file. Binary mode keeps the bytes of a PNG as they are.
console::Expected<void> writeOutput(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    // Closed before the test because buffered bytes may fail only when they are flushed. A failed
    // open also leaves the stream in a failed state, so the one test covers opening, writing and
    // closing.
    out.close();
    if (!out)
        return console::Error{"cannot write " + path};
    return {};
}

// True when done; otherwise standard error says why.
bool succeeded(const console::Expected<void>& done, const ProgramInfo& info) {
    if (!done)
        std::cerr << info.name << ": " << done.error().message << "\n";
    return done.has_value();
}

// Designs the batch: nothing but standard output and error is written.
int runBatch(const ProgramInfo& info, const std::string& path, unsigned jobs) {
    const console::Error cannotRead{"cannot read the batch '" + path + "'"};
    const bool fromInput = path == "-";
    const int fd = fromInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return usageError(info, cannotRead.message);
    bool readFailed = false;
    // A read interrupted by a signal is tried again, so it is not taken for an error. The flag is
    // set from the result handed back, which lets the code below tell a failed read from an input
    // that is not a batch.
    const BatchInputRead read = [fd, &readFailed](char* into, std::size_t room) -> std::ptrdiff_t {
        for (;;) {
            const ssize_t got = ::read(fd, into, room);
            if (got >= 0 || errno != EINTR) {
                readFailed = got < 0;
                return got;
            }
        }
    };
    // A piece of designs goes out in one write where standard output is not
    // tied to C's stdio (whose small buffer splits each piece in three).
    std::ios::sync_with_stdio(false);
    const auto designed = info.batch(read, std::cout, std::cerr, jobs);
    // Standard input was not opened here, so it is left open.
    if (!fromInput)
        ::close(fd);
    // A full disk must not pass for a batch designed.
    if (!std::cout.flush()) {
        std::cerr << info.name << ": cannot write the designs on standard output\n";
        return 2;
    }
    // An error means status 2, with the read failure named in preference to the batch's own
    // message. A value means the batch ran: true gives 0, and false, when some line was refused,
    // gives 1.
    if (!designed)
        return usageError(info, readFailed ? cannotRead.message : designed.error().message);
    return *designed ? 0 : 1;
}

} // namespace

int runProgramMain(int argc, char** argv, const ProgramInfo& info,
                   const ProgramFactory& makeProgram) {
    const auto parsed = parseOptions(argc, argv, info);
    if (!parsed)
        return usageError(info, parsed.error().message);
    const Options& options = *parsed;
    if (options.help) {
        printHelp(info);
        return 0;
    }
    // The core count is used only when --jobs was not given.
    if (options.batch)
        return runBatch(info, *options.batch, options.jobs.value_or(availableCores()));
    // A design that cannot be opened starts nothing and writes nothing.
    ProgramFactory factory = makeProgram;
    if (options.open) {
        auto opened = info.open(*options.open);
        if (!opened) {
            std::cerr << info.name << ": " << opened.error().message << "\n";
            return 2;
        }
        // From here on a saved design differs from a fresh start only in the factory that makes
        // the program.
        factory = std::move(*opened);
    }

    std::unique_ptr<console::Device> device;
    // Keeps this value in a scripted run, which never starts another program; an interactive run
    // replaces it with the display really chosen, for startProgram to use.
    Display shownOn = Display::None;
    if (options.keys) {
        // The whole script is read and parsed before the device exists, so a mistake in its last
        // line stops the run before the first key is played.
        const auto script = readInputUpTo(*options.keys, "key script", kKeyScriptLimit);
        if (!script)
            return usageError(info, script.error().message);
        auto keys = parseKeyScript(*script);
        if (!keys)
            return usageError(info, "key script " + keys.error().message);
        device = std::make_unique<HeadlessDevice>(*std::move(keys));
    } else {
        auto interactive = makeInteractiveDevice(options.display, info.name, options.web);
        if (!interactive) {
            std::cerr << info.name << ": " << interactive.error().message << "\n";
            return 2;
        }
        device = std::move(interactive->device);
        shownOn = interactive->shownOn;
    }

    console::Console console(*device);
    // The print callback holds this by reference, so it has to outlive the run in which keys can
    // arrive.
    console::ScreenCopies copies(".");
    console.onPrintScreen([&copies](const console::Screen& screen) { copies.write(screen); });
    // Made after the console it is given and therefore destroyed before it. The factory only
    // builds the program; start is called from inside run.
    const std::unique_ptr<console::Program> program = factory(console);
    const console::RunEnd end = console.run([&] { program->start(); });

    // Both files are tried even if the first fails, because &= does not short-circuit: with an
    // unwritable --screen path the PNG is still written and the status is 1.
    bool written = true;
    if (options.screen)
        written &= succeeded(writeOutput(*options.screen, console.screen().gridText()), info);
    if (options.png)
        written &= succeeded(
            writeOutput(*options.png, console::encodePng(console.screen().picture())), info);

    // A scripted run only names the program it would start, so a script can be checked without
    // launching anything. The way the run ended does not change the status; only a file that could
    // not be written does.
    if (options.keys) {
        switch (end.kind) {
        case console::RunEnd::Kind::KeysRanOut:
            std::cout << "end: keys\n";
            break;
        case console::RunEnd::Kind::Exited:
            std::cout << "end: exit\n";
            break;
        case console::RunEnd::Kind::StartedProgram:
            std::cout << "end: run " << end.program << "\n";
            break;
        }
        std::cout.flush();
        return written ? 0 : 1;
    }
    device.reset(); // gives the terminal or window back before anything else starts
    if (end.kind == console::RunEnd::Kind::StartedProgram) {
        // Returns only when the program could not be started: this one then ends.
        const console::Error failed = startProgram(end.program, shownOn, argv[0]);
        std::cerr << info.name << ": " << failed.message << "\n";
    }
    return written ? 0 : 1;
}

} // namespace frontend
