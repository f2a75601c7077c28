/*
 * Draws the figure of a lamination from a fixed list of pen strings and prints its five dimensions
 * at set grid places. The two are separate calls, so the figure itself does not depend on the
 * lamination chosen.
 */
#include "LaminationDrawing.h"

#include "NumberText.h"

namespace designer {
namespace {

// The order matters: drawLaminationDrawing prints the caller's texts after the first entry, which
// must stay the outline of the E.
constexpr std::array<std::string_view, 18> kMacros = {
    "B M30,50 D125r40u90r40d90r80u90r40d90r40u125l240", // the E, legs down
    "b m30,50 e25r240g25d125e25u125",                   // its depth
    " b m70,175 e25u64",                                // hidden edges of the windows
    " b m190,175 e25u64",
    "bm30,175d35r240u35l240", // the I
    "bm270,210e25u35d35Nr25",
    "bm295,25r25",
    "bm95,150r15",
    "bm215,150r15",
    kDepthLineMacro,
    "bm45,85r15",
    "bm55,85d90",
    "bm70,75u15",
    "bm110,75u15",
    "bm30,240u15",
    "bm270,240u15",
    "bm270,235l240",
    "bm115,165r70",
};

} // namespace

void printLaminationDimensions(console::Screen& screen, const LaminationDimensions& dimensions) {
    // Values and places are paired by index, so both must keep the order a to e.
    const auto values = dimensions.values();
    for (std::size_t i = 0; i < values.size(); ++i)
        screen.printAt(kDimensionPlaces[i].row, kDimensionPlaces[i].col,
                       console::formatFree(values[i]) + " ");
}

std::span<const std::string_view> laminationDrawingMacros() {
    return kMacros;
}

void drawLaminationDrawing(console::Screen& screen,
                           std::span<const console::Label> textsAfterOutline,
                           std::span<const std::string_view> macrosAfterDepthLine) {
    bool first = true;
    for (std::string_view macro : kMacros) {
        screen.drawMacro(macro);
        if (first)
            console::printLabels(screen, textsAfterOutline);
        first = false;
        // Matched by content, not by position: without this exact string in kMacros the extra
        // strings would silently not be drawn.
        if (macro == kDepthLineMacro)
            for (std::string_view extra : macrosAfterDepthLine)
                screen.drawMacro(extra);
    }
}

} // namespace designer
