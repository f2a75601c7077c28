#pragma once
#include <array>
#include <span>
#include <string_view>

#include "Balancing.h"
#include "Console.h"
#include "Screen.h"

namespace designer {

// The framed messages and prompts the designers share: column notices in the
// right panel (rows 30 to 46, column 66), the legend band (rows 49 to 57) and
// the value prompt (rows 12 to 17).
enum class ColumnNotice { NonZero, HigherValue, PowerNeeded, LowestVoltage };

void showColumnNotice(console::Screen& screen, ColumnNotice notice);
void nonZeroNotice(console::Screen& screen);
void powerNeededNotice(console::Screen& screen);
void lowestVoltageNotice(console::Screen& screen);
// Waits for a key (a function key then acts), then blanks its 17 rows.
void higherValueNotice(console::Console& keys);
void clearNoticeArea(console::Screen& screen);
void waitNotice(console::Screen& screen);
// Shows the prompt and leaves the cursor at (16, 66) for the value.
void newValuePrompt(console::Screen& screen, std::string_view valueLine);
void windowOverflowNotice(console::Screen& screen);

// Any 17 lines of 13 characters in the notice area.
void showColumnLines(console::Screen& screen, std::span<const std::string_view, 17> lines);
// A design name with characters a file name must not hold.
void badNameNotice(console::Screen& screen);
// A design whose value `symbol` is not a finite number, so it is not saved.
void nonFiniteNotice(console::Screen& screen, std::string_view symbol);
// A design or index file that could not be written: the disk or the
// permissions, or the index kept by another program for longer than the wait.
void saveFailedNotice(console::Screen& screen, bool indexInUse);
// A saved design, during the wait for the key that ends the program: the
// file it went to, whether that replaced a design, and the keys that go on.
void savedNotice(console::Screen& screen, std::string_view fileName, bool replaced);
// The two lines that say a typed entry was longer than the room it has;
// every program shows them, each in a place of its own screens.
inline constexpr std::array<std::string_view, 2> kEntryTooLongLines = {" DEMASIADO   ",
                                                                       " LARGO       "};
// Those lines as a column notice, staying as the others do.
void entryTooLongNotice(console::Screen& screen);

// Why a search for balanced losses stopped outside the band, in the right
// panel from `firstRow`: nine lines, or seven without the blank ones where
// the panel has less room.
void balanceStoppedNotice(console::Screen& screen, BalanceEnd why, int firstRow, bool compact);

enum class DesignerFamily { Autotransformer, Transformer };
void helpLegend(console::Screen& screen, DesignerFamily family);
void restoreLegend(console::Screen& screen, DesignerFamily family);

} // namespace designer
