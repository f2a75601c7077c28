#pragma once
#include <string_view>
#include <vector>

#include "DesignerPanels.h"
#include "ScreenFields.h"
#include "WindingDesign.h"

namespace archive {

// The values of a design on the archive's sheet, in the order of the design
// file, at the places the designers' results screen gives them: the family's
// `inputs`, then the results every design has. Only the fields of the first
// `itemsRead` items of the file are shown, so that a damaged file shows what
// it held up to the damage and the sheet keeps whatever stood in the other
// fields. The lamination number, item `laminationItem`, has two fields.
std::vector<designer::ScreenField> sheetFields(std::vector<designer::ScreenField> inputs,
                                               const designer::WindingDesign& d, int itemsRead,
                                               int laminationItem);

// The class text of a design just read: " CLASE A " for the class of the
// balanced designs, " CLASE E " for any other.
std::string_view readClassText(float coreClass);
// The class text of the design held, drawn again: nothing for a class that is
// neither of the two designers'.
std::string_view heldClassText(float coreClass);
inline constexpr int kClassRow = 12, kClassColumn = designer::kPanelColumn + 2;
inline constexpr int kLayoutClassRow = 3, kLayoutClassColumn = 29;

} // namespace archive
