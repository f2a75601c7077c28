#pragma once
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "CoilFit.h"
#include "LaminationDrawing.h"
#include "WindingDesign.h"
#include "WorkshopSheet.h"

namespace designer {

// What a workshop sheet is made from, as numbers: each family and the archive
// fill it from their record, `workshopSheet` turns it into the sheet's text.
// A value the source does not hold (the archive's file keeps no wire lengths)
// is nullopt and printed as "-".

struct SheetInput {
    std::string label;
    float value;
    std::string unit;
};

struct SheetWinding {
    std::string name;
    std::optional<float> voltage, current;
    float turns = 0, diameter = 0, section = 0;
    std::optional<float> wireLength, copperWeight;
    float resistance = 0;
    // A section of a tapped winding: the voltage of the tap at its top end.
    std::optional<float> tapVoltage;
};

struct SheetCore {
    std::int16_t laminationNumber = 0; // 0 for a core of columns
    std::optional<LaminationDimensions> dimensions;
    float stackHeight = 0, coreSection = 0, copperArea = 0;
    // A core of columns: the window (mm); the width only where it is known.
    float columnWindowHeight = 0;
    std::optional<float> columnWindowWidth;
};

struct SheetSource {
    std::string kind;    // "AUTOTRANSFORMADOR CON TOMAS"
    std::string program; // "tapopt"
    char coreClass = 'A';
    std::string dateTime;
    std::string designName; // empty: not saved and not named
    std::string fileName;   // empty: not saved
    std::vector<SheetInput> inputs;
    std::vector<SheetWinding> windings;
    SheetCore core;
    float ironLoss = 0, copperLoss = 0;
    double loadPower = 0; // what the load takes, W
    float totalPower = 0; // Pot, W
    float ironWeight = 0, copperWeight = 0;
    float ironCost = 0, copperCost = 0, cost = 0;
    // A transformer: the first winding is the primary, the others secondaries
    // whose voltage on load the sheet gives.
    bool secondariesOnLoad = false;
    BobbinAssumptions bobbin;
};

// The sheet's text: every number to four significant digits (formatSignificant),
// whole turns to the nearest integer, the AWG gauge nearest to each diameter
// and the enamelled one, the window fill, the total loss, the efficiency at
// full load (load / (load + iron loss + copper loss)) and the loss ratio; the
// turn of each tap, the secondaries on load, the layers of each winding and
// the coil's fit in the window (of the lamination's drawing dimensions, or
// the column core's for its copper area) under the bobbin assumptions.
WorkshopSheet workshopSheet(const SheetSource& source);

// B, Ph, Di and Fr; the two prices: the inputs every design has.
void appendWorkingInputs(std::vector<SheetInput>& inputs, const WindingDesign& d);
void appendPrices(std::vector<SheetInput>& inputs, const WindingDesign& d);
// The winding rows of a designer's design: row 1 with the primary current,
// the others with their own, each with its wire length and copper weight.
// `tapVoltages`, for the sections of a tapped winding, the voltage of each row's tap.
std::vector<SheetWinding> designedWindings(const WindingDesign& d, const WindingRows& rows,
                                           const std::vector<std::string>& rowNames,
                                           const Rows* tapVoltages = nullptr);
// The core, losses, weights and costs of a designer's design; the lamination's
// dimensions from the catalogue.
void takeDesignedCore(SheetSource& source, const WindingDesign& d);

// The date and time for the sheet's title, local time: "dd/mm/aaaa hh:mm".
std::string sheetDateTime(std::time_t when);

} // namespace designer
