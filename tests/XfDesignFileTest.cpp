/*
 * Checks the text form of a design in both directions: a record is written as lines of
 * space-separated items, and the text is read back into a record or an error that names the bad
 * item. The record is filled by hand, so these tests do not depend on the calculation. One saved
 * text serves as the expected output, as the input to read and, with a piece replaced, as the
 * damaged file.
 */
#include <gtest/gtest.h>

#include "XfDesignFile.h"
#include "XfScripts.h"

using namespace xformer;

namespace {

// The 220 V design balanced at 7.456 cm2, with its results as the calculation stores them.
XfDesign sample() {
    XfDesign d = design220VInputs();
    d.turns = {0, 1106.512f, 60.35521f, 0, 0, 0, 0, 0, 0};
    d.wireDiameter = {0, .25f, .9f, .05f, .05f, .05f, .05f, .05f, .05f};
    d.wireSection = {0, .05f, .65f, .05f, .05f, .05f, .05f, .05f, .05f};
    d.primaryCurrent = .1235279f;
    d.totalPower = 27.88441f;
    d.ironWeight = .9907193f;
    d.copperWeight = .1025813f;
    d.copperArea = 118.0447f;
    d.coreSection = 7.455861f;
    d.core.stackHeight = 3.389028f;
    d.cost = 1.195882f;
    d.ironLoss = 1.486079f;
    d.copperLoss = 1.529057f;
    d.core.laminationNumber = 77;
    d.resistance = {0, 46.41602f, .205197f, 0, 0, 0, 0, 0, 0};
    d.coreClass = 1;
    return d;
}

TEST(XfDesignFile, SevenLinesOfThe220VDesign) {
    const std::string text = xfDesignFileText(sample());
    EXPECT_EQ(text, kSaved220VDesign);
    // The inputs: Ep, B, Ph, Di, Fr, Es1 and six zeros; Is1, six zeros and the
    // prices; the lamination first and the class last on line 7.
    EXPECT_EQ(text.substr(0, text.find("\r\n") + 2),
              " 220  12  1.5  3  50  12  0  0  0  0  0  0 \r\n");
    const auto line2 = text.find("\r\n") + 2;
    EXPECT_EQ(text.substr(line2, text.find("\r\n", line2) + 2 - line2),
              " 2  0  0  0  0  0  0  2  1 \r\n");
    const auto line7 = text.rfind("\r\n", text.size() - 3) + 2;
    EXPECT_EQ(text.substr(line7, 4), " 77 ");
    EXPECT_EQ(text.substr(text.size() - 5), " 1 \r\n");
}

TEST(XfDesignFile, SixtyFiveItemsInLinesOfTwelveNineEightEightEightTenAndTen) {
    const std::string text = xfDesignFileText(sample());
    std::vector<int> counts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        int items = 0;
        // An item starts at a character that is not a space and follows a space or opens the line,
        // so the double spaces between items add nothing to the count.
        for (std::size_t i = start; i < end; ++i)
            items += text[i] != ' ' && (i == start || text[i - 1] == ' ');
        counts.push_back(items);
    }
    // Nothing may follow the last line end.
    EXPECT_EQ(start, text.size());
    EXPECT_EQ(counts, (std::vector<int>{12, 9, 8, 8, 8, 10, 10}));
}

TEST(XfDesignFile, ReadsBackWhatItWrote) {
    const auto back = readXfDesignFile(kSaved220VDesign);
    ASSERT_TRUE(back);
    // The file keeps about seven digits of a value, so the text is compared again after the round
    // trip.
    EXPECT_EQ(xfDesignFileText(*back), kSaved220VDesign);
    EXPECT_EQ(back->primaryVoltage, 220);
    EXPECT_EQ(back->secondaryVoltage[1], 12);
    EXPECT_EQ(back->secondaryCurrent[1], 2);
    EXPECT_EQ(back->copperPrice, 2);
    EXPECT_EQ(back->ironPrice, 1);
    EXPECT_EQ(back->core.laminationNumber, 77);
    EXPECT_EQ(back->coreClass, 1);
}

TEST(XfDesignFile, AStandardLaminationDesignEndsInClassTwo) {
    XfDesign d = sample();
    d.coreClass = 2;
    const std::string text = xfDesignFileText(d);
    EXPECT_EQ(text.substr(text.size() - 5), " 2 \r\n");
    EXPECT_EQ(readXfDesignFile(text)->coreClass, 2);
}

TEST(XfDesignFile, DamageIsReported) {
    const auto cut = readXfDesignFile(" 220  12 \r\n");
    ASSERT_FALSE(cut);
    EXPECT_EQ(cut.error().message, "item 3 is missing or not a number");
    std::string damaged = kSaved220VDesign;
    damaged.replace(damaged.find("1106.512"), 8, "1106x512");
    const auto read = readXfDesignFile(damaged);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().message, "item 22 is missing or not a number");
    std::string badLamination = kSaved220VDesign;
    // 7.5 is a number, so it passes as an item and is refused only because a lamination must be
    // whole.
    badLamination.replace(badLamination.find(" 77 "), 4, " 7.5 ");
    const auto noLamination = readXfDesignFile(badLamination);
    ASSERT_FALSE(noLamination);
    // After the 21 inputs and the 34 values of lines 3 to 6.
    EXPECT_EQ(noLamination.error().message, "item 56 is not a lamination");
    EXPECT_FALSE(readXfDesignFile(""));
}

} // namespace
