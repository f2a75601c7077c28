/*
 * Chooses the front end that shows this program and, when the program leaves, replaces the process
 * with another one. The two halves meet in one environment variable: startProgram writes where the
 * picture was shown, and makeInteractiveDevice, running in the program started, reads it to stay
 * there. The window and the browser server come from modules loaded on demand, the terminal from
 * code linked in. Failures travel back as error values, so that the automatic choice can try the
 * next front end and still report why the window was not had.
 */
#include "Interactive.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

#include "LauncherLookup.h"
#include "TerminalDevice.h"
#include "TrustedFile.h"
#if defined(SUITE_HAS_WINDOW) || defined(SUITE_HAS_WEB)
#include "ModuleLoader.h"
#endif
#ifdef SUITE_HAS_WINDOW
#include "WindowModule.h"
#endif

namespace frontend {
namespace {

// A variable that is set but empty counts as no display. True means only that a display is named:
// opening the window can still fail.
bool hasGraphicalDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

// Why a launcher or the window module is not started or loaded, and how its owner can change that.
std::string riskText(StartRisk risk) {
    // NotCheckable leaves the switch and shares the last return, so a value outside the
    // enumeration gets a text too.
    switch (risk) {
    case StartRisk::Missing:
        return "no existe";
    case StartRisk::NotRegularFile:
        return "no es un archivo regular (es un enlace, una FIFO, un directorio...)";
    case StartRisk::OwnedByAnotherUser:
        return "pertenece a otro usuario";
    case StartRisk::WritableByGroupOrOthers:
        return "otros usuarios pueden modificarlo (quite ese permiso con chmod go-w)";
    case StartRisk::DirectoryOwnedByAnotherUser:
        return "su directorio pertenece a otro usuario";
    case StartRisk::DirectoryWritableByGroupOrOthers:
        return "otros usuarios pueden escribir en su directorio (como en /tmp)";
    case StartRisk::NotCheckable:
        break;
    }
    return "no se pueden leer su dueño y sus permisos";
}

#if defined(SUITE_HAS_WINDOW) || defined(SUITE_HAS_WEB)
// The function `name` of a front end's module beside this program, loaded
// only now, and by the rule that starts the programs beside it: not when
// someone else could have put another in its place. What is loaded is the
// file checked. The error says why not, after `cannot`.
console::Expected<void*> frontEndFunction(const char* file, const char* name,
                                          const std::string& cannot) {
    const fs::path dir = ownDirectory(nullptr);
    const console::TrustedFile module = console::TrustedFile::open(dir, file);
    // This must come before the load, since dlopen already runs the module's initialisers.
    if (const auto risk = module.risk())
        return console::Error{cannot + "no se carga " + (dir / file).string() + ": " +
                              riskText(*risk)};
    const auto function = console::loadModuleFunction(module, name);
    if (!function)
        return console::Error{cannot + function.error().message};
    return function;
}
#endif

console::Expected<InteractiveDevice> openWindow(std::string_view title) {
#ifdef SUITE_HAS_WINDOW
    const auto function =
        frontEndFunction(kWindowModuleFile, kOpenWindowFunction, "no se puede abrir una ventana: ");
    if (!function)
        return function.error();
    // The loader gives an untyped address, so nothing checks this cast: the type must match the
    // function the module exports.
    const auto openWindowOf = reinterpret_cast<OpenWindowFunction>(*function);
    WindowOpening opening;
    openWindowOf(title, opening);
    // The module answers through `opening`: a null device means failure, and the reason is then in
    // `error`.
    if (!opening.device)
        return console::Error{opening.error};
    return InteractiveDevice{std::move(opening.device), Display::Window};
#else
    (void)title;
    // Without the module the function still exists and fails like any other opening, so the
    // automatic choice needs no conditional code.
    return console::Error{"esta compilación no tiene ventana (no se encontró SDL2 al compilarla)"};
#endif
}

// The browser's server; with `takeOver`, the one the program before handed on.
console::Expected<InteractiveDevice> openWeb(const WebOptions& options, std::string_view title,
                                             bool takeOver) {
#ifdef SUITE_HAS_WEB
    const auto function = frontEndFunction(kWebModuleFile, kOpenWebFunction,
                                           "no se puede servir la página del navegador: ");
    if (!function)
        return function.error();
    // As for the window, the module's exported function must have exactly this type.
    const auto openWebOf = reinterpret_cast<OpenWebFunction>(*function);
    WebOpening opening;
    openWebOf(options, title, takeOver, opening);
    if (!opening.device)
        return console::Error{opening.error};
    return InteractiveDevice{std::move(opening.device), Display::Web};
#else
    (void)options, (void)title, (void)takeOver;
    return console::Error{"esta compilación no tiene página para el navegador (no se encontró "
                          "Boost al compilarla)"};
#endif
}

console::Expected<InteractiveDevice> openTerminal() {
    auto terminal = TerminalDevice::open();
    if (!terminal)
        return terminal.error();
    // Moves the device out of the result, which leaves this the only owner.
    return InteractiveDevice{*std::move(terminal), Display::Terminal};
}

} // namespace

console::Expected<InteractiveDevice> makeInteractiveDevice(Display display, std::string_view title,
                                                           const WebOptions& web) {
    // A display asked for by name is tried alone and its error returned as it is; only Automatic
    // goes on to the choice below.
    switch (display) {
    case Display::Window:
        return openWindow(title);
    case Display::Web:
        return openWeb(web, title, false);
    case Display::Terminal:
        return openTerminal();
    case Display::None:
        return console::Error{"no se pidió ninguna pantalla"};
    case Display::Automatic:
        break;
    }
    const char* hint = std::getenv(kDisplayVariable);
    const std::string_view asked = hint ? hint : "";
    // "web" is final: if the server cannot be taken over, the error is returned and no other front
    // end is tried.
    if (asked == "web")
        return openWeb(web, title, true);
    // "terminal" is only a preference. With standard output redirected, for instance, it fails
    // here and the window gets its turn. "window" needs no branch, being first in the order below.
    if (asked == "terminal") {
        if (auto device = openTerminal())
            return device;
    }
    // Kept until the end, so that the last error can explain the window's failure beside the
    // terminal's.
    std::string windowWhy;
    if (hasGraphicalDisplay()) {
        auto device = openWindow(title);
        if (device)
            return device;
        windowWhy = device.error().message;
    } else {
        windowWhy = "no hay pantalla gráfica ($DISPLAY y $WAYLAND_DISPLAY no están definidas)";
    }
    auto device = openTerminal();
    if (device)
        return device;
    return console::Error{"no hay dónde mostrar el programa: " + windowWhy + "; " +
                          device.error().message +
                          " (una ejecución con guion de teclas necesita --keys ARCHIVO)"};
}

// A successful start runs no destructors and no exit handlers: a terminal device still open would
// leave the terminal in its raw mode.
console::Error startProgram(const std::string& name, Display shownOn, const char* argv0) {
    const fs::path ownDir = ownDirectory(argv0);
    std::optional<fs::path> path;
    if (isLauncherName(name)) {
        const char* pathVariable = std::getenv("PATH");
        std::error_code ec;
        // If the working directory cannot be had, current_path gives an empty path; nothing is
        // found there and the search goes on in the other directories.
        const LauncherSearch search =
            findLauncher(fs::current_path(ec), ownDir, pathVariable ? pathVariable : "");
        // Used in both outcomes: as part of the error when no launcher is left, or as a notice
        // when a later one is started instead.
        std::string passedOver;
        for (const PassedOver& p : search.passedOver)
            passedOver += "\n  no se inicia " + p.path.string() + ": " + riskText(p.risk);
        path = search.found;
        if (!path)
            return console::Error{
                "no se encuentra el lanzador " + name +
                " (MENU.exe o MENU) en el directorio de trabajo, junto a este programa ni en "
                "el PATH" +
                passedOver};
        if (!passedOver.empty())
            std::cerr << "se inicia " << path->string() << passedOver << "\n";
    } else {
        // With an empty directory the lookup is skipped, for the bare name would be sought in the
        // working directory. A program with a start risk also comes back as not found.
        if (!ownDir.empty())
            path = findExecutable(ownDir, name);
        if (!path)
            return console::Error{
                "no se encuentra el programa " + name + " en " +
                (ownDir.empty() ? std::string("el directorio de este programa") : ownDir.string())};
    }
    // The name as found, link or not, serves the messages and the new program's argv[0]; the
    // resolved path below serves only to open the file.
    const std::string program = path->string();
    // The file started is the one opened and checked now, whatever its name
    // holds a moment later; the links on its way were judged by the lookup.
    std::error_code ec;
    const fs::path target = fs::canonical(*path, ec);
    // If the links cannot be resolved, the path as found is opened instead and the risk check
    // decides.
    const fs::path& file = ec ? *path : target;
    const console::TrustedFile started =
        console::TrustedFile::open(file.parent_path(), file.filename().string());
    if (const auto risk = started.risk())
        return console::Error{"no se inicia " + program + ": " + riskText(*risk)};
    // Set only once the file is accepted, so a refusal leaves the environment alone. Automatic and
    // None keep whatever value was inherited.
    if (shownOn == Display::Window)
        ::setenv(kDisplayVariable, "window", 1);
    else if (shownOn == Display::Terminal)
        ::setenv(kDisplayVariable, "terminal", 1);
    else if (shownOn == Display::Web)
        ::setenv(kDisplayVariable, "web", 1);
    // A script's interpreter reads it through /dev/fd: that descriptor stays
    // open across the start. A program's does not.
    char start[2] = {};
    // pread leaves the file offset where it was, and a file shorter than two bytes is not taken
    // for a script. F_SETFD with 0 clears close-on-exec.
    if (::pread(started.fd(), start, 2, 0) == 2 && start[0] == '#' && start[1] == '!')
        ::fcntl(started.fd(), F_SETFD, 0);
    // The cast only suits the parameter type: exec does not write to the strings. `environ`
    // carries the display set above.
    char* const args[] = {const_cast<char*>(program.c_str()), nullptr};
    ::fexecve(started.fd(), args, environ);
    // Reached only when the start failed, as fexecve does not return otherwise.
    return console::Error{"no se puede iniciar " + program + ": " + std::strerror(errno)};
}

} // namespace frontend
