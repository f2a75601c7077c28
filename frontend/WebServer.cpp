/*
 * Serves one page over HTTP and lets one WebSocket stream at a time control the program, taking
 * pictures out and keys in. The state lives in WebServer::Impl, whose handlers run one after
 * another on a single thread; the show and offer methods post their work there, so no lock is
 * needed. A connection begins as an HttpSession, and an upgrade that passes the checks moves its
 * socket into a StreamSession, which admit accepts or turns away. Messages to the page go through
 * sendToController into the stream's queue; those from it go through received to the key sink.
 */
#include "WebServer.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <thread>
#include <unordered_set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "Palette.h"
#include "WebAccess.h"
#include "WebMessages.h"
#include "WebPage.h"

namespace frontend {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
using Request = http::request<http::empty_body>;

// How a stream is closed, as the page reads it.
constexpr std::uint16_t kCloseBusy = 4001;  // another browser controls the program
constexpr std::uint16_t kCloseTaken = 4002; // another tab of this browser took it over
// How long the browser that controlled the page before this program started
// has to come back alone.
constexpr auto kReservedFor = std::chrono::seconds(10);
// More connections at once than a page and a few tries need are refused.
constexpr int kMostConnections = 32;
// A request is a line and a few headers: this is far more.
constexpr std::uint32_t kMostHeaderBytes = 16 * 1024;

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The whole of a regular file, read without following a link; nullopt when it
// cannot be read.
std::optional<std::string> readRegularFile(const std::filesystem::path& path) {
    // O_NOFOLLOW makes the open fail when the last part of the path is a link. O_NONBLOCK keeps it
    // from hanging on a FIFO, which the check below then turns down.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    std::optional<std::string> content;
    // The open descriptor is checked, not the path, so what is checked is what is read. An empty
    // file gives empty text, not nullopt.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        content.emplace();
        char block[65536];
        for (;;) {
            const ssize_t got = ::read(fd, block, sizeof block);
            if (got < 0 && errno == EINTR)
                continue;
            // An error halfway drops what was gathered: the caller gets the whole file or nothing.
            if (got < 0)
                content.reset();
            if (got <= 0)
                break;
            content->append(block, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    return content;
}

// Neither text is escaped, so callers pass fixed text that is valid HTML.
std::string textPage(std::string_view heading, std::string_view text) {
    return "<!DOCTYPE html><html lang=\"es\"><head><meta charset=\"utf-8\"><title>" +
           std::string(heading) + "</title></head><body><h1>" + std::string(heading) + "</h1><p>" +
           std::string(text) + "</p></body></html>\n";
}

// Declared ahead because Impl holds sets of them, while their own code needs Impl complete.
class StreamSession;
class HttpSession;

} // namespace

// What the connections share. Sessions and handlers refer to it by plain reference or pointer, so
// it must outlive the thread; the destructor of WebServer joins that first.
struct WebServer::Impl {
    // `settings` is declared first and so is filled first: browser and sheet read it there, not
    // from the `s` moved away. The reserved time counts from here.
    explicit Impl(Settings s, KeySink k)
        : settings(std::move(s)), keys(std::move(k)), acceptor(io),
          reservedUntil(Clock::now() + kReservedFor), browser(settings.reservedBrowser),
          sheet(settings.sheet) {}

    void accept();
    void shutDown();
    // Once stopping, the thread may end when the last connection has closed.
    void endWhenClosed();
    // What the server holds, as text messages to a page: once a page controls.
    std::string helloMessage() const;
    std::string entryMessage() const;
    std::string sheetMessage() const;
    void sendToController(std::shared_ptr<const std::string> message, bool picture);
    // A stream that opened: it controls the program, or is told why not.
    void admit(const std::shared_ptr<StreamSession>& session);
    void left(const StreamSession* session);
    void received(const StreamSession* session, std::string_view message);
    http::response<http::string_body> answer(const Request& request);

    Settings settings;
    KeySink keys;
    // Declared before the acceptor, the sessions and the timer, which work on it, so that it is
    // destroyed after them.
    net::io_context io{1};
    tcp::acceptor acceptor;
    std::thread thread;
    // Open connections of both kinds. accept counts up, HttpSession::end and left count down, and
    // the change from request to stream leaves the number as it is.
    int connections = 0;
    bool stopping = false;
    // Kept so that shutDown can reach them. A pending handler holds its own share, so a session
    // erased here lives until that handler is done.
    std::unordered_set<std::shared_ptr<HttpSession>> requests;
    std::unordered_set<std::shared_ptr<StreamSession>> streams;
    // Weak, so the place becomes free by itself once a stream has ended and its last handler is
    // gone.
    std::weak_ptr<StreamSession> controller;
    std::optional<net::steady_timer> deadline; // while stopping
    Clock::time_point reservedUntil;
    std::string browser; // the browser that controls the page, or did last
    // The latest one, kept for a page that connects later.
    std::shared_ptr<const std::string> picture;
    std::optional<console::Device::Cell> entry;
    int gridRows = 60;
    std::filesystem::path sheet;
};

namespace {

using Impl = WebServer::Impl;

// A message waiting to be written on a stream.
struct Outgoing {
    // Shared with Impl and with other queues, so a picture is not copied; the bytes must live
    // until the write has ended.
    std::shared_ptr<const std::string> data;
    bool binary = false;
    bool picture = false;
};

// One WebSocket: written one message at a time, in order, except that a
// picture still waiting is replaced by a newer one (a slow page sees the
// latest, never a backlog); keys read and handed to the server.
class StreamSession : public std::enable_shared_from_this<StreamSession> {
  public:
    StreamSession(tcp::socket socket, Impl& server) : ws_(std::move(socket)), server_(server) {}

    // Completes the handshake from the request that HttpSession has already read off the socket.
    // The stream joins the controller's place only after the handshake succeeds.
    void run(Request request, std::string browser) {
        browser_ = std::move(browser);
        websocket::stream_base::timeout timeout{};
        timeout.handshake_timeout = std::chrono::seconds(5);
        // With pings on, a page that is merely quiet answers and stays, while one that has
        // vanished makes the pending read fail, which leads to end.
        timeout.idle_timeout = std::chrono::seconds(30);
        timeout.keep_alive_pings = true;
        ws_.set_option(timeout);
        websocket::permessage_deflate deflate;
        deflate.server_enable = true;
        ws_.set_option(deflate);
        ws_.read_message_max(64 * 1024);
        ws_.async_accept(request, [self = shared_from_this()](beast::error_code ec) {
            if (ec)
                return self->end();
            self->server_.admit(self);
            // A stream just refused is not read for keys; async_close itself takes in the page's
            // close frame.
            if (!self->closing_)
                self->read();
        });
    }
    const std::string& browser() const { return browser_; }

    // The front of the queue is the message being written and stays there until its handler
    // removes it. Only a send that finds the queue empty starts a write, since a WebSocket stream
    // allows one at a time.
    void send(std::shared_ptr<const std::string> data, bool binary, bool picture) {
        if (closing_)
            return;
        // The front is being written and must not change, hence the size test. With an entry being
        // written and picture A waiting, picture B takes A's place; with A itself being written, B
        // is added behind it. A text queued after a waiting picture keeps its order, so B then
        // goes behind that text.
        if (picture && queue_.size() > 1 && queue_.back().picture) {
            queue_.back().data = std::move(data);
            return;
        }
        queue_.push_back({std::move(data), binary, picture});
        if (queue_.size() == 1)
            writeNext();
    }
    // Closes after what is queued has been written.
    void close(std::uint16_t code, std::string reason) {
        if (closing_)
            return;
        // From here send drops what it is given, and a second close changes nothing: the first
        // code stands. If a write is under way, its handler starts the close when the queue is
        // empty.
        closing_ = true;
        closeReason_.code = code;
        closeReason_.reason = reason;
        if (queue_.empty())
            writeClose();
    }

  private:
    void read() {
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec)
                return self->end();
            // Copied out before the buffer is emptied for the next read. Each read starts the
            // next, so messages are handled in the order they came.
            const std::string message = beast::buffers_to_string(self->buffer_.data());
            self->buffer_.consume(self->buffer_.size());
            self->server_.received(self.get(), message);
            self->read();
        });
    }
    void writeNext() {
        // The write refers to the bytes of this entry without copying them, so it is removed only
        // in the handler.
        const Outgoing& next = queue_.front();
        ws_.binary(next.binary);
        ws_.async_write(net::buffer(*next.data),
                        [self = shared_from_this()](beast::error_code ec, std::size_t) {
                            if (ec)
                                return self->end();
                            self->queue_.pop_front();
                            if (!self->queue_.empty())
                                self->writeNext();
                            else if (self->closing_)
                                self->writeClose();
                        });
    }
    // The outcome does not matter: answered or failed, the socket is closed next.
    void writeClose() {
        ws_.async_close(closeReason_,
                        [self = shared_from_this()](beast::error_code) { self->end(); });
    }
    // A read, a write and a close under way can each fail and come here; only the first counts, so
    // the connection is counted down once. The calling handler holds a share, so the erase in left
    // does not destroy this object while it runs.
    void end() {
        if (ended_)
            return;
        ended_ = true;
        closing_ = true;
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
        server_.left(this);
    }

