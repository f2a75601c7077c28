#pragma once
#include <filesystem>
#include <string_view>

#include "Console.h"
#include "DesignerProgram.h"
#include "XfCalculation.h"
#include "XfDesign.h"

namespace xformer {

// The function keys of both transformer designers, for their --help.
inline constexpr std::string_view kXfProgramKeys =
    "  F1 leave to the launcher (menu)   F2 save the design (.TRF, index NOMBRE.NOM)\n"
    "  F3 SFe  F4 Ep  F5 B  F6 Ph  F7 Di  F8 $Fe  F9 $Cu  F10 stack height: change a value\n"
    "  F11 new design   F12 print (a text sheet and a PNG, HOJAnnnn.TXT/.PNG)";

// The interactive two-winding transformer designer on the shared designer
// flow: its screens, entry fields and value keys as tables, and its
// calculation.
class XfProgram : public designer::DesignerProgram {
  public:
    XfProgram(console::Console& console, const designer::DesignVariant& variant,
              std::filesystem::path workDir = ".");

    const XfDesign& design() const { return design_; }

  private:
    designer::WindingDesign& shared() override { return design_; }
    void drawDesignScreen() override;
    void drawEntryExtras() override;
    std::vector<designer::EntryField> entryFields() override;
    std::vector<designer::ValueKey> valueKeys() override;
    std::vector<designer::ScreenField> inputResultFields() override;
    std::vector<designer::ScreenField> passLeadFields() override;
    designer::WindingRows windingRows() override;
    bool compute(designer::DesignStep from) override;
    designer::BalanceResult balance(const std::function<void()>& beforeNextPass) override;
    std::string designFileText() override;
    std::string designSheetText() override;

    XfDesign design_;
};

} // namespace xformer
