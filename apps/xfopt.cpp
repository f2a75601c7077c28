/*
 * Runs the two-winding transformer designer in its balanced variant for batch runs, saved designs
 * and new ones.
 */
#include <functional>

#include "AppMain.h"
#include "OpenedDesignOption.h"
#include "SheetOptions.h"
#include "XfBatch.h"
#include "XfProgram.h"

int main(int argc, char** argv) {
    designer::BobbinAssumptions bobbin;
    const frontend::ProgramInfo info{
        "xfopt",
        "Designs a two-winding transformer (a primary Ep and up to seven secondaries\n"
        "Es1..Es7 with currents Is1..Is7) and moves the core section until copper and\n"
        "iron losses balance (maximum efficiency).",
        xformer::kXfProgramKeys,
        std::bind_front(xformer::runXfBatch, designer::kBalancedDesign),
        sheetOptions(bobbin),
        openSavedDesign<xformer::XfDesigner>(designer::kBalancedDesign, bobbin)};
    // This factory builds the program with no design given; the one from openSavedDesign passes
    // the design read from the file. Both go through withBobbin, so the same assumptions apply
    // either way.
    return frontend::runProgramMain(argc, argv, info, [&bobbin](console::Console& console) {
        return withBobbin(std::make_unique<xformer::XfProgram>(console, designer::kBalancedDesign),
                          bobbin);
    });
}
