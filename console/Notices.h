#pragma once
#include <span>
#include <string_view>

#include "Console.h"
#include "Screen.h"

namespace console {

// The framed messages and prompts the designers share: column notices in the
// right panel (rows 30 to 46, column 66), the legend band (rows 49 to 57) and
// the value prompt (rows 12 to 17).
enum class ColumnNotice { NonZero, HigherValue, PowerNeeded, LowestVoltage };

void showColumnNotice(Screen& screen, ColumnNotice notice);
void nonZeroNotice(Screen& screen);
void powerNeededNotice(Screen& screen);
void lowestVoltageNotice(Screen& screen);
// Waits for a key (a function key then acts), then blanks its 17 rows.
void higherValueNotice(Console& console);
void clearNoticeArea(Screen& screen);
void waitNotice(Screen& screen);
// Shows the prompt and leaves the cursor at (16, 66) for the value.
void newValuePrompt(Screen& screen, std::string_view valueLine);
void windowOverflowNotice(Screen& screen);

// Any 17 lines of 13 characters in the notice area.
void showColumnLines(Screen& screen, std::span<const std::string_view, 17> lines);
// A design name with characters a file name must not hold.
void badNameNotice(Screen& screen);
// A design or index file that could not be written.
void saveFailedNotice(Screen& screen);

// Why a search for balanced losses stopped outside the band; shown in the
// right panel above the value keys (rows 19 to 27).
enum class BalanceStop { Oscillating, SectionTooSmall, PassLimit };
void balanceStoppedNotice(Screen& screen, BalanceStop why);

enum class DesignerFamily { Autotransformer, Transformer };
void helpLegend(Screen& screen, DesignerFamily family);
void restoreLegend(Screen& screen, DesignerFamily family);

} // namespace console
