/*
 * Drives the design programs and their archive programs with scripted keys in a temporary
 * directory, then reads back the PDF sheets they leave there to check that each is one A4 page
 * with readable, correct contents. Most tests run a program, take HOJA0001.PDF from its directory
 * and pass it to pdfinfo and pdftotext, whose output is cut into words or word boxes. Tables of
 * cases hold the keys to type and the words and rows to find. An archive program needs a design
 * file to show, so a design program saves one in the same directory first. One test skips the
 * programs and renders sheets of random designs directly.
 */
#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RandomDesigns.h"
#include "ScriptedRun.h"
#include "SheetPdf.h"
#include "TapArchive.h"
#include "TapDesignFile.h"
#include "TapDesignSheet.h"
#include "TapScripts.h"
#include "XfArchive.h"
#include "XfDesignSheet.h"
#include "XfProgram.h"

using testing_support::runCommand;
using testing_support::runScript;
using testing_support::TempDir;
using Tokens = std::vector<std::string>;

namespace {

// The pages are read back with poppler's own tools, as a reader would.
bool popplerInstalled() {
    return runCommand("pdfinfo -v >/dev/null 2>&1").status == 0 &&
           runCommand("pdftotext -v >/dev/null 2>&1").status == 0;
}

// GTEST_SKIP returns from the function it stands in, so this has to be a macro used in the test
// body itself: inside a helper it would leave only the helper and the test would go on.
#define SKIP_WITHOUT_PDF_TOOLS()                                                                   \
    if (!designer::canWritePdf())                                                                  \
        GTEST_SKIP() << "built without the PDF library (cairo): no PDF sheets to read";            \
    if (!popplerInstalled())                                                                       \
        GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext) not installed";

// The paths go through a shell, and single quotes keep blanks and other special characters
// literal. The path itself must hold no single quote.
std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

Tokens tokens(const std::string& line) {
    std::istringstream in(line);
    Tokens out;
    for (std::string t; in >> t;)
        out.push_back(t);
    return out;
}

// The line of the layout text whose first word is `first`, split in words.
Tokens lineStartingWith(const std::string& text, const std::string& first) {
    // The first matching line wins, so `first` must not begin an earlier line of the page.
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const Tokens t = tokens(line);
        if (!t.empty() && t[0] == first)
            return t;
    }
    // An empty result differs from any expected row, so a missing line shows up as a failed
    // comparison in the caller.
    return {};
}

struct Word {
    double xMin, yMin, xMax, yMax;
    std::string text;
};

// Sizes and boxes are in PDF points, measured from the top left corner, so y grows down the page.
// A size left at 0 means that pdftotext gave no page.
struct PageWords {
    double width = 0, height = 0;
    std::vector<Word> words;
};

PageWords wordBoxes(const std::filesystem::path& pdf) {
    const std::string html = runCommand("pdftotext -bbox " + quoted(pdf) + " -").out;
    PageWords page;
    // Only the first page element is read for the size, while the words below come from the whole
    // output. That is enough because the number of pages is checked separately with pdfinfo.
    const std::regex pageSize(R"re(<page width="([\d.]+)" height="([\d.]+)")re");
    std::smatch m;
    if (std::regex_search(html, m, pageSize)) {
        page.width = std::stod(m[1]);
        page.height = std::stod(m[2]);
    }
    // The minus sign is accepted in the coordinates so that a word lying off the left or top edge
    // is still collected and fails the bounds check, instead of being silently left out.
    const std::regex word(R"re(<word xMin="([\d.-]+)" yMin="([\d.-]+)" )re"
                          R"re(xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word);
         it != std::sregex_iterator(); ++it)
        page.words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                              std::stod((*it)[4]), (*it)[5]});
    return page;
}

