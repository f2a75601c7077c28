/*
 * Types an entry of 65 characters into several programs and checks that it is refused with a
 * notice and asked again in the same place. One table drives it all: each case names a program,
 * the keys that lead to the entry, the notice expected and the cell where the next key must show.
 * Each case is played twice from the start, once to see the notice and once to type on after it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ArchiveScreen.h"
#include "CorecatProgram.h"
#include "ScriptedRun.h"
#include "TapArchive.h"
#include "TapScripts.h"
#include "XfProgram.h"

namespace {

using testing_support::runScript;

// The four factories here give programs of different constructors the one signature that the table
// and runScript take.
std::unique_ptr<console::Program> makeTapfiles(console::Console& c,
                                               const std::filesystem::path& dir) {
    return std::make_unique<autoxf::TapfilesProgram>(c, dir);
}
std::unique_ptr<console::Program> makeXfopt(console::Console& c, const std::filesystem::path& dir) {
    return std::make_unique<xformer::XfProgram>(c, designer::kBalancedDesign, dir);
}
std::unique_ptr<console::Program> makeXflam(console::Console& c, const std::filesystem::path& dir) {
    return std::make_unique<xformer::XfProgram>(c, designer::kStandardLaminationDesign, dir);
}
std::unique_ptr<console::Program> makeCorecat(console::Console& c, const std::filesystem::path&) {
    return std::make_unique<corecat::CorecatProgram>(c);
}

// One character more than an entry holds.
const std::string kTooLong(65, '1');

// A text and the place in the grid of its first character; the width compared is the length of the
// text.
struct Cell {
    int row, col;
    std::string text;
};

// Every program says so where its own screen has room, and asks the same
// entry again at the same place.
TEST(EntryTooLong, IsRefusedWithANoticeAndAskedAgainAtTheSamePlace) {
    // The blank texts at rows 30 and 46 are compared as well, so those cells must be empty while
    // the notice shows.
    const std::vector<Cell> column = {{30, 66, std::string(13, ' ')},
                                      {32, 66, " DEMASIADO   "},
                                      {34, 66, " LARGO       "},
                                      {46, 66, std::string(13, ' ')}};
    const std::vector<Cell> archive = {
        {16, 66, " DEMASIADO   "}, {18, 66, " LARGO       "}, {23, 67, "pulse tecla"}};
    // An empty before means that the program's first entry is the one tested. An empty dismiss
    // means that the next key already goes to the entry.
    const struct {
        const char* name;
        testing_support::Factory program;
        std::string before;  // the keys up to the entry
        std::string dismiss; // the key the notice waits for, if it waits
        std::vector<Cell> notice;
        Cell askedAgain; // where "7" is then typed
    } cases[] = {
        {"tapopt W", makeTapopt, "", "", column, {6, 8, "7"}},
        {"taplam W", makeTaplam, "", "", column, {6, 8, "7"}},
        {"xfopt Ep", makeXfopt, "", "", column, {6, 8, "7"}},
        {"xflam B", makeXflam, "220\n", "", column, {8, 8, "7"}},
        {"tapopt new value", makeTapopt, k500WDesign + "<F6>\n", "", column, {16, 68, "7"}},
        {"xfopt design name",
         makeXfopt,
         "220\n12\n1.5\n3\n50\n12\n0\n2\n2\n1\n<F2>\n",
         "",
         column,
         {7, 67, "7"}},
        {"tapfiles name to show", makeTapfiles, "<F2>\n", "<Tab>", archive, {7, 67, "7"}},
        {"tapfiles name to delete", makeTapfiles, "<F3>\n", "<Tab>", archive, {33, 68, "7"}},
        {"corecat lamination number",
         makeCorecat,
         "",
         "<Tab>",
         {{5, 60, " DEMASIADO   "}, {6, 60, " LARGO       "}},
         {3, 72, "7"}},
        {"corecat loss coefficient",
         makeCorecat,
         "<F2><Enter>\n",
         "<Tab>",
         {{18, 50, " DEMASIADO   "}, {19, 50, " LARGO       "}},
         {10, 76, "7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        // The script stops right after the long entry is ended, so the first run's grid still
        // holds the notice.
        const std::string refused = c.before + kTooLong + "\n";
        const auto shown = runScript(c.program, refused, dir.path());
        for (const Cell& cell : c.notice)
            EXPECT_EQ(shown.at(cell.row, cell.col, static_cast<int>(cell.text.size())), cell.text)
                << "row " << cell.row;
        // Typed, not yet ended: the entry under way is the same one.
        const auto again = runScript(c.program, refused + c.dismiss + "7<Tab>", dir.path());
        const Cell& at = c.askedAgain;
        // Two cells are compared, the 7 and a blank after it: a digit left over from the refused
        // entry would show in the second one.
        EXPECT_EQ(again.at(at.row, at.col, 2), at.text + " ");
        // Where no key is waited for, nothing is claimed about when the notice goes.
        if (c.dismiss.empty())
            continue;
        // A notice that waits is gone once a key is pressed.
        for (const Cell& cell : c.notice)
            EXPECT_EQ(again.at(cell.row, cell.col, static_cast<int>(cell.text.size())),
                      std::string(cell.text.size(), ' '))
                << "row " << cell.row;
    }
}

} // namespace
