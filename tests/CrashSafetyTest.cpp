// Saving and deleting killed with SIGKILL at random moments. The real
// programs run from a key script in a directory of their own and are killed
// after a delay drawn from a generator of fixed seed, spread over the whole
// run; each trial then checks that the directory is in one of the states a
// save or a deletion may leave: the old files, or the new design file whole
// beside the old index, or the new files; never a cut file, an index line for
// a missing design, or a text sheet without its picture. A program killed
// while it holds the index's lock must not keep it: the next one takes it
// at once.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "DesignIndex.h"
#include "FileLock.h"
#include "ScriptedRun.h"
#include "TapDesignFile.h"
#include "XfDesignFile.h"

using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

constexpr int kTrials = 300;
constexpr std::uint32_t kSeed = 20240601;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

void writeFile(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// The files of a directory by name, with their contents.
using Files = std::map<std::string, std::string>;
// The files of a directory and of its folders, by their path inside it; a
// folder stands as its path and "/", empty.
Files filesIn(const fs::path& dir) {
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = entry.path().lexically_relative(dir).string();
        if (entry.is_directory())
            files[name + "/"] = "";
        else
            files[name] = readFile(entry.path());
    }
    return files;
}

bool isOurTemporary(const std::string& name) {
    return name.starts_with(".~") && name.ends_with(".tmp");
}

// What a killed run may leave of ours: a temporary, or the lock file it held
// the index's lock through.
bool isLeftByAKill(const std::string& name) {
    return isOurTemporary(name) || name.ends_with(".LCK");
}

// Whether the process `pid` holds a lock taken with flock.
bool holdsFlock(pid_t pid) {
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, advisory, access, holder;
        fields >> number >> kind >> advisory >> access >> holder;
        if (kind == "FLOCK" && holder == std::to_string(pid))
            return true;
    }
    return false;
}

// How a trial's run ended.
struct KilledRun {
    bool killed = false;   // still running when its delay was over
    bool heldLock = false; // and holding a lock then
};

// A program of the suite started on a key script in `dir`, killed after
// `delay` unless it has ended by then; stopped first, to see whether it held
// a lock when it was killed.
KilledRun runKilledAfter(const fs::path& dir, const std::string& program,
                         std::chrono::microseconds delay) {
    const std::string path = std::string(SUITE_BIN_DIR) + "/" + program;
    const std::string workDir = dir.string();
    const pid_t child = ::fork();
    if (child == 0) {
        // Only calls a forked child of a threaded process may make.
        const int devNull = ::open("/dev/null", O_WRONLY);
        if (devNull < 0 || ::chdir(workDir.c_str()) != 0)
            ::_exit(99);
        ::dup2(devNull, 1);
        ::dup2(devNull, 2);
        ::execl(path.c_str(), program.c_str(), "--keys", "keys.txt", static_cast<char*>(nullptr));
        ::_exit(98);
    }
    if (delay.count() >= 0)
        std::this_thread::sleep_for(delay);
    int status = 0;
    KilledRun run;
    run.killed = delay.count() >= 0 && ::waitpid(child, &status, WNOHANG) == 0;
    if (run.killed) {
        ::kill(child, SIGSTOP);
        // Stopped once waitpid sees it so; it may also have ended meanwhile.
        if (::waitpid(child, &status, WUNTRACED) == child && WIFSTOPPED(status))
            run.heldLock = holdsFlock(child);
        ::kill(child, SIGKILL);
    }
    ::waitpid(child, &status, 0);
    return run;
}

void runToTheEnd(const fs::path& dir, const std::string& program, const std::string& keys) {
    writeFile(dir / "keys.txt", keys);
    runKilledAfter(dir, program, std::chrono::microseconds(-1));
}

// The state a trial left, named, and what is wrong with it.
struct Verdict {
    std::string state;
    std::vector<std::string> problems;
};

// A kind of trial: the program, the directory as earlier runs left it, the
// keys of the trial, and the check of what a trial left.
struct Scenario {
    std::string program;
    std::string lockFile; // of the index the program changes
    Files before;
    std::string keys;
    // What a trial left (`after`), given the files of a trial that ran to
    // its end (`completed`).
    std::function<Verdict(const Files& after, const Files& completed)> check;
};

// What the trials of a scenario found, and in which states they left it.
struct Outcome {
    std::vector<std::string> problems;
    std::map<std::string, int> states;
    int trials = 0;
    int killed = 0;
    int killedHoldingLock = 0;
};

// The design file and the index entry that a designer's trial adds.
struct SavedDesignCheck {
    const designer::DesignIndex& index;
    std::string file;
    std::function<bool(const std::string&)> readsWhole;
};

