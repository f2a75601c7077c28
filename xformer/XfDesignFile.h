#pragma once
#include <optional>
#include <string>

#include "DesignFile.h"
#include "DesignIndex.h"
#include "Expected.h"
#include "XfDesign.h"

namespace xformer {

// The index and the files the transformer designers save to.
inline constexpr const designer::DesignIndex& kXfIndex = designer::kTransformerIndex;

// The values of a design file in their order: Ep, B, Ph, Di, Fr and Es1..Es7
// on the first line, Is1..Is7 and the prices on the second, then what every
// design file holds, with the resistances Rpr, Rs1..Rs7.
inline constexpr auto kXfFileValues = [] {
    using D = XfDesign;
    using designer::fileValue;
    constexpr std::array<std::string_view, kSecondaries> voltages = {"Es1", "Es2", "Es3", "Es4",
                                                                     "Es5", "Es6", "Es7"};
    constexpr std::array<std::string_view, kSecondaries> currents = {"Is1", "Is2", "Is3", "Is4",
                                                                     "Is5", "Is6", "Is7"};
    constexpr std::array<std::string_view, designer::kWindingRows> resistances = {
        "Rpr", "Rs1", "Rs2", "Rs3", "Rs4", "Rs5", "Rs6", "Rs7"};
    const std::array<designer::FileValue<D>, 5> first = {
        fileValue<D, &D::primaryVoltage>("Ep", 1), fileValue<D, &D::fluxDensity>("B", 1),
        fileValue<D, &D::ironLossFactor>("Ph", 1), fileValue<D, &D::currentDensity>("Di", 1),
        fileValue<D, &D::frequency>("Fr", 1)};
    const std::array<designer::FileValue<D>, 2> prices = {fileValue<D, &D::copperPrice>("$Cu", 2),
                                                          fileValue<D, &D::ironPrice>("$Fe", 2)};
    return designer::joined(first, designer::rowValues<D, &D::secondaryVoltage>(voltages, 1),
                            designer::rowValues<D, &D::secondaryCurrent>(currents, 2), prices,
                            designer::resultFileValues<D>(resistances));
}();
// The lamination number's place in the file, counted from 1.
inline constexpr int kXfLaminationItem = designer::laminationItem<XfDesign>(kXfFileValues);

// The seven CR LF lines of a design file (65 numbers in the free form).
std::string xfDesignFileText(const XfDesign& d);
// Reads a design file back; an error, with the reason, for a damaged one.
console::Expected<XfDesign> readXfDesignFile(std::string content);
// The screen symbol of the first value that could not be saved as a number.
std::optional<std::string_view> nonFiniteValue(const XfDesign& d);

} // namespace xformer
