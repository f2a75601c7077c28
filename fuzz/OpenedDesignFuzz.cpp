// A saved design opened again in its designer (--open), from any file: the
// first byte chooses the designer and the file's extension, the rest is the
// file. What is opened gives back every value as the file's reader reads it,
// and its class is the designer's (or 0, never costed); what is refused is
// one line that says which file.
#include <string>

#include "FuzzTarget.h"
#include "OpenedDesign.h"
#include "TapProgram.h"
#include "XfProgram.h"

namespace {

template <class Designer>
void openOne(const designer::DesignVariant& variant, const std::string& name,
             const std::string& content) {
    const designer::NamedDesignFile named{{"/nonexistent-directory", name}, content};
    const auto opened = designer::savedDesignOf<Designer>(variant, name, named);
    if (!opened) {
        const std::string& line = opened.error().message;
        fuzzing::check(line.rfind("cannot open " + name + ": ", 0) == 0,
                       "a refusal does not name the file");
        fuzzing::check(line.find('\n') == std::string::npos, "a refusal is not one line");
        return;
    }
    typename Designer::Design asRead;
    const auto read = designer::readDesignItems(content, asRead, Designer::fileValues());
    fuzzing::check(!read.damage && read.classRead, "a damaged file is opened");
    fuzzing::check(designer::designFileText(*opened, Designer::fileValues()) ==
                       designer::designFileText(asRead, Designer::fileValues()),
                   "an opened design does not hold the values as read");
    fuzzing::check(opened->coreClass == variant.coreClass || opened->coreClass == 0,
                   "a design of another class is opened");
}

} // namespace

int fuzzOne(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string content(fuzzing::asText(data + 1, size - 1));
    const designer::DesignVariant& variant =
        (data[0] & 1) ? designer::kStandardLaminationDesign : designer::kBalancedDesign;
    const char* extensions[] = {".ARF", ".TRF", ".txt", ".arf"};
    const std::string name = std::string("F") + extensions[(data[0] >> 2) & 3];
    if (data[0] & 2)
        openOne<xformer::XfDesigner>(variant, name, content);
    else
        openOne<autoxf::TapDesigner>(variant, name, content);
    return 0;
}