// One A4 page; every word inside it and no two words on top of each other.
void expectOneCleanA4Page(const std::filesystem::path& pdf) {
    const std::string info = runCommand("pdfinfo " + quoted(pdf)).out;
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    // A4 is 210 x 297 mm; at 72 points to 25.4 mm that gives 595.276 x 841.89.
    EXPECT_NE(info.find("595.276 x 841.89 pts (A4)"), std::string::npos) << info;
    const PageWords page = wordBoxes(pdf);
    EXPECT_NEAR(page.width, 595.276, 0.01);
    EXPECT_NEAR(page.height, 841.89, 0.01);
    // The loops below pass trivially on a page without words, so a blank or nearly blank sheet has
    // to be caught here.
    EXPECT_GT(page.words.size(), 100u);
    for (const Word& w : page.words) {
        EXPECT_GE(w.xMin, 0) << w.text;
        EXPECT_GE(w.yMin, 0) << w.text;
        EXPECT_LE(w.xMax, page.width) << w.text;
        EXPECT_LE(w.yMax, page.height) << w.text;
    }
    constexpr double kTouch = 0.1; // boxes that only touch do not overlap
    // Each pair is compared once, with j starting after i, so a word is never tested against
    // itself.
    for (std::size_t i = 0; i < page.words.size(); ++i)
        for (std::size_t j = i + 1; j < page.words.size(); ++j) {
            const Word& a = page.words[i];
            const Word& b = page.words[j];
            // The shared width is the smaller right edge less the larger left edge, and is
            // negative when there is a gap. Boxes from 10 to 20 and from 19.95 to 30 share 0.05,
            // which counts as touching. Neighbours on one line share height but not width, so an
            // overlap needs both.
            const bool across = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin) > kTouch;
            const bool down = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin) > kTouch;
            EXPECT_FALSE(across && down) << "'" << a.text << "' overlaps '" << b.text << "'";
        }
}

// One run of a program and what its page must show. A null saver means that nothing has to be
// saved beforehand; empty windings mean that no table row is compared.
struct PdfCase {
    const char* name;
    testing_support::Factory factory;
    std::string script;
    // Runs before, in the same directory (the archive's design is saved first).
    testing_support::Factory saver;
    std::string saveScript;
    Tokens heading;               // words that must stand on the page
    std::vector<Tokens> windings; // whole rows of the winding table
    // Looked for as whole words anywhere on the page, in the exact form printed: 2.54 does not
    // match 2.540.
    std::vector<std::string> values;
};

// xfopt and xflam are the same class; only the design constant handed to it tells them apart.
std::unique_ptr<console::Program> makeXfopt(console::Console& c, const std::filesystem::path& dir) {
    return std::make_unique<xformer::XfProgram>(c, designer::kBalancedDesign, dir);
}
std::unique_ptr<console::Program> makeXflam(console::Console& c, const std::filesystem::path& dir) {
    return std::make_unique<xformer::XfProgram>(c, designer::kStandardLaminationDesign, dir);
}
// Ep 220 V, B 12, Ph 1.5, Di 3, 50 Hz, one secondary of 12 V 2 A, $Cu 2, $Fe 1.
const std::string k220VDesign = "220\n12\n1.5\n3\n50\n12\n0\n2\n2\n1\n";

std::unique_ptr<console::Program> makeTapfiles(console::Console& c,
                                               const std::filesystem::path& dir) {
    return std::make_unique<autoxf::TapfilesProgram>(c, dir);
}

std::unique_ptr<console::Program> makeXffiles(console::Console& c,
                                              const std::filesystem::path& dir) {
    return std::make_unique<xformer::XffilesProgram>(c, dir);
}

// The twelve columns of the winding table in the order of its heading, from the winding's name to
// its resistance: 823.3 are the calculated turns and 823 the whole ones. The archive's case below
// repeats this row with a dash for length and copper.
const Tokens kTr1Ee1 = {"Ee1", "220",   "0.2115", "823.3", "823",   "0.3",
                        "29",  "0.352", "0.05",   "120.8", "53.98", "29.92"};

