// The batch of autotransformer designs: its header, its checks and its lines,
// against what the screens compute for the same inputs.
#include "TapBatch.h"

#include <algorithm>
#include <bit>
#include <charconv>

#include "BatchChecks.h"
#include "NumberText.h"
#include "ShortestFloat.h"
#include "TapDesignFile.h"
#include "TapScripts.h"

using testing_support::runScript;

namespace {

// Both batches run the same function and differ only in the design bound as its first argument, so
// a case can name either one and be run in the same way.
const BatchRun tapopt = std::bind_front(autoxf::runTapBatch, autoxf::kBalancedDesign);
const BatchRun taplam = std::bind_front(autoxf::runTapBatch, autoxf::kStandardLaminationDesign);

// The fifteen input columns in the order the output also uses: W is cell 0, Ee1 to Ee8 are cells 5
// to 12, $Cu is 13 and $Fe is 14. The newline is part of the text, so a line can be appended
// directly.
const std::string kHeader = "W,B,Ph,Di,Fr,Ee1,Ee2,Ee3,Ee4,Ee5,Ee6,Ee7,Ee8,$Cu,$Fe\n";

std::vector<float> savedValues(const autoxf::TapDesign& d) {
    // The order must be that of kHeader, since the cells are compared by position. Element 0 of
    // tapVoltage is skipped: the taps count from 1, so tapVoltage[1] stands against Ee1.
    std::vector<float> inputs = {d.loadPower, d.fluxDensity, d.ironLossFactor, d.currentDensity,
                                 d.frequency};
    inputs.insert(inputs.end(), d.tapVoltage.begin() + 1, d.tapVoltage.end());
    inputs.insert(inputs.end(), {d.copperPrice, d.ironPrice});
    return withSavedResults(d, inputs);
}

// Each case gives the same inputs twice, as a batch line and as the keys typed at the screens, and
// the two designs must agree. A line fills the unused taps with zeros up to Ee8, while the typed
// list stops at its first 0: four taps are 110, 127, 220, 240 and one 0, then the prices.
TEST(TapBatch, EachLineIsTheDesignTheScreensCompute) {
    const struct {
        const char* name;
        const BatchRun& batch;
        testing_support::Factory screens;
        std::string line, keys, end;
    } cases[] = {
        {"the 500 W design", tapopt, makeTapopt, "500,10,1.2,3,50,220,240,0,0,0,0,0,0,10,2",
         k500WDesign, "balanced,9"},
        {"70 kW on columns", tapopt, makeTapopt, "70000,10,1.2,3,50,220,380,0,0,0,0,0,0,10,2",
         "70000\n10\n1.2\n3\n50\n220\n380\n0\n10\n2\n", "balanced,568"},
        {"four taps", tapopt, makeTapopt, "900,12,1.5,3,60,110,127,220,240,0,0,0,0,8,2",
         "900\n12\n1.5\n3\n60\n110\n127\n220\n240\n0\n8\n2\n", "balanced,"},
        {"a jump across the band", tapopt, makeTapopt, "5,12,1.5,2,400,10,210,0,0,0,0,0,0,10,2",
         "5\n12\n1.5\n2\n400\n10\n210\n0\n10\n2\n", "oscillating,2"},
        {"the 200 W design", taplam, makeTaplam, "200,12,1.5,3,50,110,220,0,0,0,0,0,0,10,2",
         k200WDesign, "direct,1"},
        {"taplam on columns", taplam, makeTaplam, "70000,10,1.2,3,50,220,380,0,0,0,0,0,0,10,2",
         "70000\n10\n1.2\n3\n50\n220\n380\n0\n10\n2\n", "direct,1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Batch b = run(c.batch, kHeader + c.line + "\n");
        // A design that ends as oscillating still counts as designed; only a refused line turns
        // this to false.
        EXPECT_EQ(b.allDesigned, true);
        EXPECT_EQ(b.errors, "");
        const std::vector<std::string> lines = designLines(b);
        ASSERT_EQ(lines.size(), 1u);
        const std::vector<float> values = savedValues(designOf(runScript(c.screens, c.keys)));
        const std::vector<std::string> line = cells(lines[0]);
        expectCellsHold(line, values);
        ASSERT_EQ(line.size(), values.size() + 2);
        // The two cells after the saved values are the end and the number of passes. They are
        // compared as a prefix, so a case that gives just "balanced," leaves the number of passes
        // open.
        EXPECT_EQ((line[values.size()] + "," + line.back()).substr(0, c.end.size()), c.end);
    }
}

TEST(TapBatch, TheHeaderNamesEveryColumn) {
    // A batch with a header and no lines still writes its own header: the fifteen inputs first,
    // then the results. The substr drops the newline of kHeader so that the result names can
    // follow on the same line.
    EXPECT_EQ(splitLines(run(tapopt, kHeader).out),
              std::vector<std::string>{
                  kHeader.substr(0, kHeader.size() - 1) +
                  ",turns1,turns2,turns3,turns4,turns5,turns6,turns7,turns8"
                  ",diameter1,diameter2,diameter3,diameter4,diameter5,diameter6,diameter7,"
                  "diameter8,section1,section2,section3,section4,section5,section6,section7,"
                  "section8,Ipr,Pot,KFe,KCu,SCu,SFe,APILADO,COSTO,Perd.Fe,Perd.Cu,LAM.Nro"
                  ",Rp1,Rp2,Rp3,Rp4,Rp5,Rp6,Rp7,Rp8,class,end,passes"});
}

TEST(TapBatch, ColumnsInAnyOrderAndAMissingColumnHoldsZero) {
    // The reference line has $Fe at 0 because each case below leaves that column out or its cell
    // empty. Equal output also shows that the written columns keep their fixed order whatever
    // order the batch names them in, and that 5e2 is written back as 500.
    const std::string inOrder =
        designLines(run(tapopt, kHeader + "500,10,1.2,3,50,220,240,0,0,0,0,0,0,10,0\n"))[0];
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"reversed", "$Cu,Ee2,Ee1,Fr,Di,Ph,B,W\n10,240,220,50,3,1.2,10,500\n"},
        {"blanks, CR LF and empty lines",
         " Ee1 ,W,B,Ph,Di,Fr,Ee2,$Cu\r\n\r\n 220 ,500,10,1.2,3,50,240,10\r\n\n"},
        {"an empty cell is 0", "W,B,Ph,Di,Fr,Ee1,Ee2,Ee3,$Cu,$Fe\n500,10,1.2,3,50,220,240,,10,\n"},
        {"the exponent form", "W,B,Ph,Di,Fr,Ee1,Ee2,$Cu\n5e2,1E+01,1.2,3,50,2.2e2,240,10\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Batch b = run(tapopt, c.text);
        EXPECT_EQ(b.allDesigned, true) << b.errors;
        ASSERT_EQ(designLines(b).size(), 1u);
        EXPECT_EQ(designLines(b)[0], inOrder);
    }
}

TEST(TapBatch, ACellReadsAsTheDesignFilesNumbers) {
    // Plain digits are read in one sweep (eight bytes at a time when the cell
    // ends within them), anything else as a design file's number: both give
    // the same value, and refuse the same texts, wherever the cell stands.
    const std::string texts[] = {
        "2", "2.", ".5", " 2.5 ", "\t2.5", "002.50", "0.1", "123456789012345", "1234567890123456",
        "0.00000000000001", "1.2345678901234567", "16777217", "3e30", "1e-45", "+2", "-0", ".",
        "2..5", "2 5", "2.5.", " . ", "0x10", "2,",
        // Around the eight bytes read at once.
        "", "1234567", "12345.6", "1.23456", ".123456", "123456.", "0.5", "12.34", "12345678",
        "123456789", "1234.567", "123.4567", "1.234567", "1234567.", ".1234567", ".12345678",
        "1.2345678", "12345.678", "9999999.9", "00000000", "0000000.5", "7 ", " 7", "1.2.3", "12:5",
        "1/2", "5\x01"};
    // Thirteen cells, W to Ee8, so whatever follows is cell 13. Putting "10," in between moves the
    // tested text on to cell 14.
    const std::string prefix = "500,10,1.2,3,50,220,240,0,0,0,0,0,0,";
    // The text as the last cell ($Fe, within the line's last eight bytes) and
    // as the one before it ($Cu, with the rest of the line after it).
    const struct {
        const char* name;
        std::string before, after;
        std::size_t cell;
    } places[] = {{"$Fe", prefix + "10,", "", 14}, {"$Cu", prefix, ",10", 13}};
    for (const auto& place : places) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(std::string(place.name) + " '" + text + "'");
            // An empty cell stands for 0 in a batch, so the expected value is taken from "0"
            // instead of from the empty text.
            const auto expected = console::parseStoredNumber(text.empty() ? "0" : text);
            const Batch b = run(tapopt, kHeader + place.before + text + place.after + "\n");
            if (!expected) {
                // The second form is for the text "2,": its comma makes one more cell, so the line
                // has sixteen values for fifteen columns. That happens in both places, as "10,2,"
                // and as "2,,10".
                EXPECT_TRUE(b.errors == "line 2: " + std::string(place.name) + ": not a number\n" ||
                            b.errors.starts_with("line 2: value 16:"))
                    << b.errors;
                continue;
            }
            ASSERT_EQ(b.errors, "");
            const std::vector<std::string> cellsOf = cells(designLines(b).at(0));
            const std::string& cell = cellsOf.at(place.cell);
            float read = 0;
            std::from_chars(cell.data(), cell.data() + cell.size(), read);
            // Comparing bits tells -0 from 0, which == would not, and allows no rounding
            // difference: 16777217, which no float holds, must come out as 16777216 by either way
            // of reading.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(read),
                      std::bit_cast<std::uint32_t>(static_cast<float>(*expected)));
            if (place.cell == 13) { // the cell after it, read from its start
                EXPECT_EQ(cellsOf.at(14), "10");
            }
        }
    }
}

