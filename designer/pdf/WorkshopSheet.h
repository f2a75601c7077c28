#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace designer {

// The workshop sheet of a design as text already formatted, in Spanish: what a
// printed page or a text file lays out, and nothing about how. Built from the
// design record by `workshopSheet` (designer/WorkshopSheetSource.h); it stands
// here, below the designer, because the PDF writer reads it too.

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

// The coil in its window, to scale (mm): the bobbin's tube and flanges, each
// winding a band of its build from the tube outwards, the insulation between
// them and the space left, with the texts that name them.
struct SheetCoilBand {
    std::string name;
    float build = 0;
    std::string buildText;
};

struct SheetCoilDrawing {
    float windowWidth = 0, windowHeight = 0;
    float wall = 0, endMargin = 0, windingInsulation = 0, clearance = 0;
    std::vector<SheetCoilBand> bands;
    float coilBuild = 0;
    bool fits = false;
    std::string windowText;  // "38.1 x 12.7 mm"
    std::string verdictText; // "ocupa 62.62 % del ancho: cabe"
    std::string freeText;    // "libre 4.747 mm", or "falta 1.2 mm" when it does not fit
};

struct WorkshopSheet {
    std::string title;
    SheetSection heading; // design, program, class, date, file
    SheetSection inputs;
    SheetTable windings;
    std::optional<SheetTable> taps;   // a tapped winding: "toma / tensión / espira"
    std::optional<SheetTable> onLoad; // a transformer: each secondary on load
    SheetTable layers;                // turns per layer, layers and build of each winding
    SheetSection core;
    std::optional<SheetLaminationDrawing> drawing; // a standard lamination only
    SheetSection performance;
    SheetSection fit;                     // the window, the coil's build, "cabe" or "NO CABE"
    SheetSection assumptions;             // the bobbin and insulation the fit assumes
    std::optional<SheetCoilDrawing> coil; // when every winding could be laid
};

} // namespace designer
