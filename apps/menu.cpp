/*
 * Starts the launcher with a lookup that tells it, by program name, whether that program stands in
 * the launcher's own directory.
 */
#include "AppMain.h"
#include "LauncherLookup.h"
#include "LauncherProgram.h"

int main(int argc, char** argv) {
    const frontend::ProgramInfo info{
        "menu",
        "The suite's launcher: lists its seven programs and starts the one chosen, from\n"
        "the launcher's own directory. The programs end by starting it again (F1).",
        "  1 to 7 start the program of that number (those not beside the launcher are\n"
        "         shown as not available)\n"
        "  F1 or Esc leave without starting anything"};
    const auto programDir = frontend::ownDirectory(argv[0]);
    return frontend::runProgramMain(argc, argv, info, [&](console::Console& console) {
        // The lookup copies programDir, so it can outlive this factory call.
        return std::make_unique<launcher::LauncherProgram>(console, [programDir](
                                                                        std::string_view name) {
            // An empty directory answers false before findExecutable is called, so every name then
            // counts as not available.
            return !programDir.empty() && frontend::findExecutable(programDir, name).has_value();
        });
    });
}
