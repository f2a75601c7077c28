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
