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

// UTF-8 text as code points. A byte that does not start a valid character,
// a character cut at the end included, is taken as Latin-1 on its own.
std::u32string decodeUtf8(std::string_view text);
// Code points as UTF-8; one that is no character (a surrogate, past U+10FFFF)
// is written as U+FFFD.
std::string encodeUtf8(std::u32string_view text);
// Latin-1 text as UTF-8.
std::string latin1ToUtf8(std::string_view latin1);

} // namespace console
