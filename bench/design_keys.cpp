// Prints the key script of many tapopt designs (DesignKeys.h), for timing a
// whole scripted run:
//
//     design_keys [DESIGNS [SEED]] > designs.keys     (default: 400 designs, seed 1)
//     tapopt --keys designs.keys --screen screen.txt --png screen.png
#include <cstdlib>
#include <iostream>

#include "DesignKeys.h"

int main(int argc, char** argv) {
    const int designs = argc > 1 ? std::atoi(argv[1]) : 400;
    const unsigned long seed = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1;
    if (argc > 3 || designs < 1) {
        std::cerr << "usage: design_keys [DESIGNS [SEED]]\n";
        return 2;
    }
    std::cout << bench::manyDesignsKeys(designs, static_cast<std::uint32_t>(seed));
    return 0;
}
