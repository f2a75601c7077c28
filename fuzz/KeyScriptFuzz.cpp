// The reader of key scripts.
#include "FuzzTarget.h"
#include "KeyScript.h"

int fuzzOne(const std::uint8_t* data, std::size_t size) {
    const std::string_view script = fuzzing::asText(data, size);
    const auto keys = frontend::parseKeyScript(script);
    if (!keys) {
        fuzzing::check(keys.error().message.rfind("line ", 0) == 0,
                       "a refused script does not name its line");
        return 0;
    }
    // A character types at most one key, and a line adds at most its Enter.
    fuzzing::check(keys->size() <= 2 * script.size(), "more keys than the script could type");
    return 0;
}
