/*
 * Shows the program's grid in a browser through a WebServer and turns what the page sends into
 * keys for the program. Opening takes a listening socket, inherited through environment variables
 * or newly bound, and starts the server, whose thread adds to keys_ under mutex_ and wakes
 * waitKey. On the program's side, waitKey and pollKey publish the screen, handing over only what
 * differs from the last one sent. The destructor stops the server before it writes the socket and
 * its details into the environment, where a later open with `takeOver` finds them.
 */
#include "WebDevice.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Framebuffer.h"

namespace frontend {
namespace {

using console::Framebuffer;

constexpr const char* kLoopback = "127.0.0.1";

// An unset variable and an empty one both give empty text, so callers test for emptiness alone.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// 128 random bits as 32 hexadecimal digits; empty when the system gives none.
std::string randomToken() {
    unsigned char bytes[16];
    std::size_t got = 0;
    // getrandom may give fewer bytes than asked, so the loop goes on from `got` until all 16 are
    // there. A call interrupted by a signal is tried again; another failure gives the empty text
    // that open reports as an error.
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return {};
        got += static_cast<std::size_t>(n);
    }
    static const char digits[] = "0123456789abcdef";
    std::string token;
    for (const unsigned char b : bytes) {
        // High half first, so that the byte 0x3F gives "3f".
        token += digits[b >> 4];
        token += digits[b & 15];
    }
    return token;
}

// An IP address as written on the command line ("[::1]" as "::1").
struct Address {
    sockaddr_storage storage{};
    socklen_t length = 0;
    bool v6 = false;
};

// Takes numeric addresses only, since inet_pton looks up no names: "localhost" gives nullopt. The
// port stays zero until setPort fills it in.
std::optional<Address> parseAddress(std::string text) {
    if (text.size() > 2 && text.front() == '[' && text.back() == ']')
        text = text.substr(1, text.size() - 2);
    Address address;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&address.storage);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&address.storage);
    if (::inet_pton(AF_INET, text.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        address.length = sizeof(sockaddr_in);
        return address;
    }
    if (::inet_pton(AF_INET6, text.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        address.length = sizeof(sockaddr_in6);
        address.v6 = true;
        return address;
    }
    return std::nullopt;
}

void setPort(Address& address, int port) {
    // Socket addresses hold the port in network byte order: 8640 is 0x21C0, stored as the bytes 21
    // C0.
    const auto net = htons(static_cast<std::uint16_t>(port));
    if (address.v6)
        reinterpret_cast<sockaddr_in6*>(&address.storage)->sin6_port = net;
    else
        reinterpret_cast<sockaddr_in*>(&address.storage)->sin_port = net;
}

// The port a socket is bound to; 0 when it cannot be read.
int boundPort(int socket) {
    sockaddr_storage storage{};
    socklen_t length = sizeof storage;
    // Asking the socket gives the real number even when it was bound to port 0 or inherited from
    // another program.
    if (::getsockname(socket, reinterpret_cast<sockaddr*>(&storage), &length) != 0)
        return 0;
    if (storage.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<sockaddr_in6*>(&storage)->sin6_port);
    return ntohs(reinterpret_cast<sockaddr_in*>(&storage)->sin_port);
}

// A socket listening on `address` and `port`; when that port is taken, on a
// free one, saying so. The error says why there is none.
console::Expected<int> listenOn(const std::string& written, Address address, int port) {
    // Closed on exec from the start, so that a program started meanwhile does not inherit it; the
    // destructor of WebDevice lifts this when handing it on.
    const int socket =
        ::socket(address.v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (socket < 0)
        return console::Error{std::string("no se puede crear el servidor: ") +
                              std::strerror(errno)};
    // Lets the port be bound again while connections of an earlier run linger in TIME_WAIT; else
    // bind could find it taken.
    const int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    setPort(address, port);
    int bound = ::bind(socket, reinterpret_cast<sockaddr*>(&address.storage), address.length);
    // Port 0 makes the system choose a free one. Any other error, such as a port that needs
    // privileges, goes to the report below without a second try.
    if (bound != 0 && errno == EADDRINUSE && port != 0) {
        std::cerr << "el puerto " << port << " está ocupado; se usa otro libre\n";
        setPort(address, 0);
        bound = ::bind(socket, reinterpret_cast<sockaddr*>(&address.storage), address.length);
    }
    if (bound != 0 || ::listen(socket, 16) != 0) {
        // Taken before close, which may change errno.
        const std::string why = std::strerror(errno);
        ::close(socket);
        return console::Error{"no se puede servir en " + written + ":" + std::to_string(port) +
                              ": " + why};
    }
    return socket;
}

// The listening socket a program handed on, when the environment names one
// that is that.
std::optional<int> handedOnSocket() {
    const std::string text = environment(kWebSocketVariable);
    int socket = -1;
    // The whole text must be a number: "7" gives 7, while "7x" stops before the end and is turned
    // down. Descriptors 0 to 2 are the standard streams.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), socket);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || socket < 3)
        return std::nullopt;
    int listening = 0;
    socklen_t length = sizeof listening;
    // The number may by now name another file or nothing. getsockopt fails on what is no socket,
    // and SO_ACCEPTCONN is zero for one that does not listen; open then starts a server of its
    // own.
    if (::getsockopt(socket, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) != 0 || !listening)
        return std::nullopt;
    ::fcntl(socket, F_SETFD, FD_CLOEXEC); // no further than the next program that asks for it
    return socket;
}

} // namespace

console::Expected<std::unique_ptr<WebDevice>>
WebDevice::open(const WebOptions& options, std::string_view title, bool takeOver) {
    std::optional<int> socket = takeOver ? handedOnSocket() : std::nullopt;
    std::string token, browser;
    std::filesystem::path sheet;
    if (socket) {
        // The page already open goes on using its old address, so the token must stay the same or
        // it would be shut out.
        token = environment(kWebTokenVariable);
        browser = environment(kWebBrowserVariable);
        sheet = environment(kWebSheetVariable);
    } else {
        const std::string written = options.address.value_or(kLoopback);
        const auto address = parseAddress(written);
        if (!address)
            return console::Error{"no se puede servir en " + written +
                                  ": no es una dirección IP (como 127.0.0.1 o 0.0.0.0)"};
        const int port = options.port.value_or(kDefaultWebPort);
        auto listening = listenOn(written, *address, port);
        if (!listening)
            return listening.error();
        socket = *listening;
        if (options.address) {
            token = randomToken();
            if (token.empty()) {
                ::close(*socket);
                return console::Error{"no se puede hacer la clave de acceso del servidor"};
            }
        }
        const std::string host = address->v6 ? "[" + written + "]" : written;
        // The port is read back because listenOn may have moved to a free one.
        std::string url = "http://" + host + ":" + std::to_string(boundPort(*socket)) + "/";
        if (!token.empty())
            url += "?token=" + token;
        std::cout << title << " en el navegador: " << url << "\n";
        if (written == "0.0.0.0" || written == "::" || written == "[::]")
            std::cout << "(en todas las interfaces: abra la dirección con la de esta máquina)\n";
        std::cout.flush();
    }

    std::unique_ptr<WebDevice> device(new WebDevice(*socket, token));
    device->sheet_ = sheet;
    WebServer::Settings settings;
    // The server works on a duplicate, so this descriptor stays open after the server ends and can
    // be handed on.
    settings.listeningSocket = *socket;
    settings.port = boundPort(*socket);
    settings.token = token;
    settings.reservedBrowser = browser;
    settings.title = std::string(title);
    // Only the exact value "0" stops the blinking; an unset variable leaves it on.
    settings.cursorBlinks = environment("SUITE_CURSOR_BLINK") != "0";
    settings.sheet = sheet;
    std::string error;
    // The function below runs on the server's thread. The plain pointer holds because the device's
    // destructor ends that thread before the members go. The lock is released before notifying, so
    // the woken waitKey need not wait for it.
    WebDevice* const receiver = device.get();
    device->server_ = WebServer::start(
        std::move(settings),
        [receiver](console::Key key) {
            {
                std::lock_guard lock(receiver->mutex_);
                receiver->keys_.push_back(key);
            }
            receiver->keyArrived_.notify_one();
        },
        error);
    if (!device->server_)
        return console::Error{error};
    return device;
}

WebDevice::WebDevice(int listeningSocket, std::string token)
    : listeningSocket_(listeningSocket), token_(std::move(token)),
      timer_(std::chrono::milliseconds(30)) {}

// The order matters: the browser is asked for while the server still exists, then the reset joins
// its thread, so no key arrives after it. When the server did not start, the browser is left
// empty.
WebDevice::~WebDevice() {
    std::string browser;
    if (server_) {
        browser = server_->controllingBrowser();
        server_.reset();
    }
    // Handed on to the program this one may start next: the same socket, and
    // who may come back to it. A process that ends instead closes it.
    ::fcntl(listeningSocket_, F_SETFD, 0);
    ::setenv(kWebSocketVariable, std::to_string(listeningSocket_).c_str(), 1);
    ::setenv(kWebTokenVariable, token_.c_str(), 1);
    ::setenv(kWebBrowserVariable, browser.c_str(), 1);
    ::setenv(kWebSheetVariable, sheet_.c_str(), 1);
}

// Runs on the program's thread and must be called without mutex_ held, as it takes no lock: sent_,
// entry_ and entrySent_ belong to that thread alone.
void WebDevice::publish(const console::Screen& screen) {
    timer_.restart();
    const std::uint8_t* picture = screen.picture().data();
    constexpr std::size_t size =
        static_cast<std::size_t>(Framebuffer::kWidth) * Framebuffer::kHeight;
    if (sent_.size() != size || std::memcmp(sent_.data(), picture, size) != 0) {
        auto packed = std::make_shared<std::string>(size / 2, '\0');
        // Two pixels go into each byte, the first in the high half: colours 3 and 12 give 0x3C.
        // The masks keep one pixel from spilling into the other.
        for (std::size_t i = 0; i < size; i += 2)
            (*packed)[i / 2] = static_cast<char>(((picture[i] & 15) << 4) | (picture[i + 1] & 15));
        sent_.assign(picture, picture + size);
        server_->showPicture(std::move(packed));
    }
    // The page gets the cell and the row count in one message, so a change of either sends both.
    // entrySent_ starts empty, so the first call sends even when there is no cell.
    const std::pair<std::optional<Cell>, int> entry{entry_, screen.rows()};
    if (entrySent_ != entry) {
        server_->showEntry(entry_, screen.rows());
        entrySent_ = entry;
    }
}

// Gives the oldest key. A timeout of zero or less waits without limit.
console::Device::WaitResult WebDevice::waitKey(const console::Screen& screen, int timeoutMs) {
    std::unique_lock lock(mutex_);
    // Keys typed ahead are given at once; the picture keeps up at a steady rate.
    if (keys_.empty() || timer_.due()) {
        // Unlocked while the picture is compared and packed, so that the server's thread can go on
        // adding keys.
        lock.unlock();
        publish(screen);
        lock.lock();
    }
    // Tested before sleeping as well as after each waking, so a key that came during the publish
    // is not missed.
    const auto ready = [this] { return !keys_.empty(); };
    if (timeoutMs > 0) {
        if (!keyArrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready))
            return {WaitStatus::TimedOut, {}};
    } else {
        keyArrived_.wait(lock, ready);
    }
    const console::Key key = keys_.front();
    keys_.pop_front();
    return {WaitStatus::GotKey, key};
}

