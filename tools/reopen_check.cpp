// Saves random designs with a designer, opens each saved file again (--open)
// and checks that the opened design is the one saved:
//   - saved again under another name, the file is byte for byte the same;
//   - each value key (F3 to F10), F11 with a new design, and F12 act on it as
//     on the design of the original run: the files saved after them, and the
//     workshop sheets (but for their date), are the same;
//   - its screen is the original run's after its last computation, columns
//     1 to 63;
//   - its record holds every value of the original's, to the bit.
// Each design is run without and with one value key before its first save.
//   reopen-check tapopt|taplam|xfopt|xflam COUNT [SEED]
// (REOPEN_CHECK_SHOW_KNOWN=1 also prints each known difference.)
// Prints each difference, then "N designs, M checks, D differ; known: ...";
// status 1 when any unexpected difference is found. Known, and counted apart
// by kind: what the file cannot tell. "no lamination": a winding no
// lamination takes, whose original screen and record keep what earlier
// passes left; "held iron loss": on a core of columns after a value key, the
// primary weighed with the iron loss of the pass before; "input retyped": on
// the entry screen of a standard-lamination designer, an input a value key
// changed stands as typed last, not over the one typed first.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Console.h"
#include "DesignOpening.h"
#include "HeadlessDevice.h"
#include "KeyScript.h"
#include "OpenedDesign.h"
#include "RandomDesigns.h"
#include "SameDesign.h"
#include "TapProgram.h"
#include "XfProgram.h"

namespace {

namespace fs = std::filesystem;
using designer::DesignVariant;
using designer::EntryField;

// A working directory of its own for one run, removed afterwards.
class WorkDir {
  public:
    explicit WorkDir(const fs::path& root) {
        static int next = 0;
        path_ = root / std::to_string(++next);
        fs::create_directories(path_);
    }
    ~WorkDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    std::string read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }

  private:
    fs::path path_;
};

template <class Designer> struct Run {
    using Design = typename Designer::Design;
    std::unique_ptr<console::Device> device;
    std::unique_ptr<console::Console> console;
    std::unique_ptr<designer::FamilyProgram<Designer>> program;

    std::string grid(int columns = console::Screen::kColumns) const {
        return console->screen().gridText(columns);
    }
    const Design& design() const { return program->design(); }
};

// Runs the designer on the keys, on a fresh design or on a saved one.
template <class Designer>
Run<Designer> run(const DesignVariant& variant, const std::string& keys, const fs::path& dir,
                  const typename Designer::Design* saved = nullptr) {
    auto parsed = frontend::parseKeyScript(keys);
    if (!parsed) {
        std::cerr << "bad key script: " << parsed.error().message << "\n";
        std::exit(2);
    }
    Run<Designer> r;
    r.device = std::make_unique<frontend::HeadlessDevice>(*std::move(parsed));
    r.console = std::make_unique<console::Console>(*r.device);
    if (saved)
        r.program =
            std::make_unique<designer::FamilyProgram<Designer>>(*r.console, variant, dir, *saved);
    else
        r.program = std::make_unique<designer::FamilyProgram<Designer>>(*r.console, variant, dir);
    r.console->run([&] { r.program->start(); });
    return r;
}

// The keys a person types for the inputs of `d`: each value in its free
// form, a 0 where a list ends, nothing for a field not asked.
template <class Designer> std::string entryKeys(typename Designer::Design d) {
    const std::vector<EntryField> fields = Designer::entryFields(d);
    std::vector<float> values;
    for (const EntryField& f : fields)
        values.push_back(*f.target);
    std::string keys;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].askedWhen && *fields[i].askedWhen == 0)
            continue;
        keys += designer::typedText(values[i]) + "\n";
        if (fields[i].zeroEndsList && values[i] == 0)
            while (i + 1 < fields.size() && fields[i + 1].zeroEndsList)
                ++i;
    }
    return keys;
}

// A new value near the one the design holds, as typed (two decimals).
std::string nearValue(float current, double factor) {
    const double v = std::max(0.05, std::round(current * factor * 100) / 100);
    return designer::typedText(static_cast<float>(v));
}