Verdict stateOfSave(const SavedDesignCheck& design, const Files& before, const Files& after,
                    const Files& completed) {
    std::vector<std::string> problems;
    const auto found = [&](const std::string& name) { return after.find(name) != after.end(); };
    const std::string indexName(design.index.indexName());
    if (!found(indexName)) {
        return {"broken", {"the index is gone"}};
    }
    const std::string& index = after.at(indexName);
    const bool oldIndex = index == before.at(indexName);
    if (!oldIndex && index != completed.at(indexName))
        problems.push_back("the index is neither the old nor the new one");
    // Every design the index names is there, whole.
    for (const std::string& line : designer::DesignIndex::linesOf(index)) {
        const std::string file = design.index.fileName(designer::DesignIndex::entryOfLine(line));
        if (file.empty())
            continue;
        if (!found(file))
            problems.push_back("the index names " + file + ", which is missing");
        else if (!design.readsWhole(after.at(file)))
            problems.push_back(file + " does not read back whole");
    }
    // What was saved before is there as it was; the design saved anew is the
    // old or the new one, and the new one once the index names it again.
    for (const auto& [name, content] : before)
        if (name != indexName && name != design.file && name != "keys.txt" &&
            (!found(name) || after.at(name) != content))
            problems.push_back(name + " was lost or changed");
    const std::string& saved = found(design.file) ? after.at(design.file) : std::string();
    const bool oldDesign = saved == before.at(design.file);
    if (!oldDesign && saved != completed.at(design.file))
        problems.push_back(design.file + " is neither the old nor the new design");
    if (!oldIndex && oldDesign)
        problems.push_back("the index names the new design, the file holds the old one");
    // A sheet: its text never without its picture, and each whole.
    for (const auto& [name, content] : after) {
        if (!name.starts_with("HOJA"))
            continue;
        if (!completed.contains(name)) {
            problems.push_back(name + " is not a sheet of the run");
            continue;
        }
        const std::string png = name.substr(0, name.size() - 4) + ".PNG";
        if (name.ends_with(".TXT") && !found(png))
            problems.push_back(name + " stands without " + png);
        if (name.ends_with(".PNG") && content != completed.at(name))
            problems.push_back(name + " is not whole");
        if (name.ends_with(".TXT") && content.size() != completed.at(name).size())
            problems.push_back(name + " is not whole");
    }
    for (const auto& [name, content] : after)
        if (!before.contains(name) && !completed.contains(name) && !isLeftByAKill(name))
            problems.push_back("an unknown file " + name + " was left");
    return {std::string(oldDesign ? "old design" : "new design") +
                (oldIndex ? ", old index" : ", new index"),
            problems};
}

// Runs the trials of a scenario side by side, each killed after its own delay.
Outcome runTrials(const Scenario& scenario, unsigned seed) {
    // Whole runs first: their files, and how long they take (the middle of
    // three), which the kill delays are spread over (and a little past); the
    // middle one, so that one run slowed by a busy machine does not spread
    // them past the end of most trials.
    Files completed;
    std::vector<std::chrono::microseconds> durations;
    for (int run = 0; run < 3; ++run) {
        TempDir reference;
        for (const auto& [name, content] : scenario.before)
            writeFile(reference.path() / name, content);
        const auto start = std::chrono::steady_clock::now();
        runToTheEnd(reference.path(), scenario.program, scenario.keys);
        durations.push_back(std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start));
        completed = filesIn(reference.path());
    }
    std::sort(durations.begin(), durations.end());
    const std::chrono::microseconds took = durations[1];

    std::mt19937 generator(seed);
    std::uniform_int_distribution<long> delays(0, took.count() * 3 / 2 + 1000);
    std::vector<std::chrono::microseconds> delayOfTrial;
    for (int i = 0; i < kTrials; ++i)
        delayOfTrial.emplace_back(delays(generator));

    Outcome outcome;
    std::mutex lock;
    std::atomic<int> next = 0;
    auto worker = [&] {
        for (int trial = next++; trial < kTrials; trial = next++) {
            TempDir dir;
            for (const auto& [name, content] : scenario.before)
                writeFile(dir.path() / name, content);
            writeFile(dir.path() / "keys.txt", scenario.keys);
            const KilledRun run = runKilledAfter(dir.path(), scenario.program, delayOfTrial[trial]);
            const Files after = filesIn(dir.path());
            Verdict verdict = scenario.check(after, completed);
            std::vector<std::string>& problems = verdict.problems;
            // The lock went with its holder: it is free at once.
            if (const auto lock = console::FileLock::acquire(dir.path(), scenario.lockFile,
                                                             std::chrono::milliseconds(0));
                !lock)
                problems.push_back("the index's lock cannot be had: " + lock.error().message);
            // Every tenth trial, a whole run after the kill: it clears what
            // the killed run left and ends as a run that was never killed.
            // (In the folder of deleted designs only the next deletion that
            // keeps a design there clears a lock file left.)
            if (trial % 10 == 0) {
                runToTheEnd(dir.path(), scenario.program, scenario.keys);
                for (const auto& [name, content] : filesIn(dir.path()))
                    if (isLeftByAKill(name) && !name.starts_with("BORRADOS/"))
                        problems.push_back("after a whole run, " + name + " is still there");
            }
            std::lock_guard guard(lock);
            outcome.killed += run.killed;
            outcome.killedHoldingLock += run.heldLock;
            for (const std::string& problem : problems)
                outcome.problems.push_back("trial " + std::to_string(trial) + " (killed after " +
                                           std::to_string(delayOfTrial[trial].count()) +
                                           " us): " + problem);
            ++outcome.states[problems.empty() ? verdict.state : "broken"];
        }
    };
    std::vector<std::thread> workers;
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
    for (unsigned i = 0; i < count; ++i)
        workers.emplace_back(worker);
    for (std::thread& w : workers)
        w.join();
    outcome.trials = kTrials;
    return outcome;
}

