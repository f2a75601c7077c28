/*
 * Converts between UTF-8 bytes, code points and Latin-1. decodeUtf8Char judges one character;
 * decodeUtf8 reaches it through forEachCodePoint, which takes a byte that starts no valid
 * character as Latin-1. Such a byte does not survive a round trip: a lone F1 decodes to U+00F1,
 * which encodeUtf8 writes as C3 B1.
 */
#include "Utf8.h"

namespace console {

Utf8Char decodeUtf8Char(std::string_view bytes) {
    const unsigned char lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80)
        return {Utf8Char::Status::Valid, lead, 1};
    // The bytes that follow the lead, and the range of the first of them:
    // narrower after E0, ED, F0 and F4, which keeps out overlong forms,
    // surrogates and code points past U+10FFFF.
    std::size_t extra = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        cp = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        cp = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return {}; // a continuation byte, C0, C1 or F5 to FF
    }
    // Each following byte adds six bits: E2 82 AC starts with cp 2, becomes 0x82, then 0x20AC.
    // Bytes are judged in order, so E0 alone is Incomplete while E0 80 is already Invalid, 80
    // being below A0.
    for (std::size_t k = 1; k <= extra; ++k) {
        if (k >= bytes.size())
            return {Utf8Char::Status::Incomplete, 0, 0};
        const unsigned char b = static_cast<unsigned char>(bytes[k]);
        if (b < low || b > high)
            return {};
        cp = (cp << 6) | (b & 0x3F);
        // The narrowed range holds for the second byte only; later ones may be anything from 80 to
        // BF.
        low = 0x80;
        high = 0xBF;
    }
    return {Utf8Char::Status::Valid, cp, extra + 1};
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    forEachCodePoint(text, [&out](char32_t c) { out.push_back(c); });
    return out;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        // Replaced before the length is chosen, since a surrogate would otherwise pass as an
        // ordinary three-byte character. U+FFFD itself comes out as EF BF BD.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::string latin1ToUtf8(std::string_view latin1) {
    std::u32string text;
    // The unsigned type matters: where char is signed, F1 would widen to a huge value and be
    // written as U+FFFD.
    for (unsigned char c : latin1)
        text.push_back(c);
    return encodeUtf8(text);
}

} // namespace console
