#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "DesignFile.h"
#include "DesignIndex.h"
#include "Expected.h"
#include "TapDesign.h"

namespace autoxf {

// The index and the files the autotransformer designers save to.
inline constexpr const designer::DesignIndex& kTapIndex = designer::kAutotransformerIndex;

// The values of a design file in their order: W, B, Ph, Di, Fr and the taps
// on the first line, the prices on the second, then what every design file
// holds, with the resistances Rp1..Rp8.
inline constexpr auto kTapFileValues = [] {
    using D = TapDesign;
    using designer::fileValue;
    constexpr std::array<std::string_view, kTaps> taps = {"Ee1", "Ee2", "Ee3", "Ee4",
                                                          "Ee5", "Ee6", "Ee7", "Ee8"};
    constexpr std::array<std::string_view, designer::kWindingRows> resistances = {
        "Rp1", "Rp2", "Rp3", "Rp4", "Rp5", "Rp6", "Rp7", "Rp8"};
    const std::array<designer::FileValue<D>, 5> first = {
        fileValue<D, &D::loadPower>("W", 1), fileValue<D, &D::fluxDensity>("B", 1),
        fileValue<D, &D::ironLossFactor>("Ph", 1), fileValue<D, &D::currentDensity>("Di", 1),
        fileValue<D, &D::frequency>("Fr", 1)};
    const std::array<designer::FileValue<D>, 2> prices = {fileValue<D, &D::copperPrice>("$Cu", 2),
                                                          fileValue<D, &D::ironPrice>("$Fe", 2)};
    return designer::joined(first, designer::rowValues<D, &D::tapVoltage>(taps, 1), prices,
                            designer::resultFileValues<D>(resistances));
}();
inline constexpr int kTapFileValueCount = static_cast<int>(kTapFileValues.size()); // 58
// The lamination number's place in the file, counted from 1 (50).
inline constexpr int kTapLaminationItem = designer::laminationItem<TapDesign>(kTapFileValues);

// The seven CR LF lines of a design file (59 numbers in the free form).
std::string tapDesignFileText(const TapDesign& d);
// The screen symbol of the first value that could not be saved as a number.
std::optional<std::string_view> nonFiniteValue(const TapDesign& d);
// Reads a design file back: the 58 values and, when present, the class.
// An error, with the reason, for a file that holds fewer or damaged numbers.
console::Expected<TapDesign> readTapDesignFile(std::string content);
// Reads a design file into a record held from before, item by item, as far as
// the file is sound (see `designer::readDesignItems`).
designer::DesignFileRead readTapDesignItems(std::string content, TapDesign& d);

} // namespace autoxf
