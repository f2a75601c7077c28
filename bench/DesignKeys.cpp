#include "DesignKeys.h"

#include <random>

namespace bench {
namespace {

// Whole numbers from the generator's raw output: std::minstd_rand is the
// same everywhere, the standard distributions are not.
class Draw {
  public:
    explicit Draw(std::uint32_t seed) : engine_(seed == 0 ? 1 : seed) {}
    int between(int low, int high) {
        return low + static_cast<int>(engine_() % static_cast<std::uint32_t>(high - low + 1));
    }
    // A value with one decimal from low/10 to high/10, as typed ("1.2").
    std::string tenths(int low, int high) {
        const int n = between(low, high);
        return std::to_string(n / 10) + "." + std::to_string(n % 10);
    }

  private:
    std::minstd_rand engine_;
};

} // namespace

std::string manyDesignsKeys(int designs, std::uint32_t seed) {
    Draw draw(seed);
    std::string keys;
    for (int n = 0; n < designs; ++n) {
        if (n > 0)
            keys += "<F11>\n";
        keys += std::to_string(draw.between(100, 5000)) + "\n"; // W
        keys += draw.tenths(80, 120) + "\n";                    // B
        keys += draw.tenths(10, 15) + "\n";                     // Ph
        keys += draw.tenths(25, 35) + "\n";                     // Di
        keys += (draw.between(0, 1) == 0 ? "50\n" : "60\n");    // Fr
        const int taps = draw.between(2, 4);
        int volts = draw.between(110, 220);
        for (int t = 0; t < taps; ++t) {
            keys += std::to_string(volts) + "\n";
            volts += draw.between(10, 60);
        }
        keys += "0\n";                                      // no more taps
        keys += std::to_string(draw.between(5, 15)) + "\n"; // $Cu
        keys += std::to_string(draw.between(1, 5)) + "\n";  // $Fe
    }
    return keys;
}

} // namespace bench
