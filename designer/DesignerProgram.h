#pragma once
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Balancing.h"
#include "Console.h"
#include "DesignIndex.h"
#include "DesignerNotices.h"
#include "EntryField.h"
#include "Layout.h"
#include "PassPrint.h"
#include "ScreenFields.h"
#include "WindingCalculation.h"
#include "WorkshopSheetSource.h"

namespace designer {

// A function key that changes one value (or two) and computes the design again.
struct ValueKey {
    int key;
    std::string_view valueLine;
    float* target;
    bool mustBePositive;
    DesignStep restart;
    PassPrintFrom printFrom;               // where a standard-lamination pass prints again
    bool sectionFromStack = false;         // the value is a stack height: SFe = stack x tongue
    int echoRow = 0;                       // when set, the label and the new value are printed
    std::string_view echoLabel = {};       // at (echoRow, 3) before the computation
    std::string_view secondValueLine = {}; // a second value asked after the first
    float* secondTarget = nullptr;
};

// What a designer family shows where the shared flow needs it.
struct DesignerLayout {
    const DesignIndex* index;
    DesignerFamily family;
    std::span<const console::Label> adjustMenu; // the key column after a computation
    Notice balanceNotice; // how a search that stopped outside the band says so
    PassPrintLayout passPrint;
};

// The interactive designer both families run on: data entry, computation,
// value keys, saving, printing, new design and leaving. A family gives its
// screens, fields and keys as tables and its calculation; the variant says
// whether the losses are balanced (results on their own screen) or the core
// comes straight from the power (each value printed on the entry screen as
// it is known).
class DesignerProgram : public console::Program {
  public:
    void start() override;
    // What the workshop sheet assumes of the bobbin when it fits the coil.
    void setBobbin(const BobbinAssumptions& bobbin) { bobbin_ = bobbin; }

  protected:
    DesignerProgram(console::Console& console, const DesignVariant& variant,
                    std::filesystem::path workDir, const DesignerLayout& layout);

    // The shared part of the family's design record.
    virtual WindingDesign& shared() = 0;
    // The fixed panels and labels of the design screen (entry and results).
    virtual void drawDesignScreen() = 0;
    // What the entry screen shows besides the design screen.
    virtual void drawEntryExtras() = 0;
    virtual std::vector<EntryField> entryFields() = 0;
    virtual std::vector<ValueKey> valueKeys() = 0;
    // The inputs as the results screen shows them.
    virtual std::vector<ScreenField> inputResultFields() = 0;
    // What a standard-lamination pass prints before the winding, in order.
    virtual std::vector<ScreenField> passLeadFields() = 0;
    virtual WindingRows windingRows() = 0;
    virtual bool compute(DesignStep from) = 0;
    virtual BalanceResult balance(const std::function<void()>& beforeNextPass) = 0;
    virtual std::string designFileText() = 0;
    // The symbol of the first value the design file could not hold as a number.
    virtual std::optional<std::string_view> nonFiniteValue() = 0;
    // The design on the workshop sheet, without the date and the names.
    virtual SheetSource sheetSource() = 0;

    // The program starts on the design the record holds, as it was saved,
    // instead of the data entry (see showSavedDesign).
    void startOnSavedDesign() { startsOnSavedDesign_ = true; }

    console::Console& console_;
    console::Screen& screen_;
    DesignVariant variant_;
    std::filesystem::path workDir_;

  private:
    void enterDesign();
    void drawEntryScreen();
    // The fields in order, each value given by `value(i)` (read, or retyped).
    void takeEntries(const std::vector<EntryField>& fields,
                     const std::function<float(std::size_t)>& value);
    float readEntryField(int row);
    void calculate(DesignStep from, PassPrintFrom printFrom);
    void calculateBalanced(DesignStep from);
    [[noreturn]] void showBalanceEnd(BalanceEnd end);
    void calculateInPlace(DesignStep from, PassPrintFrom printFrom);
    [[noreturn]] void showPassInPlace(PassPrintFrom printFrom, bool fits);
    // The screen a saved design had right after the computation that made
    // it, with the value keys armed (DesignerSavedScreen.cpp).
    [[noreturn]] void showSavedDesign();
    void drawResultsScreen();
    [[noreturn]] void showAdjustMenu();
    // F2, F12 and the value keys (F10 only on a lamination).
    void armResultKeys();
    void changeValue(const ValueKey& key);
    float readValue(bool mustBePositive);
    // A refused new value: the notice, and the value asked again in its place.
    void askValueAgain();
    void saveDesign();
    // The design's workshop sheet, dated now and named as last saved.
    WorkshopSheet workshopSheetNow();
    void printDesign();
    [[noreturn]] void leave();

    DesignerLayout layout_;
    std::vector<ValueKey> valueKeys_;
    std::optional<BalanceEnd> lastStop_;
    BobbinAssumptions bobbin_;
    bool startsOnSavedDesign_ = false;
};

} // namespace designer
