#pragma once
#include <memory>
#include <string>

#include "AppMain.h"
#include "OpenedDesign.h"
#include "SheetOptions.h"

// --open FILE of a designer: the program started on the saved design, set to
// the bobbin assumptions read from the command line as a new one is.
template <class Designer>
frontend::OpenDesign openSavedDesign(const designer::DesignVariant& variant,
                                     const designer::BobbinAssumptions& bobbin) {
    return [&variant,
            &bobbin](const std::string& file) -> console::Expected<frontend::ProgramFactory> {
        auto saved = designer::readSavedDesign<Designer>(variant, file);
        if (!saved)
            return saved.error();
        return frontend::ProgramFactory([&variant, &bobbin,
                                         design = std::move(*saved)](console::Console& console) {
            return withBobbin(
                std::make_unique<designer::FamilyProgram<Designer>>(console, variant, ".", design),
                bobbin);
        });
    };
}