TEST(TapBatch, AHeaderWithAnUnknownOrRepeatedColumnDesignsNothing) {
    const struct {
        const BatchRun& batch;
        std::string text, error;
    } cases[] = {
        {tapopt, "W,B,Watts\n500,10,1\n",
         "batch header: unknown column 'Watts' (the columns are W B Ph Di Fr Ee1 Ee2 Ee3 Ee4 "
         "Ee5 Ee6 Ee7 Ee8 $Cu $Fe)"},
        {taplam, "W,B,Ep\n500,10,1\n",
         "batch header: unknown column 'Ep' (the columns are W B Ph Di Fr Ee1 Ee2 Ee3 Ee4 "
         "Ee5 Ee6 Ee7 Ee8 $Cu $Fe)"},
        {taplam, "W,B,W\n", "batch header: column 'W' named twice"},
        {tapopt, "", "the batch has no header line"},
        {tapopt, "\n \n", "the batch has no header line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Batch b = run(c.batch, c.text);
        // No value here means the batch was refused as a whole, with the reason in error. That
        // differs from false, which means that some line was refused. Nothing is written in this
        // case, not even the output header.
        EXPECT_FALSE(b.allDesigned.has_value());
        EXPECT_EQ(b.error, c.error);
        EXPECT_EQ(b.out, "");
        EXPECT_EQ(b.errors, "");
    }
}

TEST(TapBatch, ARefusedLineIsNamedAndTheRestIsDesigned) {
    // The checks follow the columns, and each case breaks one rule. A zero at Ee2 is refused
    // because a design needs two taps; from Ee3 on a zero ends the list instead. The 1e-45 case
    // passes the check for above 0 and is refused later, when the computed turns are not finite.
    const struct {
        const BatchRun& batch;
        std::string line, error;
    } cases[] = {
        {tapopt, "abc,10,1.2,3,50,220,240,0,0,0,0,0,0,10,2", "W: not a number"},
        {tapopt, "500,10,1.2,3,50,220,240,0,0,0,0,0,0,10,2x", "$Fe: not a number"},
        {tapopt, "500,10,1.2,3,50,220,240,0,0,0,0,0,0,10,inf", "$Fe: not a number"},
        {tapopt, "0,10,1.2,3,50,220,240,0,0,0,0,0,0,10,2", "W: must be above 0"},
        {taplam, "500,-10,1.2,3,50,220,240,0,0,0,0,0,0,10,2", "B: must be above 0"},
        {tapopt, "500,10,0,3,50,220,240,0,0,0,0,0,0,10,2", "Ph: must be above 0"},
        {tapopt, "500,10,1.2,0,50,220,240,0,0,0,0,0,0,10,2", "Di: must be above 0"},
        {tapopt, "500,10,1.2,3,0,220,240,0,0,0,0,0,0,10,2", "Fr: must be above 0"},
        {tapopt, "500,10,1.2,3,50,0,240,0,0,0,0,0,0,10,2", "Ee1: must be above 0"},
        {tapopt, "500,10,1.2,3,50,220,220,0,0,0,0,0,0,10,2", "Ee2: must be above Ee1"},
        {taplam, "500,10,1.2,3,50,220,0,0,0,0,0,0,0,10,2", "Ee2: must be above Ee1"},
        {tapopt, "500,10,1.2,3,50,110,220,200,0,0,0,0,0,10,2", "Ee3: must be above Ee2"},
        {tapopt, "500,10,1.2,3,50,110,220,230,240,240,0,0,0,10,2", "Ee5: must be above Ee4"},
        {tapopt, "500,10,1.2,3,50,220,240,0,0,0,0,0,0,10", "$Fe: missing"},
        {tapopt, "500,10,1.2,3,50,220,240,0,0,0,0,0,0,10,2,7",
         "value 16: the header has only 15 columns"},
        // What the screens would not save, for the value they would name first.
        {taplam, "1e-45,10,1.2,3,50,220,240,0,0,0,0,0,0,10,2", "turns1: not a finite number"},
        {taplam, "500,10,3.4e38,3,50,220,240,0,0,0,0,0,0,10,2", "Pot: not a finite number"},
        {tapopt,
         "500,10,1.2,3,50,220,240,0,0,0,0,0,0,10,2" +
             std::string(designer::BatchLines::kLineLimit, ' '),
         "longer than 1 MiB"},
    };
    // The copper price of -10 is deliberate: this line must be designed, which shows that the rule
    // of being above 0 does not reach the prices.
    const std::string good = "500,10,1.2,3,50,220,240,0,0,0,0,0,0,-10,2\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The refused line is line 4: an empty line before it counts.
        const Batch b = run(c.batch, kHeader + good + "\n" + c.line + "\n" + good);
        EXPECT_EQ(b.allDesigned, false);
        EXPECT_EQ(b.errors, "line 4: " + c.error + "\n");
        const std::vector<std::string> lines = designLines(b);
        ASSERT_EQ(lines.size(), 2u);
        // The same good line stands before and after the refused one, so equal results show that
        // the refusal left nothing behind that changes the next design.
        EXPECT_EQ(lines[0], lines[1]);
    }
}

