#pragma once
#include <memory>
#include <vector>

#include "AppMain.h"
#include "BobbinOptions.h"

// The bobbin assumptions of the workshop sheet as options of a program's
// command line, each kept in `bobbin` as it is read.
inline std::vector<frontend::ValueOption> sheetOptions(designer::BobbinAssumptions& bobbin) {
    std::vector<frontend::ValueOption> options;
    for (const designer::BobbinOption& option : designer::bobbinOptions())
        options.push_back({std::string(option.name), "MM", designer::bobbinOptionHelp(option),
                           [&bobbin, &option](const std::string& text) {
                               return designer::setBobbinOption(bobbin, option, text);
                           }});
    return options;
}

// The program, set to the bobbin assumptions read from the command line.
template <typename Program>
std::unique_ptr<Program> withBobbin(std::unique_ptr<Program> program,
                                    const designer::BobbinAssumptions& bobbin) {
    program->setBobbin(bobbin);
    return program;
}
