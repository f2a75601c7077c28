#include "DesignBatch.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>

#include "NumberText.h"

namespace designer {
namespace {

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Takes the text up to the next comma (or the end) off `rest`.
std::string_view nextCell(std::string_view& rest) {
    const auto comma = rest.find(',');
    const std::string_view cell = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    return trimmed(cell);
}

constexpr double kPowersOfTen[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The value of a plain cell's digits (an exact double) with `decimals` of them
// after its point: one division by the power of ten, which rounds as the full
// reading does. A whole number is not divided by 1 (which is exact, and a
// division is slow): most of the inputs are whole numbers.
double plainValue(std::uint64_t digits, std::size_t decimals) {
    return decimals == 0 ? static_cast<double>(digits)
                         : static_cast<double>(digits) / kPowersOfTen[decimals];
}

// The cell at `p` (up to the next comma or `end`) when it is plain digits
// with at most one point and at most 15 digits (or empty), blanks at most
// around them, the form batches hold: its value, and in `next` where the
// cells after it start (past its comma; null after the line's last cell), as
// nextCell would leave them. The value is read as console::parseStoredNumber
// does: both digits and the power of ten are exact doubles (plainValue). False,
// and nothing set, for any other text. It runs for every cell of a batch:
// one sweep, with its place kept in registers rather than in a view in memory.
bool takePlainCell(const char* p, const char* const end, double& value, const char*& next) {
    auto skipBlanks = [&p, end] {
        while (p != end && (*p == ' ' || *p == '\t'))
            ++p;
    };
    std::uint64_t digits = 0;
    // The digits before the point, then those after it (the decimals).
    auto takeDigits = [&p, end, &digits] {
        const char* const first = p;
        for (unsigned digit; p != end && (digit = static_cast<unsigned char>(*p) - '0') < 10; ++p)
            digits = digits * 10 + digit;
        return static_cast<std::size_t>(p - first);
    };
    skipBlanks();
    std::size_t count = takeDigits(), decimals = 0;
    if (p != end && *p == '.') {
        ++p;
        decimals = takeDigits();
        count += decimals;
        if (count == 0)
            return false;
    }
    skipBlanks();
    if ((p != end && *p != ',') || count > 15)
        return false;
    value = plainValue(digits, decimals);
    next = p == end ? nullptr : p + 1;
    return true;
}

constexpr std::uint64_t kEachByte = 0x0101010101010101;

// The high bit of each byte of `values` that is not a digit's value, 0 to 9
// (`values` being a word's bytes less '0', as bits: each byte's XOR with
// 0x30). Adding 0x76 to a byte's low seven bits sets its high bit from 10 on
// and carries into no other byte.
std::uint64_t nonDigitBytes(std::uint64_t values) {
    return (((values & (0x7F * kEachByte)) + 0x76 * kEachByte) | values) & (0x80 * kEachByte);
}

// The bytes below byte `n` (n < 8) of a word.
std::uint64_t bytesBelow(unsigned n) {
    return (std::uint64_t{1} << (8 * n)) - 1;
}

unsigned byteAt(std::uint64_t word, unsigned n) {
    return static_cast<unsigned>(word >> (8 * n)) & 0xFF;
}

// The number the first `count` (at most 7) bytes of `values` spell, each a
// digit's value, the first the most significant: moved up so that the bytes
// below are leading zeros (and the bytes from `count` on are gone), then
// added up in pairs, fours and eights: v * (10 * 2^8 + 1) >> 8 is v * 10 +
// (v >> 8), each even byte ten times itself and the next, and so on (what
// carries beyond the lanes kept is masked off or shifted out).
std::uint64_t digitsValue(std::uint64_t values, unsigned count) {
    // In two shifts, so that no digits (a shift by 64) shifts everything out.
    std::uint64_t v = (values << 1) << (63 - 8 * count);
    v = ((v * (10 * (1 << 8) + 1)) >> 8) & 0x00FF00FF00FF00FF;
    v = ((v * (100 * (1 << 16) + 1)) >> 16) & 0x0000FFFF0000FFFF;
    return (v * (10000 * (std::uint64_t{1} << 32) + 1)) >> 32;
}

// The length of a plain cell (`length` bytes of `word`, `whole` digits
// before a point and `decimals` after it) when it is the text the batch
// writes for the 32-bit value it reads as, else 0. Such are the cells of at
// most five bytes with no leading zero (a 0 alone, or alone before the point,
// is none) and no point or a last digit after it that is not 0: their value
// is the nearest 32-bit value to their decimal (as a double, it cannot lie on
// a point halfway between two 32-bit values unless the decimal does), and no
// other decimal of as few digits, or fewer, lies within half of its spacing
// (decimals of at most 5 significant digits are at least 10^-5 of their size
// apart, the 32-bit values at most 2^-23); the plain form is then at most as
// long as the exponent form (at least 5 bytes), which the writer takes on a
// tie.
unsigned shortestTextLength(std::uint64_t word, unsigned length, unsigned whole,
                            unsigned decimals) {
    const bool pointed = length > whole;
    const bool leadingZero = byteAt(word, 0) == '0' && whole > 1;
    const bool trailing = pointed && (decimals == 0 || byteAt(word, length - 1) == '0');
    return length <= 5 && whole >= 1 && !leadingZero && !trailing ? length : 0;
}

// takePlainCell for a cell of `line` without blanks that ends, at a comma or
// the line's end, within its first eight bytes, as most cells do: the same
// value and `next`, from the eight bytes at `p` taken at once (at most 8
// digits: the value is exact before the one division), with the eight bytes
// in `bytes` and in `shortest` the cell's length where it is the text the
// batch writes for its value, else 0 (see shortestTextLength). False, and
// nothing set, for any other cell and on a line shorter than eight bytes.
bool takeShortCell(const char* p, std::string_view line, double& value, const char*& next,
                   std::uint64_t& bytes, unsigned& shortest) {
    if constexpr (std::endian::native != std::endian::little)
        return false;
    const char* const end = line.data() + line.size();
    const auto left = static_cast<std::size_t>(end - p);
    std::uint64_t word;
    if (left >= 8) {
        std::memcpy(&word, p, 8);
    } else if (line.size() >= 8) {
        // The line's last eight bytes moved down to start at `p`, with zeros
        // (not digits) after the line's end.
        std::memcpy(&word, end - 8, 8);
        word = left == 0 ? 0 : word >> (64 - 8 * left);
    } else {
        return false;
    }
    // The digits' values in their bytes; the other bytes are no digit's.
    const std::uint64_t values = word ^ (0x30 * kEachByte);
    const std::uint64_t nonDigits = nonDigitBytes(values);
    if (nonDigits == 0)
        return false;                                                    // eight digits or more
    auto count = static_cast<unsigned>(std::countr_zero(nonDigits)) / 8; // the digits
    const unsigned whole = count;                                        // those before a point
    unsigned length = count, decimals = 0; // the cell's bytes, and those after a point
    std::uint64_t digits = values;
    if (byteAt(word, count) == '.') {
        // The bytes after the point moved down over it: the digits are then
        // together, up to the next byte that is not one.
        const std::uint64_t below = bytesBelow(count);
        digits = (values & below) | ((values >> 8) & ~below);
        const std::uint64_t after = (nonDigits >> 8) & ~below;
        if (after == 0)
            return false;
        const auto all = static_cast<unsigned>(std::countr_zero(after)) / 8;
        if (all == 0)
            return false; // a point alone
        decimals = all - count;
        count = all;
        length = all + 1;
    }
    if (length == left)
        next = nullptr;
    else if (byteAt(word, length) == ',')
        next = p + length + 1;
    else
        return false; // blanks, or not a plain number
    value = plainValue(digitsValue(digits, count), decimals);
    bytes = word;
    shortest = shortestTextLength(word, length, whole, decimals);
    return true;
}

} // namespace

namespace {

// What an error message shows of a text from the input: enough to find it.
std::string shortQuote(std::string_view text) {
    constexpr std::size_t kShown = 40;
    if (text.size() <= kShown)
        return "'" + std::string(text) + "'";
    return "'" + std::string(text.substr(0, kShown)) + "...' (" + std::to_string(text.size()) +
           " characters)";
}

} // namespace

console::Expected<BatchHeader> readBatchHeader(BatchLines& lines,
                                               std::span<const std::string_view> inputNames) {
    BatchPiece first;
    const auto got = lines.next(first, 1, 1);
    if (!got)
        return got.error();
    if (!*got)
        return console::Error{"the batch has no header line"};
    if (first.lines.front().tooLong)
        return console::Error{"batch header: longer than " +
                              std::string(BatchLines::kLineLimitText)};
    return BatchHeader::read(first.textOf(first.lines.front()), inputNames);
}

console::Expected<BatchHeader> BatchHeader::read(std::string_view line,
                                                 std::span<const std::string_view> inputNames) {
    BatchHeader header(inputNames);
    std::string_view rest = line;
    while (true) {
        const std::string_view name = nextCell(rest);
        const auto found = std::find(inputNames.begin(), inputNames.end(), name);
        if (found == inputNames.end()) {
            std::string known;
            for (std::string_view n : inputNames)
                known += (known.empty() ? "" : " ") + std::string(n);
            return console::Error{"batch header: unknown column " + shortQuote(name) +
                                  " (the columns are " + known + ")"};
        }
        const int index = static_cast<int>(found - inputNames.begin());
        if (std::find(header.inputOfCell_.begin(), header.inputOfCell_.end(), index) !=
            header.inputOfCell_.end())
            return console::Error{"batch header: column '" + std::string(name) + "' named twice"};
        header.inputOfCell_.push_back(index);
        if (rest.data() == nullptr)
            break;
    }
    return header;
}

console::Expected<void> BatchHeader::readValues(std::string_view line, std::vector<float>& values,
                                                std::vector<CellText>& texts) const {
    std::fill(values.begin(), values.end(), 0.0f);
    // Left as they are: a column the header does not name keeps the text
    // it was made with, none, and every other is set below.
    float* const value = values.data();
    CellText* const text = texts.data();
    const std::span<const int> inputs = inputOfCell_;
    const char* p = line.data();
    const char* const end = p + line.size();
    std::size_t cell = 0;
    for (;; ++cell) {
        if (cell >= inputs.size())
            return console::Error{"value " + std::to_string(cell + 1) + ": the header has only " +
                                  std::to_string(inputs.size()) + " columns"};
        const int input = inputs[cell];
        double number;
        const char* next;
        std::uint64_t bytes = 0;
        unsigned shortest = 0;
        if (!takeShortCell(p, line, number, next, bytes, shortest) &&
            !takePlainCell(p, end, number, next)) {
            // Any other form, read as the screens read a stored number.
            std::string_view rest(p, static_cast<std::size_t>(end - p));
            const std::optional<double> read = console::parseStoredNumber(nextCell(rest));
            if (!read)
                return console::Error{std::string(names_[input]) + ": not a number"};
            number = *read;
            next = rest.data(); // null after the last cell, as above
        }
        value[input] = static_cast<float>(number);
        text[input] = {bytes, shortest, std::bit_cast<std::uint32_t>(value[input])};
        if (next == nullptr)
            break;
        p = next;
    }
    if (cell + 1 < inputs.size())
        return console::Error{std::string(names_[inputs[cell + 1]]) + ": missing"};
    return {};
}

console::Expected<void> takeBatchEntries(std::span<const EntryField> fields,
                                         std::span<const float> values,
                                         std::span<const std::string_view> names) {
    std::string refusal;
    const bool taken = takeEntryFields(
        fields, [&](std::size_t i) { return values[i]; },
        [&](std::size_t i) {
            refusal = std::string(names[i]) + ": ";
            switch (fields[i].check) {
            case EntryCheck::Positive:
                refusal += "must be above 0";
                break;
            case EntryCheck::NotNegative:
                refusal += "must not be negative";
                break;
            default:
                refusal += "must be above " + std::string(names[i - 1]);
            }
            return false;
        },
        [](std::size_t) {});
    if (!taken)
        return console::Error{refusal};
    return {};
}

std::string_view balanceEndName(BalanceEnd end) {
    switch (end) {
    case BalanceEnd::Balanced:
        return "balanced";
    case BalanceEnd::NoLaminationFits:
        return "no lamination fits";
    case BalanceEnd::Oscillating:
        return "oscillating";
    case BalanceEnd::SectionTooSmall:
        return "section too small";
    case BalanceEnd::PassLimit:
        return "pass bound";
    }
    return "?";
}

char* BatchText::room(std::size_t length) {
    if (bytes.size() - size < length)
        bytes.resize(std::max(2 * bytes.size(), size + length));
    return bytes.data() + size;
}

// The class is not one of the values checked to be finite: its text is written whatever it is.
char* BatchOutput::number(char* p, float v) {
    if (char* const after = numbers_.writeCell(p, v))
        return after;
    p = console::writeShortestFloat(p, v);
    *p++ = ',';
    return p;
}

char* BatchOutput::integer(char* p, long v) {
    p = std::to_chars(p, p + 24, v).ptr;
    *p++ = ',';
    return p;
}

char* BatchOutput::text(char* p, std::string_view t) {
    p = std::copy(t.begin(), t.end(), p);
    *p++ = ',';
    return p;
}

} // namespace designer
