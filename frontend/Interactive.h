#pragma once
#include <memory>
#include <string>

#include "Device.h"

namespace frontend {

enum class Display { Automatic, Window, Terminal, None };

// A device that shows the picture to a person: the window when one can be
// opened (or was asked for), else the terminal. Null, with `why` set, when
// none can be had.
std::unique_ptr<console::Device> makeInteractiveDevice(Display display, std::string& why);

// Ends this process by starting the launcher `name`; returns only on failure.
void startLauncher(const std::string& name, const char* argv0);

} // namespace frontend
