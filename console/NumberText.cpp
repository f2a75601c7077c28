/*
 * Converts between numbers and text with to_chars and from_chars, which ignore the locale, so the
 * decimal sign is always a point. Three formatters write a value: by a mask, to a number of
 * significant digits, or in a free form with seven digits. Two parsers read it back, one for typed
 * fields and one for stored values that may carry an exponent; the second uses the first to check
 * its mantissa. Text that does not parse as a whole gives nullopt, not a partial value.
 */
#include "NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace console {
namespace {

std::string fixed(double value, int decimals) {
    // The largest double has 309 digits before the point, which leaves 91 characters for sign,
    // point and decimals.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return std::string(buf, res.ptr);
}

// A carriage return is dropped at the end only, so a line with a CRLF ending still parses.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

} // namespace

// The mask gives the layout: leading blanks are copied, the characters before the point set the
// width and those after it the decimals. With "##.##", 3.14159 gives " 3.14". A closing '!' means
// no decimals but a final point: "####!" turns 12.6 into "  13.". The body's characters are
// counted, not checked.
std::string formatMasked(double value, std::string_view mask) {
    std::size_t lead = 0;
    while (lead < mask.size() && mask[lead] == ' ')
        ++lead;
    const std::string prefix(mask.substr(0, lead));
    std::string_view body = mask.substr(lead);
    const bool bang = !body.empty() && body.back() == '!';
    if (bang)
        body.remove_suffix(1);
    const auto point = body.find('.');
    const int before = static_cast<int>(point == std::string_view::npos ? body.size() : point);
    const int after =
        point == std::string_view::npos ? 0 : static_cast<int>(body.size() - point - 1);
    const int decimals = bang ? 0 : after;

    if (!std::isfinite(value))
        return prefix + "%" + (std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf");
    std::string digits = fixed(std::fabs(value), decimals);
    // A value that rounds to zero loses its sign: -0.001 to two decimals is "0.00", not "-0.00".
    const bool negative = value < 0 && digits.find_first_not_of("0.") != std::string::npos;
    // Without a '#' before the point the value starts at the point: ".50" for 0.5.
    if (before == 0 && digits.rfind("0", 0) == 0 && digits.size() > 1 && digits[1] == '.')
        digits.erase(0, 1);
    std::string number = (negative ? "-" : "") + digits;
    if (bang)
        number += ".";
    else if (point != std::string_view::npos && decimals == 0)
        number += ".";
    // The minus sign takes up one of the places before the point. A number too wide is shown whole
    // after a '%', never cut: with "##.#", -12.5 becomes "%-12.5".
    const int intWidth =
        static_cast<int>(number.find('.') == std::string::npos ? number.size() : number.find('.'));
    if (intWidth > before)
        return prefix + "%" + number;
    return prefix + std::string(before - intWidth, ' ') + number;
}

std::string formatSignificant(double value, int digits) {
    if (!std::isfinite(value))
        return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    if (value == 0)
        return "0";
    char buf[400];
    // The exponent after rounding: 999.96 to four digits is 1000.
    auto res =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits - 1);
    const std::string sci(buf, res.ptr);
    const int exponent = std::stoi(sci.substr(sci.find('e') + 1));
    std::string text;
    // Whole digits are never rounded away: 123456 to three digits stays "123456". Smaller values
    // get the decimals that complete the count: 0.012345 to three digits has exponent -2, hence 3
    // - 1 + 2 = 4 decimals and "0.0123". Below 1e-4 the mantissa is kept and its exponent added at
    // the end.
    if (exponent >= digits - 1)
        text = fixed(value, 0);
    else if (exponent >= -4)
        text = fixed(value, digits - 1 - exponent);
    else
        text = sci.substr(0, sci.find('e'));
    // Zeros are stripped only behind a point; otherwise 100 would become 1. The exponent is still
    // missing from text here, so its own zeros are not touched.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    if (text == "-0")
        text = "0";
    if (exponent < -4)
        text += sci.substr(sci.find('e'));
    return text;
}

