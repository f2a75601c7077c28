/*
 * Turns the keys of a device into key waits, typed entries and handler calls, for one run of a
 * program. Code that has to be left halfway throws, and the loop in `run` catches: an Abandon
 * gives the next handler to call, a ProgramEnds the RunEnd to return. Blocking reads go through
 * `nextKey`, which also serves PrintScreen and throws when the device closes. So keys may be read,
 * and a program ended, only while `run` is on the stack.
 */
#include "Console.h"

#include "Check.h"

namespace console {
namespace {

// Unwinds what a function key abandons, back to Console::run.
struct Abandon {
    int key;
};
// Unwinds to Console::run when the program ends.
struct ProgramEnds {
    RunEnd end;
};

// Counts typed characters, not bytes: 64 two-byte letters reach `accept` as 128 bytes of UTF-8.
constexpr std::size_t kMaxEntry = 64;

} // namespace

Console::Console(Device& device) : device_(device) {}

void Console::onFunctionKey(int key, Handler handler) {
    SUITE_CHECK(key >= 1 && key <= 12);
    slots_[key].handler = std::move(handler);
    slots_[key].armed = true;
}

void Console::arm(int key) {
    SUITE_CHECK(key >= 1 && key <= 12);
    if (slots_[key].handler)
        slots_[key].armed = true;
}

void Console::disarm(int key) {
    SUITE_CHECK(key >= 1 && key <= 12);
    slots_[key].armed = false;
}

// A number outside 1 to 12 gives false instead of aborting, so a key fresh from the device can be
// asked about.
bool Console::isArmed(int key) const {
    return key >= 1 && key <= 12 && slots_[key].armed && slots_[key].handler;
}

RunEnd Console::run(Handler start) {
    Handler next = std::move(start);
    for (;;) {
        try {
            next();
            // A handler that returns normally ends the run too, just as `start` does.
            return {RunEnd::Kind::Exited, {}};
        } catch (const Abandon& a) {
            // While its handler runs, the key is not acted on until armed again.
            slots_[a.key].armed = false;
            // Copied, not moved: the slot keeps its handler for a later `arm`, and the running
            // copy survives if the handler installs another for the same key.
            next = slots_[a.key].handler;
        } catch (const ProgramEnds& e) {
            return e.end;
        }
    }
}

void Console::abandonFor(int key) {
    throw Abandon{key};
}

// A timeout of 0 sets no limit. PrintScreen restarts the wait in full: pressed 4 s into 5000 ms,
// it leaves another 5 s.
std::optional<Key> Console::nextKey(int timeoutMs, bool printScreenEndsWait) {
    for (;;) {
        const auto got = device_.waitKey(screen_, timeoutMs);
        if (got.status == Device::WaitStatus::Closed)
            throw ProgramEnds{{RunEnd::Kind::KeysRanOut, {}}};
        if (got.status == Device::WaitStatus::TimedOut)
            return std::nullopt;
        if (got.key.kind == KeyKind::PrintScreen) {
            printScreen();
            if (printScreenEndsWait)
                return got.key;
            continue;
        }
        return got.key;
    }
}

Key Console::waitKey(int seconds) {
    const auto key = nextKey(seconds > 0 ? seconds * 1000 : 0);
    if (!key)
        return Key{};
    return actOnKey(*key);
}

Key Console::waitKeyOrPrintScreen() {
    for (;;)
        if (const auto key = nextKey(0, true))
            return actOnKey(*key);
}

Key Console::actOnKey(Key key) {
    if (key.kind == KeyKind::Function && isArmed(key.function))
        abandonFor(key.function);
    return key;
}

// Empties the device's waiting keys. Those without an effect here are dropped, so they cannot end
// up in the next entry.
void Console::betweenPasses() {
    while (const auto key = device_.pollKey(screen_)) {
        if (key->kind == KeyKind::PrintScreen)
            printScreen();
        else if (key->kind == KeyKind::Function && isArmed(key->function))
            abandonFor(key->function);
    }
}

std::string Console::readEntry(std::size_t maxLength,
                               const std::function<bool(const std::string&)>& accept) {
    const int startRow = screen_.cursorRow(), startCol = screen_.cursorColumn();
    auto placeAt = [&](std::size_t offset) {
        // Counts cells from column 1 of the start row, so entries wrap: from the last column,
        // offset 1 gives index kColumns, the next row's column 1.
        const int index = startCol - 1 + static_cast<int>(offset);
        screen_.moveCursor(startRow + index / Screen::kColumns, index % Screen::kColumns + 1);
    };
    // The entry stops being marked however it ends: accepted, or left for a
    // function key or the end of the run.
    struct EntryMark {
        Device& device;
        ~EntryMark() { device.markEntry(std::nullopt); }
    } mark{device_};
    std::u32string typed;
    // Typed past the room there is: read cut short it would be another
    // value, so the whole entry is refused at its Enter.
    bool overflowed = false;
    int pendingKey = 0;
    for (;;) {
        device_.markEntry(Device::Cell{screen_.cursorRow(), screen_.cursorColumn()});
        const std::optional<Key> next = nextKey(0);
        if (!next)
            continue;
        const Key key = *next;
        switch (key.kind) {
        case KeyKind::Character:
            if (key.character < 0x20 || key.character == 0x7F)
                break;
            if (typed.size() < maxLength) {
                typed.push_back(key.character);
                screen_.printChar(key.character);
            } else {
                // Backspace does not clear this: 65 characters and one Backspace are still refused
                // at Enter.
                overflowed = true;
            }
            break;
        case KeyKind::Backspace:
            if (!typed.empty()) {
                typed.pop_back();
                placeAt(typed.size());
                screen_.printChar(U' ');
                placeAt(typed.size());
            }
            break;
        case KeyKind::Function:
            // The first armed key wins and acts only at Enter, where the typed text is then
            // dropped without being checked.
            if (pendingKey == 0 && isArmed(key.function))
                pendingKey = key.function;
            break;
        case KeyKind::Enter: {
            if (pendingKey != 0)
                abandonFor(pendingKey);
            // Kept as UTF-8 so that callers can see and refuse what they cannot use.
            const std::string utf8 = encodeUtf8(typed);
            if (!overflowed && accept(utf8)) {
                placeAt(typed.size());
                screen_.printText("", LineEnd::NewLine);
                return utf8;
            }
            device_.signalRefused();
            // A notice that waits for a key is a key wait: nothing is typed there.
            device_.markEntry(std::nullopt);
            if (overflowed && entryTooLong_)
                entryTooLong_();
            placeAt(0);
            // Characters past the limit were never printed, so blanking `typed.size()` cells is
            // enough.
            for (std::size_t i = 0; i < typed.size(); ++i)
                screen_.printChar(U' ');
            placeAt(0);
            typed.clear();
            overflowed = false;
            break;
        }
        default:
            break;
        }
    }
}

double Console::readNumber(std::string_view prompt, bool mark, NumberField field) {
    screen_.printText(prompt, LineEnd::Stay);
    if (mark)
        screen_.printText("? ", LineEnd::Stay);
    std::optional<double> value;
    readEntry(kMaxEntry, [&](const std::string& text) {
        value = parseNumberText(text, field);
        return value.has_value();
    });
    // Never empty here: the entry returns only after `accept` has stored a number, and otherwise
    // leaves by an exception.
    return *value;
}

std::string Console::readText() {
    const std::string text = readEntry(kMaxEntry, [](const std::string&) { return true; });
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

void Console::runProgram(const std::string& name) {
    // Nothing is started here: the name travels in the RunEnd to the caller of `run`, after the
    // code under way has unwound.
    throw ProgramEnds{{RunEnd::Kind::StartedProgram, name}};
}

void Console::endProgram() {
    throw ProgramEnds{{RunEnd::Kind::Exited, {}}};
}

void Console::printScreen() {
    if (printScreen_)
        printScreen_(screen_);
}

} // namespace console
