#pragma once
#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "Balancing.h"
#include "Console.h"
#include "Screen.h"

namespace designer {

// Every notice and prompt of the right panel, of the designers and of the
// archive. Each is an entry of one table (DesignerNotices.cpp): its lines and
// the rows and columns they stand at, whether it waits for a key and what the
// key leaves, and, for a prompt, where its value is typed.
enum class Notice {
    // The design entry: a refused value, and what the next one must be.
    NonZero,
    HigherValue, // waits, then blanks its rows
    PowerNeeded,
    LowestVoltage,
    EntryTooLong,
    // The usual values, beside the entry of the autotransformer designers.
    NormalValues,
    // The computation: while the losses are balanced, and a search that
    // stopped outside the band, in full (rows 19 to 27) or without its blank
    // lines (rows 11 to 17); {the reason}.
    Wait,
    BalanceStopped,
    BalanceStoppedCompact,
    // A value key: {the value's line}; the value is typed at (16, 66).
    NewValue,
    // The key of the stack height, under the value keys.
    StackHeightKey,
    // Saving: a name a file may not hold; a value not finite, {its symbol};
    // a save failed for the disk or the permissions, or for an index another
    // program kept longer than the wait; a save done, {the file} and
    // {REEMPLAZADO or nothing}.
    BadName,
    NonFinite,  // waits
    SaveFailed, // waits
    IndexInUse, // waits
    Saved,      // waits
    // Printing: {the text sheet}, {the picture}, {the PDF page or nothing}.
    Printed,     // waits
    PrintFailed, // waits
    // The archive: each waits and then greys the panel under the name box.
    ArchiveNotFound,
    ArchiveDamaged,
    ArchiveDeleteFailed,
    ArchiveIndexInUse,   // another program kept the index: nothing deleted
    ArchiveEntryTooLong, // greys rows 15 to 24 only: the delete prompt stays
    ArchiveDeletePrompt, // the name is typed at (33, 68)
    ArchivePageWait,     // between two pages of the listing
};

// Prints a notice, its "{}" lines filled with `fills` in order (each then
// 13 characters); a prompt leaves the cursor where its value is typed.
void printNotice(console::Screen& screen, Notice notice,
                 std::initializer_list<std::string_view> fills = {});
// Prints a notice and, when it waits, waits for a key (an armed function key
// then acts) and leaves the panel as its entry says.
void showNotice(console::Console& keys, Notice notice,
                std::initializer_list<std::string_view> fills = {});
// Where a prompt's value is typed.
struct TypedPlace {
    int row = 0;
    int col = 0;
};
TypedPlace typedPlace(Notice prompt);

// The notices with something of the design in them.
void nonFiniteNotice(console::Console& keys, std::string_view symbol);
void savedNotice(console::Console& keys, std::string_view fileName, bool replaced);
void balanceStoppedNotice(console::Screen& screen, Notice notice, BalanceEnd why);
// The files a print wrote: the text sheet, the picture and, when one was
// made, the PDF page.
void printedNotice(console::Console& keys, std::string_view textSheet, std::string_view picture,
                   std::string_view pdfPage);

// The archive's print layout, first, on a clear screen: which key copies the
// screen once it is laid out, and that a key then goes back.
void printLayoutInstructions(console::Screen& screen);

// The lower part of the right panel grey again (rows 28 to 47): a column
// notice, and whatever else stood there, goes.
void clearNoticeArea(console::Screen& screen);

// The two lines that say a typed entry was longer than the room it has;
// every program shows them, each in a place of its own screens.
inline constexpr std::array<std::string_view, 2> kEntryTooLongLines = {" DEMASIADO   ",
                                                                       " LARGO       "};

// The legend band (rows 49 to 57): the help legend of each family, and the
// notice of windings that fit no window, put over it until a key.
enum class DesignerFamily { Autotransformer, Transformer };
void windowOverflowNotice(console::Screen& screen);
void helpLegend(console::Screen& screen, DesignerFamily family);
void restoreLegend(console::Screen& screen, DesignerFamily family);

} // namespace designer
