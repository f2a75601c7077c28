#include "TapProgram.h"

#include <array>
#include <string>

#include "DesignSheet.h"
#include "DesignerPanels.h"
#include "Files.h"
#include "Layout.h"
#include "Notices.h"
#include "NumberText.h"
#include "Png.h"
#include "StandardLaminationPrint.h"
#include "TapDesignFile.h"
#include "TapScreens.h"

namespace autoxf {

namespace {

using console::kBlank13;

const std::array<TapProgram::ValueKey, 8>& valueKeys();

} // namespace

TapProgram::TapProgram(console::Console& console, const TapVariant& variant,
                       std::filesystem::path workDir)
    : console_(console), screen_(console.screen()), variant_(variant),
      workDir_(std::move(workDir)) {}

void TapProgram::start() {
    console_.onFunctionKey(1, [this] { leave(); });
    enterDesign();
}

void TapProgram::leave() {
    screen_.clearScreen();
    console_.runProgram("MENU.exe");
}

float TapProgram::readEntryField(int row) {
    screen_.moveCursor(row, kValueColumn);
    return static_cast<float>(console_.readNumber("", false));
}

void TapProgram::enterDesign() {
    screen_.clearScreen();
    console_.onFunctionKey(11, [this] { enterDesign(); });
    screen_.setGraphicsMode(60);
    drawDesignScreen(screen_);
    printNormalValueHints(screen_);

    // A refused value is not stored; its field is cleared and asked again.
    auto refuse = [this](int row) { screen_.printAt(row, 3, inputLabel(row)); };
    for (;;) {
        console::powerNeededNotice(screen_);
        const float w = readEntryField(kPowerRow);
        if (w > 0) {
            design_.loadPower = w;
            break;
        }
        console::nonZeroNotice(screen_);
        refuse(kPowerRow);
    }
    const std::pair<int, float TapDesign::*> positives[] = {
        {kFluxRow, &TapDesign::fluxDensity},
        {kIronLossRow, &TapDesign::ironLossFactor},
        {kDensityRow, &TapDesign::currentDensity},
        {kFrequencyRow, &TapDesign::frequency}};
    for (auto [row, field] : positives) {
        console::clearNoticeArea(screen_);
        for (;;) {
            const float v = readEntryField(row);
            if (v > 0) {
                design_.*field = v;
                break;
            }
            console::nonZeroNotice(screen_);
            refuse(row);
        }
    }
    console::clearNoticeArea(screen_);
    for (;;) {
        console::lowestVoltageNotice(screen_);
        const float ee1 = readEntryField(tapRow(1));
        if (ee1 > 0) {
            design_.tapVoltage[1] = ee1;
            break;
        }
        console::nonZeroNotice(screen_);
        refuse(tapRow(1));
    }
    console::clearNoticeArea(screen_);
    // Each tap must be higher than the one before; from Ee3 on a 0 ends the list.
    for (int k = 2; k <= kTaps; ++k) {
        bool listEnded = false;
        for (;;) {
            const float ee = readEntryField(tapRow(k));
            if (k >= 3 && ee == 0) {
                listEnded = true;
                break;
            }
            if (ee > design_.tapVoltage[k - 1]) {
                design_.tapVoltage[k] = ee;
                break;
            }
            console::higherValueNotice(console_);
            refuse(tapRow(k));
        }
        if (listEnded) {
            for (int rest = k; rest <= kTaps; ++rest)
                design_.tapVoltage[rest] = 0;
            break;
        }
    }
    design_.copperPrice = readEntryField(kCopperPriceRow);
    design_.ironPrice = readEntryField(kIronPriceRow);

    if (variant_.balancesLosses)
        console::waitNotice(screen_);
    calculate(TapStep::Sections, PrintFrom::Flux);
}

void TapProgram::calculate(TapStep from, PrintFrom printFrom) {
    if (variant_.balancesLosses)
        calculateBalanced(from);
    else
        calculateInPlace(from, printFrom);
}

void TapProgram::calculateBalanced(TapStep from) {
    lastStop_.reset();
    computeFrom(design_, from, variant_);
    bool hourglassShown = false;
    const BalanceResult result = balanceLosses(design_, variant_, [&] {
        // The picture does not change from pass to pass: draw it once.
        if (!hourglassShown)
            console::drawHourglassPanel(screen_);
        hourglassShown = true;
        console_.betweenPasses();
    });
    if (result.end == BalanceEnd::NoLaminationFits) {
        console::windowOverflowNotice(screen_);
        console_.waitKey();
        showAdjustMenu();
    }
    drawResultsScreen(screen_, design_);
    if (result.end != BalanceEnd::Balanced)
        lastStop_ = result.end;
    showAdjustMenu();
}

void TapProgram::calculateInPlace(TapStep from, PrintFrom printFrom) {
    const bool fits = computeFrom(design_, from, variant_);
    printStandardLaminationPass(screen_, design_, printFrom);
    if (!fits) {
        console::windowOverflowNotice(screen_);
        console_.waitKey();
    }
    showAdjustMenu();
}

void TapProgram::showAdjustMenu() {
    const bool offerStackHeight = design_.core.tongueWidth > 0;
    printAdjustMenu(screen_, offerStackHeight);
    if (lastStop_) {
        const auto why = *lastStop_ == BalanceEnd::Oscillating ? console::BalanceStop::Oscillating
                         : *lastStop_ == BalanceEnd::SectionTooSmall
                             ? console::BalanceStop::SectionTooSmall
                             : console::BalanceStop::PassLimit;
        console::balanceStoppedNotice(screen_, why);
    }
    console_.onFunctionKey(12, [this] { printDesign(); });
    console_.onFunctionKey(2, [this] { saveDesign(); });
    for (const ValueKey& key : valueKeys())
        console_.onFunctionKey(key.key, [this, &key] { changeValue(key); });
    if (!offerStackHeight)
        console_.disarm(10);
    for (;;)
        console_.waitKey();
}

void TapProgram::changeValue(const ValueKey& key) {
    console::newValuePrompt(screen_, key.valueLine);
    float value = 0;
    for (;;) {
        value = static_cast<float>(console_.readNumber("", true));
        if (!key.mustBePositive || value > 0)
            break;
        console::nonZeroNotice(screen_);
        screen_.printAt(16, 66, kBlank13);
        screen_.moveCursor(16, 66);
    }
    key.field(design_) = value;
    if (key.key == 4) {
        screen_.printAt(6, 3, " W =", console::LineEnd::Stay);
        screen_.printText(console::formatFree(design_.loadPower) + " ");
    }
    if (key.key == 10)
        design_.coreSection = static_cast<float>(static_cast<double>(design_.core.stackHeight) *
                                                 design_.core.tongueWidth);
    calculate(key.restart, key.printFrom);
}

void TapProgram::showIndexNames() {
    auto index = console::TextReader::open(workDir_, kTapIndexName);
    if (!index)
        return;
    while (!index->atEnd()) {
        const std::string entry = index->readText();
        if (!entry.empty())
            screen_.printAt(14, 66, entry);
    }
}

void TapProgram::saveDesign() {
    showIndexNames();
    std::string name;
    for (;;) {
        screen_.moveCursor(7, 67);
        name = console_.readText();
        const NameProblem problem = checkDesignName(name);
        if (problem == NameProblem::None)
            break;
        if (problem == NameProblem::Empty)
            console::nonZeroNotice(screen_);
        else
            console::badNameNotice(screen_);
        screen_.printAt(7, 66, kBlank13);
        screen_.printAt(8, 66, kBlank13);
    }
    const std::string entry = indexEntry(name);
    // The design file first, whole, then its index line: the index never
    // names a file that is not there, and a failure changes nothing.
    const bool written =
        console::saveFile(workDir_, designFileName(entry), tapDesignFileText(design_)) &&
        console::appendToFile(workDir_, kTapIndexName, entry + "\r\n");
    if (!written) {
        console::saveFailedNotice(screen_);
        console_.waitKey();
        showAdjustMenu();
    }
    design_.designName = name;
    console_.arm(2);
    console_.waitKey();
    console_.endProgram();
}

void TapProgram::printDesign() {
    const std::string png = console::encodePng(screen_.picture());
    const auto names = console::writeNewFiles(
        workDir_, "HOJA", {{".TXT", tapDesignSheet(design_, variant_)}, {".PNG", png}});
    screen_.drawBox(513, 75, 632, 380, 7, true);
    if (names) {
        const std::array<std::string, 9> lines = {std::string(kBlank13),
                                                  " IMPRESO EN: ",
                                                  std::string(kBlank13),
                                                  " " + (*names)[0].string(),
                                                  " " + (*names)[1].string(),
                                                  std::string(kBlank13),
                                                  "  PULSE UNA  ",
                                                  "    TECLA    ",
                                                  std::string(kBlank13)};
        for (int i = 0; i < 9; ++i) {
            std::string line = lines[i];
            line.resize(13, ' ');
            screen_.printAt(12 + i, 66, line);
        }
    } else {
        const std::string_view lines[] = {kBlank13, "  NO SE PUDO ", "  IMPRIMIR   ",
                                          kBlank13, "  PULSE UNA  ", "    TECLA    ",
                                          kBlank13};
        console::printColumn(screen_, 12, 66, lines);
    }
    console_.arm(12);
    console_.waitKey();
    showAdjustMenu();
}

namespace {

float& sectionField(TapDesign& d) {
    return d.coreSection;
}
float& powerField(TapDesign& d) {
    return d.loadPower;
}
float& fluxField(TapDesign& d) {
    return d.fluxDensity;
}
float& ironLossField(TapDesign& d) {
    return d.ironLossFactor;
}
float& densityField(TapDesign& d) {
    return d.currentDensity;
}
float& ironPriceField(TapDesign& d) {
    return d.ironPrice;
}
float& copperPriceField(TapDesign& d) {
    return d.copperPrice;
}
float& stackField(TapDesign& d) {
    return d.core.stackHeight;
}

const std::array<TapProgram::ValueKey, 8>& valueKeys() {
    static const std::array<TapProgram::ValueKey, 8> kKeys = {{
        {3, "  VALOR SFe  ", sectionField, true, TapStep::Winding, PrintFrom::Winding},
        {4, "  VALOR W    ", powerField, true, TapStep::Sections, PrintFrom::Flux},
        {5, "  VALOR B    ", fluxField, true, TapStep::CoreSection, PrintFrom::Flux},
        {6, "  VALOR Ph   ", ironLossField, true, TapStep::CoreSection, PrintFrom::IronLoss},
        {7, "  VALOR Di   ", densityField, true, TapStep::CoreSection, PrintFrom::Density},
        {8, "  VALOR $Fe  ", ironPriceField, false, TapStep::Cost, PrintFrom::IronPrice},
        {9, "  VALOR $Cu  ", copperPriceField, false, TapStep::Cost, PrintFrom::CopperPrice},
        {10, "  VALOR Api  ", stackField, true, TapStep::Winding, PrintFrom::Winding},
    }};
    return kKeys;
}

} // namespace

} // namespace autoxf