// The keys of value key `k` of the program's table, changing its value (and
// its second one) by `factor` from what `d` holds.
template <class Designer>
std::string valueKeyKeys(const DesignVariant& variant, const typename Designer::Design& d,
                         std::size_t k, double factor) {
    typename Designer::Design held = d;
    const std::vector<designer::ValueKey> keys = Designer::valueKeys(held, variant);
    const designer::ValueKey& key = keys[k];
    std::string text =
        "<F" + std::to_string(key.key) + ">\n" + nearValue(*key.target, factor) + "\n";
    if (key.secondTarget)
        text += nearValue(*key.secondTarget, factor) + "\n";
    return text;
}

std::string withoutDate(const std::string& sheet) {
    static const std::regex kDate(R"(\d\d/\d\d/\d\d\d\d \d\d:\d\d)");
    return std::regex_replace(sheet, kDate, "DATE");
}

struct Tally {
    long checks = 0, differ = 0, unsaved = 0;
    std::map<std::string, long> known; // by what the file cannot tell
    // `knownAs`: why the file cannot tell, when it cannot; else null.
    void check(bool same, const char* knownAs, const std::string& what) {
        ++checks;
        if (same)
            return;
        if (knownAs) {
            ++known[knownAs];
            if (std::getenv("REOPEN_CHECK_SHOW_KNOWN"))
                std::cout << "known (" << knownAs << ") " << what << "\n";
            return;
        }
        ++differ;
        std::cout << what << "\n";
    }
};

constexpr const char* kNoLamination = "no lamination";
constexpr const char* kHeldLoss = "held iron loss";
constexpr const char* kRetyped = "input retyped";

