#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DesignerProgram.h"
#include "WindingCalculation.h"

namespace designer {

// A designer program of one family. The family says, as static functions
// of its design record, what it shows and computes:
//   using Design;  static const DesignerLayout& layout();
//   computePower, windingRows (its calculation);
//   drawDesignScreen(Screen&), drawEntryExtras(Screen&);
//   entryFields(Design&), valueKeys(Design&, const DesignVariant&);
//   inputResultFields(const Design&), passLeadFields(const Design&);
//   designFileText(const Design&), nonFiniteValue(const Design&),
//   sheetSource(const Design&, const DesignVariant&).
template <class Family> class FamilyProgram : public DesignerProgram {
  public:
    using Design = typename Family::Design;

    FamilyProgram(console::Console& console, const DesignVariant& variant,
                  std::filesystem::path workDir = ".")
        : DesignerProgram(console, variant, std::move(workDir), Family::layout()) {}
    // Starts on a saved design, made again as it was when saved (see
    // OpenedDesign.h), instead of the data entry.
    FamilyProgram(console::Console& console, const DesignVariant& variant,
                  std::filesystem::path workDir, const Design& saved)
        : FamilyProgram(console, variant, std::move(workDir)) {
        design_ = saved;
        startOnSavedDesign();
    }

    const Design& design() const { return design_; }

  private:
    WindingDesign& shared() override { return design_; }
    void drawDesignScreen() override { Family::drawDesignScreen(screen_); }
    void drawEntryExtras() override { Family::drawEntryExtras(screen_); }
    std::vector<EntryField> entryFields() override { return Family::entryFields(design_); }
    std::vector<ValueKey> valueKeys() override { return Family::valueKeys(design_, variant_); }
    std::vector<ScreenField> inputResultFields() override {
        return Family::inputResultFields(design_);
    }
    std::vector<ScreenField> passLeadFields() override { return Family::passLeadFields(design_); }
    WindingRows windingRows() override { return Family::windingRows(design_); }
    bool compute(DesignStep from) override { return computeFrom<Family>(design_, from, variant_); }
    BalanceResult balance(const std::function<void()>& beforeNextPass) override {
        return balanceDesign<Family>(design_, variant_, beforeNextPass);
    }
    std::string designFileText() override { return Family::designFileText(design_); }
    std::optional<std::string_view> nonFiniteValue() override {
        return Family::nonFiniteValue(design_);
    }
    SheetSource sheetSource() override { return Family::sheetSource(design_, variant_); }

    Design design_;
};

} // namespace designer
