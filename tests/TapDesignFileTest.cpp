/*
 * Pins the text format of a saved design and how far a damaged file can still be read.
 * tapDesignFileText writes a record as seven lines of blank-separated numbers. readTapDesignFile
 * returns a new record or an error naming the first bad item, while readTapDesignItems fills a
 * record the caller already holds and reports how many items it took. The tests share one sample
 * record and its saved text, and make the damaged files by editing that text.
 */
#include <gtest/gtest.h>

#include "TapDesignFile.h"
#include "TapScripts.h"

using namespace autoxf;

namespace {

// The 500 W design with its results as the calculation stores them.
TapDesign sample() {
    TapDesign d = design500WInputs();
    // Index 0 is a placeholder: windings are numbered from 1, and the file holds only entries 1 to
    // 8.
    d.turns = {0, 823.2866f, 74.84423f, 0, 0, 0, 0, 0, 0};
    d.wireDiameter = {0, .3f, .95f, .05f, .05f, .05f, .05f, .05f, .05f};
    d.wireSection = {0, .05f, .7f, .05f, .05f, .05f, .05f, .05f, .05f};
    d.primaryCurrent = .2115449f;
    d.totalPower = 47.87884f;
    d.ironWeight = 2.071135f;
    d.copperWeight = .1255327f;
    d.copperArea = 141.6427f;
    d.coreSection = 12.02497f;
    d.core.stackHeight = 4.734242f;
    d.cost = 5.397596f;
    d.ironLoss = 2.485362f;
    d.copperLoss = 2.574839f;
    d.core.laminationNumber = 111;
    d.resistance = {0, 29.92002f, .284747f, 0, 0, 0, 0, 0, 0};
    d.coreClass = 1;
    return d;
}

const char* kSaved500WDesign =
    " 500  10  1.2  3  50  220  240  0  0  0  0  0  0 \r\n"
    " 10  2 \r\n"
    " 823.2866  74.84423  0  0  0  0  0  0 \r\n"
    " .3  .95  .05  .05  .05  .05  .05  .05 \r\n"
    " .05  .7  .05  .05  .05  .05  .05  .05 \r\n"
    " .2115449  47.87884  2.071135  .1255327  141.6427  12.02497  4.734242  5.397596  2.485362 "
    " 2.574839 \r\n"
    " 111  29.92002  .284747  0  0  0  0  0  0  1 \r\n";

TEST(TapDesignFile, SevenLinesOfThe500WDesign) {
    // The lines hold 13, 2, 8, 8, 8, 10 and 9 numbers, the optional class last. Diameters come
    // before sections, and numbers below 1 have no leading zero.
    EXPECT_EQ(tapDesignFileText(sample()), kSaved500WDesign);
}

TEST(TapDesignFile, ReadsBackWhatItWrote) {
    const auto back = readTapDesignFile(kSaved500WDesign);
    ASSERT_TRUE(back);
    // The texts are compared, not the records, because fields such as the loss ratio are not in
    // the file.
    EXPECT_EQ(tapDesignFileText(*back), kSaved500WDesign);
    EXPECT_EQ(back->core.laminationNumber, 111);
    EXPECT_EQ(back->coreClass, 1);
}

TEST(TapDesignFile, ClassIsOptionalAndDamageIsReported) {
    std::string withoutClass = kSaved500WDesign;
    // Removes the class with its own blanks and keeps the line end, so the file stays well formed
    // with 58 items.
    withoutClass.erase(withoutClass.rfind(" 1 \r\n"), 3);
    const auto back = readTapDesignFile(withoutClass);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->coreClass, 0);

