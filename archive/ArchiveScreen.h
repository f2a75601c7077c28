#pragma once
#include <string_view>

#include "ArchiveLayout.h"
#include "Screen.h"

namespace archive {

// The archive's one screen: the design sheet of the family's designers with
// the archive's key legend in the right panel instead of their command keys.
void drawArchiveScreen(console::Screen& screen, const ArchiveLayout& layout);

// Where the name is typed for F2 (under " TRAFO Nro:  ") and for F3.
inline constexpr int kNameRow = 7, kNameColumn = 67;
inline constexpr int kDeleteNameRow = 33, kDeleteNameColumn = 68;
// The listing: entries on rows 13 to 23 of column 66, cut at the end of the row.
inline constexpr int kListingColumn = 66, kListingFirstRow = 13, kListingRows = 11;

// 13 blanks over the typed name.
void clearName(console::Screen& screen);

// A framed word column at rows 15 to 24 of the right panel, waiting for a key.
enum class ArchiveNotice { NotFound, Damaged, DeleteFailed, IndexInUse };
void showNotice(console::Screen& screen, ArchiveNotice notice);
// Gives the panel under the name box back its grey.
void clearNoticePanel(console::Screen& screen);
// A typed name longer than its room, in the notice's place and waiting for a
// key as the notices do; cleared down to the delete prompt only, which stays.
void showEntryTooLong(console::Screen& screen);
void clearEntryTooLong(console::Screen& screen);

// "ENTRE ARCH. A BORRAR" in the right panel, rows 25 to 34.
void showDeletePrompt(console::Screen& screen);
// The wait between two pages of the listing, and the panel cleared after it.
void showPageWait(console::Screen& screen);
void clearListingPanel(console::Screen& screen);

// The print layout: what to do first, then the sheet's labels without panels,
// headings, name box and legends, five columns to the right of their places,
// with " TRAFO :" and the entry shown.
void showPrintInstructions(console::Screen& screen);
// Under the instructions: the file the workshop sheet of the design was written to.
void showSheetWritten(console::Screen& screen, std::string_view fileName);
inline constexpr int kPrintLayoutOffset = 5;
void drawPrintLayout(console::Screen& screen, const ArchiveLayout& layout,
                     std::string_view shownEntry);

} // namespace archive
