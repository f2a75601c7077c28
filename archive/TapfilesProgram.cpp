/*
 * Runs the archive screen from the function keys: a design is looked up by name, shown, printed
 * with a PDF sheet, or has its core drawn, and the index can be listed or thinned out. `start`
 * ties the keys to their methods, and most of these end in `idle`, which loops on the key wait and
 * does not return to them. A search leaves the design, its name and its entry in members, and
 * printing and drawing work from those without reading the file again.
 */
#include "TapfilesProgram.h"

#include <ctime>

#include "ArchiveScreen.h"
#include "ArchiveSheet.h"
#include "ArchiveWorkshopSheet.h"
#include "CoreDimensions.h"
#include "Files.h"
#include "IndexDeletion.h"
#include "Layout.h"
#include "SheetPdf.h"
#include "TapDesignFile.h"

namespace archive {
namespace {

constexpr std::string_view kScratchFile = "archivo.del";
const designer::DesignIndex& kIndex = autoxf::kTapIndex;

// The keys the idle screen acts on; F6 besides once a design has been shown.
constexpr int kIdleKeys[] = {1, 2, 3, 4, 5, 7};

} // namespace

TapfilesProgram::TapfilesProgram(console::Console& console, std::filesystem::path workDir)
    : console_(console), screen_(console.screen()), workDir_(std::move(workDir)) {}

// The methods are tied to the keys once, and arming decides which keys act. F7 is the exception:
// `drawDimensions` gives it another method, and `closeDimensions` must put this one back.
void TapfilesProgram::start() {
    console_.onFunctionKey(1, [this] { leave(); });
    console_.onFunctionKey(2, [this] { findDesign(); });
    console_.onFunctionKey(3, [this] { deleteDesign(); });
    console_.onFunctionKey(4, [this] { listDesigns(); });
    console_.onFunctionKey(5, [this] { freshScreen(); });
    console_.onFunctionKey(6, [this] { drawDimensions(); });
    console_.onFunctionKey(7, [this] { printLayout(); });
    console_.onEntryTooLong([this] {
        showEntryTooLong(screen_);
        console_.waitKey();
        clearEntryTooLong(screen_);
    });
    freshScreen();
}

void TapfilesProgram::idle() {
    for (int key : kIdleKeys)
        console_.arm(key);
    // F6 follows the flag both ways, because an earlier design may have left the key armed.
    if (dimensionsArmed_)
        console_.arm(6);
    else
        console_.disarm(6);
    for (;;)
        console_.waitKey();
}

// Wipes the screen only; the design held stays, and F7 can still print it.
void TapfilesProgram::freshScreen() {
    drawArchiveScreen(screen_);
    idle();
}

void TapfilesProgram::leave() {
    screen_.clearScreen();
    console_.runProgram("MENU.exe");
}

std::string TapfilesProgram::normaliseEntry(const std::string& entry) {
    // The scratch file keeps the last name looked up, as it always has; the
    // entry is read back from the same text in memory, so the search does not
    // depend on the file being writable.
    const std::string line = entry + "\r\n";
    static_cast<void>(console::writeFileAfresh(workDir_, kScratchFile, line));
    return console::TextReader(line).readText();
}

// Asks until a design is shown. An empty name is asked for again without a word; a name missing
// from the index and an entry whose file cannot be read end in the same notice.
void TapfilesProgram::findDesign() {
    for (;;) {
        clearName(screen_);
        do {
            screen_.moveCursor(kNameRow, kNameColumn);
            typedName_ = console_.readText();
        } while (typedName_.empty());
        shownEntry_ = normaliseEntry(kIndex.entryText(typedName_));
        for (const std::string& entry : kIndex.readEntries(workDir_))
            if (entry == shownEntry_) {
                if (showDesign(entry))
                    idle();
                break;
            }
        waitOnNotice(ArchiveNotice::NotFound);
    }
}

// False means that the entry names no file or that the file cannot be read, and then the design
// held before is untouched. A damaged file still counts as shown, with the values read up to the
// damage.
bool TapfilesProgram::showDesign(const std::string& entry) {
    const std::string file = kIndex.fileName(entry);
    const auto content = file.empty() ? std::nullopt : console::readWholeFile(workDir_, file);
    if (!content)
        return false;
    const designer::DesignFileRead read = autoxf::readTapDesignItems(*content, design_);
    designShown_ = true;
    designer::printFields(screen_, sheetFields(design_, read.itemsRead));
    if (read.classRead)
        screen_.printAt(kClassRow, kClassColumn, readClassText(design_.coreClass));
    // The core can be drawn once its lamination number has been read.
    dimensionsArmed_ = read.itemsRead >= autoxf::kTapLaminationItem;
    // Armed here as well as in `idle`, because the wait below comes first and F6 should already
    // act during it.
    if (dimensionsArmed_)
        console_.arm(6);
    if (read.damage)
        waitOnNotice(ArchiveNotice::Damaged);
    else
        console_.waitKey();
    return true;
}

void TapfilesProgram::deleteDesign() {
    showDeletePrompt(screen_);
    screen_.moveCursor(kDeleteNameRow, kDeleteNameColumn);
    const std::string name = console_.readText();
    if (!name.empty()) {
        // The typed name is put through the same two steps as an index line, entry text and then
        // entry, so that the two can be compared. An empty name deletes nothing.
        const std::string key = designer::DesignIndex::entryOfLine(kIndex.entryText(name));
        if (!deleteEntries(workDir_, kIndex, key))
            waitOnNotice(ArchiveNotice::DeleteFailed);
    }
    idle();
}

// The row is checked after each entry is printed. An index that fills exactly one page therefore
// waits once, is cleared and goes on to `idle` with an empty panel.
void TapfilesProgram::listDesigns() {
    int row = kListingFirstRow;
    for (const std::string& entry : kIndex.readEntries(workDir_)) {
        screen_.printAt(row++, kListingColumn, console::fitToRow(entry, kListingColumn));
        if (row == kListingFirstRow + kListingRows) {
            // A full page waits, also the last one, which then ends cleared.
            showPageWait(screen_);
            // Lets a search start from the middle of a long listing.
            console_.arm(2);
            console_.waitKey();
            clearListingPanel(screen_);
            row = kListingFirstRow;
        }
    }
    idle();
}

void TapfilesProgram::waitOnNotice(ArchiveNotice notice) {
    showNotice(screen_, notice);
    console_.waitKey();
    clearNoticePanel(screen_);
}

// Shows all the values of the record, unlike `showDesign`, which stops at the items read. The
// offset moves the fields for the print layout, while the class has a position of its own there.
void TapfilesProgram::printHeldDesign(int columnOffset, int classRow, int classColumn) {
    designer::printFields(screen_, sheetFields(design_, autoxf::kTapFileValueCount), columnOffset);
    if (const std::string_view text = heldClassText(design_.coreClass); !text.empty())
        screen_.printAt(classRow, classColumn, text);
}

// Builds the sheet again from the members, since the layout and the drawing both replace what was
// on the screen.
void TapfilesProgram::redrawSheet() {
    drawArchiveScreen(screen_);
    screen_.printAt(kNameRow, kNameColumn, typedName_);
    printHeldDesign(0, kClassRow, kClassColumn);
}

// An empty result stands for either failure, in making the PDF or in writing it; `printLayout`
// then leaves out the message and carries on with the screen layout.
std::string TapfilesProgram::writeSheetPdf() {
    designer::SheetSource source =
        archiveSheetSource(design_, typedName_, kIndex.fileName(shownEntry_));
    source.dateTime = designer::sheetDateTime(std::time(nullptr));
    const auto pdf = designer::workshopSheetPdf(designer::workshopSheet(source));
    if (!pdf)
        return {};
    const auto name = console::writeNewFile(workDir_, "HOJA", ".PDF", *pdf);
    return name ? name->string() : std::string();
}

void TapfilesProgram::printLayout() {
    // Without a design shown there is nothing to put in a PDF, but the layout is still drawn.
    const std::string pdfName = designShown_ ? writeSheetPdf() : std::string();
    showPrintInstructions(screen_);
    if (!pdfName.empty())
        showSheetWritten(screen_, pdfName);
    console_.waitKey();
    drawPrintLayout(screen_, shownEntry_);
    printHeldDesign(kPrintLayoutOffset, kLayoutClassRow, kLayoutClassColumn);
    console_.waitKeyOrPrintScreen();
    console_.waitKey();
    screen_.clearScreen();
    redrawSheet();
    idle();
}

void TapfilesProgram::drawDimensions() {
    // Cleared so that `idle` disarms F6 after the drawing is closed; it takes another search to
    // draw again.
    dimensionsArmed_ = false;
    // Only F1 and the closing F7 act while the drawing is shown, so that no
    // command runs inside its viewport.
    for (int key : {2, 3, 4, 5, 6})
        console_.disarm(key);
    console_.onFunctionKey(7, [this] { closeDimensions(); });
    // A lamination number above zero means a standard lamination. Otherwise the core is one of
    // columns, and its window is worked out from the copper area.
    if (design_.core.laminationNumber > 0) {
        if (const auto found = archiveLaminationDimensions(design_.core.laminationNumber))
            dimensions_ = *found;
        drawLaminationWithDimensions(screen_, dimensions_, design_.core.stackHeight);
    } else {
        drawColumnCore(screen_, columnCoreWindow(design_.copperArea), design_.coreSection);
    }
    for (;;)
        console_.waitKey();
}

void TapfilesProgram::closeDimensions() {
    // The viewport goes first, so that clearing and redrawing reach the whole screen. F7 gets its
    // printing back before `idle` arms it.
    screen_.resetViewport();
    screen_.clearScreen();
    console_.onFunctionKey(7, [this] { printLayout(); });
    redrawSheet();
    idle();
}

} // namespace archive
