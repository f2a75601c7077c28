// The window front end under a virtual X server (Xvfb), driven by xdotool
// as a person at the keyboard would drive it.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "KeyScript.h"
#include "Palette.h"
#include "ScriptedRun.h"
#include "TapScripts.h"

#ifdef SUITE_TEST_WINDOW
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_support::ChildProcess;
using testing_support::eventually;
using testing_support::runCommand;
using testing_support::shellQuote;
using testing_support::TempDir;

const std::string kBin = SUITE_BIN_DIR;

// The environment of a program shown on `display`. In a build with the
// address sanitizer, blocks that SDL's libraries (D-Bus, the drivers it
// unloads) leave at exit would fail the run: leaks are looked for in the
// other tests.
// The underline that marks where typing goes is held on, so that what the
// window shows does not change with the time it is read at.
std::vector<std::string> windowEnvironment(const std::string& display) {
    return {"DISPLAY=" + display, "ASAN_OPTIONS=detect_leaks=0", "SUITE_CURSOR_BLINK=0"};
}

// Skips the test, saying why, unless the window build, Xvfb and xdotool are there.
#define REQUIRE_WINDOW_TOOLS()                                                                     \
    do {                                                                                           \
        if (!windowBuilt())                                                                        \
            GTEST_SKIP() << "built without the window front end (SDL2 or Xlib not found)";         \
        if (!testing_support::toolInstalled("Xvfb") || !testing_support::toolInstalled("xdotool")) \
            GTEST_SKIP() << "Xvfb or xdotool is not installed (apt-get install xvfb xdotool)";     \
    } while (0)

bool windowBuilt() {
#ifdef SUITE_TEST_WINDOW
    return true;
#else
    return false;
#endif
}

// An X server of the test's own; Xvfb picks a free display number and says it.
// It must not reset when its last client leaves: each xdotool call is a
// client, and a program connecting during a reset is turned away.
class VirtualDisplay {
  public:
    explicit VirtualDisplay(const std::string& screen = "1024x768")
        : server_({"/bin/sh", "-c",
                   "exec Xvfb -displayfd 3 -screen 0 " + screen +
                       "x24 -nolisten tcp -noreset 3>display.txt"},
                  dir_.path()) {
        eventually([&] {
            const std::string text = dir_.read("display.txt");
            if (text.find('\n') == std::string::npos)
                return false;
            name_ = std::string(1, ':').append(text, 0, text.find('\n'));
            return true;
        });
    }
    const std::string& name() const { return name_; }

    // Runs xdotool on this display; what it printed.
    std::string xdotool(const std::string& arguments) const {
        return runCommand("DISPLAY=" + name_ + " xdotool " + arguments + " 2>/dev/null").out;
    }
    // The visible window of that title (as xdotool names it), once it is there.
    std::string findWindow(const std::string& title) const {
        std::string id;
        eventually([&] {
            const std::string out =
                xdotool("search --onlyvisible --name " + shellQuote("^" + title + "$"));
            id = out.substr(0, out.find('\n'));
            return !id.empty();
        });
        return id;
    }
    void typeKeys(const std::string& window, const std::vector<std::string>& keys) const {
        std::string names;
        for (const std::string& k : keys)
            names += " " + k;
        xdotool("windowfocus " + window + " key --delay 20" + names);
    }

  private:
    TempDir dir_;
    ChildProcess server_;
    std::string name_;
};

// The keys of a key script as xdotool names them.
std::vector<std::string> xdotoolKeys(const std::string& script) {
    const auto parsed = frontend::parseKeyScript(script);
    std::vector<std::string> names;
    for (const console::Key& key : parsed.value()) {
        switch (key.kind) {
        case console::KeyKind::Character:
            if (key.character == U'.')
                names.push_back("period");
            else if (key.character == U'-')
                names.push_back("minus");
            else
                names.push_back(std::string(1, static_cast<char>(key.character)));
            break;
        case console::KeyKind::Enter:
            names.push_back("Return");
            break;
        case console::KeyKind::Backspace:
            names.push_back("BackSpace");
            break;
        case console::KeyKind::Escape:
            names.push_back("Escape");
            break;
        case console::KeyKind::Tab:
            names.push_back("Tab");
            break;
        case console::KeyKind::PrintScreen:
            names.push_back("Print");
            break;
        case console::KeyKind::Function:
            names.push_back(std::string(1, 'F').append(std::to_string(key.function)));
            break;
        }
    }
    return names;
}

