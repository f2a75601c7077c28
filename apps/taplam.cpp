/*
 * Runs the tapped autotransformer designer in its standard-lamination variant, whether as a batch,
 * on a saved design or on the entry screen. The batch run, the opener and the factory each name
 * the variant, so all three must change together.
 */
#include <functional>

#include "AppMain.h"
#include "OpenedDesignOption.h"
#include "SheetOptions.h"
#include "TapBatch.h"
#include "TapProgram.h"

int main(int argc, char** argv) {
    designer::BobbinAssumptions bobbin;
    // bind_front fixes the variant as runTapBatch's first argument; the caller supplies the rest.
    const frontend::ProgramInfo info{
        "taplam",
        "Designs a tapped autotransformer on a standard lamination: the core section\n"
        "comes straight from the design power (1.1 x sqrt(power)), in one pass, and\n"
        "every result is printed on the entry screen as it is computed.",
        autoxf::kTapProgramKeys,
        std::bind_front(autoxf::runTapBatch, autoxf::kStandardLaminationDesign),
        sheetOptions(bobbin),
        openSavedDesign<autoxf::TapDesigner>(autoxf::kStandardLaminationDesign, bobbin)};
    return frontend::runProgramMain(argc, argv, info, [&bobbin](console::Console& console) {
        return withBobbin(
            std::make_unique<autoxf::TapProgram>(console, autoxf::kStandardLaminationDesign),
            bobbin);
    });
}
