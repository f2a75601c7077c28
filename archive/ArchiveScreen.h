#pragma once
#include <string_view>

#include "ArchiveLayout.h"
#include "Screen.h"

namespace archive {

// The archive's one screen: the design sheet of the family's designers with
// the archive's key legend in the right panel instead of their command keys.
void drawArchiveScreen(console::Screen& screen, const ArchiveLayout& layout);

// The listing: entries on rows 13 to 23 of the right panel's column, cut at
// the end of the row.
inline constexpr int kListingFirstRow = 13, kListingRows = 11;

// 13 blanks over the typed name.
void clearName(console::Screen& screen);

// The print layout: what to do first, then the sheet's labels without panels,
// headings, name box and legends, five columns to the right of their places,
// with " TRAFO :" and the entry shown.
void showPrintInstructions(console::Screen& screen);
// Under the instructions: the file the workshop sheet of the design was written to.
void showSheetWritten(console::Screen& screen, std::string_view fileName);
// Instead: no sheet, as the design file last shown is damaged.
void showSheetRefused(console::Screen& screen);
inline constexpr int kPrintLayoutOffset = 5;
void drawPrintLayout(console::Screen& screen, const ArchiveLayout& layout,
                     std::string_view shownEntry);

} // namespace archive
