#include "AppMain.h"
#include "TapProgram.h"

int main(int argc, char** argv) {
    const frontend::ProgramInfo info{
        "tapopt",
        "Designs a tapped autotransformer (up to eight taps Ee1..Ee8) and moves the core\n"
        "section until copper and iron losses balance (maximum efficiency).",
        "  F1 leave to the launcher (MENU)   F2 save the design (.ARF, index AUTOTR.NOM)\n"
        "  F3 SFe  F4 W  F5 B  F6 Ph  F7 Di  F8 $Fe  F9 $Cu  F10 stack height: change a value\n"
        "  F11 new design   F12 print (a text sheet and a PNG, HOJAnnnn.TXT/.PNG)"};
    return frontend::runProgramMain(argc, argv, info, [](console::Console& console) {
        return std::make_unique<autoxf::TapProgram>(console, autoxf::kBalancedDesign);
    });
}
