#include "Interactive.h"

namespace frontend {

std::unique_ptr<console::Device> makeInteractiveDevice(Display, std::string& why) {
    why = "no interactive display is built into this program; use --keys";
    return nullptr;
}

void startLauncher(const std::string&, const char*) {}

} // namespace frontend
