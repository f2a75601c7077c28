#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace designer {

// The workshop sheet of a design as text already formatted, in Spanish: what a
// printed page or a text file lays out, and nothing about how. Built from the
// design record by `workshopSheet` (WorkshopSheetSource.h).

// A labelled value: "Perd.Fe pérdidas en el hierro", "2.485", "W".
struct SheetValue {
    std::string label;
    std::string value;
    std::string unit;
};

struct SheetSection {
    std::string title;
    std::vector<SheetValue> values;
};

// The winding table: a heading and a unit per column, then one row per
// winding; every cell is text, the first column a name, the others numbers.
struct SheetTable {
    std::string title;
    std::vector<std::string> headings;
    std::vector<std::string> units;
    std::vector<std::vector<std::string>> rows;
};

// The E and I drawn with their five dimensions a to e (cm).
struct SheetLaminationDrawing {
    std::array<std::string, 5> dimensions;
};

struct WorkshopSheet {
    std::string title;
    SheetSection heading; // design, program, class, date, file
    SheetSection inputs;
    SheetTable windings;
    SheetSection core;
    std::optional<SheetLaminationDrawing> drawing; // a standard lamination only
    SheetSection performance;
};

// The sheet as plain text, the sections one under the other.
std::string workshopSheetText(const WorkshopSheet& sheet);

} // namespace designer