std::vector<fs::path> screenCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind("PANT", 0) == 0)
            found.push_back(entry.path().filename());
    std::sort(found.begin(), found.end());
    return found;
}

#ifdef SUITE_TEST_WINDOW

// What the display shows in a window, read back through Xlib.
class WindowPixels {
  public:
    explicit WindowPixels(const std::string& display) : x_(XOpenDisplay(display.c_str())) {
        // A failed request (the window just went) fails the read, not the test program.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~WindowPixels() {
        if (x_)
            XCloseDisplay(x_);
    }
    bool open() const { return x_ != nullptr; }
    // The window's size and its pixels as 0xRRGGBB, row by row.
    bool read(unsigned long window, int& width, int& height, std::vector<std::uint32_t>& pixels) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(x_, window, &attributes))
            return false;
        width = attributes.width;
        height = attributes.height;
        XImage* image = XGetImage(x_, window, 0, 0, width, height, AllPlanes, ZPixmap);
        if (!image)
            return false;
        pixels.resize(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[static_cast<std::size_t>(y) * width + x] =
                    static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
        XDestroyImage(image);
        return true;
    }
    // Asks the window to close as a window manager's close button does.
    void requestClose(unsigned long window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(x_, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(x_, window, False, NoEventMask, &event);
        XFlush(x_);
    }

  private:
    Display* x_;
};

// Where the window shows the picture, when it shows it whole at one scale
// on black, with a white underline over the lowest two pixel rows of the
// 60-row grid's cell `underline` (row, column) when one is given: the first
// mismatch, or an empty text.
std::string compareShown(const console::Framebuffer& picture, int width, int height,
                         const std::vector<std::uint32_t>& pixels, int scale, int left, int top,
                         std::optional<std::pair<int, int>> underline = std::nullopt) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int px = (x - left) / scale, py = (y - top) / scale;
            const bool inside = x >= left && y >= top && px < console::Framebuffer::kWidth &&
                                py < console::Framebuffer::kHeight;
            const bool underlined = inside && underline && px / 8 + 1 == underline->second &&
                                    py / 8 + 1 == underline->first && py % 8 >= 6;
            const std::uint32_t want = underlined ? console::kPalette[15]
                                       : inside   ? console::kPalette[picture.at(px, py)]
                                                  : 0;
            const std::uint32_t got = pixels[static_cast<std::size_t>(y) * width + x];
            if (got != want) {
                std::ostringstream why;
                why << "window pixel (" << x << ", " << y << ") is " << std::hex << got << ", not "
                    << want;
                return why.str();
            }
        }
    }
    return {};
}

#endif

TEST(Window, PrintScreenCopiesTheSamePictureAsTheScriptedRun) {
    REQUIRE_WINDOW_TOOLS();
    // The copy the scripted run makes with the same keys.
    TempDir scripted;
    scripted.write("example.keys", k500WDesign + "<PrintScreen>\n");
    const auto reference = runCommand("cd " + shellQuote(scripted.path().string()) + " && " + kBin +
                                      "/tapopt --keys example.keys");
    ASSERT_EQ(reference.out, "end: keys\n");
    const std::string expected = scripted.read("PANT0001.PNG");
    ASSERT_FALSE(expected.empty());

    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    TempDir dir;
    ChildProcess program({kBin + "/tapopt", "--display", "window"}, dir.path(),
                         windowEnvironment(display.name()), dir.path() / "output.txt");
    const std::string window = display.findWindow("tapopt");
    ASSERT_FALSE(window.empty()) << "no window appeared; the program said: "
                                 << dir.read("output.txt");
    display.typeKeys(window, xdotoolKeys(k500WDesign));

    // PrintScreen pressed while the design is still being balanced copies the
    // picture of that moment: pressed again until the results are copied.
    std::string copy;
    for (int attempt = 1; attempt <= 5 && copy != expected; ++attempt) {
        display.typeKeys(window, {"Print"});
        const std::string name = "PANT000" + std::to_string(attempt) + ".PNG";
        eventually([&] {
            copy = dir.read(name);
            return copy.size() >= expected.size();
        });
        eventually([&] { return (copy = dir.read(name)) == expected; }, 1s);
    }
    EXPECT_TRUE(copy == expected) << "the window's copy differs from the scripted run's";
    EXPECT_EQ(screenCopies(dir.path()).size(), screenCopies(scripted.path()).size());

    // F1 ends the program by starting the launcher, found beside it, in a window.
    display.typeKeys(window, {"F1"});
    const std::string launcher = display.findWindow("menu");
    ASSERT_FALSE(launcher.empty()) << "the launcher did not start: " << dir.read("output.txt");
    display.typeKeys(launcher, {"Escape"});
    EXPECT_EQ(program.waitFor(20s), 0) << dir.read("output.txt");
}

