/*
 * Runs a design session in which each step calls the next instead of returning: the entry leads to
 * a computation, the computation to its screen, and that to the adjust menu, which waits for keys
 * in an endless loop. Saving, printing and changing a value run as key handlers from there, and a
 * changed value enters the chain again at its own restart step. The family's record, reached
 * through shared(), carries the design between the steps. start() must run first, since it fills
 * the table the value key handlers point into.
 */
#include "DesignerProgram.h"

#include <ctime>
#include <string>

#include "DesignerPanels.h"
#include "Files.h"
#include "NumberText.h"
#include "Png.h"
#include "SheetPdf.h"
#include "WorkshopSheetText.h"

namespace designer {

using console::kBlank13;

namespace {

// Where the save lists the saved names, each over the one before: the last
// one stays as a guide.
constexpr int kLastSavedRow = 14;

} // namespace

// The layout is copied, but its index pointer and its menu labels still refer to the caller's
// objects; these and the console must outlive the program.
DesignerProgram::DesignerProgram(console::Console& console, const DesignVariant& variant,
                                 std::filesystem::path workDir, const DesignerLayout& layout)
    : console_(console), screen_(console.screen()), variant_(variant), workDir_(std::move(workDir)),
      layout_(layout) {}

// The key table is asked for here and not in the constructor, where a virtual call would not reach
// the family's override.
void DesignerProgram::start() {
    // The handlers keep pointers into this table: it is made once, here.
    valueKeys_ = valueKeys();
    console_.onFunctionKey(1, [this] { leave(); });
    console_.onEntryTooLong([this] { showNotice(console_, Notice::EntryTooLong); });
    // showSavedDesign does not return, so the data entry below is reached only without a saved
    // design to start on.
    if (startsOnSavedDesign_)
        showSavedDesign();
    enterDesign();
}

void DesignerProgram::leave() {
    screen_.clearScreen();
    // Both families name it: "MENU.exe" or "menu.exe", found whatever the case.
    console_.runProgram("MENU.exe");
}

float DesignerProgram::readEntryField(int row) {
    screen_.moveCursor(row, kValueColumn);
    return static_cast<float>(console_.readNumber("", false));
}

void DesignerProgram::enterDesign() {
    drawEntryScreen();
    const std::vector<EntryField> fields = entryFields();
    takeEntries(fields, [&](std::size_t i) { return readEntryField(fields[i].row); });
    // The notice goes up before the computation, which leads on to the menu and does not come back
    // here.
    if (variant_.balancesLosses)
        showNotice(console_, Notice::Wait);
    calculate(DesignStep::Power, {});
}

void DesignerProgram::drawEntryScreen() {
    screen_.clearScreen();
    console_.onFunctionKey(11, [this] { enterDesign(); });
    screen_.setGraphicsMode(60);
    drawDesignScreen();
    drawEntryExtras();
}

// The first callback gives a field's value, the second answers a refusal and the third tidies up
// after the field. Because `value` is a parameter, the same notices and checks serve typed and
// retyped values.
void DesignerProgram::takeEntries(const std::vector<EntryField>& fields,
                                  const std::function<float(std::size_t)>& value) {
    takeEntryFields(
        fields,
        [&](std::size_t i) {
            // Shown before the value is asked for, so that the hint is on screen while the user
            // types.
            if (fields[i].noticeBefore == EntryNotice::PowerNeeded)
                showNotice(console_, Notice::PowerNeeded);
            else if (fields[i].noticeBefore == EntryNotice::LowestVoltage)
                showNotice(console_, Notice::LowestVoltage);
            return value(i);
        },
        [&](std::size_t i) {
            // The field is cleared and asked again.
            console_.signalRefused();
            showNotice(console_, fields[i].check == EntryCheck::AbovePrevious ? Notice::HigherValue
                                                                              : Notice::NonZero);
            screen_.printAt(fields[i].row, 3, fields[i].label);
            return true;
        },
        [&](std::size_t i) {
            if (fields[i].clearAfter)
                clearNoticeArea(screen_);
        });
}

// Neither branch returns, as both end in the adjust menu. `printFrom` counts only for the pass
// printed in place; the balanced way draws its whole results screen again.
void DesignerProgram::calculate(DesignStep from, PassPrintFrom printFrom) {
    if (variant_.balancesLosses)
        calculateBalanced(from);
    else
        calculateInPlace(from, printFrom);
}

void DesignerProgram::calculateBalanced(DesignStep from) {
    // Forgets the stop of an earlier search, or the menu would show its notice beside a design
    // that is now balanced.
    lastStop_.reset();
    compute(from);
    // Set from inside the callback, which runs before a further pass: a design that needs none
    // never shows the picture.
    bool hourglassShown = false;
    const BalanceResult result = balance([&] {
        // The picture does not change from pass to pass: draw it once.
        if (!hourglassShown)
            drawHourglassPanel(screen_);
        hourglassShown = true;
        console_.betweenPasses();
    });
    showBalanceEnd(result.end);
}

void DesignerProgram::showBalanceEnd(BalanceEnd end) {
    // With no lamination there are no results to draw, so this case goes straight to the menu,
    // which does not return, and leaves lastStop_ empty.
    if (end == BalanceEnd::NoLaminationFits) {
        windowOverflowNotice(screen_);
        console_.waitKey();
        showAdjustMenu();
    }
    drawResultsScreen();
    if (end != BalanceEnd::Balanced)
        lastStop_ = end;
    showAdjustMenu();
}

void DesignerProgram::calculateInPlace(DesignStep from, PassPrintFrom printFrom) {
    showPassInPlace(printFrom, compute(from));
}

// The pass is printed even when the windings do not fit, so the user sees the values to change
// before the notice and the menu.
void DesignerProgram::showPassInPlace(PassPrintFrom printFrom, bool fits) {
    const std::vector<ScreenField> lead = passLeadFields();
    printStandardLaminationPass(screen_, shared(), windingRows(), lead, layout_.passPrint,
                                printFrom);
    if (!fits) {
        windowOverflowNotice(screen_);
        console_.waitKey();
    }
    showAdjustMenu();
}

// Draws everything from a cleared screen, because the hourglass may have covered the left and
// centre panels.
void DesignerProgram::drawResultsScreen() {
    screen_.clearScreen();
    screen_.setGraphicsMode(60);
    drawDesignScreen();
    const WindingDesign& d = shared();
    if (!d.designName.empty())
        screen_.printAt(kNameRow, kNameColumn, d.designName);
    printFields(screen_, inputResultFields());
    printFields(screen_, windingResultFields(d));
    restoreLegend(screen_, layout_.family);
}

void DesignerProgram::showAdjustMenu() {
    // The same test decides in armResultKeys whether key 10 stays armed; the two must agree, or
    // the menu would offer a dead key or hide a live one.
    const bool offerStackHeight = shared().core.tongueWidth > 0;
    greyRightPanel(screen_);
    console::printLabels(screen_, layout_.adjustMenu);
    if (offerStackHeight)
        showNotice(console_, Notice::StackHeightKey);
    // Comes after the panel is greyed and the labels are printed, which would otherwise wipe it or
    // write over it.
    if (lastStop_)
        balanceStoppedNotice(screen_, layout_.balanceNotice, *lastStop_);
    armResultKeys();
    // An armed key acts inside the wait; any other key just starts the next wait.
    for (;;)
        console_.waitKey();
}

void DesignerProgram::armResultKeys() {
    console_.onFunctionKey(12, [this] { printDesign(); });
    console_.onFunctionKey(2, [this] { saveDesign(); });
    // Each handler keeps a reference to its element of valueKeys_, so the table must not be
    // refilled or resized while the keys are armed.
    for (const ValueKey& key : valueKeys_)
        console_.onFunctionKey(key.key, [this, &key] { changeValue(key); });
    // Follows the loop, which may just have armed key 10. Written as a negation, the test also
    // disarms it when the width is not a number.
    if (!(shared().core.tongueWidth > 0))
        console_.disarm(10);
}

float DesignerProgram::readValue(bool mustBePositive) {
    for (;;) {
        const auto value = static_cast<float>(console_.readNumber("", true));
        // The test is made on the float that will be stored: 1e-50 is positive as typed but
        // becomes 0 and is refused. Not-a-number fails it too.
        if (!mustBePositive || value > 0)
            return value;
        console_.signalRefused();
        askValueAgain();
    }
}

// Blanks the refused text and puts the cursor back at its start, since printing the notice and the
// blanks moves it.
void DesignerProgram::askValueAgain() {
    showNotice(console_, Notice::NonZero);
    const TypedPlace value = typedPlace(Notice::NewValue);
    screen_.printAt(value.row, value.col, kBlank13);
    screen_.moveCursor(value.row, value.col);
}

void DesignerProgram::changeValue(const ValueKey& key) {
    showNotice(console_, Notice::NewValue, {key.valueLine});
    if (key.secondTarget) {
        // Both values are asked again, the first under the second's prompt,
        // until both are accepted.
        float first = 0, second = 0;
        for (;;) {
            first = static_cast<float>(console_.readNumber("", true));
            showNotice(console_, Notice::NewValue, {key.secondValueLine});
            second = static_cast<float>(console_.readNumber("", true));
            // The pair is judged together and stored only once accepted: 12 followed by 0 refuses
            // both, and the design keeps its old values meanwhile.
            if (!key.mustBePositive || (first > 0 && second > 0))
                break;
            console_.signalRefused();
            askValueAgain();
        }
        *key.target = first;
        *key.secondTarget = second;
    } else {
        *key.target = readValue(key.mustBePositive);
    }
    if (key.echoRow > 0) {
        screen_.printAt(key.echoRow, 3, key.echoLabel, console::LineEnd::Stay);
        screen_.printText(console::formatFree(*key.target) + " ");
    }
    WindingDesign& d = shared();
    // Must be done before calculate, which does not return. A stack of 5 on a tongue of 4 gives a
    // section of 20.
    if (key.sectionFromStack)
        d.coreSection =
            static_cast<float>(static_cast<double>(d.core.stackHeight) * d.core.tongueWidth);
    calculate(key.restart, key.printFrom);
}

void DesignerProgram::saveDesign() {
    // A value that overflowed would be saved as no number at all: the design
    // stays on screen to be changed.
    if (const auto symbol = nonFiniteValue()) {
        // The menu call below does not return, so nothing is written for such a design.
        nonFiniteNotice(console_, *symbol);
        showAdjustMenu();
    }
    const DesignIndex& index = *layout_.index;
    for (const std::string& entry : index.readEntries(workDir_))
        screen_.printAt(kLastSavedRow, kPanelColumn, console::fitToRow(entry, kPanelColumn));
    std::string name;
    for (;;) {
        screen_.moveCursor(kNameRow, kNameColumn);
        name = console_.readText();
        const NameProblem problem = index.checkName(name);
        if (problem == NameProblem::None)
            break;
        console_.signalRefused();
        showNotice(console_, problem == NameProblem::Empty ? Notice::NonZero : Notice::BadName);
        // The row below is blanked as well, so that nothing of a refused name is left under the
        // next one.
        screen_.printAt(kNameRow, kPanelColumn, kBlank13);
        screen_.printAt(kNameRow + 1, kPanelColumn, kBlank13);
    }
    const std::string entry = index.entryText(name);
    const auto saved = index.saveDesign(workDir_, entry, designFileText());
    if (!saved) {
        // Both failures go back to the menu with the design intact and its former name kept, so
        // the save can be tried again.
        showNotice(console_, saved.error().busy ? Notice::IndexInUse : Notice::SaveFailed);
        showAdjustMenu();
    }
    // Set only after the save succeeded, as the workshop sheet takes its design and file names
    // from here.
    shared().designName = name;
    console_.arm(2);
    savedNotice(console_, saved->fileName, saved->replaced);
    console_.endProgram();
}

WorkshopSheet DesignerProgram::workshopSheetNow() {
    SheetSource source = sheetSource();
    source.dateTime = sheetDateTime(std::time(nullptr));
    source.bobbin = bobbin_;
    const std::string& name = shared().designName;
    source.designName = name;
    // Builds the file name by the same steps as the save; a design not yet saved leaves it unset.
    if (!name.empty())
        source.fileName = layout_.index->fileName(layout_.index->entryText(name));
    return workshopSheet(source);
}

void DesignerProgram::printDesign() {
    const WorkshopSheet sheet = workshopSheetNow();
    // The picture first, the text last: a text sheet never stands without
    // the picture and the page.
    std::vector<std::pair<std::string, std::string>> files = {
        {".PNG", console::encodePng(screen_.picture())}};
    // The page is optional. The picture was taken above, before any notice of this print could
    // appear in it.
    const std::optional<std::string> pdf = workshopSheetPdf(sheet);
    if (pdf)
        files.emplace_back(".PDF", *pdf);
    files.emplace_back(".TXT", workshopSheetText(sheet));
    const auto names = console::writeNewFiles(workDir_, "HOJA", files);
    // The names come in the order of `files`: with a page they are picture, page, text, so index 1
    // is the page. Without one, index 1 would be the text, hence the test on `pdf`.
    if (names && pdf)
        console_.offerSheet(workDir_ / (*names)[1]);
    // Armed before either notice, since both wait for a key.
    console_.arm(12);
    if (names)
        printedNotice(console_, names->back().string(), names->front().string(),
                      pdf ? (*names)[1].string() : std::string());
    else
        showNotice(console_, Notice::PrintFailed);
    showAdjustMenu();
}

} // namespace designer
