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

// The 500 W design, 70 kW on columns and a ratio that jumps across the band.
TEST(LeapingSearch, TheKnownDesignsEndAsTheWalk) {
    autoxf::TapDesign tap = design500WInputs();
    std::vector<autoxf::TapDesign> taps;
    for (auto [watts, top] : {std::pair{500.f, 240.f}, {70000.f, 380.f}, {5.f, 210.f}}) {
        tap.loadPower = watts;
        tap.tapVoltage[2] = top;
        taps.push_back(tap);
    }
    expectLeapsAsTheWalk<autoxf::TapFamily>(taps, {});
}

} // namespace
