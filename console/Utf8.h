#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace console {

// The character at the start of some bytes, read by the rules of UTF-8: the
// shortest form only, no surrogates (U+D800 to U+DFFF), nothing past U+10FFFF.
struct Utf8Char {
    enum class Status {
        Valid,
        Invalid,    // the first byte does not start a character by those rules
        Incomplete, // the bytes end inside a character that more bytes could finish
    };
    Status status = Status::Invalid;
    char32_t codePoint = 0; // when Valid
    std::size_t length = 0; // the bytes it takes, when Valid
};

// The one UTF-8 decoding rule of the suite; `bytes` is not empty.
Utf8Char decodeUtf8Char(std::string_view bytes);

// Calls `use` with each code point of UTF-8 text in turn, by the rule of
// decodeUtf8 below, without making a string of them.
template <typename Use> void forEachCodePoint(std::string_view text, Use&& use) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            use(static_cast<char32_t>(lead));
            ++i;
            continue;
        }
        const Utf8Char c = decodeUtf8Char(text.substr(i));
        if (c.status == Utf8Char::Status::Valid) {
            use(c.codePoint);
            i += c.length;
        } else {
            use(static_cast<char32_t>(lead));
            ++i;
        }
    }
}

// UTF-8 text as code points. A byte that does not start a valid character,
// a character cut at the end included, is taken as Latin-1 on its own.
std::u32string decodeUtf8(std::string_view text);
// Code points as UTF-8; one that is no character (a surrogate, past U+10FFFF)
// is written as U+FFFD.
std::string encodeUtf8(std::u32string_view text);
// Latin-1 text as UTF-8.
std::string latin1ToUtf8(std::string_view latin1);

} // namespace console
