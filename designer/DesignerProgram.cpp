#include "DesignerProgram.h"

#include <array>
#include <ctime>
#include <string>

#include "DesignerPanels.h"
#include "Files.h"
#include "NumberText.h"
#include "Png.h"
#include "SheetPdf.h"

namespace designer {

using console::kBlank13;

namespace {

constexpr int kPromptRow = 16, kPromptColumn = 66;

} // namespace

DesignerProgram::DesignerProgram(console::Console& console, const DesignVariant& variant,
                                 std::filesystem::path workDir, const DesignerLayout& layout)
    : console_(console), screen_(console.screen()), variant_(variant), workDir_(std::move(workDir)),
      layout_(layout) {}

void DesignerProgram::start() {
    // The handlers keep pointers into this table: it is made once, here.
    valueKeys_ = valueKeys();
    console_.onFunctionKey(1, [this] { leave(); });
    console_.onEntryTooLong([this] { entryTooLongNotice(screen_); });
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
    screen_.clearScreen();
    console_.onFunctionKey(11, [this] { enterDesign(); });
    screen_.setGraphicsMode(60);
    drawDesignScreen();
    drawEntryExtras();
    readEntryFields(entryFields());
    if (variant_.balancesLosses)
        waitNotice(screen_);
    calculate(DesignStep::Power, {});
}

void DesignerProgram::readEntryFields(const std::vector<EntryField>& fields) {
    takeEntryFields(
        fields,
        [&](std::size_t i) {
            if (fields[i].noticeBefore == EntryNotice::PowerNeeded)
                powerNeededNotice(screen_);
            else if (fields[i].noticeBefore == EntryNotice::LowestVoltage)
                lowestVoltageNotice(screen_);
            return readEntryField(fields[i].row);
        },
        [&](std::size_t i) {
            // The field is cleared and asked again.
            console_.signalRefused();
            if (fields[i].check == EntryCheck::AbovePrevious)
                higherValueNotice(console_);
            else
                nonZeroNotice(screen_);
            screen_.printAt(fields[i].row, 3, fields[i].label);
            return true;
        },
        [&](std::size_t i) {
            if (fields[i].clearAfter)
                clearNoticeArea(screen_);
        });
}

void DesignerProgram::calculate(DesignStep from, PassPrintFrom printFrom) {
    if (variant_.balancesLosses)
        calculateBalanced(from);
    else
        calculateInPlace(from, printFrom);
}

void DesignerProgram::calculateBalanced(DesignStep from) {
    lastStop_.reset();
    compute(from);
    bool hourglassShown = false;
    const BalanceResult result = balance([&] {
        // The picture does not change from pass to pass: draw it once.
        if (!hourglassShown)
            drawHourglassPanel(screen_);
        hourglassShown = true;
        console_.betweenPasses();
    });
    if (result.end == BalanceEnd::NoLaminationFits) {
        windowOverflowNotice(screen_);
        console_.waitKey();
        showAdjustMenu();
    }
    drawResultsScreen();
    if (result.end != BalanceEnd::Balanced)
        lastStop_ = result.end;
    showAdjustMenu();
}

void DesignerProgram::calculateInPlace(DesignStep from, PassPrintFrom printFrom) {
    const bool fits = compute(from);
    const std::vector<ScreenField> lead = passLeadFields();
    printStandardLaminationPass(screen_, shared(), windingRows(), lead, layout_.passPrint,
                                printFrom);
    if (!fits) {
        windowOverflowNotice(screen_);
        console_.waitKey();
    }
    showAdjustMenu();
}

void DesignerProgram::drawResultsScreen() {
    screen_.clearScreen();
    screen_.setGraphicsMode(60);
    drawDesignScreen();
    const WindingDesign& d = shared();
    if (!d.designName.empty())
        screen_.printAt(7, 67, d.designName);
    printFields(screen_, inputResultFields());
    printFields(screen_, windingResultFields(d));
    restoreLegend(screen_, layout_.family);
}

void DesignerProgram::showAdjustMenu() {
    const bool offerStackHeight = shared().core.tongueWidth > 0;
    screen_.drawBox(513, 75, 632, 380, 7, true);
    console::printLabels(screen_, layout_.adjustMenu);
    if (offerStackHeight) {
        screen_.printAt(45, 66, " APILADO:F10 ");
        screen_.printAt(46, 66, kBlank13);
    }
    if (lastStop_)
        balanceStoppedNotice(screen_, *lastStop_, layout_.balanceNoticeRow,
                             layout_.compactBalanceNotice);
    console_.onFunctionKey(12, [this] { printDesign(); });
    console_.onFunctionKey(2, [this] { saveDesign(); });
    for (const ValueKey& key : valueKeys_)
        console_.onFunctionKey(key.key, [this, &key] { changeValue(key); });
    if (!offerStackHeight)
        console_.disarm(10);
    for (;;)
        console_.waitKey();
}

float DesignerProgram::readValue(bool mustBePositive) {
    for (;;) {
        const auto value = static_cast<float>(console_.readNumber("", true));
        if (!mustBePositive || value > 0)
            return value;
        console_.signalRefused();
        nonZeroNotice(screen_);
        screen_.printAt(kPromptRow, kPromptColumn, kBlank13);
        screen_.moveCursor(kPromptRow, kPromptColumn);
    }
}

void DesignerProgram::changeValue(const ValueKey& key) {
    newValuePrompt(screen_, key.valueLine);
    if (key.secondTarget) {
        // Both values are asked again, the first under the second's prompt,
        // until both are accepted.
        float first = 0, second = 0;
        for (;;) {
            first = static_cast<float>(console_.readNumber("", true));
            newValuePrompt(screen_, key.secondValueLine);
            second = static_cast<float>(console_.readNumber("", true));
            if (!key.mustBePositive || (first > 0 && second > 0))
                break;
            console_.signalRefused();
            nonZeroNotice(screen_);
            screen_.printAt(kPromptRow, kPromptColumn, kBlank13);
            screen_.moveCursor(kPromptRow, kPromptColumn);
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
    if (key.sectionFromStack)
        d.coreSection =
            static_cast<float>(static_cast<double>(d.core.stackHeight) * d.core.tongueWidth);
    calculate(key.restart, key.printFrom);
}

void DesignerProgram::saveDesign() {
    // A value that overflowed would be saved as no number at all: the design
    // stays on screen to be changed.
    if (const auto symbol = nonFiniteValue()) {
        nonFiniteNotice(screen_, *symbol);
        console_.waitKey();
        showAdjustMenu();
    }
    const DesignIndex& index = *layout_.index;
    // Each entry over the one before: the last saved name stays as a guide.
    for (const std::string& entry : index.readEntries(workDir_))
        screen_.printAt(14, 66, console::fitToRow(entry, 66));
    std::string name;
    for (;;) {
        screen_.moveCursor(7, 67);
        name = console_.readText();
        const NameProblem problem = index.checkName(name);
        if (problem == NameProblem::None)
            break;
        console_.signalRefused();
        if (problem == NameProblem::Empty)
            nonZeroNotice(screen_);
        else
            badNameNotice(screen_);
        screen_.printAt(7, 66, kBlank13);
        screen_.printAt(8, 66, kBlank13);
    }
    const std::string entry = index.entryText(name);
    const auto saved = index.saveDesign(workDir_, entry, designFileText());
    if (!saved) {
        saveFailedNotice(screen_, saved.error().busy);
        console_.waitKey();
        showAdjustMenu();
    }
    shared().designName = name;
    savedNotice(screen_, saved->fileName, saved->replaced);
    console_.arm(2);
    console_.waitKey();
    console_.endProgram();
}

WorkshopSheet DesignerProgram::workshopSheetNow() {
    SheetSource source = sheetSource();
    source.dateTime = sheetDateTime(std::time(nullptr));
    const std::string& name = shared().designName;
    source.designName = name;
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
    const std::optional<std::string> pdf = workshopSheetPdf(sheet);
    if (pdf)
        files.emplace_back(".PDF", *pdf);
    files.emplace_back(".TXT", workshopSheetText(sheet));
    const auto names = console::writeNewFiles(workDir_, "HOJA", files);
    screen_.drawBox(513, 75, 632, 380, 7, true);
    if (names) {
        const std::array<std::string, 9> lines = {std::string(kBlank13),
                                                  " IMPRESO EN: ",
                                                  std::string(kBlank13),
                                                  " " + names->back().string(),
                                                  " " + names->front().string(),
                                                  pdf ? " " + (*names)[1].string()
                                                      : std::string(kBlank13),
                                                  "  PULSE UNA  ",
                                                  "    TECLA    ",
                                                  std::string(kBlank13)};
        for (int i = 0; i < 9; ++i) {
            std::string line = lines[i];
            line.resize(13, ' ');
            screen_.printAt(12 + i, 66, line);
        }
    } else {
        const std::string_view lines[] = {kBlank13, "  NO SE PUDO ", "  IMPRIMIR   ",
                                          kBlank13, "  PULSE UNA  ", "    TECLA    ",
                                          kBlank13};
        console::printColumn(screen_, 12, 66, lines);
    }
    console_.arm(12);
    console_.waitKey();
    showAdjustMenu();
}

} // namespace designer
