#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ArchiveLayout.h"
#include "ArchiveScreen.h"
#include "CoilFit.h"
#include "Console.h"
#include "DesignFile.h"
#include "LaminationDrawing.h"
#include "ScreenFields.h"
#include "WorkshopSheetSource.h"

namespace archive {

// The function keys of the archive, for its --help.
inline constexpr std::string_view kArchiveKeys =
    "  F1 leave to the launcher (MENU)   F2 show a design by its name\n"
    "  F3 delete a design: its file is moved into the folder BORRADOS and listed in\n"
    "     the index there, where the archive run inside BORRADOS shows it again\n"
    "  F4 list the saved names (11 a page; F2 at the page wait looks one up)\n"
    "  F5 a fresh screen   F6 the core drawn with its dimensions (after F2; F7 closes it)\n"
    "  F7 the sheet laid out for a screen copy (PrintScreen, then a key to return);\n"
    "     once a design has been shown, also its sheet as HOJAnnnn.PDF";

// The archive of the saved designs of one family: looks a design up by its
// name in the index and shows it on the designers' sheet, lists the saved
// names, deletes designs, lays the sheet out for a screen copy and draws the
// core with its dimensions. It writes no design file: only the index, by a
// deletion, and the scratch file of the last name looked up. A family gives
// its layout and, through `FamilyArchive`, its record.
class ArchiveProgram : public console::Program {
  public:
    void start() override;

    // What the workshop sheet assumes of the bobbin when it fits the coil.
    void setBobbin(const designer::BobbinAssumptions& bobbin) { bobbin_ = bobbin; }

  protected:
    ArchiveProgram(console::Console& console, std::filesystem::path workDir,
                   const ArchiveLayout& layout);

    // The shared part of the design held.
    virtual designer::WindingDesign& held() = 0;
    // Reads a design file into the design held, item by item, as far as it is sound.
    virtual designer::DesignFileRead readHeld(std::string content) = 0;
    // The values of the design held on the sheet, those of its first
    // `itemsRead` file items shown.
    virtual std::vector<designer::ScreenField> heldSheetFields(int itemsRead) = 0;
    // The design held on the workshop sheet, without the date; its class is
    // unknown when its file gave none.
    virtual designer::SheetSource heldSheetSource(const std::string& designName,
                                                  const std::string& fileName, bool classRead) = 0;

  private:
    [[noreturn]] void idle();
    [[noreturn]] void freshScreen();
    [[noreturn]] void findDesign();
    // Shows the design of an entry found in the index; false, with nothing
    // shown, when its design file is not there.
    bool showDesign(const std::string& entry);
    [[noreturn]] void deleteDesign();
    [[noreturn]] void listDesigns();
    [[noreturn]] void printLayout();
    // The design held as a PDF workshop sheet under the next HOJA number;
    // its name, or empty when none was written.
    std::string writeSheetPdf();
    [[noreturn]] void drawDimensions();
    [[noreturn]] void closeDimensions();
    void redrawSheet();
    // The whole design held, its class text by the rule of a redrawn sheet.
    void printHeldDesign(int columnOffset, int classRow, int classColumn);
    [[noreturn]] void leave();

    // An entry normalised as it reads back from a file: cut at a comma,
    // without outer blanks.
    std::string normaliseEntry(const std::string& entry);

    console::Console& console_;
    console::Screen& screen_;
    std::filesystem::path workDir_;
    const ArchiveLayout& layout_;

    std::string typedName_;  // the name last typed for F2
    std::string shownEntry_; // its entry, as read back from the scratch file
    // A design has been shown: F7 then writes its PDF sheet too, of the
    // design held under the name it was found by, from its file; none when
    // that file was damaged.
    bool designShown_ = false;
    std::string heldName_;
    std::string heldFile_;
    bool heldWhole_ = false;
    bool heldClassRead_ = false;
    // F6 draws the core of the design shown, once.
    bool dimensionsArmed_ = false;
    designer::BobbinAssumptions bobbin_;
    // The dimensions last drawn: zero until a lamination of the table is drawn.
    designer::LaminationDimensions dimensions_;
};

} // namespace archive