TEST(Window, OpensASavedDesignAsTheScriptedRunOpensIt) {
    REQUIRE_WINDOW_TOOLS();
    TempDir dir;
    dir.write("save.keys", k500WDesign + "<F2>\nTR1\n");
    dir.write("print.keys", "<PrintScreen>\n");
    const auto reference = runCommand("cd " + shellQuote(dir.path().string()) + " && " + kBin +
                                      "/tapopt --keys save.keys && " + kBin +
                                      "/tapopt --open TR1.ARF --keys print.keys");
    ASSERT_EQ(reference.out, "end: keys\nend: keys\n");
    const std::string expected = dir.read("PANT0001.PNG");
    ASSERT_FALSE(expected.empty());

    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    ChildProcess program({kBin + "/tapopt", "--display", "window", "--open", "TR1.ARF"}, dir.path(),
                         windowEnvironment(display.name()), dir.path() / "output.txt");
    const std::string window = display.findWindow("tapopt");
    ASSERT_FALSE(window.empty()) << "no window appeared; the program said: "
                                 << dir.read("output.txt");
    display.typeKeys(window, {"Print"});
    std::string copy;
    eventually([&] { return (copy = dir.read("PANT0002.PNG")) == expected; });
    EXPECT_TRUE(copy == expected) << "the window's copy differs from the scripted run's";
    // Saved again under another name: the same file; a key then ends the run.
    display.typeKeys(window, xdotoolKeys("<F2>\nTR2\n"));
    EXPECT_TRUE(eventually([&] { return !dir.read("TR2.ARF").empty(); }));
    EXPECT_EQ(dir.read("TR2.ARF"), dir.read("TR1.ARF"));
    display.typeKeys(window, {"Escape"});
    EXPECT_EQ(program.waitFor(20s), 0) << dir.read("output.txt");
}

#ifdef SUITE_TEST_WINDOW

TEST(Window, ShowsThePictureWholeAtTheLargestScaleThatFits) {
    REQUIRE_WINDOW_TOOLS();
    TempDir workDir;
    const auto entryScreen = testing_support::runScript(makeTapopt, "", workDir.path());
    const console::Framebuffer& picture = entryScreen.screen().picture();

    // A screen large enough for every size tried: the pixels of a window are
    // read back only where it is on the screen.
    VirtualDisplay display("2048x1536");
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    TempDir dir;
    ChildProcess program({kBin + "/tapopt", "--display", "window"}, dir.path(),
                         windowEnvironment(display.name()), dir.path() / "output.txt");
    const std::string window = display.findWindow("tapopt");
    ASSERT_FALSE(window.empty()) << "no window appeared; the program said: "
                                 << dir.read("output.txt");
    WindowPixels pixels(display.name());
    ASSERT_TRUE(pixels.open());
    const unsigned long id = std::stoul(window);

    struct Size {
        int width, height, scale, left, top;
    };
    // Whole factors, centred on black; smaller than the picture it would be reduced.
    const Size sizes[] = {
        {1920, 1440, 3, 0, 0},   // as opened: the largest factor the screen takes
        {1400, 1000, 2, 60, 20}, // 2 fits both ways, 3 neither
        {1000, 1000, 1, 180, 260},
        {640, 480, 1, 0, 0},
    };
    display.xdotool("windowmove " + window + " 0 0");
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        if (&size != &sizes[0])
            display.xdotool("windowsize " + window + " " + std::to_string(size.width) + " " +
                            std::to_string(size.height));
        std::string mismatch = "not read";
        eventually([&] {
            int width = 0, height = 0;
            std::vector<std::uint32_t> shown;
            if (!pixels.read(id, width, height, shown))
                return false;
            if (width != size.width || height != size.height) {
                mismatch = "window is " + std::to_string(width) + " x " + std::to_string(height);
                return false;
            }
            // W is being read at (6, 8): the underline stands there.
            mismatch = compareShown(picture, width, height, shown, size.scale, size.left, size.top,
                                    std::pair(6, 8));
            return mismatch.empty();
        });
        EXPECT_EQ(mismatch, "");
    }
}

