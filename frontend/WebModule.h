#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Device.h"

namespace frontend {

// The browser front end is a module of its own, as the window is (see
// WindowModule.h), loaded only when a program is shown in a browser: the
// HTTP and WebSocket code stays out of every other run. What the module and
// the programs agree on: its file, beside the programs, its one function and
// what that takes and gives.
inline constexpr const char* kWebModuleFile = "suite_web.so";
inline constexpr const char* kOpenWebFunction = "suiteOpenWeb";

// The port served when none is given; when it is taken, a free one is.
inline constexpr int kDefaultWebPort = 8640;

// Where the page is served. Without an address, on 127.0.0.1 with no token:
// only this machine reaches it. Any other address asks a token that the
// printed address carries.
struct WebOptions {
    std::optional<std::string> address; // --listen ADDR
    std::optional<int> port;            // --port N (0: any free port)
    bool operator==(const WebOptions&) const = default;
};

// What opening the server gives: the device, or why there is none.
struct WebOpening {
    std::unique_ptr<console::Device> device;
    std::string error;
};

// How the server is taken on by the next program (the launcher, or a program
// started from it), so that the same page goes on showing the suite: the
// listening socket stays open across the start of that program, named with
// the token and the browser that controls the page in these environment
// variables, which the device sets when it closes.
inline constexpr const char* kWebSocketVariable = "SUITE_WEB_SOCKET";
inline constexpr const char* kWebTokenVariable = "SUITE_WEB_TOKEN";
inline constexpr const char* kWebBrowserVariable = "SUITE_WEB_BROWSER";
inline constexpr const char* kWebSheetVariable = "SUITE_WEB_SHEET";

} // namespace frontend

// The module's function: serves the program titled `title` as `options` say,
// or, when `takeOver` and the environment names a server handed on, goes on
// with that one.
extern "C" void suiteOpenWeb(const frontend::WebOptions& options, std::string_view title,
                             bool takeOver, frontend::WebOpening& opening);
using OpenWebFunction = decltype(&suiteOpenWeb);
