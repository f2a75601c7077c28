#pragma once
#include "TapDesign.h"

namespace autoxf {

// The steps where a computation can start, named after what they compute first.
enum class TapStep {
    Sections,    // section voltages, currents and design power (new data, new W)
    CoreSection, // the core section (new B, Ph or Di)
    Winding,     // turns, wires, copper area and core (new SFe or stack height)
    Cost,        // cost and loss ratio only (new price)
};

// What tells the two autotransformer designers apart in the calculation.
struct TapVariant {
    enum class CoreSectionRule { FromLosses, FromPower } coreSectionRule;
    float coreClass;
    bool balancesLosses;
};
inline constexpr TapVariant kBalancedDesign{TapVariant::CoreSectionRule::FromLosses, 1, true};
inline constexpr TapVariant kStandardLaminationDesign{TapVariant::CoreSectionRule::FromPower, 2,
                                                      false};

void computeSections(TapDesign& d);
void computeCoreSection(TapDesign& d, TapVariant::CoreSectionRule rule);
// Turns, wire sizes, copper area and core; false when no lamination takes the winding.
bool sizeWinding(TapDesign& d);
// Winding lengths, weights, resistances, currents and losses, iron weight and loss.
void weighDesign(TapDesign& d);
// Cost and class, and the copper/iron loss ratio when the variant balances losses.
void costDesign(TapDesign& d, const TapVariant& variant);

// Runs the chain from `from` to the cost; false when it stopped because no
// lamination fits (the design then keeps what was computed so far).
bool computeFrom(TapDesign& d, TapStep from, const TapVariant& variant);

} // namespace autoxf