TEST(Window, OpensAtTwiceThePictureOnA1280By1024Screen) {
    REQUIRE_WINDOW_TOOLS();
    VirtualDisplay display("1280x1024");
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    TempDir dir;
    ChildProcess program({kBin + "/tapopt", "--display", "window"}, dir.path(),
                         windowEnvironment(display.name()), dir.path() / "output.txt");
    const std::string window = display.findWindow("tapopt");
    ASSERT_FALSE(window.empty()) << "no window appeared; the program said: "
                                 << dir.read("output.txt");
    std::string geometry;
    eventually([&] {
        geometry = display.xdotool("getwindowgeometry " + window);
        return geometry.find("Geometry: 1280x960") != std::string::npos;
    });
    EXPECT_NE(geometry.find("Geometry: 1280x960"), std::string::npos) << geometry;
}

TEST(Window, TheUnderlineMarksWhereTypingGoesAndStaysOutOfTheCopies) {
    REQUIRE_WINDOW_TOOLS();
    // "50" typed for W, not yet ended (Tab is no part of an entry), and a copy then.
    TempDir scripted;
    scripted.write("typed.keys", "50<Tab>\n<PrintScreen>\n");
    const auto reference = runCommand("cd " + shellQuote(scripted.path().string()) + " && " + kBin +
                                      "/tapopt --keys typed.keys --png typed.png");
    ASSERT_EQ(reference.out, "end: keys\n");
    const std::string expectedCopy = scripted.read("PANT0001.PNG");
    ASSERT_FALSE(expectedCopy.empty());
    TempDir workDir;
    const auto typed = testing_support::runScript(makeTapopt, "50<Tab>\n", workDir.path());

    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    TempDir dir;
    ChildProcess program({kBin + "/tapopt", "--display", "window"}, dir.path(),
                         windowEnvironment(display.name()), dir.path() / "output.txt");
    const std::string window = display.findWindow("tapopt");
    ASSERT_FALSE(window.empty()) << "no window appeared; the program said: "
                                 << dir.read("output.txt");
    display.xdotool("windowmove " + window + " 0 0");
    display.typeKeys(window, {"5", "0"});
    WindowPixels pixels(display.name());
    ASSERT_TRUE(pixels.open());
    std::string mismatch = "not read";
    eventually([&] {
        int width = 0, height = 0;
        std::vector<std::uint32_t> shown;
        if (!pixels.read(std::stoul(window), width, height, shown))
            return false;
        const int scale = std::min(width / 640, height / 480);
        if (scale < 1)
            return false;
        // After "50" at (6, 8): the next character goes to (6, 10).
        mismatch =
            compareShown(typed.screen().picture(), width, height, shown, scale,
                         (width - 640 * scale) / 2, (height - 480 * scale) / 2, std::pair(6, 10));
        return mismatch.empty();
    });
    EXPECT_EQ(mismatch, "");
    // The program's own copy is the picture alone, as in the scripted run.
    display.typeKeys(window, {"Print"});
    std::string copy;
    eventually([&] { return (copy = dir.read("PANT0001.PNG")) == expectedCopy; });
    EXPECT_TRUE(copy == expectedCopy) << "the window's copy differs from the scripted run's";
}

TEST(Window, CtrlCEndsTheRunAsClosingTheWindowDoes) {
    REQUIRE_WINDOW_TOOLS();
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    TempDir dir;
    ChildProcess program({kBin + "/tapopt", "--display", "window"}, dir.path(),
                         windowEnvironment(display.name()), dir.path() / "output.txt");
    const std::string window = display.findWindow("tapopt");
    ASSERT_FALSE(window.empty()) << "no window appeared; the program said: "
                                 << dir.read("output.txt");
    display.typeKeys(window, {"5", "0", "ctrl+c"}); // during an entry
    EXPECT_EQ(program.waitFor(20s), 0);
    EXPECT_EQ(program.endingSignal(), 0);
    EXPECT_EQ(dir.read("output.txt"), ""); // no launcher started, nothing to report
    EXPECT_EQ(display.xdotool("search --name " + shellQuote("^tapopt$")), "");
}

