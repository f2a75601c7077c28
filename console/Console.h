#pragma once
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Device.h"
#include "NumberText.h"
#include "Screen.h"

namespace console {

// How a run of a program ended.
struct RunEnd {
    enum class Kind { KeysRanOut, Exited, StartedProgram };
    Kind kind;
    std::string program; // for StartedProgram
};

// A program of the suite: its state lives as long as the run, because the
// function keys abandon whatever `start` was doing and call handlers that
// keep using it.
class Program {
  public:
    virtual ~Program() = default;
    virtual void start() = 0;
};

// The keyboard and program services every program runs on: typed numbers and
// texts, key waits, function-key handlers and the start of another program.
//
// A function-key handler abandons whatever was under way and never returns to
// it. It is therefore not called from inside the interrupted code: the key
// unwinds to `run`, which calls the handler from its own loop, so pressing
// function keys for ever never deepens the stack.
class Console {
  public:
    using Handler = std::function<void()>;

    explicit Console(Device& device);

    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

    // Installs and arms the handler of F1 to F12.
    void onFunctionKey(int key, Handler handler);
    void arm(int key);
    void disarm(int key);
    bool isArmed(int key) const;

    // Calls `start`, then every handler that a function key brings, until the
    // program ends. Exceptions other than the ends of a run pass through.
    RunEnd run(Handler start);

    // Waits for a key, at most `seconds` when above 0 (then a default Key is
    // returned). An armed function key ends the wait and its handler runs.
    Key waitKey(int seconds = 0);
    // Waits for a key as `waitKey` does, but PrintScreen, once its copy is
    // made, also ends the wait: for a screen laid out to be copied.
    Key waitKeyOrPrintScreen();
    // Prints `prompt` (then "? " when `mark`) and reads a number ended by
    // Enter; refused text is erased and asked again at the same place.
    double readNumber(std::string_view prompt, bool mark, NumberField field = NumberField::Decimal);
    // Text typed up to Enter, without outer blanks.
    std::string readText();
    // Lets a function key pressed during long work act between two passes.
    void betweenPasses();
    // Tells the person at the keyboard that the value just typed is refused;
    // the caller says why on screen and asks again. Refused text is signalled
    // by the entry itself.
    void signalRefused() { device_.signalRefused(); }
    // Tells the device that a workshop sheet was written as this PDF.
    void offerSheet(const std::filesystem::path& pdf) { device_.offerSheet(pdf); }

    [[noreturn]] void runProgram(const std::string& name);
    [[noreturn]] void endProgram();

    // What PrintScreen does, at any moment a key is read; nothing when none is set.
    void onPrintScreen(std::function<void(const Screen&)> handler) {
        printScreen_ = std::move(handler);
    }
    // What an entry typed past the room it has shows at its Enter, before it
    // is erased and asked again at the same place: such an entry is refused
    // whole, as cut short it would be another value. Without a handler it is
    // only erased. The handler may wait for a key; an armed function key then
    // acts as in any wait.
    void onEntryTooLong(Handler handler) { entryTooLong_ = std::move(handler); }

  private:
    struct Slot {
        Handler handler;
        bool armed = false;
    };
    // The next key but PrintScreen (which has its handler); nullopt when the wait timed out.
    std::optional<Key> nextKey(int timeoutMs, bool printScreenEndsWait = false);
    Key actOnKey(Key key);
    // An armed function key: noted during a typed entry, acted on at once otherwise.
    [[noreturn]] void abandonFor(int key);
    void printScreen();
    std::string readEntry(std::size_t maxLength,
                          const std::function<bool(const std::string&)>& accept);

    Device& device_;
    Screen screen_;
    std::array<Slot, 13> slots_{};
    std::function<void(const Screen&)> printScreen_;
    Handler entryTooLong_;
};

} // namespace console
