#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Device.h"
#include "Keys.h"

namespace frontend {

// The HTTP and WebSocket server of the browser front end (Boost.Beast), on a
// thread of its own. It serves the page, the stream of one page that
// controls the program, and the newest workshop sheet's PDF; nothing else of
// the file system. A stream carries the picture (640 x 480, two pixels a
// byte, compressed by the WebSocket's own deflate), where typing goes and
// the refused-value flash to the page, and the keys back. One browser
// controls the program: a page of another browser is told so and shown
// nothing; another tab of the same browser takes the program over.
class WebServer {
  public:
    struct Settings {
        int listeningSocket = -1; // listening already; the server works on a copy of it
        int port = 0;
        std::string token;           // empty: served on loopback, names checked instead
        std::string reservedBrowser; // the browser that controlled the page before this program
        std::string title;
        bool cursorBlinks = true;
        std::filesystem::path sheet; // the newest workshop sheet's PDF, if any
    };
    using KeySink = std::function<void(console::Key)>;

    // The error says why the server cannot work on the socket.
    static std::unique_ptr<WebServer> start(Settings settings, KeySink keys, std::string& error);
    // Closes every connection (the page reconnects to the next program, if
    // one takes the socket over) and stops the thread.
    ~WebServer();

    // The picture, 640 x 480 colour indices two to a byte, high nibble first.
    void showPicture(std::shared_ptr<const std::string> packed);
    void showEntry(std::optional<console::Device::Cell> cell, int gridRows);
    void flashRefused();
    void offerSheet(const std::filesystem::path& pdf);
    // The browser that controls the page (or did last); once stopped.
    std::string controllingBrowser() const;

    struct Impl;

  private:
    explicit WebServer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace frontend
