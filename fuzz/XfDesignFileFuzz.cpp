// The reader of transformer design files (.TRF).
#include <string>

#include "FuzzTarget.h"
#include "XfDesignFile.h"

int fuzzOne(const std::uint8_t* data, std::size_t size) {
    const auto read = xformer::readXfDesignFile(std::string(fuzzing::asText(data, size)));
    if (!read)
        return 0;
    // What is read is saved so that it reads back the same, again and again.
    const std::string saved = xformer::xfDesignFileText(*read);
    const auto again = xformer::readXfDesignFile(saved);
    fuzzing::check(again.has_value(), "a design read and saved again is damaged");
    fuzzing::check(xformer::xfDesignFileText(*again) == saved,
                   "a design read and saved again changes");
    return 0;
}
