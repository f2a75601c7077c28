/*
 * Starts the archive of two-winding transformer designs, its bobbin assumptions set from the
 * command line.
 */
#include "AppMain.h"
#include "SheetOptions.h"
#include "XfArchive.h"

int main(int argc, char** argv) {
    designer::BobbinAssumptions bobbin;
    // The empty braces hold the place where the designers pass their batch run; without them the
    // sheet options would land in the wrong member.
    const frontend::ProgramInfo info{
        "xffiles",
        "The archive of the transformer designs saved by xfopt and xflam: shows a\n"
        "design by its name on the designers' sheet, lists the saved names, deletes\n"
        "designs (kept aside in the folder BORRADOS, where xffiles finds them again),\n"
        "lays the sheet out for a screen copy and draws the core with its dimensions.\n"
        "Works on the index NOMBRE.NOM and the .TRF files of the working directory;\n"
        "writes no design file.",
        archive::kArchiveKeys,
        {},
        sheetOptions(bobbin)};
    // bobbin is captured by reference, so the factory sees what the options stored before it was
    // called.
    return frontend::runProgramMain(argc, argv, info, [&bobbin](console::Console& console) {
        return withBobbin(std::make_unique<xformer::XffilesProgram>(console), bobbin);
    });
}
