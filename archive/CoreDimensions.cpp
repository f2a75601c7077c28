#include "CoreDimensions.h"

#include <cmath>
#include <string>

#include "Layout.h"
#include "NumberText.h"

namespace archive {

// The two exceptions are written into this call's own copy, which leaves the catalogue's row
// alone. A number without a row skips both and comes back empty.
std::optional<designer::LaminationDimensions> archiveLaminationDimensions(int laminationNumber) {
    auto dimensions = designer::findLaminationDimensions(laminationNumber);
    if (dimensions && laminationNumber == 75)
        dimensions->dimWindowHeight = 2.8f;
    if (dimensions && laminationNumber == 111)
        dimensions->dimWindowWidth = 1.43f;
    return dimensions;
}

console::ScopedViewport
drawLaminationWithDimensions(console::Screen& screen,
                             const designer::LaminationDimensions& dimensions, float stackHeight) {
    static constexpr console::Label kTexts[] = {
        {34, 6, "Medidas en Cm"},
        {38, 6, "pulse F7 para sacar este cuadro"},
    };
    // The stack depth is marked beside the depth line.
    static constexpr std::string_view kStackDepthMacros[] = {"bm270,210r35", "bm285,210e25"};
    console::ScopedViewport viewport(screen, 10, 0, 360, 320, 3, 1);
    designer::drawLaminationDrawing(screen, kTexts, kStackDepthMacros);
    designer::printLaminationDimensions(screen, dimensions);
    screen.printAt(25, 38, console::formatMasked(stackHeight, "##.#"));
    return viewport;
}

console::ScopedViewport drawColumnCore(console::Screen& screen, ColumnWindow window,
                                       float coreSection) {
    static constexpr std::string_view kOutline[] = {
        "bm60,40r150d240l150u240", // the core, 150 x 240 pixels
        "bm90,70r90 d180l90 u180", // the window, 90 x 180
        "bm90,70l30",              // the joints, from the window's corners out
        "bm90,250d30",
        "bm180,250r30",
        "bm180,70 u30",
    };
    static constexpr std::pair<int, int> kBoltHoles[] = {
        {65, 55}, {185, 55}, {65, 265}, {185, 265}};
    // A fresh grid: the drawing stands alone on the screen.
    screen.setGraphicsMode(60);
    console::ScopedViewport viewport(screen, 10, 0, 320, 380, 3, 1);
    // The outline is the same for every core; only the printed figures change.
    for (std::string_view macro : kOutline)
        screen.drawMacro(macro);
    for (const auto& [x, y] : kBoltHoles)
        screen.drawCircle(x, y, 4, 1);
    // The circles come first because each one is the border that holds its fill in.
    for (const auto& [x, y] : kBoltHoles)
        screen.floodFill(x, y, 1, 1);
    // From x 90 the line runs 90 pixels to x 180, the window's right edge; the height line runs
    // from y 70 to y 250 in the same way.
    screen.drawMacro("bm90,228r90"); // the width line across the window
    screen.printAt(29, 20, "mm");
    screen.printAt(29, 17, console::formatMasked(window.width, "###"));
    screen.drawMacro("bm110,70d180"); // the height line
    screen.printAt(20, 17, "mm");
    screen.printAt(20, 14, console::formatMasked(window.height, "###"));
    screen.printAt(42, 3, "Superficie del nucleo en Cm2:", console::LineEnd::Stay);
    screen.printText(console::formatMasked(coreSection, "###.#"));
    screen.printAt(45, 3, "Pulse F7 para sacar cuadro");
    return viewport;
}

} // namespace archive
