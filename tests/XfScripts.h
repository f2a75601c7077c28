#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GridExpectations.h"
#include "ScriptedRun.h"
#include "XfProgram.h"

// The key scripts, designs and program factories the transformer tests share.
inline std::unique_ptr<console::Program> makeXfopt(console::Console& c,
                                                   const std::filesystem::path& dir) {
    return std::make_unique<xformer::XfProgram>(c, designer::kBalancedDesign, dir);
}
inline std::unique_ptr<console::Program> makeXflam(console::Console& c,
                                                   const std::filesystem::path& dir) {
    return std::make_unique<xformer::XfProgram>(c, designer::kStandardLaminationDesign, dir);
}

// Ep 220 V, B 12, Ph 1.5, Di 3, 50 Hz, one secondary of 12 V 2 A (the 0 for
// Es2 ends the secondaries), $Cu 2, $Fe 1.
inline const std::string k220VDesign = "220\n12\n1.5\n3\n50\n12\n0\n2\n2\n1\n";
// The same inputs as a design record, before any calculation.
inline xformer::XfDesign design220VInputs() {
    xformer::XfDesign d;
    d.primaryVoltage = 220;
    d.fluxDensity = 12;
    d.ironLossFactor = 1.5f;
    d.currentDensity = 3;
    d.frequency = 50;
    d.secondaryVoltage[1] = 12;
    d.secondaryCurrent[1] = 2;
    d.copperPrice = 2;
    d.ironPrice = 1;
    return d;
}
// The design file xfopt writes for it once balanced at 7.456 cm2 on lamination 77.
inline const std::string kSaved220VDesign =
    " 220  12  1.5  3  50  12  0  0  0  0  0  0 \r\n"
    " 2  0  0  0  0  0  0  2  1 \r\n"
    " 1106.512  60.35521  0  0  0  0  0  0 \r\n"
    " .25  .9  .05  .05  .05  .05  .05  .05 \r\n"
    " .05  .65  .05  .05  .05  .05  .05  .05 \r\n"
    " .1235279  27.88441  .9907193  .1025813  118.0447  7.455861  3.389028  1.195882  1.486079 "
    " 1.529057 \r\n"
    " 77  46.41602  .205197  0  0  0  0  0  0  1 \r\n";

// Ep 120 V at 60 Hz with one secondary of 12 V 3 A: balanced on its first pass.
inline const std::string k120VDesign = "120\n12\n1.5\n3\n60\n12\n0\n3\n2\n1\n";
// Ep 220 V with one secondary of 230 V 40 A: 9660 W on a core of columns.
inline const std::string k9660WDesign = "220\n12\n1.5\n3\n50\n230\n0\n40\n2\n1\n";
// The 220 V design at Di 1: its winding takes no lamination at the first section.
inline const std::string kThickWireDesign = "220\n12\n1.5\n1\n50\n12\n0\n2\n2\n1\n";

inline const xformer::XfDesign& designOf(const testing_support::ScriptedRun& run) {
    return static_cast<const xformer::XfProgram&>(*run.program).design();
}