// The archive cases save the same designs as tapoptSaved and xfoptSaved, so their rows can be held
// against the designer's own. Words are split at blanks only, which is why punctuation stays
// attached, as in "xfopt)".
const PdfCase kCases[] = {
    {"tapoptSaved",
     makeTapopt,
     k500WDesign + "<F2>\nTR1\n<F12>",
     nullptr,
     "",
     {"TR1", "tapopt", "TR1.ARF", "AWG", "Enteras", "A"},
     {kTr1Ee1,
      {"Ee2", "20", "2.083", "74.84", "75", "0.95", "19", "1.045", "0.7", "11.53", "71.55",
       "0.2847"}},
     {"47.88", "2.485", "2.575", "1.036", "5.398", "29.27", "12.02", "4.734", "2.54", "1.27",
      "3.81", "7.62", "6.35"}},
    {"taplam",
     makeTaplam,
     k200WDesign + "<F12>",
     nullptr,
     "",
     {"sin", "nombre", "taplam", "AWG", "E"},
     {},
     {"11.27", "366", "100"}},
    {"xfoptSaved",
     makeXfopt,
     k220VDesign + "<F2>\nT1\n<F12>",
     nullptr,
     "",
     {"T1", "xfopt", "T1.TRF", "AWG", "TRANSFORMADOR"},
     {},
     {"46.42", "0.2052", "88.84", "27.88", "1.196", "0.1235"}},
    {"xflam",
     makeXflam,
     k220VDesign + "<F12>",
     nullptr,
     "",
     {"xflam", "AWG"},
     {},
     {"5.522", "1494", "77"}},
    {"tapfiles",
     makeTapfiles,
     "<F2>\nTR1\n\n<F7>\n",
     makeTapopt,
     k500WDesign + "<F2>\nTR1\n",
     {"TR1", "tapfiles", "TR1.ARF", "AWG"},
     {{"Ee1", "220", "0.2115", "823.3", "823", "0.3", "29", "0.352", "0.05", "-", "-", "29.92"},
      {"Ee2", "20", "-", "74.84", "75", "0.95", "19", "1.045", "0.7", "-", "-", "0.2847"}},
     {"1.43", "26", "47.88", "4.142", "1.255", "5.398"}},
    // Every winding as the designer's sheet gives it, but what the file does
    // not keep (wire lengths and weights).
    {"xffiles",
     makeXffiles,
     "<F2>\nT1\n\n<F7>\n",
     makeXfopt,
     k220VDesign + "<F2>\nT1\n",
     {"T1", "xffiles", "xfopt)", "T1.TRF", "AWG", "TRANSFORMADOR"},
     {{"Prim", "220", "0.1235", "1107", "1107", "0.25", "30", "0.302", "0.05", "-", "-", "46.42"},
      {"Sec1", "12", "2", "60.36", "60", "0.9", "19", "0.9933", "0.65", "-", "-", "0.2052"}},
     {"77", "3.389", "7.456", "118", "24", "27.88", "88.84", "1.196", "11.28", "6.413"}},
};

// The case's page, checked clean and with the words it must have; its layout text.
std::string pageOf(const PdfCase& c) {
    TempDir dir;
    // The saver must run first and in the same directory, since the archive's script opens the
    // design by the name it was saved under.
    if (c.saver)
        runScript(c.saver, c.saveScript, dir.path());
    runScript(c.factory, c.script, dir.path());
    // The directory is new and a saver's script asks for no sheet, so the sheet under test gets
    // number 1.
    const std::filesystem::path pdf = dir.path() / "HOJA0001.PDF";
    EXPECT_TRUE(std::filesystem::exists(pdf));
    expectOneCleanA4Page(pdf);
    // The layout option keeps a table row on one text line, which lineStartingWith depends on.
    const std::string text = runCommand("pdftotext -layout " + quoted(pdf) + " -").out;
    const Tokens words = tokens(text);
    // Only the loose words are checked here; the winding rows are left to the caller, which needs
    // the returned text for them.
    for (const auto* list : {&c.heading, &c.values})
        for (const std::string& word : *list)
            EXPECT_NE(std::find(words.begin(), words.end(), word), words.end()) << word;
    return text;
}

// The sheets that fill the page most and the one that does not fit: seven
// secondaries, eight taps shown by the archive, a core of columns, 200 W at
// 1 A/mm2.
const std::string kSevenSecondaries =
    "220\n12\n1.5\n3\n50\n5\n6\n9\n12\n15\n24\n48\n1\n1\n1\n1\n1\n1\n1\n2\n1\n";
// Eight voltages, 100 to 170, follow each other with no 0 after them; a shorter list, such as 220
// and 380 in kColumnCore, is closed by a 0.
const std::string kEightTaps =
    "500\n10\n1.2\n3\n50\n100\n110\n120\n130\n140\n150\n160\n170\n10\n2\n";
const std::string kColumnCore = "70000\n10\n1.2\n3\n50\n220\n380\n0\n10\n2\n";
// The fourth value is the current density. At 1 A/mm2 instead of 3 a wire needs three times the
// section for the same current: 2 A take 2 mm2 rather than 0.67.
const std::string kLargeCopperFill = "200\n12\n1.5\n1\n50\n110\n220\n0\n10\n2\n";