// The trials of a scenario, in rounds of their own delays until enough of them
// were killed before their end and one at least while holding the lock: how
// long a run takes, and so where its kills fall, drifts on a busy machine.
Outcome runTrialsUntilCovered(const Scenario& scenario) {
    constexpr int kRounds = 4;
    Outcome all;
    for (int round = 0; round < kRounds; ++round) {
        Outcome one = runTrials(scenario, kSeed + static_cast<unsigned>(round));
        all.trials += one.trials;
        all.killed += one.killed;
        all.killedHoldingLock += one.killedHoldingLock;
        all.problems.insert(all.problems.end(), one.problems.begin(), one.problems.end());
        for (const auto& [state, count] : one.states)
            all.states[state] += count;
        if (all.killed > all.trials / 4 && all.killedHoldingLock > 0)
            break;
    }
    return all;
}

void expectSound(const Outcome& outcome) {
    EXPECT_GT(outcome.killed, outcome.trials / 4) << "too few trials were killed before their end";
    EXPECT_GT(outcome.killedHoldingLock, 0) << "no trial was killed while holding the lock";
    for (const std::string& problem : outcome.problems)
        ADD_FAILURE() << problem;
    std::string states;
    for (const auto& [state, count] : outcome.states)
        states += state + ": " + std::to_string(count) + "  ";
    std::cout << outcome.trials << " trials, " << outcome.killed << " killed before their end ("
              << outcome.killedHoldingLock << " holding the index's lock); " << states << "\n";
}

// The directory after a designer saved designs A and TR1, as a designer's
// trials find it.
Files savedBefore(const std::string& program, const std::string& designA,
                  const std::string& designTR1) {
    TempDir dir;
    runToTheEnd(dir.path(), program, designA + "<F2>\nA\n");
    runToTheEnd(dir.path(), program, designTR1 + "<F2>\nTR1\n");
    Files files = filesIn(dir.path());
    files.erase("keys.txt");
    return files;
}

// A designer's trial: a new design, its sheet (F12) and its save over TR1.
Scenario savingScenario(const std::string& program, const designer::DesignIndex& index,
                        const std::string& designA, const std::string& oldTR1,
                        const std::string& newTR1,
                        std::function<bool(const std::string&)> readsWhole) {
    Scenario s;
    s.program = program;
    s.lockFile = index.lockName();
    s.before = savedBefore(program, designA, oldTR1);
    s.keys = newTR1 + "<F12>\n<F2>\nTR1\n";
    const SavedDesignCheck design{index, "TR1" + std::string(index.extension()), readsWhole};
    s.check = [design, before = s.before](const Files& after, const Files& completed) {
        return stateOfSave(design, before, after, completed);
    };
    return s;
}

TEST(CrashSafety, TapoptSavingKilledAtRandomMomentsLeavesOnlyAllowedStates) {
    const Scenario s = savingScenario(
        "tapopt", designer::kAutotransformerIndex, "500\n10\n1.2\n3\n50\n220\n240\n0\n10\n2\n",
        "200\n10\n1.2\n3\n50\n220\n240\n0\n10\n2\n",
        "500\n10\n1.2\n3\n50\n100\n120\n140\n160\n180\n200\n220\n240\n10\n2\n",
        [](const std::string& text) { return autoxf::readTapDesignFile(text).has_value(); });
    ASSERT_TRUE(s.before.contains("TR1.ARF"));
    expectSound(runTrialsUntilCovered(s));
}

