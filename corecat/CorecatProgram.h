#pragma once
#include "Console.h"
#include "LaminationDrawing.h"
#include "LossCalculatorScreen.h"
#include "Steinmetz.h"

namespace corecat {

// The catalogue of the standard laminations and the Steinmetz iron-loss
// calculator. The catalogue screen asks lamination numbers for ever and shows
// their dimensions; F2 opens the calculator, F3 there starts another
// calculation, any other key after a calculation brings the catalogue back
// afresh, and F1 leaves to the launcher at any time.
class CorecatProgram : public console::Program {
  public:
    explicit CorecatProgram(console::Console& console);
    void start() override;

    // The last loss computed, as shown.
    const SteinmetzLoss& lastLoss() const { return loss_; }

  private:
    [[noreturn]] void showCatalogue();
    void showLaminationDimensions(int laminationNumber);
    [[noreturn]] void runLossCalculator();
    float readLossInput(LossInput input);
    [[noreturn]] void leave();

    struct LossInputs {
        float coefficient = 0;
        float inductionKilogauss = 0;
        float frequency = 0;
        float thickness = 0;
    };

    console::Console& console_;
    console::Screen& screen_;
    // The dimensions shown at the five places: zero when the catalogue screen
    // starts, then those of the last lamination found.
    designer::LaminationDimensions current_;
    LossInputs inputs_;
    SteinmetzLoss loss_{};
};

} // namespace corecat
