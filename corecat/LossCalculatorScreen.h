#pragma once
#include <string_view>

#include "Screen.h"

namespace corecat {

// The 30-row screen of the iron-loss calculator: the table of Steinmetz
// coefficients (for the user's information only), the four prompts, the
// result line and the key legend. It prints; reading and computing are the
// program's.

// The four values asked, in the order they are asked.
enum class LossInput { Coefficient, Induction, Frequency, Thickness };

// The fixed texts: the coefficient table and the heading of the prompts.
void drawLossCalculatorTexts(console::Screen& screen);
// Prints the prompt of one value at column 50 and leaves the cursor right after it.
void printLossPrompt(console::Screen& screen, LossInput input);
// The number typed after the induction prompt is blanked and a short notice
// says why the induction is asked again.
void negativeInductionNotice(console::Screen& screen);
void clearNegativeInductionNotice(console::Screen& screen);

// A typed value longer than its room, under the prompts at column 50.
void showCalculatorEntryTooLong(console::Screen& screen);
void clearCalculatorEntryTooLong(console::Screen& screen);
inline constexpr int kEntryTooLongRow = 18;
inline constexpr std::string_view kNegativeInductionText = " INDUCCION NEGATIVA: REPITA ";
inline constexpr int kNegativeInductionRow = 13;
inline constexpr int kNegativeInductionColumn = 50;
// The loss in free form in the print zone at column 57, then the unit, and
// the legend of the keys that follow a calculation.
void printLossResult(console::Screen& screen, float lossPerKilogram);

} // namespace corecat
