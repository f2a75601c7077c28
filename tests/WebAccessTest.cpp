// Who may have the browser front end's page, stream and sheet, and the keys
// its messages give: the rules the server applies, without a server.
#include <gtest/gtest.h>

#include "WebAccess.h"
#include "WebMessages.h"

namespace {

using console::Key;
using console::KeyKind;
using frontend::Access;
using frontend::accessOf;

TEST(WebAccess, RequestsOnLoopbackMustNameThisMachine) {
    // In `origin`, nullopt stands for a request with no Origin header, which is accepted; an
    // Origin that is present must match in host and port. `stream` tells whether the request asks
    // for the upgrade that the stream needs.
    struct Case {
        const char* name;
        const char* target;
        const char* host;
        std::optional<std::string_view> origin;
        bool stream;
        Access access;
    };
    const Case cases[] = {
        {"the page by number", "/", "127.0.0.1:8640", std::nullopt, false, Access::Allowed},
        {"the page by name", "/", "localhost:8640", std::nullopt, false, Access::Allowed},
        {"the page by the IPv6 name", "/", "[::1]:8640", std::nullopt, false, Access::Allowed},
        {"another site's name pointing here", "/", "attacker.example:8640", std::nullopt, false,
         Access::Forbidden},
        {"a loopback name with another port", "/", "127.0.0.1:8641", std::nullopt, false,
         Access::Forbidden},
        {"no port in the name", "/", "127.0.0.1", std::nullopt, false, Access::Forbidden},
        {"no Host at all", "/", "", std::nullopt, false, Access::Forbidden},
        {"the stream from the page", "/stream?browser=x", "127.0.0.1:8640", "http://127.0.0.1:8640",
         true, Access::Allowed},
        {"the stream from no browser page", "/stream", "localhost:8640", std::nullopt, true,
         Access::Allowed},
        {"the stream from another site's page", "/stream", "127.0.0.1:8640",
         "http://attacker.example", true, Access::Forbidden},
        {"the stream from another port's page", "/stream", "127.0.0.1:8640",
         "http://127.0.0.1:9000", true, Access::Forbidden},
        {"the stream asked without upgrading", "/stream", "127.0.0.1:8640", std::nullopt, false,
         Access::NotFound},
        {"the sheet", "/sheet", "127.0.0.1:8640", std::nullopt, false, Access::Allowed},
        {"a file of the directory", "/TR1.ARF", "127.0.0.1:8640", std::nullopt, false,
         Access::NotFound},
        {"a path out of it", "/../etc/passwd", "127.0.0.1:8640", std::nullopt, false,
         Access::NotFound},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message; EXPECT_EQ does not stop the loop, so one run reports
        // every row that fails.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(accessOf(c.target, c.host, c.origin, c.stream, "", 8640), c.access);
    }
}

// The token is checked before the path: /x gives NotFound with the token but Forbidden without it,
// so a caller lacking the token cannot learn which paths exist.
TEST(WebAccess, ElsewhereEveryRequestCarriesTheToken) {
    // 32 hex digits, the same 16 twice. The rows below try near misses of it: a changed last
    // digit, the first 16 digits alone, and all 32 with a 0 added, so a comparison of prefixes
    // would fail this test.
    const std::string token = "0123456789abcdef0123456789abcdef";
    // `target` is a std::string because rows join the token into it; a const char* would be left
    // pointing into a destroyed temporary.
    struct Case {
        const char* name;
        std::string target;
        bool stream;
        Access access;
    };
    const Case cases[] = {
        {"the page with it", "/?token=" + token, false, Access::Allowed},
        {"the page without it", "/", false, Access::Forbidden},
        {"the page with an empty one", "/?token=", false, Access::Forbidden},
        {"the page with another", "/?token=0123456789abcdef0123456789abcdee", false,
         Access::Forbidden},
        {"the page with a part of it", "/?token=0123456789abcdef", false, Access::Forbidden},
        {"the page with more than it", "/?token=" + token + "0", false, Access::Forbidden},
        {"the stream with it after another value", "/stream?browser=b&token=" + token, true,
         Access::Allowed},
        {"the stream without it", "/stream?browser=b", true, Access::Forbidden},
        {"the sheet with it", "/sheet?token=" + token, false, Access::Allowed},
        {"the sheet without it", "/sheet", false, Access::Forbidden},
        {"an unknown path with it", "/x?token=" + token, false, Access::NotFound},
        {"an unknown path without it says nothing of it", "/x", false, Access::Forbidden},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Any name of the machine will do: the token is what counts.
        EXPECT_EQ(
            accessOf(c.target, "192.0.2.7:8640", "http://192.0.2.7:8640", c.stream, token, 8640),
            c.access);
    }
}

TEST(WebAccess, QueryValuesAndBrowserNames) {
    using frontend::queryValue;
    EXPECT_EQ(queryValue("/stream?browser=ab&token=cd", "token"), "cd");
    EXPECT_EQ(queryValue("/stream?browser=ab&token=cd", "browser"), "ab");
    // Names are matched whole: tokenx does not count as token.
    EXPECT_EQ(queryValue("/stream?tokenx=cd", "token"), std::nullopt);
    // A name without "=" is present with an empty value, unlike a missing name, which gives
    // nullopt.
    EXPECT_EQ(queryValue("/stream?token", "token"), "");
    EXPECT_EQ(queryValue("/stream", "token"), std::nullopt);
    // A browser name is exactly 32 lowercase hex digits. The refused ones have capitals, 31
    // digits, and a final g.
    EXPECT_TRUE(frontend::browserName("0123456789abcdef0123456789abcdef"));
    EXPECT_FALSE(frontend::browserName("0123456789ABCDEF0123456789abcdef"));
    EXPECT_FALSE(frontend::browserName("0123456789abcdef0123456789abcde"));
    EXPECT_FALSE(frontend::browserName("0123456789abcdef0123456789abcdeg"));
}

// The first character selects the kind of message: k is followed by the name of one key, t by text
// that gives one key per character. Anything else, the empty message included, gives an empty list
// instead of an error.
TEST(WebMessages, KeysOfThePagesMessages) {
    struct Case {
        const char* message;
        std::vector<Key> keys;
    };
    // Function keys run from 1 to 12, so F0 and F13 give nothing. Text is decoded before it is
    // split into keys: the bytes c3 b1 make the single key U+00F1, and c2 85 make the control
    // U+0085, which is dropped like the newline and 7f, leaving a and b.
    const Case cases[] = {
        {"kF1", {Key::fn(1)}},
        {"kF12", {Key::fn(12)}},
        {"kEnter", {Key::of(KeyKind::Enter)}},
        {"kEsc", {Key::of(KeyKind::Escape)}},
        {"kBackspace", {Key::of(KeyKind::Backspace)}},
        {"kTab", {Key::of(KeyKind::Tab)}},
        {"kPrintScreen", {Key::of(KeyKind::PrintScreen)}},
        {"kF13", {}},
        {"kF0", {}},
        {"k", {}},
        {"t500", {Key::typed('5'), Key::typed('0'), Key::typed('0')}},
        {"t1.2", {Key::typed('1'), Key::typed('.'), Key::typed('2')}},
        {"t\xc3\xb1", {Key::typed(U'\u00f1')}},                    // ñ typed as UTF-8
        {"ta\nb\x7f\xc2\x85", {Key::typed('a'), Key::typed('b')}}, // controls type nothing
        {"t", {}},
        {"", {}},
        {"xF1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(frontend::keysOfMessage(c.message), c.keys);
    }
}

} // namespace
