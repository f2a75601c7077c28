// The reader of the suite's text files, driven item by item: the first byte
// chooses the order of numbers, texts and end checks, the rest is the file.
#include <cmath>
#include <string>

#include "Files.h"
#include "FuzzTarget.h"

int fuzzOne(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const unsigned plan = data[0];
    const std::string content(fuzzing::asText(data + 1, size - 1));
    console::TextReader in(content);
    // Every call takes at least one character or stops; a few more calls than
    // characters must find the end.
    for (std::size_t step = 0; step < content.size() + 4; ++step) {
        const bool ended = in.atEnd();
        if ((plan >> (step % 8)) & 1u) {
            const auto number = in.readNumber();
            fuzzing::check(!number || std::isfinite(*number), "a number read is not finite");
            fuzzing::check(!ended || !number, "a number read after the end");
        } else {
            const std::string text = in.readText();
            fuzzing::check(text.find_first_of("\r\n,") == std::string::npos,
                           "a text item holds a line end or a comma");
            fuzzing::check(text.empty() || (text.front() != ' ' && text.back() != ' '),
                           "a text item keeps an outer blank");
            fuzzing::check(!ended || text.empty(), "a text read after the end");
        }
    }
    fuzzing::check(in.atEnd(), "the reader does not come to the end");
    return 0;
}
