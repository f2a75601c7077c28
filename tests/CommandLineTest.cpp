/*
 * Runs the built programs through the shell and checks what a user gets back: exit status,
 * standard output, error text and written files. A typical test makes a TempDir, has inDir put a
 * cd into it before the command, and hands the line to runCommand, whose result carries the status
 * and the output. Standard error is sent to a file where a test compares it. Keys come from a
 * script file or standard input, so the runs need nobody at a keyboard. Expected texts are
 * compared literally, so rewording a message or a help line means changing it here too.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "ScriptedRun.h"

using testing_support::runCommand;
using testing_support::TempDir;

namespace {

// SUITE_BIN_DIR has to be a macro set by the build. The slash before a program name is added at
// each use.
const std::string kBin = SUITE_BIN_DIR;

// The && keeps the command from running in the wrong directory when the cd fails. A pipe binds
// tighter than &&, so both ends of a piped command run inside the directory. The path stands in
// single quotes, so it may contain spaces but not a single quote.
std::string inDir(const TempDir& dir, const std::string& command) {
    return "cd '" + dir.path().string() + "' && " + command;
}

TEST(CommandLine, EmptyScriptShowsTheEntryScreen) {
    TempDir dir;
    // /dev/null serves as an empty script: the keys run out at once, which ends the run with "end:
    // keys" and leaves the entry screen as it was first drawn.
    const auto r =
        runCommand(inDir(dir, kBin + "/tapopt --keys /dev/null --screen s.txt --png s.png"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "end: keys\n");
    const std::string screen = dir.read("s.txt");
    // The dump is 60 rows of 80 characters, each closed by a newline, so 81 bytes a row and 4860
    // in total. This is an ASSERT because the indexing below would run past the end of a shorter
    // string.
    ASSERT_EQ(screen.size(), 60u * 81u);
    for (int row = 0; row < 60; ++row)
        EXPECT_EQ(screen[row * 81 + 80], '\n');
    // Rows and columns count from zero at offset row * 81 + column, so row 2, column 2 is byte
    // 164. The text must hold one byte per cell for these offsets to be right.
    EXPECT_EQ(screen.substr(2 * 81 + 2, 16), " ENTRADA DATOS  ");
    EXPECT_EQ(screen.substr(5 * 81 + 2, 16), " W  =     Watts ");
    EXPECT_EQ(screen.substr(12 * 81 + 65, 13), " VAL.NORMAL. ");
    EXPECT_EQ(screen.substr(37 * 81 + 65, 13), "  POTENCIA   ");
    EXPECT_EQ(screen.substr(38 * 81 + 3, 14), " SALIR   :F1  ");
    // A PNG file starts with a byte outside ASCII, and the letters follow it at bytes 1 to 3.
    EXPECT_EQ(dir.read("s.png").substr(1, 3), "PNG");
}

TEST(CommandLine, ScriptFromStandardInputAndTheEndLines) {
    TempDir dir;
    // The doubled backslash reaches the shell as \n, which printf turns into a newline. The single
    // quotes stop the shell from reading <F1> as a redirection. As the script is printf's format
    // string, a percent sign in it would have to be doubled.
    auto r = runCommand(inDir(dir, "printf '5<F1><Enter>\\n' | " + kBin + "/tapopt --keys -"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "end: run MENU.exe\n");
    // Ten design values, then F2 to save, the name TR1, and one more empty line as the key that
    // ends the program after the save.
    r = runCommand(inDir(
        dir, "printf '500\\n10\\n1.2\\n3\\n50\\n220\\n240\\n0\\n10\\n2\\n<F2>\\nTR1\\n\\n' | " +
                 kBin + "/tapopt --keys -"));
    EXPECT_EQ(r.out, "end: exit\n");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "TR1.ARF"));
}

TEST(CommandLine, BadInputGivesStatusTwoAndTouchesNothing) {
    // Each with its standard input; a directory is a script that cannot be read.
    const struct {
        // Pasted into the shell line unquoted, so the redirections written here take effect.
        const char* args;
        // The message without the program's name before it and the help hint after it, which the
        // comparison adds.
        const char* message;
    } cases[] = {
        {"--keys missing.keys </dev/null", "cannot read the key script 'missing.keys'"},
        {"--keys bad.keys </dev/null", "key script line 2: unknown named key <F13>"},
        {"--frobnicate </dev/null", "unknown option '--frobnicate'"},
        {"--keys </dev/null", "option --keys needs a value"},
        {"--display sideways </dev/null",
         "unknown display 'sideways' (web, window, terminal or none)"},
        {"--port 65536 </dev/null", "--port needs a port number from 0 to 65535, not '65536'"},
        {"--port 80x </dev/null", "--port needs a port number from 0 to 65535, not '80x'"},
        {"--port -1 </dev/null", "--port needs a port number from 0 to 65535, not '-1'"},
        {"--port 8000 --display window </dev/null", "--port and --listen go with --display web"},
        {"--listen 0.0.0.0 --keys - </dev/null", "--port and --listen go with --display web"},
        {"--batch - --port 8000 </dev/null",
         "--batch runs alone, without --keys, --screen, --png or --display"},
        {"--display none </dev/null", "--display none needs a key script (--keys FILE)"},
        {"--keys - --display window </dev/null",
         "--keys runs without a display; it goes only with --display none"},
        {"--keys folder --screen s.txt --png s.png </dev/null",
         "cannot read the key script 'folder'"},
        {"--keys - --screen s.txt --png s.png <folder", "cannot read the key script '-'"},
        {"--bobbin-wall </dev/null", "option --bobbin-wall needs a value"},
        {"--window-clearance 1,5 --keys - </dev/null",
         "option --window-clearance: '1,5' is not a length in mm from 0 to 50"},
        {"--end-margin -1 --keys - </dev/null",
         "option --end-margin: '-1' is not a length in mm from 0 to 50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        TempDir dir;
        dir.write("bad.keys", "500\n<F13>\n");
        std::filesystem::create_directory(dir.path() / "folder");
        // The shell opens err.txt after the cd and before the program starts, so the file is in
        // the directory even if nothing is written to it.
        const auto r = runCommand(inDir(dir, kBin + "/tapopt " + c.args + " 2>err.txt"));
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(dir.read("err.txt"),
                  std::string("tapopt: ") + c.message + "\nTry 'tapopt --help'.\n");
        // The three entries are bad.keys, folder and err.txt. A refused run that had already
        // created s.txt or s.png would make it four. The empty braces are the end iterator.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
    }
}

TEST(CommandLine, AnAddressToServeOnThatIsNoneIsRefused) {
    // The address is judged by the browser front end, so without its library this message cannot
    // be expected.
    if (!std::filesystem::exists(kBin + "/suite_web.so"))
        GTEST_SKIP() << "built without the browser front end";
    TempDir dir;
    const auto r = runCommand(inDir(dir, kBin + "/tapopt --listen nowhere </dev/null 2>err.txt"));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(dir.read("err.txt"), "tapopt: no se puede servir en nowhere: no es una dirección IP "
                                   "(como 127.0.0.1 o 0.0.0.0)\n");
}

TEST(CommandLine, AnOutputThatCannotBeWrittenIsNamedWithStatusOne) {
    TempDir dir;
    // The directory none does not exist, so the screen dump cannot be opened. The run itself still
    // completes, which is why the status is 1 and the end line is printed as usual.
    const auto r = runCommand(
        inDir(dir, kBin + "/tapopt --keys /dev/null --screen none/s.txt --png s.png 2>err.txt"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "end: keys\n");
    EXPECT_EQ(dir.read("err.txt"), "tapopt: cannot write none/s.txt\n");
    EXPECT_EQ(dir.read("s.png").substr(1, 3), "PNG"); // the other output is still written
}

TEST(CommandLine, HelpDescribesTheOptions) {
    for (const char* program : {"tapopt", "taplam"}) {
        SCOPED_TRACE(program);
        const auto r = runCommand(kBin + "/" + program + " --help");
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find("--keys FILE"), std::string::npos);
        EXPECT_NE(r.out.find("F12"), std::string::npos);
    }
}

// Every program that writes a workshop sheet takes the bobbin's assumptions.
TEST(CommandLine, TheBobbinAssumptionsOfTheSheet) {
    const struct {
        const char* program;
        // Empty for the programs that design from their own script; tapfiles needs a saved design
        // to open, so tapopt writes TR1 first.
        std::string save; // run before, to have a design to show
        std::string script;
        const char* sheet;
    } cases[] = {
        {"tapopt", "", "500\\n10\\n1.2\\n3\\n50\\n220\\n240\\n0\\n10\\n2\\n<F12>", "HOJA0001.TXT"},
        {"taplam", "", "200\\n12\\n1.5\\n3\\n50\\n110\\n220\\n0\\n10\\n2\\n<F12>", "HOJA0001.TXT"},
        {"xfopt", "", "220\\n12\\n1.5\\n3\\n50\\n12\\n0\\n2\\n2\\n1\\n<F12>", "HOJA0001.TXT"},
        {"xflam", "", "220\\n12\\n1.5\\n3\\n50\\n12\\n0\\n2\\n2\\n1\\n<F12>", "HOJA0001.TXT"},
        {"tapfiles", "500\\n10\\n1.2\\n3\\n50\\n220\\n240\\n0\\n10\\n2\\n<F2>\\nTR1\\n",
         "<F2>\\nTR1\\n\\n<F7>\\n", "HOJA0001.PDF"},
    };
    // The values searched for in the sheet differ from the defaults, for example a wall of 2.5
    // against 1, so a program that ignored its options would fail.
    const std::string options = " --bobbin-wall 2.5 --end-margin 1 --layer-insulation 0.1"
                                " --winding-insulation 0.3 --window-clearance 1.5";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const auto help = runCommand(kBin + "/" + c.program + " --help");
        EXPECT_NE(help.out.find("  --bobbin-wall MM        bobbin tube and flange thickness, mm "
                                "(default 1)\n"),
                  std::string::npos);
        EXPECT_NE(help.out.find("  --window-clearance MM   window width the coil leaves free, mm "
                                "(default 1)\n"),
                  std::string::npos);
        TempDir dir;
        if (!c.save.empty())
            runCommand(inDir(dir, "printf '" + c.save + "' | " + kBin + "/tapopt --keys -"));
        // Runs in the same directory as the save before it, so the archive finds that design.
        const auto r = runCommand(inDir(dir, "printf '" + c.script + "' | " + kBin + "/" +
                                                 c.program + options + " --keys -"));
        EXPECT_EQ(r.status, 0);
        const bool pdf = std::string(c.sheet).ends_with(".PDF");
        // Without pdftotext the sheet's text cannot be read, so this case ends with its help and
        // exit status checked.
        if (pdf && runCommand("pdftotext -v >/dev/null 2>&1").status != 0)
            continue;
        if (pdf && !std::filesystem::exists(dir.path() / c.sheet))
            continue; // built without the PDF library
        // The final dash makes pdftotext write to standard output, where runCommand collects it.
        // The text sheet is read directly.
        const std::string sheet =
            pdf ? runCommand("pdftotext -layout '" + (dir.path() / c.sheet).string() + "' -").out
                : dir.read(c.sheet);
        // The leading space ties the match to the whole number: " 0.1 mm" is not found inside
        // "10.1 mm".
        for (const char* assumed : {"2.5", "0.1", "0.3", "1.5"})
            EXPECT_NE(sheet.find(std::string(" ") + assumed + " mm"), std::string::npos) << assumed;
    }
}

TEST(CommandLine, EveryHelpSaysWhenAFunctionKeyActs) {
    for (const char* program :
         {"tapopt", "taplam", "xfopt", "xflam", "tapfiles", "xffiles", "corecat"}) {
        SCOPED_TRACE(program);
        const auto r = runCommand(kBin + "/" + program + " --help");
        EXPECT_EQ(r.status, 0);
        // The line break is part of the text sought, so rewrapping this paragraph of the help
        // fails the test.
        EXPECT_NE(r.out.find("A function key pressed while a value is being typed acts when Enter "
                             "ends\nthat value."),
                  std::string::npos)
            << r.out;
    }
}

TEST(CommandLine, TheArchivesDescribeTheirKeysAndRunScripted) {
    struct Case {
        const char* program;
        const char* index;
    } cases[] = {{"tapfiles", "AUTOTR.NOM"}, {"xffiles", "NOMBRE.NOM"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const auto help = runCommand(kBin + "/" + c.program + " --help");
        EXPECT_EQ(help.status, 0);
        for (const char* text : {"--keys FILE", c.index, "F6", "F7", "PrintScreen", "BORRADOS"})
            EXPECT_NE(help.out.find(text), std::string::npos) << text;
        TempDir dir;
        // The directory is empty, so the archive must also start, take F4 and end normally with no
        // index file present.
        const auto run = runCommand(inDir(dir, "printf '<F4>\\n' | " + kBin + "/" + c.program +
                                                   " --keys - --screen s.txt"));
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, "end: keys\n");
        EXPECT_NE(dir.read("s.txt").find(" LISTA  : F4 "), std::string::npos);
    }
}

TEST(CommandLine, ABatchWritesOnlyItsDesignsAndSaysHowItWent) {
    const std::string tap = "W,B,Ph,Di,Fr,Ee1,Ee2,$Cu,$Fe\n500,10,1.2,3,50,220,240,10,2\n";
    const std::string xf = "Ep,B,Ph,Di,Fr,Es1,Is1,$Cu,$Fe\n220,12,1.5,3,50,12,2,2,1\n";
    const struct {
        std::string program, input, args;
        // In these cases 0 means the designs were written, 1 that a line was refused while output
        // was still produced, and 2 that the batch could not be carried out.
        int status;
        // outStart is compared as a prefix of the output, while err must match in full.
        std::string outStart, err;
    } cases[] = {
        {"tapopt", tap, "--batch in.csv", 0, "W,B,Ph,Di,Fr,Ee1,", ""},
        {"taplam", tap + "500,10,1.2,3,50,220,200,10,2\n", "--batch - <in.csv", 1,
         "W,B,Ph,Di,Fr,Ee1,", "line 3: Ee2: must be above Ee1\n"},
        {"xfopt", xf, "--batch in.csv", 0, "Ep,B,Ph,Di,Fr,Es1,", ""},
        {"xflam", "Ep,Ex\n", "--batch in.csv", 2, "",
         "xflam: batch header: unknown column 'Ex' (the columns are Ep B Ph Di Fr Es1 Es2 Es3 "
         "Es4 Es5 Es6 Es7 Is1 Is2 Is3 Is4 Is5 Is6 Is7 $Cu $Fe)\nTry 'xflam --help'.\n"},
        {"tapopt", tap, "--batch missing.csv", 2, "",
         "tapopt: cannot read the batch 'missing.csv'\nTry 'tapopt --help'.\n"},
        {"xfopt", xf, "--batch in.csv --png s.png", 2, "",
         "xfopt: --batch runs alone, without --keys, --screen, --png or --display\n"
         "Try 'xfopt --help'.\n"},
        {"corecat", tap, "--batch in.csv", 2, "",
         "corecat: unknown option '--batch'\nTry 'corecat --help'.\n"},
        {"xflam", xf, "--jobs 3 --batch in.csv", 0, "Ep,B,Ph,Di,Fr,Es1,", ""},
        {"tapopt", tap, "--batch in.csv --jobs 0", 2, "",
         "tapopt: --jobs needs a whole number from 1 to 1024\nTry 'tapopt --help'.\n"},
        {"taplam", tap, "--batch in.csv --jobs 2x", 2, "",
         "taplam: --jobs needs a whole number from 1 to 1024\nTry 'taplam --help'.\n"},
        {"xfopt", xf, "--jobs 2 --keys in.csv", 2, "",
         "xfopt: --jobs goes only with --batch\nTry 'xfopt --help'.\n"},
        {"corecat", tap, "--jobs 2", 2, "",
         "corecat: unknown option '--jobs'\nTry 'corecat --help'.\n"},
        {"taplam", tap, "--batch in.csv >/dev/full", 2, "",
         "taplam: cannot write the designs on standard output\n"},
        // A directory opens but cannot be read.
        {"tapopt", tap, "--batch .", 2, "",
         "tapopt: cannot read the batch '.'\nTry 'tapopt --help'.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program + " " + c.args);
        TempDir dir;
        dir.write("in.csv", c.input);
        // The error file goes beside the directory, not in it, so that it does not count among the
        // files below. The directory's own name in the file name keeps runs apart.
        const auto r = runCommand(inDir(dir, kBin + "/" + c.program + " " + c.args + " 2>../err-" +
                                                 dir.path().filename().string()));
        const std::filesystem::path err =
            dir.path().parent_path() / ("err-" + dir.path().filename().string());
        std::ifstream errFile(err);
        const std::string errText((std::istreambuf_iterator<char>(errFile)), {});
        // The file lies outside the temporary directory, so it is removed here, once its text has
        // been read.
        std::filesystem::remove(err);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out.substr(0, c.outStart.size()), c.outStart);
        // An empty outStart matches any output in the prefix check above, so this line is what
        // proves that a refused batch printed nothing.
        EXPECT_EQ(r.out.empty(), c.outStart.empty());
        EXPECT_EQ(errText, c.err);
        // Nothing is written to the working directory: only the input is there.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    }
}

TEST(CommandLine, TheDesignersHelpDescribesTheBatch) {
    for (const char* program : {"tapopt", "taplam", "xfopt", "xflam"}) {
        SCOPED_TRACE(program);
        const auto r = runCommand(kBin + "/" + program + " --help");
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find(std::string(program) + " --batch FILE [--jobs N]"), std::string::npos);
        EXPECT_NE(r.out.find("--jobs N        with --batch"), std::string::npos);
        EXPECT_NE(r.out.find("'line N: FIELD: reason'"), std::string::npos);
    }
}

TEST(CommandLine, PngIsValidAndUsesOnlyThePalette) {
    // The checking script needs python3 with zlib, so the probe imports that module and not just
    // the interpreter.
    if (runCommand("python3 -c 'import zlib'").status != 0)
        GTEST_SKIP() << "python3 is not installed";
    TempDir dir;
    runCommand(inDir(dir, kBin + "/tapopt --keys /dev/null --png s.png"));
    // SUITE_SOURCE_DIR is joined to its neighbours as adjacent string literals, so the build must
    // define it with its quotes.
    const auto r = runCommand("python3 '" SUITE_SOURCE_DIR "/tests/check_png.py' '" +
                              (dir.path() / "s.png").string() + "'");
    // The script's own output is added to a failure, since the status alone does not say what it
    // objected to.
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("640x480"), std::string::npos) << r.out;
}

} // namespace
