/*
 * Cuts a stream of bytes into numbered lines through one buffer, of which the bytes from begin_ to
 * end_ are not yet taken. next() alternates takeLines, which consumes the whole lines at hand,
 * with readMore, which moves the unfinished rest to the front and appends one read. The flags for
 * a CR just passed and for a line being skipped outlive a read, so the input may be split at any
 * byte.
 */
#include "BatchLines.h"

#include <algorithm>
#include <cstring>

namespace designer {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The first LF or CR in [p, end), or end.
const char* lineEnd(const char* p, const char* end) {
    const auto* lf =
        static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    const char* const upTo = lf ? lf : end;
    // Looked for only before the LF found: in "a\rb\n" the CR at 1 ends the line, not the LF at 3.
    const auto* cr =
        static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(upTo - p)));
    return cr ? cr : upTo;
}

bool isBlank(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

} // namespace

BatchLines::BatchLines(BatchRead read) : read_(std::move(read)), buffer_(2 * kReadSize) {}

console::Expected<bool> BatchLines::next(BatchPiece& piece, std::size_t maxLines,
                                         std::size_t maxBytes) {
    piece.text.clear();
    piece.lines.clear();
    for (;;) {
        if (!takeLines(piece, maxLines, maxBytes))
            return true;
        // What has come is taken: a line waits for no other.
        if (!piece.lines.empty())
            return true;
        // Tested after takeLines has run, so that a last line without a line end is given before
        // the end is reported.
        if (atEnd_)
            return false;
        if (!readMore())
            return console::Error{"cannot read the batch"};
    }
}

bool BatchLines::takeLines(BatchPiece& piece, std::size_t maxLines, std::size_t maxBytes) {
    const char* const data = buffer_.data();
    while (begin_ < end_) {
        // The LF of a CR LF may come in a later read. Counted as a line of its own, it would shift
        // the numbers of those after it.
        if (afterCr_) {
            afterCr_ = false;
            if (data[begin_] == '\n') {
                ++begin_;
                continue;
            }
        }
        // Checked before a line is taken, so the last one may run past maxBytes: with a limit of 1
        // a line still comes whole.
        if (piece.lines.size() >= maxLines || piece.text.size() >= maxBytes)
            return false;
        const char* const end = lineEnd(data + begin_, data + end_);
        if (end == data + end_) {
            // The line's end has not come yet.
            if (!skipping_ && end_ - begin_ > kLineLimit) {
                // The line is numbered and reported once, here. Its remaining bytes are dropped as
                // they come, and its end only clears skipping_.
                piece.lines.push_back({++lineNumber_, 0, 0, true});
                skipping_ = true;
            }
            if (skipping_)
                begin_ = end_;
            else if (atEnd_) {
                take(piece, begin_, end_);
                begin_ = end_;
            }
            return true;
        }
        const auto endAt = static_cast<std::size_t>(end - data);
        if (skipping_)
            skipping_ = false; // the line too long was given when it passed the limit
        else
            take(piece, begin_, endAt);
        afterCr_ = *end == '\r';
        begin_ = endAt + 1;
    }
    return true;
}

void BatchLines::take(BatchPiece& piece, std::size_t begin, std::size_t end) {
    ++lineNumber_;
    const std::size_t length = end - begin;
    // Reached when the read that took the line past the limit also brought its end.
    if (length > kLineLimit) {
        piece.lines.push_back({lineNumber_, 0, 0, true});
        return;
    }
    const std::string_view line(buffer_.data() + begin, length);
    if (isBlank(line))
        return;
    // An offset stays valid when the text grows and moves, which a pointer would not.
    piece.lines.push_back({lineNumber_, static_cast<std::uint32_t>(piece.text.size()),
                           static_cast<std::uint32_t>(length)});
    piece.text.append(line);
}

bool BatchLines::readMore() {
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    // Room for a read, up to what the longest line kept whole needs.
    if (buffer_.size() - end_ < kReadSize && buffer_.size() < kBufferLimit)
        buffer_.resize(std::min(kBufferLimit, std::max(2 * buffer_.size(), end_ + kReadSize)));
    // takeLines leaves at most kLineLimit bytes pending, so there is room for a full read here. A
    // room of 0 would give 0 bytes and pass for the end of the input.
    const std::size_t room = std::min(kReadSize, buffer_.size() - end_);
    const std::ptrdiff_t got = read_(buffer_.data() + end_, room);
    if (got < 0)
        return false;
    end_ += static_cast<std::size_t>(got);
    atEnd_ = got == 0;
    if (atStart_) {
        const std::string_view start(buffer_.data(), end_);
        // A first read may bring just part of the mark. The choice waits for three bytes, a
        // mismatch or the end; until then takeLines finds no line end and leaves the bytes in
        // place.
        if (start.size() >= kByteOrderMark.size() || atEnd_ || !kByteOrderMark.starts_with(start)) {
            if (start.starts_with(kByteOrderMark))
                begin_ = kByteOrderMark.size();
            atStart_ = false;
        }
    }
    return true;
}

} // namespace designer
