#pragma once
#include <array>
#include <span>
#include <string_view>

#include "DesignIndex.h"
#include "Layout.h"
#include "Screen.h"

namespace archive {

// What one design family gives the archive besides its record: which index
// and files, how many items a file holds, the designers' sheet the designs are
// shown on and how the workshop sheet names them. Everything else the archive
// does alike for every family.
struct ArchiveLayout {
    const designer::DesignIndex* index; // the index's name and the files' extension
    // The index a deletion writes whole before it takes the index's place.
    std::string_view temporaryIndex;
    // Where the entry of the last name looked up is kept.
    std::string_view scratchFile;
    // The items of a design file before the class, and which of them is the
    // lamination number (counted from 1).
    int fileValues;
    int laminationItem;
    // The designers' sheet without their key legend, and the labels of the
    // family's own fields on it (printed again by the print layout).
    void (*drawDesignSheet)(console::Screen& screen);
    std::span<const console::Label> designSheetLabels;
    // The workshop sheet: what the design is, the archive's program and the
    // designers that write class 1 and class 2.
    std::string_view sheetKind;
    std::string_view programName;
    std::array<std::string_view, 2> designerPrograms;
};

} // namespace archive
