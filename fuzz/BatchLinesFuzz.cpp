// The batch's input read as it comes: lines taken in pieces, from reads of
// any size, are the lines of the whole text split at once; and the batch
// designs the same, in the same order, on one thread and on two. The
// first byte chooses the sizes of the reads and pieces, the rest is the input.
#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "BatchLines.h"
#include "FuzzTarget.h"
#include "TapBatch.h"

namespace {

using NumberedLines = std::vector<std::pair<std::uint64_t, std::string>>;

// The lines of the whole text as the batch reads them: after a byte-order
// mark, ended by LF, CR LF or CR, numbered, the blank ones left out.
NumberedLines splitWhole(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    NumberedLines lines;
    std::uint64_t number = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.find('\r'));
        const std::string_view line = text.substr(0, end);
        ++number;
        if (line.find_first_not_of(" \t") != std::string_view::npos)
            lines.emplace_back(number, std::string(line));
        if (end == std::string_view::npos)
            break;
        const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crLf ? 2 : 1));
    }
    return lines;
}

designer::BatchRead reader(std::string_view text, std::size_t most) {
    return [text, most, at = std::size_t{0}](char* into, std::size_t room) mutable {
        const std::size_t n = std::min({room, most, text.size() - at});
        std::memcpy(into, text.data() + at, n);
        at += n;
        return static_cast<std::ptrdiff_t>(n);
    };
}

std::pair<std::string, std::string> batch(std::string_view text, std::size_t readSize,
                                          unsigned jobs) {
    std::ostringstream out, errors;
    const auto designed =
        autoxf::runTapBatch(autoxf::kBalancedDesign, reader(text, readSize), out, errors, jobs);
    return {out.str() + (designed ? "" : "error: " + designed.error().message), errors.str()};
}

} // namespace

int fuzzOne(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const unsigned plan = data[0];
    const std::string_view text = fuzzing::asText(data + 1, size - 1);
    const std::size_t readSize = 1 + (plan & 7), maxLines = 1 + ((plan >> 3) & 3),
                      maxBytes = 1 + ((plan >> 5) * 9);

    designer::BatchLines lines(reader(text, readSize));
    NumberedLines taken;
    designer::BatchPiece piece;
    for (;;) {
        const auto more = lines.next(piece, maxLines, maxBytes);
        fuzzing::check(more.has_value(), "a text in memory cannot be read");
        if (!*more)
            break;
        fuzzing::check(!piece.lines.empty() && piece.lines.size() <= maxLines,
                       "a piece holds no line or more than it may");
        for (const auto& line : piece.lines)
            taken.emplace_back(line.number, std::string(piece.textOf(line)));
    }
    fuzzing::check(taken == splitWhole(text), "the lines read in pieces are not the text's lines");

    const auto once = batch(text, SIZE_MAX, 1);
    fuzzing::check(batch(text, readSize, 2) == once,
                   "two threads and small reads design otherwise than one");
    return 0;
}
