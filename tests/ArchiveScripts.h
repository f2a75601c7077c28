#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GridExpectations.h"
#include "ScriptedRun.h"

// What the scripted tests of both archives share: designs saved as a user of
// a designer saves them, the archive's notices and its listing.

// Saves a design under `name` as a user of the designer does.
inline void saveDesign(const testing_support::TempDir& dir, testing_support::Factory designer,
                       const std::string& inputs, const std::string& name) {
    const testing_support::ScriptedRun run =
        testing_support::runScript(designer, inputs + "<F2>\n" + name + "\n\n", dir.path());
    ASSERT_EQ(run.end.kind, console::RunEnd::Kind::Exited) << name;
}

inline const std::vector<Field> kNotFound = {{15, 68, "         "},   {16, 68, " ARCHIVO "},
                                             {18, 68, "   NO    "},   {20, 68, " EXISTE  "},
                                             {23, 67, "pulse tecla"}, {24, 67, "para seguir"}};
inline const std::vector<Field> kDamaged = {{16, 68, " ARCHIVO "}, {23, 67, "pulse tecla"}};
inline const std::vector<Field> kDeleteFailed = {
    {16, 68, "  NO SE  "}, {18, 68, "  PUDO   "}, {20, 68, " BORRAR  "}};

// A notice of the archive waits for a key in the right panel.
inline bool noticeShown(const testing_support::ScriptedRun& run) {
    return run.at(23, 67, 11) == "pulse tecla";
}

// The entries the listing shows in rows 13 to 23 of column 66.
inline std::vector<std::string> listed(const testing_support::ScriptedRun& run) {
    std::vector<std::string> entries;
    for (int row = 13; row <= 23; ++row)
        entries.push_back(run.at(row, 66, 15));
    return entries;
}

// Two designs saved under one name, each deleted in turn, and the same for a
// 14-letter name: the archive keeps all four in BORRADOS, where the archive
// run inside it finds each by its entry.
struct DeletedTwice {
    testing_support::Factory designer, archive;
    std::string first, second; // the inputs of the two designs
    std::string extension, index;
    Field firstShown, secondShown; // a value that tells them apart
};

inline void expectDeletedDesignsFoundInBorrados(const DeletedTwice& c) {
    using testing_support::runScript;
    testing_support::TempDir dir;
    for (const char* name : {"B", "TRANSFORMADOR1"}) {
        saveDesign(dir, c.designer, c.first, name);
        runScript(c.archive, std::string("<F3>\n") + name + "\n", dir.path());
        saveDesign(dir, c.designer, c.second, name);
        runScript(c.archive, std::string("<F3>\n") + name + "\n", dir.path());
    }
    const std::filesystem::path kept = dir.path() / "BORRADOS";
    const std::string& ext = c.extension;
    // The second of a name takes a number, within the eight letters.
    // The entries as a designer writes them: the name and 11 blanks, with the
    // extension over characters 9 to 12.
    EXPECT_EQ(dir.read("BORRADOS/" + c.index),
              "B       " + ext + "\r\nB1      " + ext + " \r\nTRANSFOR" + ext + "R1" +
                  std::string(11, ' ') + "\r\nTRANSFO1" + ext + std::string(7, ' ') + "\r\n");
    for (const std::string name : {"B", "B1", "TRANSFOR", "TRANSFO1"})
        EXPECT_TRUE(std::filesystem::exists(kept / (name + ext))) << name;
    EXPECT_EQ(dir.read(c.index), "\r\n");
    struct Found {
        const char* typed;
        Field shown;
    } found[] = {{"B", c.firstShown},
                 {"B1", c.secondShown},
                 {"TRANSFORMADOR1", c.firstShown},
                 {"TRANSFO1", c.secondShown}};
    for (const Found& f : found) {
        SCOPED_TRACE(f.typed);
        const testing_support::ScriptedRun run =
            runScript(c.archive, std::string("<F2>\n") + f.typed + "\n", kept);
        EXPECT_FALSE(noticeShown(run));
        expectFields(run, {f.shown, {12, 68, " CLASE A "}});
    }
    // Deleted there too, a design goes one folder further in.
    runScript(c.archive, "<F3>\nB1\n", kept);
    EXPECT_TRUE(std::filesystem::exists(kept / "BORRADOS" / ("B1" + ext)));
}