TEST(CrashSafety, XfoptSavingKilledAtRandomMomentsLeavesOnlyAllowedStates) {
    const Scenario s = savingScenario(
        "xfopt", designer::kTransformerIndex, "220\n12\n1.5\n3\n50\n12\n0\n2\n2\n1\n",
        "220\n12\n1.5\n3\n50\n24\n0\n1\n2\n1\n", "220\n12\n1.5\n3\n50\n12\n6\n0\n2\n1\n2\n1\n",
        [](const std::string& text) { return xformer::readXfDesignFile(text).has_value(); });
    ASSERT_TRUE(s.before.contains("TR1.TRF"));
    expectSound(runTrialsUntilCovered(s));
}

TEST(CrashSafety, TapfilesDeletingKilledAtRandomMomentsLeavesOnlyAllowedStates) {
    Scenario s;
    s.program = "tapfiles";
    s.lockFile = designer::kAutotransformerIndex.lockName();
    {
        TempDir dir;
        for (const char* name : {"A", "B", "C"})
            runToTheEnd(dir.path(), "tapopt",
                        std::string("500\n10\n1.2\n3\n50\n220\n240\n0\n10\n2\n<F2>\n") + name +
                            "\n");
        s.before = filesIn(dir.path());
        s.before.erase("keys.txt");
    }
    ASSERT_EQ(s.before.size(), 4u);
    s.keys = "<F3>\nB\n";
    s.check = [before = s.before](const Files& after, const Files& completed) {
        std::vector<std::string> problems;
        const auto found = [&](const std::string& name) { return after.contains(name); };
        if (!found("AUTOTR.NOM"))
            return Verdict{"broken", {"the index is gone"}};
        const std::string& index = after.at("AUTOTR.NOM");
        const bool oldIndex = index == before.at("AUTOTR.NOM");
        if (!oldIndex && index != completed.at("AUTOTR.NOM"))
            problems.push_back("the index is neither the old nor the new one");
        if (oldIndex && !found("B.ARF"))
            problems.push_back("B.ARF is gone while the index still names it");
        // B is never lost: it stays, or stands whole in the folder of deleted designs.
        const std::string keptB = "BORRADOS/B.ARF";
        if (found("B.ARF") == found(keptB))
            problems.push_back("B.ARF is not in exactly one of its two places");
        for (const std::string name : {"A.ARF", "B.ARF", "C.ARF"})
            if (found(name) && after.at(name) != before.at(name))
                problems.push_back(name + " was changed");
        if (found(keptB) && after.at(keptB) != before.at("B.ARF"))
            problems.push_back(keptB + " is not B.ARF as it was");
        // Its entry there comes only with it.
        if (found("BORRADOS/AUTOTR.NOM") &&
            (after.at("BORRADOS/AUTOTR.NOM") != "B       .ARF\r\n" || !found(keptB)))
            problems.push_back("the index of BORRADOS is not the entry of B alone");
        for (const char* name : {"A.ARF", "C.ARF"})
            if (!found(name))
                problems.push_back(std::string(name) + " was lost");
        for (const std::string& line : designer::DesignIndex::linesOf(index)) {
            const std::string file =
                designer::kAutotransformerIndex.fileName(designer::DesignIndex::entryOfLine(line));
            if (!file.empty() &&
                (!found(file) || !autoxf::readTapDesignFile(after.at(file)).has_value()))
                problems.push_back("the index names " + file + ", which is not there whole");
        }
        // The temporary index of a deletion may be left, as anything of ours,
        // here and in the folder of deleted designs, made before the index
        // changed.
        for (const auto& [name, content] : after)
            if (!before.contains(name) && name != "keys.txt" && name != "AUTOTR1.NOM" &&
                name != "BORRADOS/AUTOTR1.NOM" && !completed.contains(name) &&
                !isLeftByAKill(name) &&
                !(name.starts_with("BORRADOS/") && isLeftByAKill(name.substr(9))))
                problems.push_back("an unknown file " + name + " was left");
        return Verdict{std::string(oldIndex ? "old index" : "new index") +
                           (found("B.ARF")                 ? ", B.ARF in place"
                            : found("BORRADOS/AUTOTR.NOM") ? ", B.ARF kept aside"
                                                           : ", B.ARF moved, not yet listed"),
                       problems};
    };
    expectSound(runTrialsUntilCovered(s));
}

} // namespace