TEST(TapBatch, AZeroEndsTheTaps) {
    // The values after the zero are dropped before the check for rising taps. In the first case
    // 380 and 400 at Ee4 and Ee5 vanish; in the second the 90 at Ee5 is below the 240 at Ee3 and
    // still causes no error.
    const struct {
        const BatchRun& batch;
        std::string ended, alone;
    } cases[] = {
        {tapopt, "500,10,1.2,3,50,110,220,0,380,400,0,0,0,10,2",
         "500,10,1.2,3,50,110,220,0,0,0,0,0,0,10,2"},
        {taplam, "500,10,1.2,3,50,110,220,240,0,90,0,0,0,10,2",
         "500,10,1.2,3,50,110,220,240,0,0,0,0,0,10,2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ended);
        const Batch b = run(c.batch, kHeader + c.ended + "\n" + c.alone + "\n");
        EXPECT_EQ(b.allDesigned, true) << b.errors;
        const std::vector<std::string> lines = designLines(b);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], lines[1]);
        // The dropped taps are also written as 0, not as they were read. The added comma makes
        // sure that the last input cell ends there and is not just the start of a longer number.
        EXPECT_EQ(lines[0].substr(0, c.alone.size() + 1), c.alone + ",");
    }
}

TEST(TapBatch, EachLineIsDesignedAsIfItWereAlone) {
    // Whatever the lines before it left in the worker's record: a core of
    // columns (which holds the iron loss of the pass before), a design no
    // lamination takes (which stops before its weights), a refused line.
    const std::string lines[] = {
        "500,10,1.2,3,50,220,240,0,0,0,0,0,0,10,2", "70000,10,1.2,3,50,220,380,0,0,0,0,0,0,10,2",
        "500,10,1.2,0.5,50,220,240,0,0,0,0,0,0,10,2", "900,12,1.5,3,60,110,127,220,240,0,0,0,0,8,2",
        "500,10,1.2,3,50,220,220,0,0,0,0,0,0,10,2"};
    for (const BatchRun* batch : {&tapopt, &taplam}) {
        std::vector<std::string> alone;
        for (const std::string& line : lines) {
            const std::vector<std::string> designed =
                designLines(run(*batch, kHeader + line + "\n"));
            // The empty string marks a line that gives no design, here the one with Ee2 equal to
            // Ee1.
            alone.push_back(designed.empty() ? "" : designed.at(0));
        }
        // The order must start sorted, because next_permutation stops after the last arrangement
        // in rising order. From here it goes through all 5! = 120 orders, for each of the two
        // batches.
        std::vector<int> order = {0, 1, 2, 3, 4};
        do {
            std::string text = kHeader;
            std::vector<std::string> expected;
            for (const int i : order) {
                text += lines[i] + "\n";
                if (!alone[i].empty())
                    expected.push_back(alone[i]);
            }
            SCOPED_TRACE(text);
            // The designs must also come out in the order of their lines, with the refused line
            // leaving no gap.
            EXPECT_EQ(designLines(run(*batch, text)), expected);
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

TEST(TapBatch, NoLaminationFitsIsNamed) {
    for (const BatchRun* batch : {&tapopt, &taplam}) {
        // A design no lamination takes is still a written line with its end named, not an error.
        // The text has no newline at its end, so this also covers a last line that is not
        // terminated.
        const std::vector<std::string> lines =
            designLines(run(*batch, kHeader + "500,10,1.2,0.5,50,220,240,0,0,0,0,0,0,10,2"));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].ends_with(",no lamination fits,1")) << lines[0];
    }
}

// An input is written as its cell, copied, where reading the cell tells that
// it is the text the writer gives its value. Every cell of one to six
// digits and at most one point: each so copied is the writer's text.
TEST(TapBatch, ACellCopiedIsTheWritersText) {
    const std::vector<std::string_view> inputs =
        designer::batchInputColumns<autoxf::TapDesign>(autoxf::kTapFileValues);
    // The batch names two columns only, yet values and texts are indexed by the full list of
    // inputs, so the first cell of each line lands at index 13.
    const auto header = designer::BatchHeader::read("$Cu,$Fe", inputs);
    ASSERT_TRUE(header);
    const std::size_t copper = 13;
    ASSERT_EQ(inputs[copper], "$Cu");
    std::vector<float> values(inputs.size());
    std::vector<designer::CellText> texts(inputs.size());
    long copied = 0;
    std::vector<std::string> differing;
    std::string cell;
    auto check = [&] {
        // The tail puts eight more bytes after the cell, so even a cell of one digit has eight
        // bytes to read from its start. A failed ASSERT leaves only this lambda, and the loops go
        // on to the next cell.
        ASSERT_TRUE(header->readValues(cell + ",1234567", values, texts)) << cell;
        const designer::CellText& text = texts[copper];
        // Length 0 means that the cell was not kept for copying. That is allowed for any cell; the
        // test only forbids keeping one that differs from the writer's text.
        if (text.length == 0)
            return;
        ++copied;
        char written[32];
        const std::string_view shortest(
            written, console::writeShortestFloat(written, values[copper]) - written);
        const std::string_view bytes(reinterpret_cast<const char*>(&text.bytes), text.length);
        // A kept cell must match in three ways: the writer gives the same text, the stored bytes
        // are that text, and the stored bits are those of the value read, which tie the text to
        // its value.
        if (shortest != cell || bytes != cell ||
            text.valueBits != std::bit_cast<std::uint32_t>(values[copper]))
            differing.push_back(cell);
    };
    for (int length = 1; length <= 6; ++length) {
        for (int point = -1; point < length; ++point) { // where the point stands, if anywhere
            int power = 1;
            // A point takes one place from the digits: six bytes give 1000000 cells without a
            // point and 100000 for each of the six places it can have.
            for (int i = 0; i < length - (point >= 0); ++i)
                power *= 10;
            for (int digits = 0; digits < power; ++digits) {
                cell.assign(static_cast<std::size_t>(length), '0');
                int rest = digits;
                // Filled from the right, skipping the point: length 3, point 1 and digits 25 give
                // '5', then the point, then '2', so "2.5". Small numbers keep their leading zeros,
                // as 7 in three places is "007", which brings in cells the writer would spell
                // differently.
                for (int i = length - 1; i >= 0; --i) {
                    if (i == point) {
                        cell[i] = '.';
                        continue;
                    }
                    cell[i] = static_cast<char>('0' + rest % 10);
                    rest /= 10;
                }
                // Length 1 with the point at 0 leaves a point and no digit, which is not a number
                // and would be refused.
                if (cell != ".")
                    check();
            }
        }
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_EQ(differing.size(), 0u) << differing.front();
    // Without this count the test would also pass if no cell was ever copied.
    EXPECT_GT(copied, 80000); // most of those of five bytes or fewer
}

// Cells that are not the writer's text, and inputs the entry rules change,
// are written as their values are; the others as they were read.
TEST(TapBatch, AnInputIsWrittenAsItsValueIs) {
    // Five cells must change: 0500 and 1.50 lose their spare zeros, .5 gains one, 100000 becomes
    // the shorter 1e+05, and the 250 at Ee4 becomes 0 because the zero at Ee3 ends the taps. In
    // that last case the text read is a proper spelling, but of a value the design no longer has.
    const Batch b = run(taplam, kHeader + "0500,10,1.50,3,50,220,240,0,250,0,0,0,0,100000,.5\n");
    ASSERT_EQ(b.errors, "");
    const std::vector<std::string> written = cells(designLines(b).at(0));
    const std::vector<std::string> expected = {"500", "10", "1.5", "3", "50", "220",   "240", "0",
                                               "0",   "0",  "0",   "0", "0",  "1e+05", "0.5"};
    EXPECT_EQ(std::vector<std::string>(written.begin(), written.begin() + 15), expected);
}

} // namespace
