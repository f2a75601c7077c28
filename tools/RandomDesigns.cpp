#include "RandomDesigns.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace samples {
namespace {

// The generator and the mapping to ranges are spelled out, not taken from the
// standard distributions, whose results differ between libraries.
class Draw {
  public:
    explicit Draw(std::uint64_t seed) : engine_(seed) {}
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(engine_() >> 11) * 0x1p-53; }
    // A whole number from low to high, both included.
    int whole(int low, int high) { return low + static_cast<int>(unit() * (high - low + 1)); }
    // A decimal from low to high with the given decimals, as typed and stored.
    float decimal(double low, double high, int decimals) {
        const double scale = std::pow(10.0, decimals);
        const double steps = std::floor(low * scale + unit() * ((high - low) * scale + 1));
        return static_cast<float>(steps / scale);
    }
    // The power of a load: one of the bands, then evenly inside it.
    float power(std::initializer_list<double> bandEdges) {
        const std::vector<double> edges(bandEdges);
        const int band = whole(0, static_cast<int>(edges.size()) - 2);
        return decimal(edges[band], edges[band + 1], 0);
    }

  private:
    std::mt19937_64 engine_;
};

// The inputs both families take.
void drawShared(Draw& draw, designer::WindingDesign& d) {
    d.fluxDensity = draw.decimal(8, 14, 1);
    d.ironLossFactor = draw.decimal(0.8, 3, 2);
    d.currentDensity = draw.decimal(1.5, 4, 1);
    d.frequency = draw.whole(0, 1) ? 60.0f : 50.0f;
    d.copperPrice = draw.decimal(3, 15, 1);
    d.ironPrice = draw.decimal(1, 4, 1);
}

// `count` different whole numbers from low to high, rising.
std::vector<int> risingWholes(Draw& draw, int count, int low, int high) {
    std::vector<int> values;
    while (static_cast<int>(values.size()) < count) {
        const int v = draw.whole(low, high);
        if (std::find(values.begin(), values.end(), v) == values.end())
            values.push_back(v);
    }
    std::sort(values.begin(), values.end());
    return values;
}

} // namespace

std::vector<autoxf::TapDesign> randomTapDesigns(std::uint64_t seed, int count) {
    Draw draw(seed);
    std::vector<autoxf::TapDesign> designs(count);
    for (autoxf::TapDesign& d : designs) {
        d.loadPower = draw.power({20, 1000, 8000, 60000});
        drawShared(draw, d);
        const std::vector<int> taps = risingWholes(draw, draw.whole(2, autoxf::kTaps), 6, 400);
        for (std::size_t k = 0; k < taps.size(); ++k)
            d.tapVoltage[k + 1] = static_cast<float>(taps[k]);
    }
    return designs;
}

std::vector<xformer::XfDesign> randomXfDesigns(std::uint64_t seed, int count) {
    Draw draw(seed);
    std::vector<xformer::XfDesign> designs(count);
    for (xformer::XfDesign& d : designs) {
        d.primaryVoltage = static_cast<float>(draw.whole(110, 380));
        drawShared(draw, d);
        const double load = draw.power({5, 1000, 8000, 15000});
        const int secondaries = draw.whole(1, xformer::kSecondaries);
        std::vector<double> shares(secondaries);
        for (double& share : shares)
            share = 0.2 + draw.unit();
        double total = 0;
        for (double share : shares)
            total += share;
        for (int k = 1; k <= secondaries; ++k) {
            const float volts = static_cast<float>(draw.whole(5, 220));
            const double amperes = load * shares[k - 1] / total / volts;
            d.secondaryVoltage[k] = volts;
            d.secondaryCurrent[k] =
                static_cast<float>(std::max(1.0, std::round(amperes * 100)) / 100);
        }
    }
    return designs;
}

} // namespace samples
