#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScriptedRun.h"

// What the scripted-run tests of every program expect of the grid.

// A text expected at a place of the grid.
struct Field {
    int row, col;
    std::string text;
};

inline void expectFields(const testing_support::ScriptedRun& run,
                         const std::vector<Field>& fields) {
    for (const Field& f : fields) {
        SCOPED_TRACE(std::to_string(f.row) + "," + std::to_string(f.col) + " '" + f.text + "'");
        EXPECT_EQ(run.at(f.row, f.col, static_cast<int>(f.text.size())), f.text);
    }
}

// A block of cells allowed to change between two screens: columns first to last of a row.
struct Cells {
    int row, first, last;
};

// Every cell of the two grids is the same, apart from the cells listed.
inline void expectSameGridBut(const testing_support::ScriptedRun& before,
                              const testing_support::ScriptedRun& after,
                              const std::vector<Cells>& allowed) {
    for (int row = 1; row <= 60; ++row)
        for (int col = 1; col <= 80; ++col) {
            bool free = false;
            for (const Cells& c : allowed)
                free = free || (c.row == row && c.first <= col && col <= c.last);
            if (!free) {
                EXPECT_EQ(before.at(row, col, 1), after.at(row, col, 1))
                    << "row " << row << " column " << col;
            }
        }
}
