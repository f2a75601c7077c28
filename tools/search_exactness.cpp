// Compares the leaping balancing search with the plain walk on random
// designs: the end, the passes and every value of the design, to the bit.
//   search-exactness tap|xf COUNT [SEED]
// Prints each design that differs, then "N designs, M differ"; status 1 when
// any differs.
#include <cstdlib>
#include <iostream>
#include <string>

#include "RandomDesigns.h"
#include "SameDesign.h"
#include "TapCalculation.h"
#include "XfCalculation.h"

namespace {

template <class Family, class Design> long countDifferences(const std::vector<Design>& designs) {
    long differ = 0;
    for (std::size_t i = 0; i < designs.size(); ++i) {
        Design walked = designs[i];
        designer::computeFrom<Family>(walked, designer::DesignStep::Power,
                                      designer::kBalancedDesign);
        Design leapt = walked;
        const auto walk = designer::balanceDesign<Family>(walked, designer::kBalancedDesign, [] {});
        const auto leap = designer::balanceDesign<Family>(leapt, designer::kBalancedDesign, {});
        std::string difference = samples::firstDifference(walked, leapt);
        if (walk.end != leap.end)
            difference = "end";
        else if (walk.passes != leap.passes)
            difference = "passes " + std::to_string(walk.passes) + " walked, " +
                         std::to_string(leap.passes) + " leapt";
        if (!difference.empty()) {
            ++differ;
            std::cout << "design " << i + 1 << ": " << difference << "\n";
        }
    }
    std::cout << designs.size() << " designs, " << differ << " differ\n";
    return differ;
}

} // namespace

int main(int argc, char** argv) {
    const std::string family = argc > 1 ? argv[1] : "";
    if (argc < 3 || argc > 4 || (family != "tap" && family != "xf")) {
        std::cerr << "usage: search-exactness tap|xf COUNT [SEED]\n";
        return 2;
    }
    const int count = std::atoi(argv[2]);
    const std::uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 15;
    const long differ =
        family == "tap"
            ? countDifferences<autoxf::TapFamily>(samples::randomTapDesigns(seed, count))
            : countDifferences<xformer::XfFamily>(samples::randomXfDesigns(seed, count));
    return differ == 0 ? 0 : 1;
}
