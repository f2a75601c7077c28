/*
 * Checks how a design's name becomes a line of the index, how that line gives back a file name,
 * and how the index file is read, added to and rewritten. The name tests work on strings alone.
 * The file tests each use a temporary directory of their own, put raw bytes in it and compare what
 * is read or left there, so blanks and line ends count.
 */
#include <gtest/gtest.h>

#include "DesignIndex.h"
#include "ScriptedRun.h"

using designer::DesignIndex;
using designer::kAutotransformerIndex;
using designer::kTransformerIndex;
using designer::NameProblem;

namespace {

// An entry is the name followed by 11 blanks, with the extension laid over characters 9 to 12.
// TRANSFORMADOR1 thus loses MADO and keeps R1 behind the extension: TRANSFOR.ARFR1 and 11 blanks,
// 25 characters.
TEST(DesignIndex, EntryTextAndFileName) {
    struct Case {
        const DesignIndex* index;
        const char* name;
        const char* entry;
        const char* file;
    } cases[] = {
        {&kAutotransformerIndex, "TR1", "TR1     .ARF  ", "TR1.ARF"},
        {&kAutotransformerIndex, "ABCDEFGH", "ABCDEFGH.ARF       ", "ABCDEFGH.ARF"},
        {&kAutotransformerIndex, "TRANSFORMADOR1", "TRANSFOR.ARFR1           ", "TRANSFOR.ARF"},
        {&kAutotransformerIndex, "TRANSFORMA", "TRANSFOR.ARF         ", "TRANSFOR.ARF"},
        {&kAutotransformerIndex, "A B", "A B     .ARF  ", "AB.ARF"},
        {&kAutotransformerIndex, "trafo", "trafo   .ARF    ", "trafo.ARF"},
        {&kTransformerIndex, "T1", "T1      .TRF ", "T1.TRF"},
        {&kTransformerIndex, "TRANSFORMADOR1", "TRANSFOR.TRFR1           ", "TRANSFOR.TRF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string entry = c.index->entryText(c.name);
        EXPECT_EQ(entry, c.entry);
        EXPECT_EQ(entry.size(), std::string(c.name).size() + 11);
        // The file name comes from the entry, blanks dropped, so names alike in their first eight
        // characters share a file: TRANSFORMA and TRANSFORMADOR1 both give TRANSFOR.ARF.
        EXPECT_EQ(c.index->fileName(entry), c.file);
    }
}

TEST(DesignIndex, NamesHoldOnlySafeCharacters) {
    for (const char* ok : {"TR1", "mi diseno", "A_B-2", "TRANSFORMADOR1"}) {
        SCOPED_TRACE(ok);
        EXPECT_EQ(kAutotransformerIndex.checkName(ok), NameProblem::None);
    }
    EXPECT_EQ(kAutotransformerIndex.checkName(""), NameProblem::Empty);
    // The X is the ninth character, where the extension goes, so nothing but blanks would be left
    // for the file name.
    EXPECT_EQ(kTransformerIndex.checkName("        X"), NameProblem::EmptyFileName);
    for (const char* bad :
         {"../x", "a/b", "a\\b", "a.b", "a,b", "a:b", "\"q\"", "'q'", "a\tb", "diseño", "x\x01"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(kAutotransformerIndex.checkName(bad), NameProblem::BadCharacter);
    }
}

TEST(DesignIndex, ReadsEntriesSkippingEmptyLinesWhateverTheCaseOfItsName) {
    testing_support::TempDir dir;
    // With no index in the directory the list of entries is just empty.
    EXPECT_TRUE(kTransformerIndex.readEntries(dir.path()).empty());
    dir.write("nombre.nom", "T1      .TRF \r\n\r\n  \r\nT2      .TRF \r\n");
    EXPECT_EQ(kTransformerIndex.readEntries(dir.path()),
              (std::vector<std::string>{"T1      .TRF", "T2      .TRF"}));
    ASSERT_TRUE(kTransformerIndex.append(dir.path(), "T3      .TRF "));
    // The existing file is the one added to, not a second one beside it.
    EXPECT_EQ(dir.read("nombre.nom"),
              "T1      .TRF \r\n\r\n  \r\nT2      .TRF \r\nT3      .TRF \r\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "NOMBRE.NOM"));
    // Each string becomes one line ended by CR LF, and an empty one stays as an empty line.
    ASSERT_TRUE(kTransformerIndex.rewrite(dir.path(), {"T1      .TRF ", "", "T3      .TRF "}));
    EXPECT_EQ(dir.read("nombre.nom"), "T1      .TRF \r\n\r\nT3      .TRF \r\n");
}

TEST(DesignIndex, AnEntryNamesOnlyAPlainFileOfTheWorkingDirectory) {
    for (const char* entry : {"a/b     .ARF", "..      .ARF", "a\\b    .ARF", "B*      .ARF",
                              "x\x01      .ARF", "        .ARF"}) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(kAutotransformerIndex.fileName(entry), "");
    }
    // What follows the dot is not part of the file's name.
    EXPECT_EQ(kAutotransformerIndex.fileName("TRANSFOR.ARF/../x"), "TRANSFOR.ARF");
}

TEST(DesignIndex, LinesEndedAnyWayAreReadWholeAsTheyStand) {
    testing_support::TempDir dir;
    // Unlike readEntries, readLines tells a missing index apart from an empty one by returning no
    // value.
    EXPECT_FALSE(kAutotransformerIndex.readLines(dir.path()));
    // The length is given because the bytes include a zero, which would otherwise end the string.
    const std::string binary("\x01\xff\0z", 4);
    // LF, CR and CR LF each end one line, so the two CR LF pairs in a row make a single empty
    // line. The binary bytes at the end have no line end and still count as a line.
    dir.write("AUTOTR.NOM", "A       .ARF\nB       .ARF\r  C,D  \r\n\r\n" + binary);
    EXPECT_EQ(*kAutotransformerIndex.readLines(dir.path()),
              (std::vector<std::string>{"A       .ARF", "B       .ARF", "  C,D  ", "",
                                        std::string("\x01\xff\0z", 4)}));
    // A comma does not cut an entry: the line is one entry, without its outer blanks.
    EXPECT_EQ(kAutotransformerIndex.readEntries(dir.path()),
              (std::vector<std::string>{"A       .ARF", "B       .ARF", "C,D", binary}));
}

} // namespace
