// Several real programs saving and deleting in one directory at once: every
// save's entry stays in the index, no deleted entry comes back, and every
// design file the index names is whole.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "DesignIndex.h"
#include "ScriptedRun.h"

using testing_support::ChildProcess;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// The 500 W autotransformer and the 220 V transformer of one 12 V secondary.
const std::string k500WDesign = "500\n10\n1.2\n3\n50\n220\n240\n0\n10\n2\n";
const std::string k220VDesign = "220\n12\n1.5\n3\n50\n12\n0\n2\n2\n1\n";

// A program of the suite run on a key script, in the directory of the run,
// its output kept beside its keys.
struct Run {
    std::string program;
    std::string keys;
};

// Starts every run at once in `dir` and waits for them all; what each
// printed, then its screen at the end, in the order given.
std::vector<std::string> runTogether(const TempDir& dir, const TempDir& scratch,
                                     const std::vector<Run>& runs) {
    std::vector<std::unique_ptr<ChildProcess>> children;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::string n = std::to_string(i);
        scratch.write("keys" + n, runs[i].keys);
        children.push_back(std::make_unique<ChildProcess>(
            std::vector<std::string>{std::string(SUITE_BIN_DIR) + "/" + runs[i].program, "--keys",
                                     (scratch.path() / ("keys" + n)).string(), "--screen",
                                     (scratch.path() / ("screen" + n)).string()},
            dir.path(), std::vector<std::string>{}, scratch.path() / ("out" + n)));
    }
    std::vector<std::string> outputs;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::string n = std::to_string(i);
        const auto status = children[i]->waitFor(std::chrono::seconds(60));
        outputs.push_back(scratch.read("out" + n) +
                          (status ? "status " + std::to_string(*status) : "still running") + "\n" +
                          scratch.read("screen" + n));
    }
    return outputs;
}

// The keys that save the design of `design` as `name`, then end the program
// with the key after the save.
std::string saveKeys(const std::string& design, const std::string& name) {
    return design + "<F2>\n" + name + "\n\n";
}

// Whether a run of `saveKeys` saved and ended as a save ends.
bool savedAndEnded(const std::string& outputAndScreen) {
    return outputAndScreen.find("end: exit\nstatus 0\n") != std::string::npos &&
           outputAndScreen.find(" GUARDADO EN ") != std::string::npos;
}

// Whether the archive's run ended waiting for keys with no notice shown.
bool deletedQuietly(const std::string& outputAndScreen) {
    return outputAndScreen.find("end: keys\nstatus 0\n") != std::string::npos &&
           outputAndScreen.find("PUDO") == std::string::npos &&
           outputAndScreen.find("EN USO") == std::string::npos;
}

// How many times each entry stands in the index.
std::map<std::string, int> entryCounts(const designer::DesignIndex& index, const fs::path& dir) {
    std::map<std::string, int> counts;
    for (const std::string& entry : index.readEntries(dir))
        ++counts[entry];
    return counts;
}

// Of a directory after the runs: the design files the index names that are
// not one of `designs` byte for byte, and what of ours was left behind.
std::vector<std::string> tornOrLeft(const designer::DesignIndex& index, const TempDir& dir,
                                    const std::vector<std::string>& designs) {
    std::vector<std::string> problems;
    for (const std::string& entry : index.readEntries(dir.path())) {
        const std::string file = index.fileName(entry);
        const std::string content = dir.read(file);
        if (std::find(designs.begin(), designs.end(), content) == designs.end())
            problems.push_back(file + " is missing or not a whole design");
    }
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".~") || name == "AUTOTR1.NOM" || name.ends_with(".LCK"))
            problems.push_back(name + " was left behind");
    }
    return problems;
}

// The design file a designer writes for its design keys, saved alone.
std::string designFileOf(const std::string& program, const std::string& design,
                         const designer::DesignIndex& index) {
    TempDir dir, scratch;
    runTogether(dir, scratch, {{program, saveKeys(design, "X")}});
    return dir.read("X" + std::string(index.extension()));
}

struct Family {
    const char* name;
    const designer::DesignIndex& index;
    const char* balanced;
    const char* standard;
    std::string design;
    int rounds;
};

