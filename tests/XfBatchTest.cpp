// The batch of transformer designs: its columns, its checks and its lines,
// against what the screens compute for the same inputs.
#include "XfBatch.h"
#include "BatchChecks.h"
#include "XfScripts.h"

using testing_support::runScript;

namespace {

// Feeds comma-separated design lines to the batch and compares the result with the design that the
// screens compute from the same inputs typed as keys. A run takes a header line and any design
// lines; its output lines are split into cells and matched by position with values read from a
// design record. A refused line shows in the collected errors while the others are still designed,
// whereas a refused header gives one error for the batch. The two runs bind a different design
// kind to the same function, so a case picks balanced or standard lamination by naming one.
const BatchRun xfopt = std::bind_front(xformer::runXfBatch, designer::kBalancedDesign);
const BatchRun xflam = std::bind_front(xformer::runXfBatch, designer::kStandardLaminationDesign);

const std::string kHeader =
    "Ep,B,Ph,Di,Fr,Es1,Es2,Es3,Es4,Es5,Es6,Es7,Is1,Is2,Is3,Is4,Is5,Is6,Is7,$Cu,$Fe\n";

// The inputs must stand in the order of the header's columns, because cells are compared by
// position. Secondaries are numbered from 1, so element 0 of both arrays is skipped.
std::vector<float> savedValues(const xformer::XfDesign& d) {
    std::vector<float> inputs = {d.primaryVoltage, d.fluxDensity, d.ironLossFactor,
                                 d.currentDensity, d.frequency};
    inputs.insert(inputs.end(), d.secondaryVoltage.begin() + 1, d.secondaryVoltage.end());
    inputs.insert(inputs.end(), d.secondaryCurrent.begin() + 1, d.secondaryCurrent.end());
    inputs.insert(inputs.end(), {d.copperPrice, d.ironPrice});
    return withSavedResults(d, inputs);
}

TEST(XfBatch, EachLineIsTheDesignTheScreensCompute) {
    // Each line and its keys hold the same inputs, but the keys stop the secondaries with a single
    // 0 where the line fills all seven columns. The end is only a prefix: "balanced," leaves the
    // number of passes open.
    const struct {
        const char* name;
        const BatchRun& batch;
        testing_support::Factory screens;
        std::string line, keys, end;
    } cases[] = {
        {"the 220 V design", xfopt, makeXfopt, "220,12,1.5,3,50,12,0,0,0,0,0,0,2,0,0,0,0,0,0,2,1",
         k220VDesign, "balanced,6"},
        {"the 120 V design", xfopt, makeXfopt, "120,12,1.5,3,60,12,0,0,0,0,0,0,3,0,0,0,0,0,0,2,1",
         k120VDesign, "balanced,1"},
        {"9660 W on columns", xfopt, makeXfopt,
         "220,12,1.5,3,50,230,0,0,0,0,0,0,40,0,0,0,0,0,0,2,1", k9660WDesign, "balanced,258"},
        {"three secondaries", xfopt, makeXfopt,
         "230,11,1.3,2.5,50,24,12,6,0,0,0,0,3,1.5,0.5,0,0,0,0,5,2",
         "230\n11\n1.3\n2.5\n50\n24\n12\n6\n0\n3\n1.5\n0.5\n5\n2\n", "balanced,"},
        {"thick wire", xfopt, makeXfopt, "220,12,1.5,1,50,12,0,0,0,0,0,0,2,0,0,0,0,0,0,2,1",
         kThickWireDesign, "no lamination fits,1"},
        {"the 220 V design on a lamination", xflam, makeXflam,
         "220,12,1.5,3,50,12,0,0,0,0,0,0,2,0,0,0,0,0,0,2,1", k220VDesign, "direct,1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Batch b = run(c.batch, kHeader + c.line + "\n");
        EXPECT_EQ(b.allDesigned, true);
        EXPECT_EQ(b.errors, "");
        const std::vector<std::string> lines = designLines(b);
        ASSERT_EQ(lines.size(), 1u);
        // The scripted run is a temporary and designOf refers into its program, so the values are
        // copied out within this one expression. A reference kept past it would dangle.
        const std::vector<float> values = savedValues(designOf(runScript(c.screens, c.keys)));
        const std::vector<std::string> line = cells(lines[0]);
        expectCellsHold(line, values);
        ASSERT_EQ(line.size(), values.size() + 2);
        // Behind the values come the end and the passes: "balanced" and "6" join to "balanced,6",
        // cut to the length of the expected text.
        EXPECT_EQ((line[values.size()] + "," + line.back()).substr(0, c.end.size()), c.end);
    }
}

TEST(XfBatch, TheHeaderNamesThePrimaryAndSecondaries) {
    const std::string header = splitLines(run(xflam, kHeader).out)[0];
    // The output repeats the input columns first; the size less 1 drops the newline of kHeader so
    // that ",turns1," can follow.
    EXPECT_TRUE(header.starts_with(kHeader.substr(0, kHeader.size() - 1) + ",turns1,"));
    EXPECT_TRUE(header.ends_with(",Perd.Cu,LAM.Nro,Rpr,Rs1,Rs2,Rs3,Rs4,Rs5,Rs6,Rs7,class,end,"
                                 "passes"));
    // Rpr is a column of the output but not an input, so it is refused in a header.
    const Batch b = run(xfopt, "Ep,B,Ph,Di,Fr,Es1,Is1,Rpr\n");
    EXPECT_EQ(b.error, "batch header: unknown column 'Rpr' (the columns are Ep B Ph Di Fr Es1 "
                       "Es2 Es3 Es4 Es5 Es6 Es7 Is1 Is2 Is3 Is4 Is5 Is6 Is7 $Cu $Fe)");
}

TEST(XfBatch, ARefusedLineIsNamedAndTheRestIsDesigned) {
    // Ep, Di, Es1 and Is1 must be above 0, while Es2 and Is2 may be 0 and are refused only below
    // it. In the last case 3.4e38 is still a finite float, but 3.4e38 V x 2 A overflows, so a
    // result is named instead of an input.
    const struct {
        const BatchRun& batch;
        std::string line, error;
    } cases[] = {
        {xfopt, "0,12,1.5,3,50,12,0,0,0,0,0,0,2,0,0,0,0,0,0,2,1", "Ep: must be above 0"},
        {xfopt, "220,12,1.5,-3,50,12,0,0,0,0,0,0,2,0,0,0,0,0,0,2,1", "Di: must be above 0"},
        {xflam, "220,12,1.5,3,50,0,0,0,0,0,0,0,2,0,0,0,0,0,0,2,1", "Es1: must be above 0"},
        {xfopt, "220,12,1.5,3,50,12,-6,0,0,0,0,0,2,0,0,0,0,0,0,2,1", "Es2: must not be negative"},
        {xfopt, "220,12,1.5,3,50,12,6,0,0,0,0,0,0,0,0,0,0,0,0,2,1", "Is1: must be above 0"},
        {xflam, "220,12,1.5,3,50,12,6,0,0,0,0,0,2,-1,0,0,0,0,0,2,1", "Is2: must not be negative"},
        {xfopt, "220,12,1.5,3,50,12,0,0,0,0,0,0,2,0,0,0,0,0,0,2,1.0.0", "$Fe: not a number"},
        // What the screens would not save, for the value they would name first.
        {xfopt, "220,12,1.5,3,50,3.4e38,0,0,0,0,0,0,2,0,0,0,0,0,0,2,1",
         "diameter1: not a finite number"},
    };
    const std::string good = "220,12,1.5,3,50,12,6,0,0,0,0,0,2,0,0,0,0,0,0,2,1\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Batch b = run(c.batch, kHeader + good + c.line + "\n" + good);
        EXPECT_EQ(b.allDesigned, false);
        EXPECT_EQ(b.errors, "line 3: " + c.error + "\n");
        const std::vector<std::string> lines = designLines(b);
        ASSERT_EQ(lines.size(), 2u);
        // Equal lines before and after show that the refused one leaves nothing behind in the next
        // design.
        EXPECT_EQ(lines[0], lines[1]);
    }
}

TEST(XfBatch, AZeroEndsTheSecondariesAndTheirCurrents) {
    const struct {
        const BatchRun& batch;
        std::string ended, alone;
    } cases[] = {
        // The currents of the secondaries after the list has ended are not taken.
        {xfopt, "220,12,1.5,3,50,12,0,24,0,0,0,0,2,5,7,0,0,0,0,2,1",
         "220,12,1.5,3,50,12,0,0,0,0,0,0,2,0,0,0,0,0,0,2,1"},
        {xflam, "220,12,1.5,3,50,12,6,0,9,0,0,0,2,1,4,4,0,0,0,2,1",
         "220,12,1.5,3,50,12,6,0,0,0,0,0,2,1,0,0,0,0,0,2,1"},
        // A missing column holds 0: one secondary given, the rest absent.
        {xfopt, "Ep,B,Ph,Di,Fr,Es1,Is1,$Cu,$Fe\n220,12,1.5,3,50,12,2,2,1",
         "220,12,1.5,3,50,12,0,0,0,0,0,0,2,0,0,0,0,0,0,2,1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ended);
        // A case with its own header runs alone; the others put the ended line and its plain
        // equivalent under kHeader in one batch.
        const std::string first = c.ended.starts_with("Ep") ? c.ended : kHeader + c.ended;
        const std::string second = c.ended.starts_with("Ep") ? "" : c.alone + "\n";
        const Batch b = run(c.batch, first + "\n" + second);
        EXPECT_EQ(b.allDesigned, true) << b.errors;
        const std::vector<std::string> lines = designLines(b);
        ASSERT_GE(lines.size(), 1u);
        // The inputs come back as they were taken: 24 V given after the 0 is printed as 0.
        EXPECT_TRUE(lines[0].starts_with(c.alone + ",")) << lines[0];
        EXPECT_EQ(lines.front(), lines.back());
    }
}

} // namespace
