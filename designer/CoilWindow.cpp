/*
 * Gives coil windows in millimetres, from a lamination's centimetres or from a copper area.
 */
#include "CoilWindow.h"

#include <cmath>

namespace designer {

CoilWindow laminationWindow(const LaminationDimensions& dimensions) {
    return {static_cast<float>(static_cast<double>(dimensions.dimWindowWidth) * 10),
            static_cast<float>(static_cast<double>(dimensions.dimWindowHeight) * 10)};
}

CoilWindow columnCoreWindow(float copperArea) {
    // 350 mm2 give sqrt(100) x 1.3 = 13 mm, and a height of 59.15 mm.
    const auto width = static_cast<float>(std::sqrt(static_cast<double>(copperArea) / 3.5) * 1.3);
    return {width, static_cast<float>(static_cast<double>(width) * 4.55)};
}

} // namespace designer
