/*
 * These tests check the archive helpers by calling them with fixed values and comparing the
 * results. The table-driven ones walk an array of cases and name the current case with
 * SCOPED_TRACE, so a failure shows which row broke. The lamination test builds its expected values
 * from the designer's own catalogue instead of a written list. The tests share no state and can
 * run in any order.
 */
#include <gtest/gtest.h>

#include "ArchiveSheet.h"
#include "CoreDimensions.h"
#include "DeletedDesigns.h"
#include "IndexDeletion.h"
#include "NumberText.h"
#include "TapArchive.h"

using archive::planDeletion;
using designer::kAutotransformerIndex;

namespace {

TEST(IndexDeletion, TheKeyIsBlankedOtherLinesStayAsTheyWereEmptyLinesGo) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* what;
        Lines lines;
        const char* key;
        Lines after;
        Lines removed;
    } cases[] = {
        {"the middle of three",
         {"A       .ARF", "B       .ARF", "C       .ARF"},
         "B       .ARF",
         {"A       .ARF", "", "C       .ARF"},
         {"B.ARF"}},
        {"a name not there drops the empty lines",
         {"A       .ARF", "", "  ", "C       .ARF"},
         "X       .ARF",
         {"A       .ARF", "C       .ARF"},
         {}},
        {"every entry of the key",
         {"B       .ARF", "A       .ARF", "  B       .ARF  "},
         "B       .ARF",
         {"", "A       .ARF", ""},
         {"B.ARF", "B.ARF"}},
        {"other lines whole, blanks and commas kept",
         {"A,B     .ARF", "  C       .ARF  ", "B       .ARF,x", "B       .ARF"},
         "B       .ARF",
         {"A,B     .ARF", "  C       .ARF  ", "B       .ARF,x", ""},
         {"B.ARF"}},
        {"upper and lower case differ",
         {"trafo   .ARF", "TRAFO   .ARF"},
         "TRAFO   .ARF",
         {"trafo   .ARF", ""},
         {"TRAFO.ARF"}},
        {"an entry naming another path loses its line, not a file",
         {"sub/B   .ARF", "..      .ARF", "B*      .ARF"},
         "sub/B   .ARF",
         {"", "..      .ARF", "B*      .ARF"},
         {}},
        {"the 14-letter entry and its first eight letters are two entries",
         {"AUTOTRAN.ARFMA", "AUTOTRAN.ARF"},
         "AUTOTRAN.ARF",
         {"AUTOTRAN.ARFMA", ""},
         {"AUTOTRAN.ARF"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const archive::DeletionPlan plan = planDeletion(kAutotransformerIndex, c.lines, c.key);
        EXPECT_EQ(plan.lines, c.after);
        // One file name is expected per blanked entry, so a key listed twice gives "B.ARF" twice.
        // The blanks that pad the name are squeezed out, and a name holding a path gives no file
        // at all.
        EXPECT_EQ(plan.designFiles, c.removed);
    }
}

// The names a deleted design takes in BORRADOS: its own, then numbered within
// the eight letters of an 8.3 name.
TEST(DeletedDesigns, KeptNamesStayEightLettersLong) {
    // The number takes its room from the end of the name: attempt 10 leaves 8 - 2 = 6 letters,
    // hence TRANSF10. Seven digits still leave the T, but eight leave no letter, and the result is
    // an empty name.
    struct Case {
        const char* file;
        int attempt;
        const char* kept;
    } cases[] = {
        {"B.ARF", 0, "B.ARF"},
        {"B.ARF", 1, "B1.ARF"},
        {"B.ARF", 12, "B12.ARF"},
        {"TRANSFOR.ARF", 1, "TRANSFO1.ARF"},
        {"TRANSFOR.ARF", 10, "TRANSF10.ARF"},
        {"TRANSFOR.ARF", 9999999, "T9999999.ARF"},
        {"TRANSFOR.ARF", 10000000, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.attempt));
        EXPECT_EQ(archive::keptName(kAutotransformerIndex, c.file, c.attempt), c.kept);
    }
    // The number goes after digits already in the name, so T1 with attempt 1 becomes T11.
    EXPECT_EQ(archive::keptName(designer::kTransformerIndex, "T1.TRF", 1), "T11.TRF");
}

