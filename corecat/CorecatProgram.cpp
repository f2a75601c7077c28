#include "CorecatProgram.h"

#include "CatalogueScreen.h"

namespace corecat {

CorecatProgram::CorecatProgram(console::Console& console)
    : console_(console), screen_(console.screen()) {}

void CorecatProgram::start() {
    console_.onFunctionKey(1, [this] { leave(); });
    console_.onFunctionKey(2, [this] { runLossCalculator(); });
    // The catalogue has 60 rows, the calculator 30; either waits for a key.
    console_.onEntryTooLong([this] {
        const bool calculator = screen_.rows() == 30;
        if (calculator)
            showCalculatorEntryTooLong(screen_);
        else
            showCatalogueEntryTooLong(screen_);
        console_.waitKey();
        if (calculator)
            clearCalculatorEntryTooLong(screen_);
        else
            clearCatalogueEntryTooLong(screen_);
    });
    showCatalogue();
}

void CorecatProgram::leave() {
    console_.runProgram("MENU.exe");
}

void CorecatProgram::showCatalogue() {
    current_ = {};
    drawCatalogueScreen(screen_);
    for (;;) {
        screen_.moveCursor(kPromptRow, kPromptColumn);
        // Only whole 16-bit numbers come back; other text is erased and asked again.
        const double number = console_.readNumber(kPrompt, true, console::NumberField::Whole16);
        showLaminationDimensions(static_cast<int>(number));
    }
}

void CorecatProgram::showLaminationDimensions(int laminationNumber) {
    clearDimensionPlaces(screen_);
    // A number not in the table is not reported: the last dimensions found
    // are shown again and the prompt keeps the typed number.
    if (const auto found = designer::findLaminationDimensions(laminationNumber)) {
        current_ = *found;
        printFoundLamination(screen_, laminationNumber);
    }
    designer::printLaminationDimensions(screen_, current_);
}

float CorecatProgram::readLossInput(LossInput input) {
    printLossPrompt(screen_, input);
    return static_cast<float>(console_.readNumber("", false));
}

void CorecatProgram::runLossCalculator() {
    screen_.clearScreen();
    screen_.setGraphicsMode(30);
    console_.onFunctionKey(3, [this] { runLossCalculator(); });
    drawLossCalculatorTexts(screen_);

    inputs_.coefficient = readLossInput(LossInput::Coefficient);
    // A negative induction has no power 1.6: it is asked again.
    bool noticeShown = false;
    for (;;) {
        inputs_.inductionKilogauss = readLossInput(LossInput::Induction);
        if (inputs_.inductionKilogauss >= 0)
            break;
        negativeInductionNotice(screen_);
        noticeShown = true;
    }
    if (noticeShown)
        clearNegativeInductionNotice(screen_);
    inputs_.frequency = readLossInput(LossInput::Frequency);
    inputs_.thickness = readLossInput(LossInput::Thickness);

    loss_ = steinmetzLoss(inputs_.coefficient, inputs_.inductionKilogauss, inputs_.frequency,
                          inputs_.thickness);
    printLossResult(screen_, loss_.total);

    console_.waitKey(); // F3 and F1 act from here; any other key goes back
    // The catalogue offers F1 and F2 only.
    console_.disarm(3);
    console_.arm(1);
    console_.arm(2);
    showCatalogue();
}

} // namespace corecat
