#pragma once
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "Console.h"
#include "FamilyProgram.h"
#include "TapCalculation.h"
#include "TapDesign.h"
#include "TapDesignFile.h"

namespace autoxf {

// The function keys of both autotransformer designers, for their --help.
inline constexpr std::string_view kTapProgramKeys =
    "  F1 leave to the launcher (MENU)   F2 save the design (.ARF, index AUTOTR.NOM)\n"
    "  F3 SFe  F4 W  F5 B  F6 Ph  F7 Di  F8 $Fe  F9 $Cu  F10 stack height: change a value\n"
    "  F11 new design   F12 print (the sheet, HOJAnnnn.TXT and .PDF; the screen, .PNG)";

// What the autotransformer designers show on the shared designer flow: their
// screens, entry fields and value keys as tables, their file and sheet.
struct TapDesigner : TapFamily {
    static std::span<const designer::FileValue<TapDesign>> fileValues() { return kTapFileValues; }
    static const designer::DesignerLayout& layout();
    static void drawDesignScreen(console::Screen& screen);
    static void drawEntryExtras(console::Screen& screen);
    static std::vector<designer::EntryField> entryFields(TapDesign& d);
    static std::vector<designer::ValueKey> valueKeys(TapDesign& d, const TapVariant& variant);
    static std::vector<designer::ScreenField> inputResultFields(const TapDesign& d);
    static std::vector<designer::ScreenField> passLeadFields(const TapDesign& d);
    static std::string designFileText(const TapDesign& d);
    static std::optional<std::string_view> nonFiniteValue(const TapDesign& d);
    static designer::SheetSource sheetSource(const TapDesign& d, const TapVariant& variant);
};

// The interactive autotransformer designer: data entry, computation, value
// keys, saving and printing.
using TapProgram = designer::FamilyProgram<TapDesigner>;

} // namespace autoxf