    websocket::stream<beast::tcp_stream> ws_;
    Impl& server_;
    beast::flat_buffer buffer_;
    std::deque<Outgoing> queue_;
    websocket::close_reason closeReason_;
    std::string browser_;
    bool closing_ = false;
    bool ended_ = false;
};

// One HTTP connection: requests read one after another, each answered, until
// it closes or asks for a stream.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
  public:
    HttpSession(tcp::socket socket, Impl& server) : stream_(std::move(socket)), server_(server) {}

    void read() {
        // A parser takes a single message, so each request gets a new one. The buffer stays, as it
        // may already hold the start of the next request.
        parser_.emplace();
        parser_->header_limit(kMostHeaderBytes);
        parser_->body_limit(0);
        // Set anew for each request, this also drops a kept connection on which nothing more
        // comes.
        stream_.expires_after(std::chrono::seconds(30));
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) {
                             if (ec)
                                 return self->end();
                             self->onRequest(self->parser_->release());
                         });
    }
    // Can run twice: shutDown calls it, and closing the socket makes the pending read or write
    // fail and call it again. Counting down only when the erase found something keeps the number
    // right.
    void end() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream_.socket().close(ignored);
        if (server_.requests.erase(shared_from_this()))
            --server_.connections;
        server_.endWhenClosed();
    }

  private:
    void onRequest(Request request) {
        if (websocket::is_upgrade(request)) {
            const auto target = std::string_view(request.target().data(), request.target().size());
            const auto browser = queryValue(target, "browser");
            // An upgrade passes the same checks as a page. Only the status matters when it is
            // granted; the body is dropped.
            auto response = server_.answer(request);
            if (response.result() == http::status::ok && browser && browserName(*browser)) {
                stream_.expires_never();
                auto stream = std::make_shared<StreamSession>(stream_.release_socket(), server_);
                // The connection changes its kind and is still counted; left will count it down.
                // The running handler keeps this session alive after the erase.
                server_.requests.erase(shared_from_this());
                server_.streams.insert(stream);
                stream->run(std::move(request), std::string(*browser));
                return;
            }
            // Allowed, but without a valid browser name there is nothing for admit to compare, so
            // the answer is a 400.
            if (response.result() == http::status::ok)
                response =
                    http::response<http::string_body>{http::status::bad_request, request.version()};
            response.keep_alive(false);
            return respond(std::move(response));
        }
        respond(server_.answer(request));
    }
    void respond(http::response<http::string_body> response) {
        response.prepare_payload();
        // Kept in a member because async_write only refers to the message, which must live until
        // the handler runs.
        response_ = std::make_shared<http::response<http::string_body>>(std::move(response));
        http::async_write(stream_, *response_,
                          [self = shared_from_this()](beast::error_code ec, std::size_t) {
                              if (ec || !self->response_->keep_alive() || self->server_.stopping)
                                  return self->end();
                              self->read();
                          });
    }

    beast::tcp_stream stream_;
    Impl& server_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::empty_body>> parser_;
    std::shared_ptr<http::response<http::string_body>> response_;
};

} // namespace

