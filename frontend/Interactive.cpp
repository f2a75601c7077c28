#include "Interactive.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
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
    why = "this build has no window front end (SDL2 was not found when it was built)";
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
        why = "no display asked for";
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
        windowWhy = "no graphical display ($DISPLAY and $WAYLAND_DISPLAY are not set)";
    }
    if (auto device = openTerminal(terminalWhy); device.device)
        return device;
    why = "nothing to show the program on: " + windowWhy + ", and " + terminalWhy +
          "; a scripted run needs --keys FILE";
    return {};
}

void startProgram(const std::string& name, Display shownOn, const char* argv0, std::string& why) {
    const fs::path ownDir = ownDirectory(argv0);
    std::optional<fs::path> path;
    if (isLauncherName(name)) {
        const char* pathVariable = std::getenv("PATH");
        std::error_code ec;
        path = findLauncher(fs::current_path(ec), ownDir, pathVariable ? pathVariable : "");
        if (!path) {
            why = "the launcher " + name +
                  " (MENU.exe or MENU) is not in the working directory, beside this program or "
                  "in the PATH";
            return;
        }
    } else {
        if (!ownDir.empty())
            path = findExecutable(ownDir, name);
        if (!path) {
            why = "the program " + name + " is not in " +
                  (ownDir.empty() ? std::string("this program's directory") : ownDir.string());
            return;
        }
    }
    if (shownOn == Display::Window || shownOn == Display::Terminal)
        ::setenv(kDisplayVariable, shownOn == Display::Window ? "window" : "terminal", 1);
    const std::string program = path->string();
    char* const args[] = {const_cast<char*>(program.c_str()), nullptr};
    ::execv(program.c_str(), args);
    why = "cannot start " + program + ": " + std::strerror(errno);
}

} // namespace frontend
