#pragma once
#include "Balancing.h"
#include "LeapingSearch.h"
#include "WindingDesign.h"

namespace designer {

// The steps where a computation can start, named after what they compute first.
enum class DesignStep {
    Power,       // the design power from the loads (new data; new W of an autotransformer)
    CoreSection, // the core section (new B, Ph or Di)
    Winding,     // turns, wires, copper area and core (new SFe, stack height or primary)
    Cost,        // cost and loss ratio only (new price)
};

// What tells the balanced designers from the standard-lamination ones.
struct DesignVariant {
    enum class CoreSectionRule { FromLosses, FromPower } coreSectionRule;
    float coreClass;
    bool balancesLosses;
};
inline constexpr DesignVariant kBalancedDesign{DesignVariant::CoreSectionRule::FromLosses, 1, true};
inline constexpr DesignVariant kStandardLaminationDesign{DesignVariant::CoreSectionRule::FromPower,
                                                         2, false};

void computeCoreSection(WindingDesign& d, DesignVariant::CoreSectionRule rule);
// Turns, wire sizes, copper area and core; false when no lamination takes the winding.
bool sizeWinding(WindingDesign& d, const WindingRows& rows);
// The two parts of sizeWinding: the wire sizes, which do not depend on the
// core section, and the turns, copper area and core over the wires `d` holds.
void sizeWires(WindingDesign& d, const WindingRows& rows);
bool windOnCore(WindingDesign& d, const WindingRows& rows);
// Winding lengths, weights, resistances, currents and losses, iron weight and loss.
void weighDesign(WindingDesign& d, const WindingRows& rows);
// Cost and class, and the copper/iron loss ratio when the variant balances losses.
void costDesign(WindingDesign& d, const DesignVariant& variant);

// Runs the chain from `from` to the cost; false when it stopped because no
// lamination fits (the design then keeps what was computed so far). The
// family gives the first step and the rows:
//   static void computePower(Design&);
//   static WindingRows windingRows(const Design&);
template <class Family>
bool computeFrom(typename Family::Design& d, DesignStep from, const DesignVariant& variant) {
    switch (from) {
    case DesignStep::Power:
        Family::computePower(d);
        [[fallthrough]];
    case DesignStep::CoreSection:
        computeCoreSection(d, variant.coreSectionRule);
        [[fallthrough]];
    case DesignStep::Winding: {
        const WindingRows rows = Family::windingRows(d);
        if (!sizeWinding(d, rows))
            return false;
        weighDesign(d, rows);
        [[fallthrough]];
    }
    case DesignStep::Cost:
        costDesign(d, variant);
    }
    return true;
}

// The balancing search on a family's design, each further pass computed
// again from the turns per volt. With something to do before each further
// pass (the screens show progress and take function keys) it walks pass by
// pass; without, it leaps to the same result (see leapingSearch).
template <class Family>
BalanceResult balanceDesign(typename Family::Design& d, const DesignVariant& variant,
                            const std::function<void()>& beforeNextPass,
                            BalanceLimits limits = {}) {
    auto recompute = [&](typename Family::Design& x) {
        computeFrom<Family>(x, DesignStep::Winding, variant);
    };
    if (!beforeNextPass) {
        // A pass of the search as computeFrom the winding on, without sizing
        // again the wires `d` holds: the search does not change what they
        // depend on.
        // The pass is held by reference through one pointer, which a
        // std::function keeps without allocating.
        struct Pass {
            WindingDesign& d;
            const WindingRows rows;
            const DesignVariant& variant;
            void operator()() const {
                if (windOnCore(d, rows)) {
                    weighDesign(d, rows);
                    costDesign(d, variant);
                }
            }
        } pass{d, Family::windingRows(d), variant};
        return leapingSearch(d, pass.rows, std::cref(pass), limits);
    }
    return searchBalance(d, recompute, beforeNextPass, limits);
}

} // namespace designer