void WebServer::Impl::accept() {
    // One accept waits at a time and its handler starts the next, after an error too, so that a
    // passing failure does not end the service. When stopping none is started, which lets the
    // thread finish.
    acceptor.async_accept([self = this](beast::error_code ec, tcp::socket socket) {
        if (self->stopping)
            return;
        if (!ec) {
            ::fcntl(socket.native_handle(), F_SETFD, FD_CLOEXEC);
            if (self->connections >= kMostConnections) {
                beast::error_code ignored;
                socket.close(ignored);
            } else {
                ++self->connections;
                auto session = std::make_shared<HttpSession>(std::move(socket), *self);
                self->requests.insert(session);
                session->read();
            }
        }
        self->accept();
    });
}

std::string WebServer::Impl::helloMessage() const {
    std::string palette;
    for (const std::uint32_t rgb : console::kPalette) {
        char colour[16];
        // Six digits with leading zeros: 0x0000AA gives "#0000AA".
        std::snprintf(colour, sizeof colour, "\"#%06X\"", static_cast<unsigned>(rgb));
        palette += (palette.empty() ? "" : ",") + std::string(colour);
    }
    return "{\"title\":" + jsonString(settings.title) + ",\"palette\":[" + palette +
           "],\"blink\":" + (settings.cursorBlinks ? "true" : "false") + "}";
}

