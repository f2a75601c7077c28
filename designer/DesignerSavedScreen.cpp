// The designer started on a saved design (--open FILE): the screen the design
// had right after the computation that made it, the value keys armed.
#include "Check.h"
#include "DesignOpening.h"
#include "DesignerProgram.h"

namespace designer {

void DesignerProgram::showSavedDesign() {
    const WindingDesign& d = shared();
    // Armed as the computations of a run leave them, also while a notice
    // waits for its key.
    armResultKeys();
    if (variant_.balancesLosses) {
        console_.onFunctionKey(11, [this] { enterDesign(); });
        const BalanceEnd end = savedBalanceEnd(d);
        // A winding no lamination takes is told over the design as saved.
        if (end == BalanceEnd::NoLaminationFits)
            drawResultsScreen();
        showBalanceEnd(end);
    }
    // The entry screen as the data entry left it, each input as typed in its
    // free form, then the pass printed whole.
    drawEntryScreen();
    const std::vector<EntryField> fields = entryFields();
    std::vector<float> saved;
    for (const EntryField& field : fields)
        saved.push_back(*field.target);
    std::optional<std::size_t> lastTyped;
    takeEntries(fields, [&](std::size_t i) {
        // The inputs were checked when the file was read: none is refused.
        SUITE_CHECK(!lastTyped || i > *lastTyped);
        lastTyped = i;
        screen_.printAt(fields[i].row, kValueColumn, typedText(saved[i]), console::LineEnd::Stay);
        return saved[i];
    });
    screen_.printAt(7, 67, d.designName, console::LineEnd::Stay);
    showPassInPlace({}, !d.noLaminationFits);
}

} // namespace designer
