/*
 * Interprets a string of drawing commands. MacroReader first strips blanks and raises letters to
 * upper case, then hands out characters and numbers; runMacro turns each movement into an offset
 * from the pen, draws it through Framebuffer::line and updates the pen, which the caller keeps
 * between strings.
 */
#include "Macro.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "AsciiCase.h"

namespace console {
namespace {

class MacroReader {
  public:
    explicit MacroReader(std::string_view text) {
        // As blanks go before any number is read, "R 1 0" means R10.
        for (char c : text)
            if (c != ' ' && c != '\t')
                chars_.push_back(asciiUpper(c));
    }
    bool atEnd() const { return pos_ >= chars_.size(); }
    char next() { return chars_[pos_++]; }
    bool peekIs(char c) const { return !atEnd() && chars_[pos_] == c; }
    bool peekSign() const { return peekIs('+') || peekIs('-'); }

    // A decimal number with an optional sign; nullopt when none stands here.
    std::optional<int> number() {
        const std::size_t start = pos_;
        int sign = 1;
        if (peekSign())
            sign = next() == '-' ? -1 : 1;
        long value = 0;
        bool digits = false;
        while (!atEnd() && std::isdigit(static_cast<unsigned char>(chars_[pos_]))) {
            // The cap stops long digit strings from overflowing: value never exceeds 100000 before
            // it is multiplied by ten.
            value = std::min(value * 10 + (chars_[pos_++] - '0'), 100000L);
            digits = true;
        }
        if (!digits) {
            // Gives back a sign that no digit followed, so the caller finds the text as it was.
            pos_ = start;
            return std::nullopt;
        }
        return static_cast<int>(sign * value);
    }

  private:
    std::string chars_;
    std::size_t pos_ = 0;
};

} // namespace

void runMacro(std::string_view commands, Pen& pen, Framebuffer& fb) {
    MacroReader in(commands);
    // The prefixes skip the reset at the foot of the loop with continue, so B and N can be
    // combined. Any other letter, even an unknown one, uses them up.
    bool moveOnly = false, returnAfter = false;
    while (!in.atEnd()) {
        const char c = in.next();
        int dx = 0, dy = 0;
        bool isMove = true;
        switch (c) {
        case 'B':
            moveOnly = true;
            continue;
        case 'N':
            returnAfter = true;
            continue;
        case 'C':
            pen.colour = in.number().value_or(pen.colour) & 15;
            isMove = false;
            break;
        case 'M': {
            // Must be asked before number() consumes the sign. The sign of x settles it for y too:
            // from (320, 240), "M+10,5" ends at (330, 245) and "M10,5" at (10, 5).
            const bool relative = in.peekSign();
            const int x = in.number().value_or(0);
            int y = 0;
            if (in.peekIs(',')) {
                in.next();
                y = in.number().value_or(0);
            }
            dx = relative ? x : x - pen.x;
            dy = relative ? y : y - pen.y;
            break;
        }
        case 'U':
        case 'D':
        case 'L':
        case 'R':
        case 'E':
        case 'F':
        case 'G':
        case 'H': {
            const int n = in.number().value_or(1);
            const int sx[] = {0, 0, -1, 1, 1, 1, -1, -1};
            const int sy[] = {-1, 1, 0, 0, -1, 1, 1, -1};
            // The position in this string indexes both step tables: R is 3, giving (1, 0), so R10
            // moves ten pixels right. E, F, G and H are the diagonals.
            const int k = std::string_view("UDLREFGH").find(c);
            dx = sx[k] * n;
            dy = sy[k] * n;
            break;
        }
        default:
            isMove = false;
            break;
        }
        if (isMove) {
            const int tx = pen.x + dx, ty = pen.y + dy;
            if (!moveOnly)
                fb.line(pen.x, pen.y, tx, ty, pen.colour);
            if (!returnAfter) {
                pen.x = tx;
                pen.y = ty;
            }
        }
        moveOnly = returnAfter = false;
    }
}

} // namespace console