std::optional<console::Key> WebDevice::pollKey(const console::Screen& screen) {
    if (!timer_.due())
        return std::nullopt; // between passes: one load, nothing more
    publish(screen);
    std::lock_guard lock(mutex_);
    return interruptingKey(keys_);
}

// Only remembered here; the next publish sends it, so several changes between two pictures cost
// one message.
void WebDevice::markEntry(std::optional<Cell> cell) {
    entry_ = cell;
}

void WebDevice::signalRefused() {
    server_->flashRefused();
}

// Made absolute because the server reads the file later, on request, and the path may pass to
// another program: a change of working directory would break a relative one.
void WebDevice::offerSheet(const std::filesystem::path& pdf) {
    std::error_code ec;
    sheet_ = std::filesystem::absolute(pdf, ec);
    if (ec)
        sheet_ = pdf;
    server_->offerSheet(sheet_);
}

} // namespace frontend

// Fills one of the two fields and leaves the other as it was: a null device means that the error
// tells why.
void suiteOpenWeb(const frontend::WebOptions& options, std::string_view title, bool takeOver,
                  frontend::WebOpening& opening) {
    auto device = frontend::WebDevice::open(options, title, takeOver);
    if (device)
        opening.device = *std::move(device);
    else
        opening.error = device.error().message;
}