TEST(Window, ClosingTheWindowEndsTheProgram) {
    REQUIRE_WINDOW_TOOLS();
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    TempDir dir;
    ChildProcess program({kBin + "/tapopt", "--display", "window"}, dir.path(),
                         windowEnvironment(display.name()), dir.path() / "output.txt");
    const std::string window = display.findWindow("tapopt");
    ASSERT_FALSE(window.empty()) << "no window appeared; the program said: "
                                 << dir.read("output.txt");
    display.typeKeys(window, {"5", "0"}); // an entry under way
    WindowPixels x(display.name());
    ASSERT_TRUE(x.open());
    x.requestClose(std::stoul(window));
    EXPECT_EQ(program.waitFor(20s), 0);
    EXPECT_EQ(dir.read("output.txt"), ""); // no launcher started, nothing to report
}

#endif

// The libraries a run of tapopt loads, as the dynamic loader names them
// (LD_DEBUG=libs), with its working directory and environment.
std::string librariesLoaded(const TempDir& dir, const std::string& environment,
                            const std::string& arguments) {
    return runCommand("cd " + shellQuote(dir.path().string()) + " && env " + environment +
                      " LD_DEBUG=libs timeout 20 " + kBin + "/tapopt " + arguments +
                      " 2>&1 >/dev/null </dev/null | grep 'calling init:'")
        .out;
}

TEST(Window, OnlyAWindowRunLoadsTheWindowLibraries) {
    if (!windowBuilt())
        GTEST_SKIP() << "built without the window front end (SDL2 or Xlib not found)";
    TempDir dir;
    dir.write("example.keys", k500WDesign);
    const std::string scripted = librariesLoaded(dir, "", "--keys example.keys");
    EXPECT_NE(scripted.find("libstdc++"), std::string::npos) << "the loader said nothing";
    EXPECT_EQ(scripted.find("SDL"), std::string::npos) << scripted;
    EXPECT_EQ(scripted.find("suite_window"), std::string::npos) << scripted;
    EXPECT_EQ(scripted.find("/proc/self/fd/"), std::string::npos) << scripted;
    // Asked for a window where there is no display, it loads them to find that out.
    const std::string window = librariesLoaded(
        dir, "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--display window");
    // The module is loaded through the descriptor it was checked on.
    EXPECT_NE(window.find("calling init: /proc/self/fd/"), std::string::npos) << window;
    EXPECT_NE(window.find("SDL"), std::string::npos) << window;
}

TEST(Window, WithoutASafeModuleBesideTheProgramItSaysWhy) {
    if (!windowBuilt())
        GTEST_SKIP() << "built without the window front end (SDL2 or Xlib not found)";
    const std::string module = "suite_window.so";
    const struct {
        const char* name;
        const char* moduleMode; // nullptr: no module
        std::string said;       // how standard error starts, after "tapopt: "
    } cases[] = {
        {"no module", nullptr, "no se puede abrir una ventana: "},
        {"a module others may rewrite", "o+w", "no se puede abrir una ventana: no se carga "},
        {"a module its group may rewrite", "g+w", "no se puede abrir una ventana: no se carga "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir alone;
        fs::copy_file(kBin + "/tapopt", alone.path() / "tapopt");
        if (c.moduleMode) {
            fs::copy_file(kBin + "/" + module, alone.path() / module);
            runCommand("chmod " + std::string(c.moduleMode) + " " +
                       shellQuote((alone.path() / module).string()));
        }
        const auto r = runCommand("cd " + shellQuote(alone.path().string()) +
                                  " && DISPLAY=:99 timeout 20 ./tapopt --display window "
                                  "</dev/null 2>&1");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out.rfind("tapopt: " + c.said, 0), 0u) << r.out;
        EXPECT_NE(r.out.find((alone.path() / module).string()), std::string::npos) << r.out;
        if (c.moduleMode) {
            EXPECT_NE(r.out.find(": otros usuarios pueden modificarlo"), std::string::npos)
                << r.out;
        }
    }
}

TEST(Window, AskedForWithoutADisplayItSaysWhy) {
    if (!windowBuilt())
        GTEST_SKIP() << "built without the window front end (SDL2 or Xlib not found)";
    TempDir dir;
    const auto r =
        runCommand("cd " + shellQuote(dir.path().string()) +
                   " && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 " + kBin +
                   "/tapopt --display window </dev/null 2>&1");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "tapopt: no se puede abrir una ventana: no hay pantalla gráfica ($DISPLAY y "
                     "$WAYLAND_DISPLAY no están definidas)\n");
}

} // namespace