    const auto cut = readTapDesignFile(" 500  10 \r\n");
    ASSERT_FALSE(cut);
    EXPECT_EQ(cut.error().message, "item 3 is missing or not a number");
    std::string damaged = kSaved500WDesign;
    // The first turn count is item 16, after 13 inputs and 2 prices. A number with a letter inside
    // is refused whole and not read as 823.
    damaged.replace(damaged.find("823.2866"), 8, "823x2866");
    const auto read = readTapDesignFile(damaged);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().message, "item 16 is missing or not a number");
    std::string badLamination = kSaved500WDesign;
    // Item 50 is a number but not a whole one, which gives a message of its own.
    badLamination.replace(badLamination.find(" 111 "), 5, " 1.5 ");
    const auto noLamination = readTapDesignFile(badLamination);
    ASSERT_FALSE(noLamination);
    EXPECT_EQ(noLamination.error().message, "item 50 is not a lamination");
    EXPECT_FALSE(readTapDesignFile(""));
}

TEST(TapDesignFile, ReadIntoAHeldRecordAsFarAsTheFileIsSound) {
    // A record held from an earlier design: every item the file does not
    // give keeps its value.
    TapDesign held = sample();
    // These three values differ from the saved text, so a field that was read can be told from one
    // that was kept.
    held.tapVoltage[8] = 400;
    held.resistance[2] = 7;
    held.coreClass = 2;
    struct Case {
        std::string content;
        int itemsRead;
        bool damaged;
        bool classRead;
    };
    std::string noClass = kSaved500WDesign;
    noClass.erase(noClass.rfind(" 1 \r\n"), 3);
    std::string twoClasses = kSaved500WDesign;
    twoClasses.replace(twoClasses.rfind(" 1 \r\n"), 5, " 1  3 \r\n");
    std::string badLamination = kSaved500WDesign;
    badLamination.replace(badLamination.find(" 111 "), 5, " 1.5 ");
    const std::string whole = kSaved500WDesign;
    const std::string withoutLineEnd = whole.substr(0, whole.size() - 2);
    // Without the blank after it the class may itself be cut short, so it is not taken. The case
    // before keeps that blank and loses only the line end: its class counts, though the file is
    // still damaged.
    const std::string cutInClass = whole.substr(0, whole.size() - 3);
    const std::string cutInTurns = whole.substr(0, whole.find("2866"));
    // 2.4E+0 would parse as a number, but it ends the text and could be the start of a longer
    // exponent. Only the six items before it count.
    const std::string cutInExponent = " 500  10  1.2  3  50  220  2.4E+0";
    const Case cases[] = {
        {kSaved500WDesign, 58, false, true},
        {withoutLineEnd, 58, true, true},
        {cutInClass, 58, true, false},
        {cutInTurns, 15, true, false},
        {cutInExponent, 6, true, false},
        {noClass, 58, false, false},
        {twoClasses, 58, false, true},
        {" 500  10  1.2 \r\n", 3, true, false},
        {badLamination, 49, true, false},
        {std::string(kSaved500WDesign) + "x\r\n", 58, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.substr(0, 20));
        TapDesign d = held;
        const designer::DesignFileRead read = readTapDesignItems(c.content, d);
        // The class is not counted, so a complete file gives 58 with or without it.
        EXPECT_EQ(read.itemsRead, c.itemsRead);
        EXPECT_EQ(read.damage.has_value(), c.damaged);
        EXPECT_EQ(read.classRead, c.classRead);
        // The eighth tap is item 13 and the second resistance item 52, after the lamination at 50
        // and the first resistance at 51. A file that ends before them must leave the held 400 and
        // 7.
        EXPECT_EQ(d.tapVoltage[8], c.itemsRead >= 13 ? 0.0f : 400.0f);
        EXPECT_EQ(d.resistance[2], c.itemsRead >= 52 ? sample().resistance[2] : 7.0f);
        // The refused 1.5 must not reach the record as 1; the held number stays.
        EXPECT_EQ(d.core.laminationNumber, 111);
    }
    TapDesign d = held;
    readTapDesignItems(twoClasses, d);
    EXPECT_EQ(d.coreClass, 3); // the last class stands
    d = held;
    readTapDesignItems(noClass, d);
    EXPECT_EQ(d.coreClass, 2); // no class in the file: the held one stays
}

} // namespace
