#include "AppMain.h"
#include "TapProgram.h"

int main(int argc, char** argv) {
    const frontend::ProgramInfo info{
        "taplam",
        "Designs a tapped autotransformer on a standard lamination: the core section\n"
        "comes straight from the design power (1.1 x sqrt(power)), in one pass, and\n"
        "every result is printed on the entry screen as it is computed.",
        "  F1 leave to the launcher (MENU)   F2 save the design (.ARF, index AUTOTR.NOM)\n"
        "  F3 SFe  F4 W  F5 B  F6 Ph  F7 Di  F8 $Fe  F9 $Cu  F10 stack height: change a value\n"
        "  F11 new design   F12 print (a text sheet and a PNG, HOJAnnnn.TXT/.PNG)"};
    return frontend::runProgramMain(argc, argv, info, [](console::Console& console) {
        return std::make_unique<autoxf::TapProgram>(console, autoxf::kStandardLaminationDesign);
    });
}
