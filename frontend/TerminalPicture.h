#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Device.h"
#include "Screen.h"

namespace frontend {

// What one terminal cell shows of a cell of the grid: a character, and the
// two colours (palette indices) of the pixels under it.
struct TerminalCell {
    char32_t glyph = U' ';
    std::uint8_t foreground = 15;
    std::uint8_t background = 0;
    bool operator==(const TerminalCell&) const = default;
};

// The grid as terminal cells, row by row, 80 per row, with the colours of
// the pixels under each, so panels and notices keep their colours. A printed
// character is shown as it is, in the colours of its glyph's pixels and of
// the others. Any other cell takes the most common colour of its pixels as
// background and the next one as foreground, and shows a quadrant block
// character: the quarters holding any pixel not of the background colour.
std::vector<TerminalCell> terminalCells(const console::Screen& screen);

enum class ColourMode { Ansi16, Palette256, TrueColour };

// How the terminal is written to: its colours, its character set, and where
// the grid starts (0-based, so a larger terminal shows it centred).
struct TerminalOutput {
    ColourMode colours = ColourMode::Ansi16;
    bool utf8 = true;
    bool quadrants = true; // else blocks are drawn with halves (the Linux console's fonts)
    int top = 0;
    int left = 0;
};

// The bytes that change a terminal showing `shown` into one showing `next`:
// only the cells that differ are written. With `shown` null every cell is.
std::string redrawBytes(const std::vector<TerminalCell>* shown,
                        const std::vector<TerminalCell>& next, const TerminalOutput& output);

// The bytes that put the terminal's own cursor on the cell of the grid given
// (1-based) and show it, or hide it when there is none.
std::string cursorBytes(std::optional<console::Device::Cell> cell, const TerminalOutput& output);

// The notice shown instead of the grid when the terminal is too small, as
// lines of at most `haveColumns` characters (UTF-8).
std::vector<std::string> sizeNoticeLines(int needColumns, int needRows, int haveColumns,
                                         int haveRows);
// The bytes that clear the terminal and show that notice in its middle.
std::string sizeNoticeBytes(int needColumns, int needRows, int haveColumns, int haveRows,
                            bool utf8);

} // namespace frontend
