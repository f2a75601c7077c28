#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

#include "Balancing.h"
#include "Console.h"
#include "StandardLaminationPrint.h"
#include "TapCalculation.h"
#include "TapDesign.h"

namespace autoxf {

// The function keys of both autotransformer designers, for their --help.
inline constexpr std::string_view kTapProgramKeys =
    "  F1 leave to the launcher (MENU)   F2 save the design (.ARF, index AUTOTR.NOM)\n"
    "  F3 SFe  F4 W  F5 B  F6 Ph  F7 Di  F8 $Fe  F9 $Cu  F10 stack height: change a value\n"
    "  F11 new design   F12 print (a text sheet and a PNG, HOJAnnnn.TXT/.PNG)";

// The interactive autotransformer designer: data entry, computation, value
// keys, saving and printing. The variant says whether the losses are balanced
// (results on their own screen) or the core comes straight from the power
// (each value printed on the entry screen as it is known).
class TapProgram : public console::Program {
  public:
    TapProgram(console::Console& console, const TapVariant& variant,
               std::filesystem::path workDir = ".");
    // The start of the program; never returns but by a function key or the end.
    void start() override;

    const TapDesign& design() const { return design_; }

    // A key that changes one value and computes the design again.
    struct ValueKey {
        int key;
        std::string_view valueLine;
        float& (*field)(TapDesign&);
        bool mustBePositive;
        TapStep restart;
        PrintFrom printFrom;
    };

  private:
    void enterDesign();
    float readEntryField(int row);
    void calculate(TapStep from, PrintFrom printFrom);
    void calculateBalanced(TapStep from);
    void calculateInPlace(TapStep from, PrintFrom printFrom);
    [[noreturn]] void showAdjustMenu();
    void changeValue(const ValueKey& key);
    void saveDesign();
    void showIndexNames();
    void printDesign();
    [[noreturn]] void leave();

    console::Console& console_;
    console::Screen& screen_;
    TapVariant variant_;
    std::filesystem::path workDir_;
    TapDesign design_;
    std::optional<BalanceEnd> lastStop_;
};

} // namespace autoxf
