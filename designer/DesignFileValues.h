#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>

#include "WindingDesign.h"

namespace designer {

// One value of a design file: how the screens and a batch name it, the line of
// the file it stands on and where the record keeps it. A family lists its
// values in the order of the file (`tapFileValues`, `xfFileValues`); the file
// writer and reader, the check for values that are not numbers, and the batch
// header and lines all walk that one table. The class, written after them,
// is not in it.
template <class Design> struct FileValue {
    std::string_view symbol; // on the screens ("W", "ESPIRAS", "Rp1")
    std::string_view column; // in a batch ("W", "turns1", "Rp1")
    int line = 0;            // 1 to 7
    // The record's value; none for the lamination number, a whole number.
    const float& (*stored)(const Design&) = nullptr;
    // Said apart rather than tested as a null `stored`: a compiler may refuse to
    // compare a function's address in a constant expression (GCC does under
    // -fsanitize=undefined).
    bool lamination = false;

    constexpr bool isLamination() const { return lamination; }
    // The inputs are the values of the file's first two lines.
    constexpr bool isInput() const { return line <= 2; }
    float of(const Design& d) const { return stored(d); }
    // The record's value, to be read into.
    float& in(Design& d) const { return const_cast<float&>(stored(d)); }
};

template <class Design, auto member> const float& memberOf(const Design& d) {
    return d.*member;
}
template <class Design, auto rows, int k> const float& rowOf(const Design& d) {
    return (d.*rows)[k];
}
template <class Design> const float& stackHeightOf(const Design& d) {
    return d.core.stackHeight;
}

// A value held by the record as `member`.
template <class Design, auto member>
constexpr FileValue<Design> fileValue(std::string_view symbol, int line) {
    return {symbol, symbol, line, &memberOf<Design, member>};
}

// The values of rows 1 to `names.size()` of `rows`, each named as `names`
// say on the screen and in a batch.
template <class Design, auto rows, std::size_t n, std::size_t... i>
constexpr std::array<FileValue<Design>, n> rowValues(std::string_view symbol,
                                                     const std::array<std::string_view, n>& columns,
                                                     int line, std::index_sequence<i...>) {
    return {FileValue<Design>{symbol.empty() ? columns[i] : symbol, columns[i], line,
                              &rowOf<Design, rows, static_cast<int>(i) + 1>}...};
}
template <class Design, auto rows, std::size_t n>
constexpr std::array<FileValue<Design>, n>
rowValues(std::string_view symbol, const std::array<std::string_view, n>& columns, int line) {
    return rowValues<Design, rows>(symbol, columns, line, std::make_index_sequence<n>{});
}
// Rows named by their columns on the screen too, as the taps and resistances.
template <class Design, auto rows, std::size_t n>
constexpr std::array<FileValue<Design>, n> rowValues(const std::array<std::string_view, n>& columns,
                                                     int line) {
    return rowValues<Design, rows>({}, columns, line);
}

template <class T, std::size_t... n> constexpr auto joined(const std::array<T, n>&... parts) {
    std::array<T, (n + ...)> all{};
    std::size_t i = 0;
    ((std::copy(parts.begin(), parts.end(), all.begin() + i), i += n), ...);
    return all;
}

// Lines 3 to 7, what every family's file holds after its inputs: the turns,
// wire diameters and wire sections of rows 1 to 8, the results, the lamination
// number and the resistances of rows 1 to 8 (named by the family).
template <class Design>
constexpr auto resultFileValues(const std::array<std::string_view, kWindingRows>& resistances) {
    constexpr std::array<std::string_view, kWindingRows> turns = {
        "turns1", "turns2", "turns3", "turns4", "turns5", "turns6", "turns7", "turns8"};
    constexpr std::array<std::string_view, kWindingRows> diameters = {
        "diameter1", "diameter2", "diameter3", "diameter4",
        "diameter5", "diameter6", "diameter7", "diameter8"};
    constexpr std::array<std::string_view, kWindingRows> sections = {
        "section1", "section2", "section3", "section4",
        "section5", "section6", "section7", "section8"};
    using D = WindingDesign;
    const std::array<FileValue<Design>, 11> totals = {
        fileValue<Design, &D::primaryCurrent>("Ipr", 6),
        fileValue<Design, &D::totalPower>("Pot", 6),
        fileValue<Design, &D::ironWeight>("KFe", 6),
        fileValue<Design, &D::copperWeight>("KCu", 6),
        fileValue<Design, &D::copperArea>("SCu", 6),
        fileValue<Design, &D::coreSection>("SFe", 6),
        FileValue<Design>{"APILADO", "APILADO", 6, &stackHeightOf<Design>},
        fileValue<Design, &D::cost>("COSTO", 6),
        fileValue<Design, &D::ironLoss>("Perd.Fe", 6),
        fileValue<Design, &D::copperLoss>("Perd.Cu", 6),
        FileValue<Design>{"LAM.Nro", "LAM.Nro", 7, nullptr, true},
    };
    return joined(rowValues<Design, &D::turns>("ESPIRAS", turns, 3),
                  rowValues<Design, &D::wireDiameter>("DIAMETRO", diameters, 4),
                  rowValues<Design, &D::wireSection>("SECCION", sections, 5), totals,
                  rowValues<Design, &D::resistance>(resistances, 7));
}

// The place of the lamination number in a file, counted from 1.
template <class Design> constexpr int laminationItem(std::span<const FileValue<Design>> values) {
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i].isLamination())
            return static_cast<int>(i) + 1;
    return 0;
}

} // namespace designer
