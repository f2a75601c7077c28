#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "Device.h"
#include "Expected.h"
#include "WebModule.h"

namespace frontend {

enum class Display { Automatic, Window, Terminal, Web, None };

// The environment variable through which a program tells the next program
// it starts (the launcher, or a program chosen in it) where it was shown,
// so that the suite stays in one front end: "window", "terminal" or "web"
// (the browser's server then taken over, see WebModule.h).
inline constexpr const char* kDisplayVariable = "SUITE_DISPLAY";

// A device that shows the picture to a person, and where it shows it.
struct InteractiveDevice {
    std::unique_ptr<console::Device> device;
    Display shownOn = Display::None;
};

// The window, terminal or browser device asked for. Automatic: the front end
// named by SUITE_DISPLAY if it can be had; else the window when this build
// has one and a display is there ($DISPLAY or $WAYLAND_DISPLAY) and the
// window opens; else the terminal when standard input and output are one.
// The error says why when none can be had. `title` names the window or page;
// `web` says where the browser's page is served.
console::Expected<InteractiveDevice> makeInteractiveDevice(Display display, std::string_view title,
                                                           const WebOptions& web = {});

// Ends this process by starting the program `name` with no arguments, in
// the front end given: the launcher (MENU.exe or MENU in any case) found in
// the working directory, the program's own directory or the PATH; any other
// program from this program's own directory. Returns only when it could not
// be started, with the reason.
[[nodiscard]] console::Error startProgram(const std::string& name, Display shownOn,
                                          const char* argv0);

} // namespace frontend
