#pragma once
#include <string>
#include <string_view>

#include "LaminationDrawing.h"
#include "Screen.h"

namespace corecat {

// The main screen of the catalogue: the drawing of an E over an I lamination
// in a cyan viewport, the table of the 17 laminations with their window areas
// and the key legend. It prints; the prompt loop and the keys are the
// program's.

// A row's line of the table: its number and its window area.
std::string windowAreaLine(const designer::LaminationRow& row);

inline constexpr int kPromptRow = 3;
inline constexpr int kPromptColumn = 60;
inline constexpr std::string_view kPrompt = "NUCLEO Nro";

// Clears the screen, sets the 60-row grid and draws the whole screen.
void drawCatalogueScreen(console::Screen& screen);
// Five blanks at each of the five dimension places.
void clearDimensionPlaces(console::Screen& screen);
// "LAMINACION" with the number under the drawing, and the prompt with the
// typed number blanked.
void printFoundLamination(console::Screen& screen, int laminationNumber);

// A typed number longer than its room, under the prompt; cleared to the
// cyan of the viewport.
void showCatalogueEntryTooLong(console::Screen& screen);
void clearCatalogueEntryTooLong(console::Screen& screen);

} // namespace corecat
