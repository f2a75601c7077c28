#pragma once
#include <string_view>

#include "Framebuffer.h"

namespace console {

// Where the pen of the graphics macros stands and what colour it draws in;
// it persists from one macro string to the next.
struct Pen {
    int x = 320;
    int y = 240;
    int colour = 15;
};

// Runs a string of pen commands: M x,y (absolute, or relative with a sign),
// U D L R E F G H n (a count of 1 when omitted), C n (colour), each optionally
// prefixed by B (move without drawing) or N (draw, then return). Letters may be
// of either case and blanks are ignored; unknown letters are skipped.
void runMacro(std::string_view commands, Pen& pen, Framebuffer& fb);

} // namespace console
