#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Expected.h"
#include "WindingDesign.h"

namespace designer {

// One number of a design file's input lines, the line it is on (1 or 2) and
// its symbol on the screen.
struct StoredInput {
    float* value;
    int line;
    std::string_view symbol;
};

// A design file: seven CR LF lines of numbers in the free form. Lines 1 and 2
// hold the family's inputs; then the turns, wire diameters and wire sections
// of rows 1 to 8, the results (Ipr, Pot, KFe, KCu, SCu, SFe, APILADO, COSTO,
// Perd.Fe, Perd.Cu), and the lamination number, the resistances of rows 1
// to 8 and the class. `inputs` point into `d`.
std::string designFileText(const WindingDesign& d, std::span<const StoredInput> inputs);

// The screen symbol of the first value of the design file that is not a
// finite number (a result that overflowed, for instance); nullopt when every
// value is. `resistanceSymbols` name rows 1 to 8 of the resistances.
std::optional<std::string_view>
firstNonFiniteValue(WindingDesign& d, std::span<const StoredInput> inputs,
                    std::span<const std::string_view, kWindingRows> resistanceSymbols);

// How far a design file was read into a record.
struct DesignFileRead {
    int itemsRead = 0;                    // of the values before the class, counted from 1
    bool classRead = false;               // the file held a class after them
    std::optional<console::Error> damage; // why the reading stopped early
};
inline constexpr int kDesignFileValues = 58; // the items before the class
inline constexpr int kLaminationItem = 50;

// Reads a design file into `d` and the inputs item by item, in the order of
// the file: each value read replaces the record's, the others keep theirs (the
// class too, when the file has none), so a damaged file leaves what it held
// before the damage in the record. A file that does not end with its line end
// was cut: a number it ends inside is not read, and it is reported damaged.
DesignFileRead readDesignItems(std::string content, WindingDesign& d,
                               std::span<const StoredInput> inputs);

// Reads a whole design file back into `d` and the inputs: every value and,
// when present, the class (else 0). An error names the item that is missing
// or damaged.
console::Expected<void> readDesignFile(std::string content, WindingDesign& d,
                                       std::span<const StoredInput> inputs);

} // namespace designer
