/*
 * Runs the two-winding transformer designer in its standard-lamination variant, which the batch
 * run, the saved-design opener and the factory must all name alike.
 */
#include <functional>

#include "AppMain.h"
#include "OpenedDesignOption.h"
#include "SheetOptions.h"
#include "XfBatch.h"
#include "XfProgram.h"

int main(int argc, char** argv) {
    // Outlives info and the factory below, which both keep references to it: the option callbacks
    // to write it, the opener and the factory to read it.
    designer::BobbinAssumptions bobbin;
    const frontend::ProgramInfo info{
        "xflam",
        "Designs a two-winding transformer on a standard lamination: the core section\n"
        "comes straight from the design power (1.1 x sqrt(power)), in one pass, and\n"
        "every result is printed on the entry screen as it is computed.",
        xformer::kXfProgramKeys,
        std::bind_front(xformer::runXfBatch, designer::kStandardLaminationDesign),
        sheetOptions(bobbin),
        openSavedDesign<xformer::XfDesigner>(designer::kStandardLaminationDesign, bobbin)};
    return frontend::runProgramMain(argc, argv, info, [&bobbin](console::Console& console) {
        return withBobbin(
            std::make_unique<xformer::XfProgram>(console, designer::kStandardLaminationDesign),
            bobbin);
    });
}
