/*
 * Checks the reading and writing of text files: the number and text formats, names matched without
 * regard to case, and saves that replace, append or pick a new name. The reader and writer tests
 * need no disk, since they work on strings. The file tests run in temporary directories and look
 * at the bytes left there, also after a failure.
 */
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "AsciiCase.h"
#include "Files.h"
#include "ScriptedRun.h"

using testing_support::TempDir;

namespace {

TEST(TextWriter, NumbersInFreeFormWithTheirBlankAndCrLf) {
    console::TextWriter out;
    // Each number brings a blank before and after it, hence two blanks between 500 and 10, while
    // text is written exactly as given.
    out.number(500).number(10).number(1.2f).endLine().text("TR1     .ARF  ").endLine();
    EXPECT_EQ(out.content(), " 500  10  1.2 \r\nTR1     .ARF  \r\n");
}

TEST(TextReader, ReadsNumbersAcrossBlanksCommasAndLines) {
    console::TextReader in(" 500  10 \r\n-3.25,.5\n 1.234568E+07 \r\n");
    EXPECT_EQ(in.readNumber(), 500.f);
    EXPECT_EQ(in.readNumber(), 10.f);
    EXPECT_EQ(in.readNumber(), -3.25f);
    EXPECT_EQ(in.readNumber(), .5f);
    EXPECT_FALSE(in.atEnd());
    EXPECT_EQ(in.readNumber(), 12345680.f);
    // The blank and CR LF left after the last number do not count as more input.
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(in.readNumber());
}

TEST(TextReader, DamagedNumbersAreReportedNotGuessed) {
    // An item must be a number to its last character: 12abc does not give 12. A value too large
    // for a float, such as 1e999, is refused as well.
    for (const char* text : {"12abc", "1.5x", "nan", "1e999", "--1", "\x01"}) {
        SCOPED_TRACE(text);
        console::TextReader in(text);
        EXPECT_FALSE(in.readNumber());
    }
}

TEST(TextReader, TextItemsEndAtCommaOrLineEndWithoutOuterBlanks) {
    // Blanks inside an item stay, those around it go. The empty line is an item of its own, so an
    // empty text is a valid result and not the end of the input.
    console::TextReader in("TR1     .ARF  \r\n\r\n  A, B \nlast");
    EXPECT_EQ(in.readText(), "TR1     .ARF");
    EXPECT_EQ(in.readText(), "");
    EXPECT_EQ(in.readText(), "A");
    EXPECT_EQ(in.readText(), "B");
    EXPECT_EQ(in.readText(), "last");
    EXPECT_TRUE(in.atEnd());
}

TEST(Files, NamesAreMatchedWithoutRegardToCase) {
    TempDir dir;
    dir.write("autotr.nom", "x\r\n");
    auto found = console::findFile(dir.path(), "AUTOTR.NOM");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->filename(), "autotr.nom");
    // Saving under the other case replaces that file instead of adding a twin.
    ASSERT_TRUE(console::saveFile(dir.path(), "AUTOTR.NOM", "y\r\n"));
    EXPECT_EQ(dir.read("autotr.nom"), "y\r\n");
    // On a file system that ignores case both names exist but are the same file, which is allowed;
    // two separate files are not.
    EXPECT_FALSE(
        std::filesystem::exists(dir.path() / "AUTOTR.NOM") &&
        !std::filesystem::equivalent(dir.path() / "AUTOTR.NOM", dir.path() / "autotr.nom"));
}