// With row 5, column 12 and 60 rows this gives {"entry":[5,12],"rows":60}.
std::string WebServer::Impl::entryMessage() const {
    if (!entry)
        return "{\"entry\":null,\"rows\":" + std::to_string(gridRows) + "}";
    return "{\"entry\":[" + std::to_string(entry->row) + "," + std::to_string(entry->column) +
           "],\"rows\":" + std::to_string(gridRows) + "}";
}

// Tells the page only the file's name, without its directory; the content is had from /sheet.
std::string WebServer::Impl::sheetMessage() const {
    return "{\"sheet\":" +
           (sheet.empty() ? std::string("null") : jsonString(sheet.filename().string())) + "}";
}

// Without a controller the message is dropped; admit sends the state held here to the next one.
// Pictures are the binary messages, so one flag serves for both.
void WebServer::Impl::sendToController(std::shared_ptr<const std::string> message, bool isPicture) {
    if (const auto session = controller.lock())
        session->send(std::move(message), isPicture, isPicture);
}

void WebServer::Impl::admit(const std::shared_ptr<StreamSession>& session) {
    const auto current = controller.lock();
    const bool sameBrowser = session->browser() == browser;
    const bool reserved = !browser.empty() && Clock::now() < reservedUntil;
    // While browser A controls, B is closed with 4001, but another tab of A goes on. With no
    // controller, B is still turned away if A is the browser remembered and the reserved time has
    // not passed; after that anyone may come in.
    if ((current && !sameBrowser) || (!current && reserved && !sameBrowser)) {
        session->close(kCloseBusy, "otro navegador controla el programa");
        return;
    }
    if (current)
        current->close(kCloseTaken, "otra pestaña controla el programa");
    // Replaced while the old stream is still closing: from here on received ignores what that one
    // sends.
    controller = session;
    browser = session->browser();
    auto text = [&](std::string message) {
        session->send(std::make_shared<const std::string>(std::move(message)), false, false);
    };
    // The palette goes before the picture, whose pixels are indices into it.
    text(helloMessage());
    if (picture)
        session->send(picture, true, true);
    text(entryMessage());
    text(sheetMessage());
}