// The comparison is case sensitive, so "cabe" on the sheets that fit and "NO", "CABE" on the one
// that does not cannot be taken for each other.
const PdfCase kFullCases[] = {
    {"sevenSecondaries",
     makeXfopt,
     kSevenSecondaries + "<F12>",
     nullptr,
     "",
     {"Sec7", "TENSIÓN", "CARGA", "cabe"},
     {},
     {"45.94", "4.489"}},
    {"eightTapsArchived",
     makeTapfiles,
     "<F2>\nOCHO\n\n<F7>\n",
     makeTapopt,
     kEightTaps + "<F2>\nOCHO\n",
     {"TOMAS", "Ee8", "cabe"},
     {},
     {"290", "273"}},
    {"columnCore",
     makeTapopt,
     kColumnCore + "<F12>",
     nullptr,
     "",
     {"COLUMNAS", "cabe"},
     {},
     {"184.8", "40.61", "26.63"}},
    {"largeCopperFill",
     makeTaplam,
     kLargeCopperFill + "<F12>",
     nullptr,
     "",
     {"NO", "CABE", "falta"},
     {},
     {"27.81", "1.81", "103"}},
};

TEST(WorkshopSheetPdf, FullAndOverfullSheetsStayOneCleanPage) {
    SKIP_WITHOUT_PDF_TOOLS();
    for (const PdfCase& c : kFullCases) {
        SCOPED_TRACE(c.name);
        // The returned text is dropped because these cases list no winding rows; the checks made
        // inside pageOf are the test.
        pageOf(c);
    }
}

// Random designs of both families, with their many windings and taps, and
// an archived design whose lamination has no dimensions: each sheet one
// clean page.
TEST(WorkshopSheetPdf, RandomDesignsGiveOneCleanPageEach) {
    SKIP_WITHOUT_PDF_TOOLS();
    std::vector<designer::WorkshopSheet> sheets;
    // Each design is a copy because computeFrom fills in its results in place. The sheet source
    // must get the same design constant that the calculation used.
    for (autoxf::TapDesign d : samples::randomTapDesigns(7, 12)) {
        designer::computeFrom<autoxf::TapFamily>(d, designer::DesignStep::Power,
                                                 autoxf::kStandardLaminationDesign);
        sheets.push_back(
            designer::workshopSheet(autoxf::tapSheetSource(d, autoxf::kStandardLaminationDesign)));
    }
    for (xformer::XfDesign d : samples::randomXfDesigns(7, 12)) {
        designer::computeFrom<xformer::XfFamily>(d, designer::DesignStep::Power,
                                                 designer::kBalancedDesign);
        // This family is also balanced after the calculation and before its sheet is made.
        designer::balanceDesign<xformer::XfFamily>(d, designer::kBalancedDesign, {}, {});
        sheets.push_back(
            designer::workshopSheet(xformer::xfSheetSource(d, designer::kBalancedDesign)));
    }
    const auto run = runScript(makeTapopt, k500WDesign);
    // Writing the design out as file text and reading it back gives the record an archive program
    // would hold, without touching the disk.
    auto saved = autoxf::readTapDesignFile(autoxf::tapDesignFileText(designOf(run)));
    ASSERT_TRUE(saved);
    // A number for which there are no dimensions, so the sheet has to be laid out without them.
    saved->core.laminationNumber = 999;
    sheets.push_back(
        designer::workshopSheet(autoxf::TapfilesProgram::sheetSource(*saved, "X", "X.ARF")));
    TempDir dir;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        SCOPED_TRACE("sheet " + std::to_string(i + 1));
        const auto pdf = designer::workshopSheetPdf(sheets[i]);
        ASSERT_TRUE(pdf);
        // The same file is rewritten for every sheet, so it must be checked before the next turn
        // of the loop.
        dir.write("S.PDF", *pdf);
        expectOneCleanA4Page(dir.path() / "S.PDF");
    }
}

// Every word with a digit in it, once.
std::set<std::string> figures(const std::string& text) {
    std::set<std::string> out;
    for (const std::string& word : tokens(text))
        if (word.find_first_of("0123456789") != std::string::npos)
            out.insert(word);
    return out;
}

