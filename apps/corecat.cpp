/*
 * Describes the catalogue to runProgramMain and hands over a factory, so the program is built on
 * the console given to that factory; unlike the designers' mains, it passes no batch run, sheet
 * options or saved-design opener.
 */
#include "AppMain.h"
#include "CorecatProgram.h"

int main(int argc, char** argv) {
    const frontend::ProgramInfo info{
        "corecat",
        "Shows the catalogue of the 17 standard laminations with their window areas and\n"
        "the five dimensions of any lamination typed, and computes the iron loss per\n"
        "kilogram of lamination by the Steinmetz law.",
        "  F1 leave to the launcher (MENU)   F2 iron-loss calculator (from the catalogue)\n"
        "  F3 another calculation (after a result; any other key returns to the catalogue)"};
    return frontend::runProgramMain(argc, argv, info, [](console::Console& console) {
        return std::make_unique<corecat::CorecatProgram>(console);
    });
}