// `browser` keeps its value, so that the same browser can be recognised when it comes back or the
// next program starts.
void WebServer::Impl::left(const StreamSession* session) {
    for (auto it = streams.begin(); it != streams.end(); ++it) {
        if (it->get() == session) {
            streams.erase(it);
            --connections;
            break;
        }
    }
    endWhenClosed();
}

void WebServer::Impl::endWhenClosed() {
    // The waiting timer is what keeps the thread running at this point. Cancelled, its handler
    // gets an error and does not stop anything; with no work left, run returns.
    if (stopping && deadline && streams.empty() && requests.empty())
        deadline->cancel();
}

void WebServer::Impl::received(const StreamSession* session, std::string_view message) {
    // A tab whose place was taken may still send keys until its close is done; they are dropped
    // here.
    if (controller.lock().get() != session)
        return;
    for (const console::Key key : keysOfMessage(message))
        keys(key);
}

// Checks the method, then access, then the path. The headers are set first so that refusals carry
// them too; `refuse` changes only the status and the body.
http::response<http::string_body> WebServer::Impl::answer(const Request& request) {
    http::response<http::string_body> response{http::status::ok, request.version()};
    response.keep_alive(request.keep_alive());
    response.set(http::field::cache_control, "no-store");
    response.set(http::field::x_frame_options, "DENY");
    response.set("Content-Security-Policy", "frame-ancestors 'none'");
    response.set("X-Content-Type-Options", "nosniff");
    response.set("Referrer-Policy", "no-referrer");
    response.set(http::field::content_type, "text/html; charset=utf-8");
    auto refuse = [&](http::status status, std::string_view heading, std::string_view text) {
        response.result(status);
        response.body() = textPage(heading, text);
        return response;
    };
    if (request.method() != http::verb::get)
        return refuse(http::status::method_not_allowed, "Método no admitido",
                      "Este servidor solo atiende peticiones GET.");
    const auto field = [&](http::field name) -> std::optional<std::string_view> {
        const auto it = request.find(name);
        if (it == request.end())
            return std::nullopt;
        return std::string_view(it->value().data(), it->value().size());
    };
    const std::string_view target(request.target().data(), request.target().size());
    // A missing Host counts as empty, which is refused when there is no token. A plain GET of
    // /stream gives a 404, as that path exists only for an upgrade.
    const Access access =
        accessOf(target, field(http::field::host).value_or(""), field(http::field::origin),
                 websocket::is_upgrade(request), settings.token, settings.port);
    if (access == Access::Forbidden)
        return refuse(http::status::forbidden, "Acceso denegado",
                      settings.token.empty()
                          ? "Abra la dirección que el programa escribió al empezar."
                          : "Falta la clave de acceso (token) de la dirección que el programa "
                            "escribió al empezar, o no es esa.");
    if (access == Access::NotFound)
        return refuse(http::status::not_found, "No encontrado", "Esta página no existe.");
    const std::string_view path = targetPath(target);
    if (path == "/sheet") {
        // Read again for each request, so a sheet written anew is given as it now is, and one
        // since removed gives the 404.
        const auto pdf = sheet.empty() ? std::nullopt : readRegularFile(sheet);
        if (!pdf)
            return refuse(http::status::not_found, "Sin hoja",
                          "Todavía no se ha escrito ninguna hoja de taller en PDF.");
        response.set(http::field::content_type, "application/pdf");
        response.set(http::field::content_disposition,
                     "attachment; filename=\"" + sheet.filename().string() + "\"");
        response.body() = *pdf;
        return response;
    }
    response.body() = std::string(kWebPage);
    return response;
}