// Four designers saving at once, round after round: two under names of their
// own, two under the same name.
TEST(ConcurrentIndex, FourDesignersSavingAtOnceLoseNoEntryAndTearNoFile) {
    const Family families[] = {
        {"autotransformer", designer::kAutotransformerIndex, "tapopt", "taplam", k500WDesign, 200},
        {"transformer", designer::kTransformerIndex, "xfopt", "xflam", k220VDesign, 50},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(f.name);
        const std::vector<std::string> designs = {designFileOf(f.balanced, f.design, f.index),
                                                  designFileOf(f.standard, f.design, f.index)};
        TempDir dir, scratch;
        int unfinished = 0;
        for (int round = 0; round < f.rounds; ++round) {
            const std::string r = std::to_string(round);
            const auto outputs = runTogether(dir, scratch,
                                             {{f.balanced, saveKeys(f.design, "A" + r)},
                                              {f.standard, saveKeys(f.design, "B" + r)},
                                              {f.balanced, saveKeys(f.design, "SAME")},
                                              {f.standard, saveKeys(f.design, "SAME")}});
            unfinished += static_cast<int>(
                std::count_if(outputs.begin(), outputs.end(),
                              [](const std::string& out) { return !savedAndEnded(out); }));
        }
        EXPECT_EQ(unfinished, 0) << "saves that did not end as a save ends";
        const auto counts = entryCounts(f.index, dir.path());
        int lost = 0;
        for (int round = 0; round < f.rounds; ++round)
            for (const char* prefix : {"A", "B"}) {
                const std::string entry = designer::DesignIndex::entryOfLine(
                    f.index.entryText(prefix + std::to_string(round)));
                lost += counts.contains(entry) ? 0 : 1;
                EXPECT_LE(counts.contains(entry) ? counts.at(entry) : 0, 1) << entry;
            }
        EXPECT_EQ(lost, 0) << "of " << 2 * f.rounds << " entries of names of their own";
        const std::string same = designer::DesignIndex::entryOfLine(f.index.entryText("SAME"));
        EXPECT_EQ(counts.contains(same) ? counts.at(same) : 0, 2 * f.rounds);
        for (const std::string& problem : tornOrLeft(f.index, dir, designs))
            ADD_FAILURE() << problem;
    }
}

// The archive deleting a design while a designer saves another, round after
// round: the new entries all stay, the deleted ones never come back.
TEST(ConcurrentIndex, DeletingWhileSavingLosesNoEntryAndBringsNoneBack) {
    constexpr int kRounds = 100;
    const designer::DesignIndex& index = designer::kAutotransformerIndex;
    const std::string design = designFileOf("tapopt", k500WDesign, index);
    TempDir dir, scratch;
    std::string indexText;
    for (int round = 0; round < kRounds; ++round) {
        const std::string name = "D" + std::to_string(round);
        dir.write(name + ".ARF", design);
        indexText += index.entryText(name) + "\r\n";
    }
    dir.write("AUTOTR.NOM", indexText);
    int unfinished = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::string r = std::to_string(round);
        const auto outputs = runTogether(
            dir, scratch,
            {{"tapopt", saveKeys(k500WDesign, "N" + r)}, {"tapfiles", "<F3>\nD" + r + "\n"}});
        unfinished += !savedAndEnded(outputs[0]) + !deletedQuietly(outputs[1]);
    }
    EXPECT_EQ(unfinished, 0);
    const auto counts = entryCounts(index, dir.path());
    int lost = 0, back = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::string r = std::to_string(round);
        lost += !counts.contains(designer::DesignIndex::entryOfLine(index.entryText("N" + r)));
        back += counts.contains(designer::DesignIndex::entryOfLine(index.entryText("D" + r)));
        EXPECT_FALSE(fs::exists(dir.path() / ("D" + r + ".ARF"))) << r;
    }
    EXPECT_EQ(lost, 0) << "saved entries lost";
    EXPECT_EQ(back, 0) << "deleted entries back";
    for (const std::string& problem : tornOrLeft(index, dir, {design}))
        ADD_FAILURE() << problem;
}

} // namespace
