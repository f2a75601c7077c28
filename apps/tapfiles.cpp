/*
 * Starts the archive of tapped autotransformer designs, with one set of bobbin assumptions shared
 * between the command-line options that write it and the factory that passes it on.
 */
#include "AppMain.h"
#include "SheetOptions.h"
#include "TapArchive.h"

int main(int argc, char** argv) {
    // Declared before info because the option callbacks hold a reference to it; it has to live as
    // long as they can be called.
    designer::BobbinAssumptions bobbin;
    const frontend::ProgramInfo info{
        "tapfiles",
        "The archive of the autotransformer designs saved by tapopt and taplam: shows a\n"
        "design by its name on the designers' sheet, lists the saved names, deletes\n"
        "designs (kept aside in the folder BORRADOS, where tapfiles finds them again),\n"
        "lays the sheet out for a screen copy and draws the core with its dimensions.\n"
        "Works on the index AUTOTR.NOM and the .ARF files of the working directory;\n"
        "writes no design file.",
        archive::kArchiveKeys,
        {},
        sheetOptions(bobbin)};
    return frontend::runProgramMain(argc, argv, info, [&bobbin](console::Console& console) {
        return withBobbin(std::make_unique<autoxf::TapfilesProgram>(console), bobbin);
    });
}