TEST(ArchiveSheet, OneFieldPerItemOfTheFileAndTwoForTheLamination) {
    autoxf::TapDesign d;
    d.tapVoltage[2] = 240;
    d.turns[3] = 5;
    d.resistance[3] = 1;
    // Adds up the visible fields when only the first `items` values of the file were read.
    auto shownCount = [&](int items) {
        int shown = 0;
        for (const designer::ScreenField& f : autoxf::TapfilesProgram::sheetFields(d, items))
            shown += f.shown;
        return shown;
    };
    // Every value of a whole file: 15 inputs less the six taps not given,
    // 24 winding values less the 15 of five rows without turns, ten totals,
    // the lamination (as "NUCLEO a COLUMNAS") and three resistances.
    EXPECT_EQ(autoxf::TapfilesProgram::sheetFields(d, 58).size(), 59u);
    // 32 of the 59 fields are visible; the hidden ones still keep their places in the list.
    EXPECT_EQ(shownCount(58), 9 + 9 + 10 + 1 + 3);
    EXPECT_EQ(shownCount(0), 0);
    EXPECT_EQ(shownCount(1), 1);
    EXPECT_EQ(shownCount(49), 9 + 9 + 10);
    EXPECT_EQ(shownCount(50), 9 + 9 + 10 + 1);
    // Item 50 read: the last field before the resistances stands for it.
    const auto fields = autoxf::TapfilesProgram::sheetFields(d, 50);
    // The lamination is item 50 but fills fields 49 and 50, so each resistance sits one place
    // after its item number less one.
    EXPECT_EQ(fields[50].text, "NUCLEO a COLUMNAS");
    EXPECT_TRUE(fields[50].shown);
    EXPECT_FALSE(fields[51].shown);
}

// Reading takes every class other than 1 as E, whereas the held text is empty for a class that is
// neither 1 nor 2.
TEST(ArchiveSheet, ClassTexts) {
    struct Case {
        float coreClass;
        const char* read;
        const char* held;
    } cases[] = {{1, " CLASE A ", " CLASE A "},
                 {2, " CLASE E ", " CLASE E "},
                 {0, " CLASE E ", ""},
                 {3, " CLASE E ", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coreClass);
        EXPECT_EQ(archive::readClassText(c.coreClass), c.read);
        EXPECT_EQ(archive::heldClassText(c.coreClass), c.held);
    }
}

TEST(CoreDimensions, TheArchiveDiffersFromTheCatalogueInTwoRows) {
    for (const designer::LaminationRow& row : designer::laminationTable()) {
        SCOPED_TRACE(row.laminationNumber);
        // Starts from the catalogue row, so a change there is expected in the archive too, except
        // for the one value replaced in rows 75 and 111.
        auto expected = row.dimensions().values();
        if (row.laminationNumber == 75)
            expected[2] = 2.8f;
        if (row.laminationNumber == 111)
            expected[1] = 1.43f;
        const auto found = archive::archiveLaminationDimensions(row.laminationNumber);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->values(), expected);
    }
    // A number without a row gives an empty result, not a row of zeros.
    EXPECT_FALSE(archive::archiveLaminationDimensions(999));
    EXPECT_FALSE(archive::archiveLaminationDimensions(0));
}

TEST(CoreDimensions, ColumnCoreWindowOf1000mm2) {
    const archive::ColumnWindow w = archive::columnCoreWindow(1000);
    EXPECT_NEAR(w.width, 21.97, 0.005);
    EXPECT_NEAR(w.height, 99.98, 0.005);
    EXPECT_EQ(console::formatMasked(w.width, "###"), " 22");
    EXPECT_EQ(console::formatMasked(w.height, "###"), "100");
    // Compared exactly: the product is taken in double and narrowed to float once, and a
    // float-only product could differ in the last bit.
    EXPECT_EQ(w.height, static_cast<float>(static_cast<double>(w.width) * 4.55));
    const archive::ColumnWindow none = archive::columnCoreWindow(0);
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.height, 0);
}

} // namespace
