#pragma once
#include <span>
#include <string>

#include "Expected.h"
#include "WindingDesign.h"

namespace designer {

// One number of a design file's input lines and the line it is on (1 or 2).
struct StoredInput {
    float* value;
    int line;
};

// A design file: seven CR LF lines of numbers in the free form. Lines 1 and 2
// hold the family's inputs; then the turns, wire diameters and wire sections
// of rows 1 to 8, the results (Ipr, Pot, KFe, KCu, SCu, SFe, APILADO, COSTO,
// Perd.Fe, Perd.Cu), and the lamination number, the resistances of rows 1
// to 8 and the class. `inputs` point into `d`.
std::string designFileText(const WindingDesign& d, std::span<const StoredInput> inputs);

// Reads a design file back into `d` and the inputs: every value and, when
// present, the class. An error names the item that is missing or damaged.
console::Expected<void> readDesignFile(std::string content, WindingDesign& d,
                                       std::span<const StoredInput> inputs);

} // namespace designer
