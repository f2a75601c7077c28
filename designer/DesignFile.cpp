/*
 * Reads a design file's numbers one at a time into the caller's variables and keeps the first
 * damage found. The constructor trims a cut end, take and takeLamination then follow the order of
 * the file, and finish reads what is left as the class. They share read_: once its damage is set,
 * later calls change nothing.
 */
#include "DesignFile.h"

namespace designer {
namespace {

// Whether the file ends with a line end (after blanks), as the writer ends it;
// when it does not, it was cut, and a number it ends inside is dropped.
bool dropCutEnd(std::string& content) {
    const auto last = content.find_last_not_of(" \t");
    if (last != std::string::npos && (content[last] == '\r' || content[last] == '\n'))
        return false;
    // A text ending in "12 3.4" is left as "12 ", since lost digits could have made the last
    // number another one; a blank after it shows that it is whole.
    if (!content.empty() && content.back() != ' ' && content.back() != '\t') {
        const auto itemStart = content.find_last_of(" \t\r\n,");
        content.erase(itemStart == std::string::npos ? 0 : itemStart + 1);
    }
    return true;
}

} // namespace

DesignFileItems::DesignFileItems(std::string content)
    : cut_(dropCutEnd(content)), in_(std::move(content)) {}

void DesignFileItems::damaged(std::string why) {
    read_.damage = console::Error{std::move(why)};
}

void DesignFileItems::take(float& v) {
    if (read_.damage)
        return;
    const auto value = in_.readNumber();
    if (!value)
        return damaged("item " + std::to_string(read_.itemsRead + 1) +
                       " is missing or not a number");
    v = *value;
    ++read_.itemsRead;
}

void DesignFileItems::takeLamination(std::int16_t& number) {
    if (read_.damage)
        return;
    const auto lamination = in_.readNumber();
    // The range test is negated so that a NaN, which fails these comparisons, is refused too;
    // 32767 is the most the 16-bit number holds.
    if (!lamination ||
        !(*lamination >= 0 && *lamination <= 32767 && *lamination == std::floor(*lamination)))
        return damaged("item " + std::to_string(read_.itemsRead + 1) + " is not a lamination");
    number = static_cast<std::int16_t>(*lamination);
    ++read_.itemsRead;
}

DesignFileRead DesignFileItems::finish(float& coreClass) {
    while (!read_.damage && !in_.atEnd()) {
        const auto value = in_.readNumber();
        if (!value)
            damaged("the class item is not a number");
        else {
            coreClass = *value;
            read_.classRead = true;
        }
    }
    if (cut_ && !read_.damage)
        damaged("the last line is cut short");
    return read_;
}

} // namespace designer