// One family's archive as the tests drive it: its designer and a design of
// it, the archive, the files, and a value of that design on the sheet.
struct ArchiveOfFamily {
    testing_support::Factory designer, archive;
    std::string inputs;
    std::string extension, index, temporaryIndex;
    Field shown;
};

inline testing_support::ScriptedRun runArchive(const ArchiveOfFamily& a,
                                               const testing_support::TempDir& dir,
                                               const std::string& script) {
    return testing_support::runScript(a.archive, script, dir.path());
}

// A, B and C saved; B deleted, then X, then an empty name: the exact index
// bytes after each, and B kept aside with its entry.
inline void expectDeletingBThenX(const ArchiveOfFamily& a) {
    namespace fs = std::filesystem;
    testing_support::TempDir dir;
    for (const char* name : {"A", "B", "C"})
        saveDesign(dir, a.designer, a.inputs, name);
    const std::string ext = a.extension, entryA = "A       " + ext, entryC = "C       " + ext;
    ASSERT_EQ(dir.read(a.index), entryA + "\r\nB       " + ext + "\r\n" + entryC + "\r\n");
    const std::string designB = dir.read("B" + ext);
    const testing_support::ScriptedRun run = runArchive(a, dir, "<F3>\nB\n");
    EXPECT_EQ(run.end.kind, console::RunEnd::Kind::KeysRanOut);
    EXPECT_EQ(dir.read(a.index), entryA + "\r\n\r\n" + entryC + "\r\n");
    EXPECT_FALSE(fs::exists(dir.path() / ("B" + ext)));
    EXPECT_TRUE(fs::exists(dir.path() / ("A" + ext)));
    EXPECT_TRUE(fs::exists(dir.path() / ("C" + ext)));
    EXPECT_FALSE(fs::exists(dir.path() / a.temporaryIndex));
    EXPECT_EQ(dir.read("BORRADOS/B" + ext), designB);
    EXPECT_EQ(dir.read("BORRADOS/" + a.index), "B       " + ext + "\r\n");
    // The prompt and the typed name stay; no message either way.
    expectFields(run, {{26, 66, " ENTRE ARCH. "},
                       {28, 66, "      A      "},
                       {30, 66, "   BORRAR    "},
                       {33, 68, "B "}});
    EXPECT_FALSE(noticeShown(run));

    runArchive(a, dir, "<F3>\nX\n");
    EXPECT_EQ(dir.read(a.index), entryA + "\r\n" + entryC + "\r\n");
    EXPECT_EQ(dir.read("BORRADOS/" + a.index), "B       " + ext + "\r\n");
    EXPECT_TRUE(fs::exists(dir.path() / ("A" + ext)));
    EXPECT_TRUE(fs::exists(dir.path() / ("C" + ext)));
    // An empty name deletes nothing and leaves the index as it is.
    runArchive(a, dir, "<F3>\n\n");
    EXPECT_EQ(dir.read(a.index), entryA + "\r\n" + entryC + "\r\n");
}