void WebServer::Impl::shutDown() {
    stopping = true;
    beast::error_code ignored;
    acceptor.close(ignored);
    // Walks a copy because sessions erase themselves from the set as they end, which
    // HttpSession::end does at once. 1001 is the WebSocket code for an endpoint going away.
    for (const auto& stream : std::vector(streams.begin(), streams.end()))
        stream->close(1001, "el programa termina");
    for (const auto& request : std::vector(requests.begin(), requests.end()))
        request->end();
}

std::unique_ptr<WebServer> WebServer::start(Settings settings, KeySink keys, std::string& error) {
    // The acceptor gets a duplicate of its own, so closing it leaves the caller's socket
    // listening. The 3 keeps it clear of the standard streams.
    const int socket = ::fcntl(settings.listeningSocket, F_DUPFD_CLOEXEC, 3);
    if (socket < 0) {
        error = "no se puede usar la conexión del servidor";
        return nullptr;
    }
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    auto impl = std::make_unique<Impl>(std::move(settings), std::move(keys));
    beast::error_code ec;
    // The acceptor must be told the protocol, found from the bound address. It owns the duplicate
    // only once this succeeds; before that a failure must close it by hand.
    impl->acceptor.assign(address.ss_family == AF_INET6 ? tcp::v6() : tcp::v4(), socket, ec);
    if (ec) {
        ::close(socket);
        error = "no se puede usar la conexión del servidor: " + ec.message();
        return nullptr;
    }
    // Set waiting before the thread starts: run returns at once when it finds no work.
    impl->accept();
    impl->thread = std::thread([impl = impl.get()] { impl->io.run(); });
    return std::unique_ptr<WebServer>(new WebServer(std::move(impl)));
}

WebServer::WebServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

WebServer::~WebServer() {
    // Every connection closed, then the thread ends with its last handler; a
    // page that does not answer the close is cut off shortly after.
    net::post(impl_->io, [impl = impl_.get()] {
        // Created before shutDown, so that endWhenClosed finds a timer to cancel when the last
        // connection closes.
        impl->deadline.emplace(impl->io, std::chrono::milliseconds(300));
        impl->deadline->async_wait([impl](beast::error_code ec) {
            if (!ec)
                impl->io.stop();
        });
        impl->shutDown();
        // With no connection open, no session would make this call, and the thread would wait out
        // the whole 300 ms.
        impl->endWhenClosed();
    });
    // The handlers use a plain pointer to Impl, so it may go only after the thread has ended.
    impl_->thread.join();
}

// Stored as well as sent, so a page that connects later starts with it. Posted work runs in the
// order given, so a picture shown before an entry reaches the page first.
void WebServer::showPicture(std::shared_ptr<const std::string> packed) {
    net::post(impl_->io, [impl = impl_.get(), packed = std::move(packed)] {
        impl->picture = packed;
        impl->sendToController(packed, true);
    });
}

void WebServer::showEntry(std::optional<console::Device::Cell> cell, int gridRows) {
    net::post(impl_->io, [impl = impl_.get(), cell, gridRows] {
        impl->entry = cell;
        impl->gridRows = gridRows;
        impl->sendToController(std::make_shared<const std::string>(impl->entryMessage()), false);
    });
}

// Not stored, so a page that connects later sees no old flash.
void WebServer::flashRefused() {
    net::post(impl_->io, [impl = impl_.get()] {
        impl->sendToController(std::make_shared<const std::string>("{\"refused\":true}"), false);
    });
}

void WebServer::offerSheet(const std::filesystem::path& pdf) {
    net::post(impl_->io, [impl = impl_.get(), pdf] {
        impl->sheet = pdf;
        impl->sendToController(std::make_shared<const std::string>(impl->sheetMessage()), false);
    });
}

// Still gives the name after the page has gone, so that its place can be reserved in the next
// program.
std::string WebServer::controllingBrowser() const {
    return impl_->browser;
}

} // namespace frontend
