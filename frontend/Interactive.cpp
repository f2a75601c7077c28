#include "Interactive.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <unistd.h>

#include "LauncherLookup.h"
#include "TerminalDevice.h"
#ifdef SUITE_HAS_WINDOW
#include "WindowDevice.h"
#endif

namespace frontend {
namespace {

bool hasGraphicalDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

InteractiveDevice openWindow(std::string_view title, std::string& why) {
#ifdef SUITE_HAS_WINDOW
    if (auto window = WindowDevice::open(title, why))
        return {std::move(window), Display::Window};
#else
    (void)title;
    why = "esta compilación no tiene ventana (no se encontró SDL2 al compilarla)";
#endif
    return {};
}

InteractiveDevice openTerminal(std::string& why) {
    if (auto terminal = TerminalDevice::open(why))
        return {std::move(terminal), Display::Terminal};
    return {};
}

} // namespace

InteractiveDevice makeInteractiveDevice(Display display, std::string_view title, std::string& why) {
    switch (display) {
    case Display::Window:
        return openWindow(title, why);
    case Display::Terminal:
        return openTerminal(why);
    case Display::None:
        why = "no se pidió ninguna pantalla";
        return {};
    case Display::Automatic:
        break;
    }
    const char* hint = std::getenv(kDisplayVariable);
    const std::string_view asked = hint ? hint : "";
    std::string windowWhy, terminalWhy;
    if (asked == "terminal") {
        if (auto device = openTerminal(terminalWhy); device.device)
            return device;
    }
    if (hasGraphicalDisplay()) {
        if (auto device = openWindow(title, windowWhy); device.device)
            return device;
    } else {
        windowWhy = "no hay pantalla gráfica ($DISPLAY y $WAYLAND_DISPLAY no están definidas)";
    }
    if (auto device = openTerminal(terminalWhy); device.device)
        return device;
    why = "no hay dónde mostrar el programa: " + windowWhy + "; " + terminalWhy +
          " (una ejecución con guion de teclas necesita --keys ARCHIVO)";
    return {};
}

void startProgram(const std::string& name, Display shownOn, const char* argv0, std::string& why) {
    const fs::path ownDir = ownDirectory(argv0);
    std::optional<fs::path> path;
    if (isLauncherName(name)) {
        const char* pathVariable = std::getenv("PATH");
        std::error_code ec;
        const LauncherSearch search =
            findLauncher(fs::current_path(ec), ownDir, pathVariable ? pathVariable : "");
        std::string passedOver;
        for (const fs::path& p : search.passedOver)
            passedOver += "\n  no se inicia " + p.string() +
                          ": cualquiera puede modificarlo (quite ese permiso con chmod o-w)";
        path = search.found;
        if (!path) {
            why = "no se encuentra el lanzador " + name +
                  " (MENU.exe o MENU) en el directorio de trabajo, junto a este programa ni en "
                  "el PATH" +
                  passedOver;
            return;
        }
        if (!passedOver.empty())
            std::cerr << "se inicia " << path->string() << passedOver << "\n";
    } else {
        if (!ownDir.empty())
            path = findExecutable(ownDir, name);
        if (!path) {
            why =
                "no se encuentra el programa " + name + " en " +
                (ownDir.empty() ? std::string("el directorio de este programa") : ownDir.string());
            return;
        }
    }
    if (shownOn == Display::Window || shownOn == Display::Terminal)
        ::setenv(kDisplayVariable, shownOn == Display::Window ? "window" : "terminal", 1);
    const std::string program = path->string();
    char* const args[] = {const_cast<char*>(program.c_str()), nullptr};
    ::execv(program.c_str(), args);
    why = "no se puede iniciar " + program + ": " + std::strerror(errno);
}

} // namespace frontend
