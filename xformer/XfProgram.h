#pragma once
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "Console.h"
#include "FamilyProgram.h"
#include "XfCalculation.h"
#include "XfDesign.h"
#include "XfDesignFile.h"

namespace xformer {

// The function keys of both transformer designers, for their --help.
inline constexpr std::string_view kXfProgramKeys =
    "  F1 leave to the launcher (menu)   F2 save the design (.TRF, index NOMBRE.NOM)\n"
    "  F3 SFe  F4 Ep  F5 B  F6 Ph  F7 Di  F8 $Fe  F9 $Cu  F10 stack height: change a value\n"
    "  F11 new design   F12 print (the sheet, HOJAnnnn.TXT and .PDF; the screen, .PNG)";

// What the transformer designers show on the shared designer flow: their
// screens, entry fields and value keys as tables, their file and sheet.
struct XfDesigner : XfFamily {
    static std::span<const designer::FileValue<XfDesign>> fileValues() { return kXfFileValues; }
    static const designer::DesignerLayout& layout();
    static void drawDesignScreen(console::Screen& screen);
    static void drawEntryExtras(console::Screen& screen);
    static std::vector<designer::EntryField> entryFields(XfDesign& d);
    static std::vector<designer::ValueKey> valueKeys(XfDesign& d, const DesignVariant& variant);
    static std::vector<designer::ScreenField> inputResultFields(const XfDesign& d);
    static std::vector<designer::ScreenField> passLeadFields(const XfDesign& d);
    static std::string designFileText(const XfDesign& d);
    static std::optional<std::string_view> nonFiniteValue(const XfDesign& d);
    static designer::SheetSource sheetSource(const XfDesign& d, const DesignVariant& variant);
};

// The interactive two-winding transformer designer: data entry, computation,
// value keys, saving and printing.
using XfProgram = designer::FamilyProgram<XfDesigner>;

} // namespace xformer
