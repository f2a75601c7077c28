#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GridExpectations.h"
#include "ScriptedRun.h"
#include "TapProgram.h"

// The key scripts and program factories the autotransformer tests share.
inline std::unique_ptr<console::Program> makeTapopt(console::Console& c,
                                                    const std::filesystem::path& dir) {
    return std::make_unique<autoxf::TapProgram>(c, autoxf::kBalancedDesign, dir);
}
inline std::unique_ptr<console::Program> makeTaplam(console::Console& c,
                                                    const std::filesystem::path& dir) {
    return std::make_unique<autoxf::TapProgram>(c, autoxf::kStandardLaminationDesign, dir);
}

// 500 W, B 10, Ph 1.2, Di 3, 50 Hz, taps 220 and 240 V, prices 10 and 2.
inline const std::string k500WDesign = "500\n10\n1.2\n3\n50\n220\n240\n0\n10\n2\n";
// The same inputs as a design record, before any calculation.
inline autoxf::TapDesign design500WInputs() {
    autoxf::TapDesign d;
    d.loadPower = 500;
    d.fluxDensity = 10;
    d.ironLossFactor = 1.2f;
    d.currentDensity = 3;
    d.frequency = 50;
    d.tapVoltage[1] = 220;
    d.tapVoltage[2] = 240;
    d.copperPrice = 10;
    d.ironPrice = 2;
    return d;
}
// 200 W, B 12, Ph 1.5, Di 3, 50 Hz, taps 110 and 220 V, prices 10 and 2.
inline const std::string k200WDesign = "200\n12\n1.5\n3\n50\n110\n220\n0\n10\n2\n";

inline const autoxf::TapDesign& designOf(const testing_support::ScriptedRun& run) {
    return static_cast<const autoxf::TapProgram&>(*run.program).design();
}
