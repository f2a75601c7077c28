/*
 * Runs the tapped autotransformer designer in its balanced variant, named alike for the batch run,
 * the opening of a saved design and a new design.
 */
#include <functional>

#include "AppMain.h"
#include "OpenedDesignOption.h"
#include "SheetOptions.h"
#include "TapBatch.h"
#include "TapProgram.h"

int main(int argc, char** argv) {
    // The options write here, and both program factories read it by reference when called, so
    // values set before then reach either program.
    designer::BobbinAssumptions bobbin;
    const frontend::ProgramInfo info{
        "tapopt",
        "Designs a tapped autotransformer (up to eight taps Ee1..Ee8) and moves the core\n"
        "section until copper and iron losses balance (maximum efficiency).",
        autoxf::kTapProgramKeys,
        std::bind_front(autoxf::runTapBatch, autoxf::kBalancedDesign),
        sheetOptions(bobbin),
        openSavedDesign<autoxf::TapDesigner>(autoxf::kBalancedDesign, bobbin)};
    return frontend::runProgramMain(argc, argv, info, [&bobbin](console::Console& console) {
        return withBobbin(std::make_unique<autoxf::TapProgram>(console, autoxf::kBalancedDesign),
                          bobbin);
    });
}
