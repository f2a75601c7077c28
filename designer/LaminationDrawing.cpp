#include "LaminationDrawing.h"

#include "NumberText.h"

namespace designer {
namespace {

constexpr std::array<LaminationDimensionRow, 17> kDimensions = {{
    {192, {1.6f, 0.8f, 2.4f, 4.8f, 4}},
    {75, {1.9f, 0.95f, 2.85f, 5.7f, 4.8f}},
    {77, {2.2f, 1.2f, 3.4f, 6.8f, 5.8f}},
    {111, {2.54f, 1.27f, 3.81f, 7.62f, 6.35f}},
    {112, {2.86f, 1.43f, 4.29f, 8.58f, 7.15f}},
    {125, {3.2f, 1.6f, 4.8f, 9.6f, 8}},
    {100, {3.3f, 2.7f, 4.9f, 9.3f, 8.4f}},
    {200, {3.3f, 2.7f, 6.5f, 9.3f, 10}},
    {155, {3.8f, 1.9f, 5.7f, 11.4f, 9.5f}},
    {30, {3.3f, 2.7f, 9.7f, 12, 13.2f}},
    {60, {4, 2, 6, 12, 10}},
    {600, {5, 2.5f, 7.5f, 15, 12.5f}},
    {150, {4.5f, 2.85f, 11.7f, 14.7f, 16.2f}},
    {500, {6.4f, 3.2f, 9.6f, 19.2f, 16}},
    {700, {6.4f, 3.2f, 19.2f, 19.2f, 25.6f}},
    {800, {8.2f, 4.1f, 12.3f, 24.6f, 20.5f}},
    {850, {8.2f, 4.1f, 24.6f, 24.6f, 32.8f}},
}};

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

std::span<const LaminationDimensionRow> laminationDimensionTable() {
    return kDimensions;
}

std::optional<LaminationDimensions> findLaminationDimensions(int laminationNumber) {
    for (const LaminationDimensionRow& row : kDimensions)
        if (row.laminationNumber == laminationNumber)
            return row.dimensions;
    return std::nullopt;
}

void printLaminationDimensions(console::Screen& screen, const LaminationDimensions& dimensions) {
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
        if (macro == kDepthLineMacro)
            for (std::string_view extra : macrosAfterDepthLine)
                screen.drawMacro(extra);
    }
}

} // namespace designer