// One F12 writes both the PDF and the TXT under the same number. Comparing the sets for equality
// catches a figure missing from either side.
TEST(WorkshopSheetPdf, TheTextSheetCarriesTheFiguresOfThePage) {
    SKIP_WITHOUT_PDF_TOOLS();
    const struct {
        const char* name;
        testing_support::Factory factory;
        std::string script;
    } cases[] = {{"tapopt", makeTapopt, k500WDesign + "<F2>\nTR1\n<F12>"},
                 {"xfopt", makeXfopt, k220VDesign + "<F12>"},
                 {"xflam", makeXflam, kSevenSecondaries + "<F12>"},
                 {"taplam", makeTaplam, kLargeCopperFill + "<F12>"},
                 {"columnCore", makeTapopt, kColumnCore + "<F12>"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        runScript(c.factory, c.script, dir.path());
        const std::set<std::string> page =
            figures(runCommand("pdftotext " + quoted(dir.path() / "HOJA0001.PDF") + " -").out);
        const std::set<std::string> text = figures(dir.read("HOJA0001.TXT"));
        // Two empty sets would be equal, so the text sheet must first prove to have figures at
        // all.
        EXPECT_GT(text.size(), 50u);
        EXPECT_EQ(page, text);
    }
}

// The dimension of the tongue stands with b above the E, not inside it.
TEST(WorkshopSheetPdf, TheTongueIsDimensionedAboveTheLamination) {
    SKIP_WITHOUT_PDF_TOOLS();
    TempDir dir;
    runScript(makeTapopt, k500WDesign + "<F12>", dir.path());
    const PageWords page = wordBoxes(dir.path() / "HOJA0001.PDF");
    // The drawing's labels: "a = 2.54" and so on, on the right half.
    auto label = [&](const std::string& name) -> const Word* {
        // Writing i + 1 < size() keeps the look at the next word in range and also holds for an
        // empty list, where size() - 1 would wrap around.
        for (std::size_t i = 0; i + 1 < page.words.size(); ++i)
            if (page.words[i].text == name && page.words[i + 1].text == "=" &&
                page.words[i].xMin > page.width / 2)
                return &page.words[i];
        return nullptr;
    };
    const Word* a = label("a");
    const Word* b = label("b");
    const Word* c = label("c");
    ASSERT_TRUE(a && b && c);
    // a and b stand on one line, and the checks below put a to the right of b and more than 20
    // points above c, as y grows downwards.
    EXPECT_NEAR(a->yMax, b->yMax, 0.5);
    EXPECT_LT(a->yMax, c->yMin - 20); // c stands halfway down the E
    EXPECT_GT(a->xMin, b->xMax);
}

TEST(WorkshopSheetPdf, EachProgramWritesOneReadableA4Page) {
    SKIP_WITHOUT_PDF_TOOLS();
    for (const PdfCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string text = pageOf(c);
        // Whole rows are compared, so an additional, missing or shifted column fails as well as a
        // wrong figure.
        for (const Tokens& row : c.windings)
            EXPECT_EQ(lineStartingWith(text, row[0]), row);
        // The heading of the winding table names every column, AWG among them.
        EXPECT_EQ(lineStartingWith(text, "Bobinado"),
                  (Tokens{"Bobinado", "Tensión", "Corriente", "Espiras", "Enteras", "Diámetro",
                          "AWG", "Esmaltado", "Sección", "Largo", "Cobre", "Resistencia"}));
    }
}

TEST(WorkshopSheetPdf, TheArchiveWritesNoneBeforeAnyDesignIsShown) {
    SKIP_WITHOUT_PDF_TOOLS();
    TempDir dir;
    // Nothing has been saved or shown in this directory yet, so F7 has no design to print.
    runScript(makeTapfiles, "<F7>\n\n\n\n", dir.path());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "HOJA0001.PDF"));
    runScript(makeTapopt, k500WDesign + "<F2>\nTR1\n", dir.path());
    const auto shown = runScript(makeTapfiles, "<F2>\nTR1\n\n<F7>\n\n\n\n<F7>\n", dir.path());
    // Each F7 with a design shown writes one page, under its own next number.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "HOJA0001.PDF"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "HOJA0002.PDF"));
    // F7 in the archive writes the page alone, without the text sheet that F12 gives in the design
    // programs.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "HOJA0001.TXT"));
    // 46 is the length of the message with the blank at each end. It names the second sheet, as
    // the later F7 replaced the first message.
    EXPECT_EQ(shown.at(40, 20, 46), " Hoja de taller para imprimir en HOJA0002.PDF ");
}

