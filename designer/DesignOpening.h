#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Balancing.h"
#include "DesignIndex.h"
#include "DesignerNotices.h"
#include "Expected.h"
#include "WindingCalculation.h"

namespace designer {

// What the designers need to open a saved design again: the file found and
// read as the archive reads it, the program that made it, its name from the
// index, and the values a design file does not hold worked out again. The
// family's part is in OpenedDesign.h.

// A design file named on the command line: the directory it is in and its
// name there, as the directory spells it.
struct DesignFilePlace {
    std::filesystem::path dir;
    std::string name;
};

struct NamedDesignFile {
    DesignFilePlace place;
    std::string content;
};

// The file a path or a name in the working directory names (found without
// regard to case), read whole without following a link; an error says why
// not ("no such file", "it is a link ...", "unreadable (...)").
console::Expected<NamedDesignFile> readNamedDesignFile(const std::string& argument);

// The family whose design files have the extension of `fileName` (case
// ignored); none for another extension.
std::optional<DesignerFamily> familyOfFileName(std::string_view fileName);
// The index that lists the family's designs.
const DesignIndex& indexOf(DesignerFamily family);
// The designer that saves designs of the family with this class ("tapopt",
// "taplam", "xfopt", "xflam"); empty for a class none of them writes.
std::string_view designerOf(DesignerFamily family, float coreClass);
// What a design file holds last: its class, when it ends with a number.
std::optional<float> lastNumberOf(std::string content);

// The design's name as the index of its directory holds it: the last entry
// that names the file, without the extension (of a name longer than eight
// letters the 9th to 12th are not kept); the file's stem when no entry does.
std::string savedDesignName(const DesignIndex& index, const DesignFilePlace& place);
// The name an index entry holds: its text before the extension (characters
// 1 to 8) and after it (from character 13), without blanks at the ends.
std::string designNameOfEntry(std::string_view entry);

// What a design file does not hold, worked out again from the inputs (the
// family has already computed its power and rows into `d`) and the saved
// core: the raw wire sizes, the turns per volt, the core's tongue and window,
// the lengths and weights of each row, the costs apart and the loss ratio,
// and whether no lamination takes the winding. The saved values stay as
// saved.
void workOutUnsavedValues(WindingDesign& d, const WindingRows& rows, const DesignVariant& variant);

// Every 32-bit value the design files write as they write `value` (its
// free form keeps 7 significant digits), nearest first.
std::vector<float> valuesPrintedAs(float value);
// The sections from which one step of the balancing search (0.1 cm2 up or
// down, as the search takes it) comes to `section`.
std::vector<float> sectionsOneStepFrom(float section);

// Whether the design file's text of the value is short, as a typed value's
// is (at most 5 significant digits), rather than as long as a computed one's.
bool looksTyped(float value);

// How the search for balanced losses ended for a saved design, as far as its
// values tell: no lamination, balanced, or stopped with the section too small
// for the next step; another stop outside the band is taken as oscillating
// (a search stopped by its bound on passes is not told from one).
BalanceEnd savedBalanceEnd(const WindingDesign& d);

// The text a person types for a value on the entry screen: its free form
// without the blanks around it (".85", "220").
std::string typedText(float value);

} // namespace designer
