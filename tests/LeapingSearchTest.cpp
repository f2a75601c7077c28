// The leaping balancing search gives what the walk gives, to the bit, on
// random designs of both families, also when a pass bound stops it.
#include <gtest/gtest.h>

#include "RandomDesigns.h"
#include "SameDesign.h"
#include "TapCalculation.h"
#include "TapScripts.h"
#include "XfCalculation.h"

namespace {

template <class Family, class Design>
void expectLeapsAsTheWalk(const std::vector<Design>& designs, designer::BalanceLimits limits) {
    for (std::size_t i = 0; i < designs.size(); ++i) {
        SCOPED_TRACE("design " + std::to_string(i + 1));
        Design walked = designs[i];
        designer::computeFrom<Family>(walked, designer::DesignStep::Power,
                                      designer::kBalancedDesign);
        Design leapt = walked;
        const auto walk = designer::balanceDesign<Family>(
            walked, designer::kBalancedDesign, [] {}, limits);
        const auto leap =
            designer::balanceDesign<Family>(leapt, designer::kBalancedDesign, {}, limits);
        ASSERT_EQ(walk.end, leap.end);
        ASSERT_EQ(walk.passes, leap.passes);
        ASSERT_EQ(samples::firstDifference(walked, leapt), "");
    }
}

TEST(LeapingSearch, AutotransformersAsTheWalk) {
    const auto designs = samples::randomTapDesigns(1, 3000);
    expectLeapsAsTheWalk<autoxf::TapFamily>(designs, {});
    for (long bound : {2L, 10L, 60L})
        expectLeapsAsTheWalk<autoxf::TapFamily>(designs, {bound});
}

TEST(LeapingSearch, TransformersAsTheWalk) {
    const auto designs = samples::randomXfDesigns(1, 3000);
    expectLeapsAsTheWalk<xformer::XfFamily>(designs, {});
    for (long bound : {2L, 10L, 60L})
        expectLeapsAsTheWalk<xformer::XfFamily>(designs, {bound});
}

// The 500 W design, 70 kW on columns, a ratio that jumps across the band,
// and 50 kW on columns from a first tap of 15 V and of 4 V, whose primary
// wires are some 39 and 78 mm thick (the proofs over the thickest wires are
// looser).
TEST(LeapingSearch, TheKnownDesignsEndAsTheWalk) {
    autoxf::TapDesign tap = design500WInputs();
    std::vector<autoxf::TapDesign> taps;
    const struct {
        float watts, first, top;
    } cases[] = {
        {500, 220, 240}, {70000, 220, 380}, {5, 220, 210}, {50000, 15, 240}, {50000, 4, 240}};
    for (const auto& c : cases) {
        tap.loadPower = c.watts;
        tap.tapVoltage[1] = c.first;
        tap.tapVoltage[2] = c.top;
        taps.push_back(tap);
    }
    expectLeapsAsTheWalk<autoxf::TapFamily>(taps, {});
}

} // namespace
