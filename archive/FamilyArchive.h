#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "ArchiveProgram.h"
#include "ArchiveSheet.h"
#include "ArchiveWorkshopSheet.h"

namespace archive {

// The archive of one family. The family says, as static functions of its
// design record, what the archive cannot know alike for every family:
//   using Design;  static const ArchiveLayout& layout();
//   readItems(std::string content, Design&)   the design file read item by item;
//   inputFields(const Design&)                its inputs on the sheet;
//   takeHeldSheet(const Design&, SheetSource&) its part of the workshop sheet.
template <class Family> class FamilyArchive : public ArchiveProgram {
  public:
    using Design = typename Family::Design;

    explicit FamilyArchive(console::Console& console, std::filesystem::path workDir = ".")
        : ArchiveProgram(console, std::move(workDir), Family::layout()) {}

    // The design last read, as far as its file was read.
    const Design& design() const { return design_; }

    // The values of a design on the archive's sheet, those of the first
    // `itemsRead` items of its file shown.
    static std::vector<designer::ScreenField> sheetFields(const Design& d, int itemsRead) {
        return archive::sheetFields(Family::inputFields(d), d, itemsRead,
                                    Family::layout().laminationItem);
    }
    // The workshop sheet of a design as its file holds it (the class only
    // when the file gave one).
    static designer::SheetSource sheetSource(const Design& d, const std::string& designName,
                                             const std::string& fileName, bool classRead = true) {
        designer::SheetSource source =
            archiveSheetSource(Family::layout(), d, designName, fileName, classRead);
        Family::takeHeldSheet(d, source);
        return source;
    }

  private:
    designer::WindingDesign& held() override { return design_; }
    designer::DesignFileRead readHeld(std::string content) override {
        return Family::readItems(std::move(content), design_);
    }
    std::vector<designer::ScreenField> heldSheetFields(int itemsRead) override {
        return sheetFields(design_, itemsRead);
    }
    designer::SheetSource heldSheetSource(const std::string& designName,
                                          const std::string& fileName, bool classRead) override {
        return sheetSource(design_, designName, fileName, classRead);
    }

    Design design_;
};

} // namespace archive