TEST(AsciiCase, OnlyAsciiLettersFold) {
    const struct {
        const char* name;
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"mixed case", "Menu.EXE", "MENU.exe", true},
        {"digits and signs stay", "TR1-2_A.ARF", "tr1-2_a.arf", true},
        {"different lengths", "MENU", "MENU.exe", false},
        {"different letters", "MENU", "MENA", false},
        // Bytes 0x20 apart that are no letters, and Latin-1 and UTF-8 letters.
        {"at sign and backquote", "@", "`", false},
        {"brackets and braces", "[]", "{}", false},
        {"latin-1 capital and small a acute", "\xc1", "\xe1", false},
        {"utf-8 capital and small n tilde", "\xc3\x91", "\xc3\xb1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(console::equalsIgnoringCase(c.a, c.b), c.equal);
    }
    // The signs next to the letters in ASCII and the bytes above 0x7F must come through unchanged
    // in both directions.
    EXPECT_EQ(console::asciiUpper("menu.exe @[\xe1\xc3\xb1"), "MENU.EXE @[\xe1\xc3\xb1");
    EXPECT_EQ(console::asciiLower("MENU.EXE `{\xc1\xc3\x91"), "menu.exe `{\xc1\xc3\x91");
}

TEST(Files, AppendCreatesThenAddsAtTheEnd) {
    TempDir dir;
    ASSERT_TRUE(console::appendLine(dir.path(), "AUTOTR.NOM", "A"));
    ASSERT_TRUE(console::appendLine(dir.path(), "AUTOTR.NOM", "B"));
    EXPECT_EQ(dir.read("AUTOTR.NOM"), "A\r\nB\r\n");
}

TEST(Files, AFailedSaveKeepsTheOldFileAndSaysWhy) {
    // Root may write in a directory of mode 0555, so the save would not fail and the test would
    // prove nothing.
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root: directory permissions do not stop writes";
    TempDir dir;
    dir.write("TR1.ARF", "old");
    ::chmod(dir.path().c_str(), 0555);
    const auto saved = console::saveFile(dir.path(), "TR1.ARF", "new");
    ASSERT_FALSE(saved);
    EXPECT_FALSE(saved.error().message.empty());
    // Only the directory lost its write permission, not the file, and the append is refused all
    // the same.
    EXPECT_FALSE(console::appendLine(dir.path(), "TR1.ARF", "more"));
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(dir.read("TR1.ARF"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1); // no temporary file left behind
}

TEST(Files, NamesThatLeaveTheDirectoryAreRefused) {
    TempDir dir;
    for (const char* name : {"", ".", "..", "../x", "a/b", "a\\b", "x\ny"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(console::isPlainFileName(name));
        // The save checks the name itself, so a caller that skips isPlainFileName still cannot
        // write outside the directory.
        EXPECT_FALSE(console::saveFile(dir.path(), name, "x"));
    }
    EXPECT_TRUE(console::isPlainFileName("TR1.ARF"));
}

TEST(Files, NewFilesNeverOverwrite) {
    TempDir dir;
    dir.write("HOJA0001.TXT", "keep");
    dir.write("hoja0002.png", "keep");
    // All files of one call share a number that must be free for each of them, in any case of
    // letters. 0001 is taken by the TXT and 0002 by the lower-case png, so both get 0003.
    auto names = console::writeNewFiles(dir.path(), "HOJA", {{".TXT", "t"}, {".PNG", "p"}});
    ASSERT_TRUE(names);
    EXPECT_EQ((*names)[0], "HOJA0003.TXT");
    EXPECT_EQ((*names)[1], "HOJA0003.PNG");
    EXPECT_EQ(dir.read("HOJA0001.TXT"), "keep");
    EXPECT_EQ(dir.read("HOJA0003.PNG"), "p");
    // Numbers are counted for each stem: the HOJA files do not move PANT on from 0001.
    EXPECT_EQ(console::writeNewFile(dir.path(), "PANT", ".PNG", "x"), "PANT0001.PNG");
}

TEST(Files, RemoveAndRenameMatchWithoutCase) {
    TempDir dir;
    dir.write("autotr1.nom", "x");
    EXPECT_TRUE(console::renameFile(dir.path(), "AUTOTR1.NOM", "AUTOTR.NOM"));
    EXPECT_TRUE(console::removeFile(dir.path(), "autotr.NOM"));
    // The file is already gone, and removing a missing file is reported as a failure.
    EXPECT_FALSE(console::removeFile(dir.path(), "AUTOTR.NOM"));
    EXPECT_FALSE(console::TextReader::open(dir.path(), "missing.nom"));
}

} // namespace
