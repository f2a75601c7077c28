#pragma once
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Device.h"
#include "Expected.h"
#include "KeyQueue.h"
#include "PresentTimer.h"
#include "WebModule.h"
#include "WebServer.h"

namespace frontend {

// The picture in a browser: a small server (WebServer) that a page of one
// browser connects to; keys come from that page. The picture is sent when the
// program waits for a key and every 30 ms or so during long work, only when it
// changed; the page draws the cursor and the refused-value flash over it, never
// in it. Between the passes of long work only a function key or PrintScreen
// typed first is given (see KeyQueue.h). A page that goes away leaves the
// program waiting for the next one: nothing ends the run but the program.
//
// When the program ends by starting another, the server's listening socket
// is left open for it (see WebModule.h), so the page goes on with that one.
class WebDevice : public console::Device {
  public:
    // Serves as `options` say, or goes on with the server handed on when
    // `takeOver` (else as without it). Says the address to open on standard
    // output. The error says why no server can be had.
    static console::Expected<std::unique_ptr<WebDevice>>
    open(const WebOptions& options, std::string_view title, bool takeOver);
    ~WebDevice() override;

    WaitResult waitKey(const console::Screen& screen, int timeoutMs) override;
    std::optional<console::Key> pollKey(const console::Screen& screen) override;
    void markEntry(std::optional<Cell> cell) override;
    void signalRefused() override;
    void offerSheet(const std::filesystem::path& pdf) override;

  private:
    WebDevice(int listeningSocket, std::string token);
    // Sends the picture when it changed, and where typing goes.
    void publish(const console::Screen& screen);

    int listeningSocket_;
    std::string token_;
    std::filesystem::path sheet_;
    std::mutex mutex_;
    std::condition_variable keyArrived_;
    KeyQueue keys_; // guarded by mutex_: the server's thread adds to it
    std::unique_ptr<WebServer> server_;
    PresentTimer timer_;
    std::vector<std::uint8_t> sent_; // the picture last sent
    std::optional<Cell> entry_;
    std::optional<std::pair<std::optional<Cell>, int>> entrySent_;
};

} // namespace frontend
