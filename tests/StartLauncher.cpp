// Leaves for the launcher as a program of the suite does on F1, from a
// directory of its own where none stands beside it: what a test races a
// launcher swapped between its check and its start against.
#include <iostream>

#include "Interactive.h"

int main(int, char** argv) {
    const console::Error failed =
        frontend::startProgram("MENU.exe", frontend::Display::None, argv[0]);
    std::cerr << failed.message << "\n";
    return 3;
}