// The first character is the sign, a blank for positive values. Up to seven digits are written
// plainly, without a zero before the point: 0.1 gives " .1" and 12.5 gives " 12.5". Other values
// take the E form with all seven digits: 1e7 gives " 1.000000E+07".
std::string formatFree(float value) {
    if (!std::isfinite(value))
        return std::isnan(value) ? " nan" : value < 0 ? "-inf" : " inf";
    const std::string sign = value < 0 ? "-" : " ";
    const double v = std::fabs(static_cast<double>(value));
    if (v == 0)
        return " 0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 6);
    const std::string sci(buf, res.ptr); // d.ddddddE±xx
    std::string mantissa = sci.substr(0, 1) + sci.substr(2, 6);
    const int exponent = std::stoi(sci.substr(sci.find('e') + 1));
    std::string significant = mantissa;
    while (significant.size() > 1 && significant.back() == '0')
        significant.pop_back();
    const int n = static_cast<int>(significant.size());
    // Below 1, the zeros after the point count towards the seven places: 0.00125 needs 2 + 3 = 5
    // and stays plain, while 0.001234567 needs 2 + 7 = 9 and takes an exponent.
    const bool plain = exponent >= 0 ? exponent <= 6 : (-exponent - 1) + n <= 7;
    if (!plain) {
        const int e = std::abs(exponent);
        std::string text = sign + mantissa.substr(0, 1) + "." + mantissa.substr(1) + "E" +
                           (exponent < 0 ? "-" : "+") + (e < 10 ? "0" : "") + std::to_string(e);
        return text;
    }
    std::string text;
    if (exponent >= 0) {
        // Zeros fill up to the units place: 1500 has the digits "15" and exponent 3, so two are
        // added.
        const std::string whole = significant.substr(0, std::min(n, exponent + 1)) +
                                  std::string(std::max(0, exponent + 1 - n), '0');
        const std::string frac = n > exponent + 1 ? significant.substr(exponent + 1) : "";
        text = whole + (frac.empty() ? "" : "." + frac);
    } else {
        text.assign(1, '.').append(-exponent - 1, '0').append(significant);
    }
    return sign + text;
}

// An empty or blank field counts as 0, but a lone sign or point is refused. "5." and ".5" are
// accepted in a Decimal field; a Whole16 field takes no point and must lie between -32768 and
// 32767.
std::optional<double> parseNumberText(std::string_view raw, NumberField field) {
    std::string_view text = trim(raw);
    if (text.empty())
        return 0.0;
    std::size_t i = 0;
    if (text[0] == '+' || text[0] == '-')
        ++i;
    int digits = 0, points = 0;
    for (std::size_t k = i; k < text.size(); ++k) {
        if (std::isdigit(static_cast<unsigned char>(text[k])))
            ++digits;
        else if (text[k] == '.' && field == NumberField::Decimal)
            ++points;
        else
            return std::nullopt;
    }
    if (digits == 0 || points > 1)
        return std::nullopt;
    // from_chars accepts no leading '+', so the sign is set aside here and applied after the
    // conversion.
    std::string_view unsignedText = text.substr(i);
    if (!unsignedText.empty() && unsignedText.front() == '+')
        return std::nullopt;
    double value = 0;
    auto res = std::from_chars(unsignedText.data(), unsignedText.data() + unsignedText.size(),
                               value, std::chars_format::fixed);
    if (res.ec == std::errc::result_out_of_range)
        return std::nullopt;
    if (res.ec != std::errc() || res.ptr != unsignedText.data() + unsignedText.size())
        return std::nullopt;
    if (text[0] == '-')
        value = -value;
    if (field == NumberField::Whole16)
        return value < -32768 || value > 32767 ? std::nullopt : std::optional<double>(value);
    // The limit is the range of float although the result is a double.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return value;
}

std::optional<double> parseStoredNumber(std::string_view raw) {
    std::string_view text = trim(raw);
    const auto e = text.find_first_of("Ee");
    std::string_view mantissa = text.substr(0, e);
    // parseNumberText reads a blank mantissa as 0, so emptiness is tested separately; without
    // that, "E5" would pass this check.
    if (text.empty() || !parseNumberText(mantissa, NumberField::Decimal) || trim(mantissa).empty())
        return std::nullopt;
    if (e != std::string_view::npos) {
        std::string_view exponent = text.substr(e + 1);
        // The exponent needs one to three digits after its optional sign: "1.5E+03" is 1500, while
        // "1E" is refused.
        if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-'))
            exponent.remove_prefix(1);
        if (exponent.empty() || exponent.size() > 3 ||
            exponent.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
    }
    std::string_view number = text;
    if (number[0] == '+')
        number.remove_prefix(1);
    double value = 0;
    auto res = std::from_chars(number.data(), number.data() + number.size(), value,
                               std::chars_format::general);
    // The end pointer must reach the end of the text: "5 E3" passes the mantissa check, which
    // trims, but from_chars stops at the blank and the text is refused.
    if (res.ec != std::errc() || res.ptr != number.data() + number.size() ||
        !std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return value;
}

} // namespace console