template <class Designer, class Design>
void checkDesigns(const DesignVariant& variant, const std::vector<Design>& designs,
                  const std::vector<Design>& others, std::uint64_t seed, Tally& tally) {
    const fs::path root =
        fs::temp_directory_path() / ("reopen-check-" + std::to_string(::getpid()) + "-" +
                                     std::to_string(std::random_device{}()));
    std::mt19937_64 draw(seed);
    Design probe;
    const std::size_t keyCount = Designer::valueKeys(probe, variant).size();
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const std::string entry = entryKeys<Designer>(designs[i]);
        for (const bool withKey : {false, true}) {
            std::string keys = entry;
            std::size_t firstKey = 0;
            bool retypedInput = false;
            if (withKey) {
                const auto fresh = run<Designer>(variant, entry, root);
                firstKey = static_cast<std::size_t>(draw() % keyCount);
                keys += valueKeyKeys<Designer>(variant, fresh.design(), firstKey, 0.8);
                // On the entry screen the inputs stand as typed at the data
                // entry, with a changed one printed over them: the file keeps
                // only the new one.
                Design held = fresh.design();
                const float* changed = Designer::valueKeys(held, variant)[firstKey].target;
                retypedInput = !variant.balancesLosses && changed != &held.coreSection &&
                               changed != &held.core.stackHeight && changed != &held.ironPrice &&
                               changed != &held.copperPrice;
            }
            const std::string name = "design " + std::to_string(i + 1) +
                                     (withKey ? " after key " + std::to_string(firstKey) : "");
            const WorkDir savedDir(root);
            const auto original = run<Designer>(variant, keys, savedDir.path());
            run<Designer>(variant, keys + "<F2>\nORIG\n", savedDir.path());
            const std::string savedText =
                savedDir.read("ORIG" + std::string(Designer::layout().index->extension()));
            if (savedText.empty()) {
                // A winding no lamination takes before any design was shown:
                // the keys meant for the save went to the notice's wait.
                ++tally.unsaved;
                continue;
            }
            const bool unfit = original.design().noLaminationFits;
            const bool columns = original.design().core.laminationNumber == 0;

            auto opened = designer::readSavedDesign<Designer>(
                variant,
                (savedDir.path() / ("ORIG" + std::string(Designer::layout().index->extension())))
                    .string());
            if (!opened) {
                tally.check(false, nullptr,
                            name + ": not opened: " + opened.error().message + "\n" + keys);
                continue;
            }
            const std::string extension(Designer::layout().index->extension());
            auto openedRun = [&](const std::string& k, const fs::path& dir) {
                return run<Designer>(variant, k, dir, &*opened);
            };
            const auto shown = openedRun("", root);
            tally.check(shown.grid(63) == original.grid(63),
                        unfit                ? kNoLamination
                        : retypedInput       ? kRetyped
                        : columns && withKey ? kHeldLoss
                                             : nullptr,
                        name + ": screen differs\n" + keys + original.grid() + shown.grid());
            Design expected = original.design(), got = shown.design();
            expected.designName = got.designName;
            const std::string differs = samples::firstDifference(expected, got);
            // A core of columns weighs its primary with the iron loss the
            // pass before left, which the file does not tell after a change
            // of value: what it gave stays as saved, in the file's digits.
            const bool heldLoss = differs == "primaryCurrent" || differs == "copperLoss" ||
                                  differs == "totalPower" || differs == "lossRatio";
            tally.check(differs.empty() && got.designName == "ORIG",
                        unfit                 ? kNoLamination
                        : columns && heldLoss ? kHeldLoss
                                              : nullptr,
                        name + ": record differs at " + differs + " (name " + got.designName +
                            ")\n" + keys + savedText);

            {
                const WorkDir dir(root);
                openedRun("<F2>\nCOPY\n", dir.path());
                tally.check(dir.read("COPY" + extension) == savedText, nullptr,
                            name + ": saved again, the file differs");
            }
            std::vector<std::pair<std::string, std::string>> after;
            for (std::size_t k = 0; k < keyCount; ++k)
                after.emplace_back("key " + std::to_string(k),
                                   valueKeyKeys<Designer>(variant, original.design(), k, 1.25));
            after.emplace_back("F11", "<F11>\n" + entryKeys<Designer>(others[i]));
            for (const auto& [what, more] : after) {
                const WorkDir a(root), b(root);
                run<Designer>(variant, keys + more + "<F2>\nNEXT\n", a.path());
                openedRun(more + "<F2>\nNEXT\n", b.path());
                tally.check(a.read("NEXT" + extension) == b.read("NEXT" + extension),
                            unfit ? kNoLamination : nullptr,
                            name + ": after " + what + ", the file differs\n" + keys + more + "\n" +
                                a.read("NEXT" + extension) + b.read("NEXT" + extension));
            }
            {
                const WorkDir a(root), b(root);
                run<Designer>(variant, keys + "<F2>\nORIG\n<F12>\n", a.path());
                // The sheet names the design and its file as the original
                // run's save did: the opened one is saved under that name.
                openedRun("<F12>\n", b.path());
                tally.check(withoutDate(a.read("HOJA0001.TXT")) ==
                                withoutDate(b.read("HOJA0001.TXT")),
                            unfit                ? kNoLamination
                            : columns && withKey ? kHeldLoss
                                                 : nullptr,
                            name + ": the workshop sheet differs\n" + keys +
                                a.read("HOJA0001.TXT") + b.read("HOJA0001.TXT"));
            }
        }
    }
    std::error_code ec;
    fs::remove_all(root, ec);
}

} // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 1 ? argv[1] : "";
    const bool tap = program == "tapopt" || program == "taplam";
    const bool xf = program == "xfopt" || program == "xflam";
    if (argc < 3 || argc > 4 || !(tap || xf)) {
        std::cerr << "usage: reopen-check tapopt|taplam|xfopt|xflam COUNT [SEED]\n";
        return 2;
    }
    const int count = std::atoi(argv[2]);
    const std::uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 24;
    const DesignVariant variant =
        program.ends_with("opt") ? designer::kBalancedDesign : designer::kStandardLaminationDesign;
    Tally tally;
    if (tap)
        checkDesigns<autoxf::TapDesigner>(variant, samples::randomTapDesigns(seed, count),
                                          samples::randomTapDesigns(seed + 1, count), seed, tally);
    else
        checkDesigns<xformer::XfDesigner>(variant, samples::randomXfDesigns(seed, count),
                                          samples::randomXfDesigns(seed + 1, count), seed, tally);
    std::cout << count << " designs, " << tally.checks << " checks, " << tally.differ
              << " differ; known:";
    for (const auto& [why, n] : tally.known)
        std::cout << " " << why << " " << n << ",";
    std::cout << " " << tally.unsaved << " runs saved nothing\n";
    return tally.differ == 0 ? 0 : 1;
}
