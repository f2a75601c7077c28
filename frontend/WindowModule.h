#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "Device.h"

namespace frontend {

// The window device is built as a module of its own, loaded only when a
// window is asked for, so that a scripted or terminal run never loads SDL
// and the many libraries behind it. What the module and the programs agree
// on: its file, beside the programs, and its one function.
inline constexpr const char* kWindowModuleFile = "suite_window.so";
inline constexpr const char* kOpenWindowFunction = "suiteOpenWindow";

// What opening a window gives: the device, or why there is none.
struct WindowOpening {
    std::unique_ptr<console::Device> device;
    std::string error;
};

} // namespace frontend

// The module's function: opens the window titled `title` (WindowDevice::open).
// Both sides are built together from this header, so C++ types may cross.
extern "C" void suiteOpenWindow(std::string_view title, frontend::WindowOpening& opening);
using OpenWindowFunction = decltype(&suiteOpenWindow);
