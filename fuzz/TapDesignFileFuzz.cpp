// The reader of autotransformer design files (.ARF), whole and item by item.
#include <cstring>
#include <string>

#include "FuzzTarget.h"
#include "TapDesignFile.h"

namespace {

// The values of a design record, compared bit for bit.
bool sameRecord(const autoxf::TapDesign& a, const autoxf::TapDesign& b) {
    return autoxf::tapDesignFileText(a) == autoxf::tapDesignFileText(b);
}

} // namespace

int fuzzOne(const std::uint8_t* data, std::size_t size) {
    const std::string content(fuzzing::asText(data, size));
    const auto whole = autoxf::readTapDesignFile(content);
    if (whole) {
        // What is read is saved so that it reads back the same, again and again.
        const std::string saved = autoxf::tapDesignFileText(*whole);
        const auto again = autoxf::readTapDesignFile(saved);
        fuzzing::check(again.has_value(), "a design read and saved again is damaged");
        fuzzing::check(autoxf::tapDesignFileText(*again) == saved,
                       "a design read and saved again changes");
    }
    // Item by item into a record held from before: a sound file reads as the
    // whole reading reads it, a damaged one stops at a counted item.
    autoxf::TapDesign held;
    held.loadPower = 123;
    const designer::DesignFileRead read = autoxf::readTapDesignItems(content, held);
    fuzzing::check(read.itemsRead >= 0 && read.itemsRead <= autoxf::kTapFileValueCount,
                   "more items read than a design file holds");
    fuzzing::check(read.damage.has_value() == !whole.has_value(),
                   "the item reading and the whole reading disagree on damage");
    if (whole) {
        fuzzing::check(read.itemsRead == autoxf::kTapFileValueCount,
                       "a sound design file was not read to its last value");
        autoxf::TapDesign expected = *whole;
        if (!read.classRead)
            expected.coreClass = held.coreClass;
        fuzzing::check(sameRecord(held, expected), "the item reading holds other values");
    }
    return 0;
}