// The archive's sheet is of the design its file gave, under that design's
// name: never the values of the design shown before under another name.
TEST(WorkshopSheetPdf, TheArchiveWritesNoSheetOfADamagedFile) {
    TempDir dir;
    runScript(makeTapopt, k500WDesign + "<F2>\nAAA\n", dir.path());
    runScript(makeTapopt, k500WDesign + "<F2>\nBBB\n", dir.path());
    dir.write("BBB.ARF", "");
    // AAA is shown first so that its values are still held when the emptied BBB fails to load; F7
    // must then refuse rather than print them.
    const auto run = runScript(makeTapfiles, "<F2>\nAAA\n\n<F2>\nBBB\n\n<F7>\n", dir.path());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "HOJA0001.PDF"));
    EXPECT_EQ(run.at(40, 20, 36), " Sin hoja de taller: ARCHIVO DAÑADO ");
    // A whole file shown again gives its sheet again.
    runScript(makeTapfiles, "<F2>\nBBB\n\n<F2>\nAAA\n\n<F7>\n", dir.path());
    // The refused F7 used up no number, so this sheet is again number 1. Without the PDF library
    // none is written, and the expectation follows that.
    EXPECT_EQ(std::filesystem::exists(dir.path() / "HOJA0001.PDF"), designer::canWritePdf());
}

TEST(WorkshopSheetPdf, TheArchivesSheetIsOfTheDesignHeldUnderItsOwnName) {
    SKIP_WITHOUT_PDF_TOOLS();
    TempDir dir;
    runScript(makeTapopt, k500WDesign + "<F2>\nAAA\n", dir.path());
    // A design of taplam whose file lost its class: it was shown after AAA,
    // of class A, so the record still holds A.
    runScript(makeTaplam, k200WDesign + "<F2>\nNOCLASS\n", dir.path());
    std::string file = dir.read("NOCLASS.ARF");
    // Starting four characters from the end passes over a blank just before the line end and finds
    // the one in front of the last field. An ending of "5 E \r\n" would become "5 \r\n". The file
    // must have at least four characters.
    const auto classAt = file.rfind(' ', file.size() - 4);
    dir.write("NOCLASS.ARF", file.substr(0, classAt) + " \r\n");
    struct Case {
        const char* what;
        const char* keys;
        const char* name;    // the design the sheet must be titled
        const char* notName; // and the one it must not
    } cases[] = {
        {"a name not in the index", "<F2>\nAAA\n\n<F2>\nNONE\n\n<F7>\n\n", "AAA", "NONE"},
        {"a class not in the file", "<F2>\nAAA\n\n<F2>\nNOCLASS\n\n<F7>\n", "NOCLASS", "(diseño"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Frees number 1 for this case and makes sure that the sheet read below is not the one
        // left by the case before. Removing a file that does not exist is no error.
        std::filesystem::remove(dir.path() / "HOJA0001.PDF");
        runScript(makeTapfiles, c.keys, dir.path());
        const std::filesystem::path pdf = dir.path() / "HOJA0001.PDF";
        ASSERT_TRUE(std::filesystem::exists(pdf));
        const Tokens words = tokens(runCommand("pdftotext -layout " + quoted(pdf) + " -").out);
        auto has = [&](const std::string& word) {
            return std::find(words.begin(), words.end(), word) != words.end();
        };
        EXPECT_TRUE(has(c.name));
        EXPECT_FALSE(has(c.notName));
    }
}

TEST(WorkshopSheetPdf, ThePageJoinsTheTextSheetsNumberAndNeverOverwrites) {
    SKIP_WITHOUT_PDF_TOOLS();
    TempDir dir;
    // Only number 4 is taken, yet the next sheet gets 5: the numbering goes on after the highest
    // one present and does not fill the gap from 1 to 3. A PDF alone is enough to claim a number
    // for the PNG and TXT too.
    dir.write("HOJA0004.PDF", "keep");
    runScript(makeTapopt, k500WDesign + "<F12>", dir.path());
    EXPECT_EQ(dir.read("HOJA0004.PDF"), "keep");
    for (const char* name : {"HOJA0005.PNG", "HOJA0005.PDF", "HOJA0005.TXT"})
        EXPECT_TRUE(std::filesystem::exists(dir.path() / name)) << name;
}

} // namespace
