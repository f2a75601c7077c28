#include "ArchiveProgram.h"

#include <ctime>

#include "ArchiveScreen.h"
#include "ArchiveSheet.h"
#include "CoreDimensions.h"
#include "DesignerNotices.h"
#include "DesignerPanels.h"
#include "Files.h"
#include "IndexDeletion.h"
#include "Layout.h"
#include "ScopedViewport.h"
#include "SheetPdf.h"

namespace archive {
namespace {

using designer::Notice;
using designer::showNotice;

// The keys the idle screen acts on; F6 besides once a design has been shown.
constexpr int kIdleKeys[] = {1, 2, 3, 4, 5, 7};

} // namespace

ArchiveProgram::ArchiveProgram(console::Console& console, std::filesystem::path workDir,
                               const ArchiveLayout& layout)
    : console_(console), screen_(console.screen()), workDir_(std::move(workDir)), layout_(layout) {}

void ArchiveProgram::start() {
    console_.onFunctionKey(1, [this] { leave(); });
    console_.onFunctionKey(2, [this] { findDesign(); });
    console_.onFunctionKey(3, [this] { deleteDesign(); });
    console_.onFunctionKey(4, [this] { listDesigns(); });
    console_.onFunctionKey(5, [this] { freshScreen(); });
    console_.onFunctionKey(6, [this] { drawDimensions(); });
    console_.onFunctionKey(7, [this] { printLayout(); });
    console_.onEntryTooLong([this] { showNotice(console_, Notice::ArchiveEntryTooLong); });
    freshScreen();
}

void ArchiveProgram::idle() {
    for (int key : kIdleKeys)
        console_.arm(key);
    if (dimensionsArmed_)
        console_.arm(6);
    else
        console_.disarm(6);
    for (;;)
        console_.waitKey();
}

void ArchiveProgram::freshScreen() {
    drawArchiveScreen(screen_, layout_);
    idle();
}

void ArchiveProgram::leave() {
    screen_.clearScreen();
    console_.runProgram("MENU.exe");
}

std::string ArchiveProgram::normaliseEntry(const std::string& entry) {
    // The scratch file keeps the last name looked up, as it always has; the
    // entry is read back from the same text in memory, so the search does not
    // depend on the file being writable.
    const std::string line = entry + "\r\n";
    static_cast<void>(console::writeFileAfresh(workDir_, layout_.scratchFile, line));
    return console::TextReader(line).readText();
}

void ArchiveProgram::findDesign() {
    for (;;) {
        clearName(screen_);
        do {
            screen_.moveCursor(designer::kNameRow, designer::kNameColumn);
            typedName_ = console_.readText();
        } while (typedName_.empty());
        shownEntry_ = normaliseEntry(layout_.index->entryText(typedName_));
        for (const std::string& entry : layout_.index->readEntries(workDir_))
            if (entry == shownEntry_) {
                if (showDesign(entry))
                    idle();
                break;
            }
        showNotice(console_, Notice::ArchiveNotFound);
    }
}

bool ArchiveProgram::showDesign(const std::string& entry) {
    const std::string file = layout_.index->fileName(entry);
    const auto content = file.empty() ? std::nullopt : console::readWholeFile(workDir_, file);
    if (!content)
        return false;
    const designer::DesignFileRead read = readHeld(*content);
    designShown_ = true;
    heldName_ = typedName_;
    heldFile_ = file;
    heldWhole_ = !read.damage;
    heldClassRead_ = read.classRead;
    designer::printFields(screen_, heldSheetFields(read.itemsRead));
    if (read.classRead)
        screen_.printAt(kClassRow, kClassColumn, readClassText(held().coreClass));
    // The core can be drawn once its lamination number has been read.
    dimensionsArmed_ = read.itemsRead >= layout_.laminationItem;
    if (dimensionsArmed_)
        console_.arm(6);
    if (read.damage)
        showNotice(console_, Notice::ArchiveDamaged);
    else
        console_.waitKey();
    return true;
}

void ArchiveProgram::deleteDesign() {
    showNotice(console_, Notice::ArchiveDeletePrompt);
    const std::string name = console_.readText();
    if (!name.empty()) {
        const std::string key = designer::DesignIndex::entryOfLine(layout_.index->entryText(name));
        if (const auto deleted =
                deleteEntries(workDir_, *layout_.index, layout_.temporaryIndex, key);
            !deleted)
            showNotice(console_, deleted.error().busy ? Notice::ArchiveIndexInUse
                                                      : Notice::ArchiveDeleteFailed);
    }
    idle();
}

void ArchiveProgram::listDesigns() {
    int row = kListingFirstRow;
    for (const std::string& entry : layout_.index->readEntries(workDir_)) {
        screen_.printAt(row++, designer::kPanelColumn,
                        console::fitToRow(entry, designer::kPanelColumn));
        if (row == kListingFirstRow + kListingRows) {
            // A full page waits, also the last one, which then ends cleared.
            console_.arm(2);
            showNotice(console_, Notice::ArchivePageWait);
            row = kListingFirstRow;
        }
    }
    idle();
}

void ArchiveProgram::printHeldDesign(int columnOffset, int classRow, int classColumn) {
    designer::printFields(screen_, heldSheetFields(layout_.fileValues), columnOffset);
    if (const std::string_view text = heldClassText(held().coreClass); !text.empty())
        screen_.printAt(classRow, classColumn, text);
}

void ArchiveProgram::redrawSheet() {
    drawArchiveScreen(screen_, layout_);
    screen_.printAt(designer::kNameRow, designer::kNameColumn, typedName_);
    printHeldDesign(0, kClassRow, kClassColumn);
}

std::string ArchiveProgram::writeSheetPdf() {
    designer::SheetSource source = heldSheetSource(heldName_, heldFile_, heldClassRead_);
    source.dateTime = designer::sheetDateTime(std::time(nullptr));
    source.bobbin = bobbin_;
    const auto pdf = designer::workshopSheetPdf(designer::workshopSheet(source));
    if (!pdf)
        return {};
    const auto name = console::writeNewFile(workDir_, "HOJA", ".PDF", *pdf);
    if (!name)
        return {};
    console_.offerSheet(workDir_ / *name);
    return name->string();
}

void ArchiveProgram::printLayout() {
    // The sheet is of the design its file gave: none of a damaged file, whose
    // record holds the design before it in the items it did not give.
    const bool sheetRefused = designShown_ && !heldWhole_;
    const std::string pdfName = designShown_ && heldWhole_ ? writeSheetPdf() : std::string();
    showPrintInstructions(screen_);
    if (!pdfName.empty())
        showSheetWritten(screen_, pdfName);
    else if (sheetRefused)
        showSheetRefused(screen_);
    console_.waitKey();
    drawPrintLayout(screen_, layout_, shownEntry_);
    printHeldDesign(kPrintLayoutOffset, kLayoutClassRow, kLayoutClassColumn);
    console_.waitKeyOrPrintScreen();
    console_.waitKey();
    screen_.clearScreen();
    redrawSheet();
    idle();
}

void ArchiveProgram::drawDimensions() {
    dimensionsArmed_ = false;
    // Only F1 and the closing F7 act while the drawing is shown, so that no
    // command runs inside its viewport.
    for (int key : {2, 3, 4, 5, 6})
        console_.disarm(key);
    console_.onFunctionKey(7, [this] { closeDimensions(); });
    const designer::WindingDesign& d = held();
    auto draw = [&] {
        if (d.core.laminationNumber <= 0)
            return drawColumnCore(screen_, columnCoreWindow(d.copperArea), d.coreSection);
        if (const auto found = archiveLaminationDimensions(d.core.laminationNumber))
            dimensions_ = *found;
        return drawLaminationWithDimensions(screen_, dimensions_, d.core.stackHeight);
    };
    // The drawing's viewport lasts while it is shown: the key that ends the
    // wait unwinds through it.
    const console::ScopedViewport drawing = draw();
    for (;;)
        console_.waitKey();
}

void ArchiveProgram::closeDimensions() {
    screen_.clearScreen();
    console_.onFunctionKey(7, [this] { printLayout(); });
    redrawSheet();
    idle();
}

} // namespace archive
