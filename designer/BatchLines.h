#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Expected.h"

namespace designer {

// Reads up to `room` bytes of a batch's input into `into`: how many, 0 at its
// end, below 0 when it cannot be read. It may give fewer than are to come (a
// pipe gives what has been written so far).
using BatchRead = std::function<std::ptrdiff_t(char* into, std::size_t room)>;

// Lines of a batch's input, taken whole and numbered.
struct BatchPiece {
    struct Line {
        std::uint64_t number;                // counted from 1, blank lines too
        std::uint32_t start = 0, length = 0; // in `text`
        bool tooLong = false; // longer than BatchLines::kLineLimit: its text is not kept
    };
    std::string text;
    std::vector<Line> lines;

    std::string_view textOf(const Line& line) const {
        return std::string_view(text).substr(line.start, line.length);
    }
};

// A batch's input read as it comes, in bounded pieces, so that memory does not
// grow with the input and a line is taken as soon as its end has come. Lines
// end with LF, CR LF or a lone CR, as a spreadsheet may write them; a UTF-8
// byte-order mark before the first line is not part of it. Lines that hold
// only blanks are counted but not given.
class BatchLines {
  public:
    // A line longer than this is refused and skipped without being kept.
    static constexpr std::size_t kLineLimit = std::size_t{1} << 20;
    static constexpr std::string_view kLineLimitText = "1 MiB";

    explicit BatchLines(BatchRead read);

    // Replaces `piece` with the next lines: at least one and at most
    // `maxLines`, fewer when no more have come yet or when `maxBytes` of text
    // are reached. False at the end of the input; an error when it cannot be
    // read.
    console::Expected<bool> next(BatchPiece& piece, std::size_t maxLines, std::size_t maxBytes);

  private:
    // Takes the lines the buffer holds whole into `piece`; false when the
    // piece is full.
    bool takeLines(BatchPiece& piece, std::size_t maxLines, std::size_t maxBytes);
    void take(BatchPiece& piece, std::size_t begin, std::size_t end);
    // Reads more into the buffer; false when it cannot be read.
    bool readMore();

    // What reading more adds at most, beyond the longest line kept whole.
    static constexpr std::size_t kReadSize = std::size_t{1} << 16;
    static constexpr std::size_t kBufferLimit = kLineLimit + kReadSize + 1;
    BatchRead read_;
    std::vector<char> buffer_;        // grows to kBufferLimit only for long lines
    std::size_t begin_ = 0, end_ = 0; // what is not yet taken
    std::uint64_t lineNumber_ = 0;    // of the last line taken
    bool atStart_ = true;             // a byte-order mark may come
    bool afterCr_ = false;            // a line ended with a CR: a LF that comes next ends it
    bool skipping_ = false;           // in a line too long, up to its end
    bool atEnd_ = false;
};

} // namespace designer