// No index yet, then an entry whose design file is gone: an empty listing, the
// notice, and a deletion that drops the entry with nothing to keep aside.
inline void expectMissingIndexOrDesignFile(const ArchiveOfFamily& a) {
    namespace fs = std::filesystem;
    testing_support::TempDir dir;
    EXPECT_EQ(runArchive(a, dir, "<F4>\n").grid(), runArchive(a, dir, "").grid());
    expectFields(runArchive(a, dir, "<F2>\nTR1\n"), kNotFound);
    runArchive(a, dir, "<F3>\nTR1\n");
    EXPECT_FALSE(fs::exists(dir.path() / a.index));
    EXPECT_FALSE(fs::exists(dir.path() / "BORRADOS"));

    saveDesign(dir, a.designer, a.inputs, "TR1");
    fs::remove(dir.path() / ("TR1" + a.extension));
    expectFields(runArchive(a, dir, "<F2>\nTR1\n"), kNotFound);
    runArchive(a, dir, "<F3>\nTR1\n");
    EXPECT_EQ(dir.read(a.index), "\r\n");
    EXPECT_FALSE(fs::exists(dir.path() / "BORRADOS"));
}

// Index lines ended by LF, CR or CR LF, binary bytes and an entry wider than
// the listing: every entry is found and listed, and a deletion writes every
// line it does not delete back as it stood.
inline void expectIndexLinesOfEveryEndingKept(const ArchiveOfFamily& a) {
    testing_support::TempDir dir;
    for (const char* name : {"A", "B", "C"})
        saveDesign(dir, a.designer, a.inputs, name);
    const std::string ext = a.extension;
    const std::string binary = std::string("\x01\xff\xfe") + '\0' + "q";
    const std::string wide = "ABCDEFGH" + ext + "IJKLMNOPQRSTUVWXYZ";
    dir.write(a.index, "A       " + ext + "\nB       " + ext + "\rC       " + ext + "\r\n" +
                           binary + "\r\n" + wide + "\r\n");
    const testing_support::ScriptedRun listing = runArchive(a, dir, "<F4>\n");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(listed(listing)[static_cast<std::size_t>(i)],
                  std::string(1, static_cast<char>('A' + i)) + "       " + ext + "   ");
    // Cut at the end of its row: the next entry would stand on row 18.
    EXPECT_EQ(listed(listing)[4], wide.substr(0, 15));
    EXPECT_EQ(listing.at(18, 1, 80), runArchive(a, dir, "").at(18, 1, 80));
    for (const char* name : {"A", "B", "C"}) {
        SCOPED_TRACE(name);
        expectFields(runArchive(a, dir, std::string("<F2>\n") + name + "\n"), {a.shown});
    }
    runArchive(a, dir, "<F3>\nB\n");
    EXPECT_EQ(dir.read(a.index), "A       " + ext + "\r\n\r\nC       " + ext + "\r\n" + binary +
                                     "\r\n" + wide + "\r\n");
    EXPECT_EQ(dir.read("BORRADOS/" + a.index), "B       " + ext + "\r\n");
}

// A design file TR1 damaged in each of the ways given: the sheet shows what
// it held up to the damage, then the notice says so; the core can be drawn
// only when the file held the lamination number.
struct DamagedFile {
    const char* what;
    std::string content;
    bool drawable;
};
inline void expectDamagedFilesShown(const ArchiveOfFamily& a, const testing_support::TempDir& dir,
                                    const std::vector<DamagedFile>& cases,
                                    const std::vector<Field>& held, const Field& drawn) {
    for (const DamagedFile& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("TR1" + a.extension, c.content);
        const testing_support::ScriptedRun run = runArchive(a, dir, "<F2>\nTR1\n");
        expectFields(run, kDamaged);
        EXPECT_EQ(run.at(18, 68, 9), " DAÑADO  "); // nine cells, the Ñ one of them
        expectFields(run, held);
        EXPECT_EQ(run.end.kind, console::RunEnd::Kind::KeysRanOut);
        const testing_support::ScriptedRun after = runArchive(a, dir, "<F2>\nTR1\n\n<F6>\n");
        EXPECT_FALSE(noticeShown(after));
        EXPECT_EQ(after.at(drawn.row, drawn.col, static_cast<int>(drawn.text.size())) == drawn.text,
                  c.drawable);
    }
}
