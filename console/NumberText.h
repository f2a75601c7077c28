#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace console {

// A value through a picture mask: runs of '#' with at most one '.', leading
// blanks kept as they stand, and "###.!" (whole number, then the point).
// Rounds half to even; a value too wide is printed whole after a '%'.
std::string formatMasked(double value, std::string_view mask);

// The free form: a blank or '-', up to 7 significant digits, no trailing zeros,
// no 0 before the point, exponent form d.ddddddE+dd where the plain form would
// need more than 7 digits. No trailing blank (callers that print an item add it).
std::string formatFree(float value);

// A value for a printed sheet: rounded to `digits` significant digits (half
// to even), a 0 before the point of values below 1, no trailing zeros after
// the point ("0.2115", "47.88", "823.3", "99"). A value with more whole digits
// than that keeps them all, rounded to a whole number ("12346"), since a
// reader would take zeros standing for dropped digits as measured; a value
// below 0.0001 is written d.ddde-XX. Whatever the locale.
std::string formatSignificant(double value, int digits = 4);

enum class NumberField { Decimal, Whole16 };

// Typed or stored number text in the programs' own form: an optional sign,
// digits with at most one point (only digits for whole fields), blanks around
// allowed. Empty text is 0. Nullopt for anything else, for a value that is not
// finite as a 32-bit float, and for a whole number outside 16 bits.
std::optional<double> parseNumberText(std::string_view text, NumberField field);

// A number as the design files hold it: the free form, also its exponent
// form. Nullopt for anything else or a value not finite as a 32-bit float.
std::optional<double> parseStoredNumber(std::string_view text);

} // namespace console
