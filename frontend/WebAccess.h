#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace frontend {

// Who may see the page and its stream. Served on 127.0.0.1 alone, only this
// machine reaches the server, but any web page open in its browser could
// reach it too: a request must then name the server by a loopback name (so
// that a name of another site made to point here, DNS rebinding, is turned
// away), and a stream must come from the page itself (its Origin). Served on
// another interface, every request carries the token printed with the
// address, which no other page knows.

// The path of a request target, without its query.
inline std::string_view targetPath(std::string_view target) {
    return target.substr(0, target.find('?'));
}

// The value of `name` in the query of a request target; nullopt when absent.
// Values are taken as written: the page only sends tokens and browser names
// made of letters and digits.
inline std::optional<std::string_view> queryValue(std::string_view target, std::string_view name) {
    const std::size_t question = target.find('?');
    if (question == std::string_view::npos)
        return std::nullopt;
    std::string_view query = target.substr(question + 1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        const std::size_t equals = pair.find('=');
        if (pair.substr(0, equals) == name)
            return equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
        if (amp == std::string_view::npos)
            break;
        query.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

// Whether two secrets are equal, in a time that does not tell how much of
// them agrees.
inline bool sameSecret(std::string_view a, std::string_view b) {
    unsigned char differ = a.size() == b.size() ? 0 : 1;
    for (std::size_t i = 0; i < a.size(); ++i)
        differ |= static_cast<unsigned char>(a[i] ^ (i < b.size() ? b[i] : 0));
    return differ == 0;
}

// Whether a Host header names this machine's loopback server on `port`.
inline bool loopbackHost(std::string_view host, int port) {
    const std::string suffix = ":" + std::to_string(port);
    if (host.size() <= suffix.size() || host.substr(host.size() - suffix.size()) != suffix)
        return false;
    const std::string_view name = host.substr(0, host.size() - suffix.size());
    return name == "127.0.0.1" || name == "localhost" || name == "[::1]";
}

// A browser's name for itself, as the page makes it: 32 hexadecimal digits.
inline bool browserName(std::string_view name) {
    if (name.size() != 32)
        return false;
    for (char c : name)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

enum class Access { Allowed, Forbidden, NotFound };

// What a request for `target` with these headers may have. `token` empty:
// served on loopback without one.
inline Access accessOf(std::string_view target, std::string_view host,
                       std::optional<std::string_view> origin, bool isStream,
                       std::string_view token, int port) {
    if (token.empty()) {
        if (!loopbackHost(host, port))
            return Access::Forbidden;
    } else {
        const auto given = queryValue(target, "token");
        if (!given || !sameSecret(*given, token))
            return Access::Forbidden;
    }
    // A stream opened by a page of another site says so in its Origin.
    if (isStream && origin && *origin != "http://" + std::string(host))
        return Access::Forbidden;
    const std::string_view path = targetPath(target);
    if (path == "/" || path == "/sheet" || (path == "/stream" && isStream))
        return Access::Allowed;
    return Access::NotFound;
}

} // namespace frontend
