// The batch read as it comes and designed on several threads: pieces of any
// size, the line ends spreadsheets write, lines too long, and the output the
// same in the same order whatever the number of threads.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <streambuf>
#include <thread>

#include "BatchChecks.h"
#include "TapBatch.h"
#include "TapDesignFile.h"
#include "TapProgram.h"
#include "XfBatch.h"

namespace {

// Binding the design kind leaves the four arguments of BatchRun, so run() can drive either family.
const BatchRun tapopt = std::bind_front(autoxf::runTapBatch, autoxf::kBalancedDesign);
const BatchRun xflam = std::bind_front(xformer::runXfBatch, designer::kStandardLaminationDesign);

const std::string kHeader = "W,B,Ph,Di,Fr,Ee1,Ee2,Ee3,Ee4,Ee5,Ee6,Ee7,Ee8,$Cu,$Fe\n";
constexpr std::size_t kLimit = designer::BatchLines::kLineLimit;

// Many lines, more than a piece holds: designs of several powers, with
// refused lines, blank lines and lines that give no finite design among them.
std::string mixedLines(int count) {
    std::string text = kHeader;
    for (int i = 1; i <= count; ++i) {
        if (i % 97 == 0)
            text += "\n";
        else if (i % 41 == 0)
            text += "500,10,1.2,3,50,220,220,0,0,0,0,0,0,10,2\n";
        else if (i % 59 == 0)
            text += "1e-45,10,1.2,3,50,220,240,0,0,0,0,0,0,10,2\n";
        else
            text += std::to_string(20 + 37 * i) + ",10,1.2,3,50,110," +
                    std::to_string(120 + i % 200) + ",0,0,0,0,0,0,10,2\n";
    }
    return text;
}

TEST(BatchStream, AnyReadSizeAndAnyNumberOfThreadsGiveTheSameOutput) {
    const std::string text = mixedLines(1500);
    const Batch whole = run(tapopt, text);
    ASSERT_EQ(whole.allDesigned, false);
    // Of 1500 lines, 15 are blank, 36 have Ee2 equal to Ee1 and 25 have the tiny power, which
    // leaves 1424 ordinary ones.
    ASSERT_GT(designLines(whole).size(), 1300u);
    EXPECT_EQ(whole.errors.substr(0, 36), "line 42: Ee2: must be above Ee1\nline");
    // Reads of 1, 7 and 13 bytes cut lines and numbers at arbitrary places, while SIZE_MAX leaves
    // the size to the room the batch offers.
    const struct {
        unsigned jobs;
        std::size_t readSize;
    } cases[] = {{1, 1}, {1, 7}, {1, 4096}, {2, SIZE_MAX}, {3, 13}, {8, 4096}, {16, SIZE_MAX}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.jobs) + " jobs, reads of " + std::to_string(c.readSize));
        const Batch b = run(tapopt, text, c.jobs, c.readSize);
        EXPECT_EQ(b.allDesigned, false);
        // Compared as a plain truth value, so a failure does not print two outputs of over a
        // thousand lines.
        EXPECT_TRUE(b.out == whole.out);
        EXPECT_EQ(b.errors, whole.errors);
    }
}

TEST(BatchStream, LinesEndAsASpreadsheetEndsThem) {
    const std::string line = "500,10,1.2,3,50,220,240,0,0,0,0,0,0,10,2";
    // Ee2 is 20, below the 220 of Ee1. As the middle line it shows through its number whether the
    // line ends before it were counted rightly.
    const std::string bad = "500,10,1.2,3,50,220,20,0,0,0,0,0,0,10,2";
    const Batch plain = run(tapopt, kHeader + line + "\n" + bad + "\n" + line + "\n");
    ASSERT_EQ(designLines(plain).size(), 2u);
    ASSERT_EQ(plain.errors, "line 3: Ee2: must be above Ee1\n");
    std::string crHeader = kHeader;
    crHeader.back() = '\r';
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"CR LF", kHeader.substr(0, kHeader.size() - 1) + "\r\n" + line + "\r\n" + bad + "\r\n" +
                      line + "\r\n"},
        {"a lone CR", crHeader + line + "\r" + bad + "\r" + line + "\r"},
        {"a lone CR and no end", crHeader + line + "\r" + bad + "\r" + line},
        {"mixed", crHeader + line + "\r\n" + bad + "\n" + line + "\r"},
        {"a byte-order mark", "\xEF\xBB\xBF" + kHeader + line + "\n" + bad + "\n" + line + "\n"},
        {"a byte-order mark and CR", "\xEF\xBB\xBF" + crHeader + line + "\r" + bad + "\r" + line},
    };
    for (const auto& c : cases)
        for (const std::size_t readSize : {SIZE_MAX, std::size_t{1}, std::size_t{2}}) {
            SCOPED_TRACE(std::string(c.name) + ", reads of " + std::to_string(readSize));
            const Batch b = run(tapopt, c.text, 1, readSize);
            EXPECT_EQ(b.error, "");
            EXPECT_EQ(b.out, plain.out);
            EXPECT_EQ(b.errors, plain.errors);
        }
    // A blank line between two CRs is a line of its own, and counted.
    EXPECT_EQ(run(tapopt, crHeader + line + "\r\r" + bad + "\r").errors,
              "line 4: Ee2: must be above Ee1\n");
    // The mark is taken only before the first name.
    EXPECT_EQ(run(tapopt, kHeader + "\xEF\xBB\xBF" + line + "\n").errors,
              "line 2: W: not a number\n");
}

// The limit applies to the text without its line end: padding to exactly kLimit is accepted, one
// blank more is refused. A refused line keeps its number, so the lines after it are still counted
// correctly.
TEST(BatchStream, ALineLongerThanOneMebibyteIsRefusedAndTheRestGoesOn) {
    const std::string line = "500,10,1.2,3,50,220,240,0,0,0,0,0,0,10,2";
    const Batch one = run(tapopt, kHeader + line + "\n");
    const std::string designed = designLines(one).at(0);
    const struct {
        const char* name;
        std::string text, errors;
        // The number of designs expected, not of lines given.
        std::size_t lines;
    } cases[] = {
        {"the limit itself", kHeader + line + std::string(kLimit - line.size(), ' ') + "\n" + line,
         "", 2},
        {"one more", kHeader + line + std::string(kLimit + 1 - line.size(), ' ') + "\r\n" + line,
         "line 2: longer than 1 MiB\n", 1},
        {"three mebibytes", kHeader + std::string(3 * kLimit, '7') + "\n" + line + "\n",
         "line 2: longer than 1 MiB\n", 1},
        {"without an end", kHeader + line + "\n" + std::string(3 * kLimit, '7'),
         "line 3: longer than 1 MiB\n", 1},
        {"two in turn",
         kHeader + std::string(kLimit + 9, '7') + "\r" + std::string(2 * kLimit, ',') + "\n" +
             line + "\n",
         "line 2: longer than 1 MiB\nline 3: longer than 1 MiB\n", 1},
    };
    for (const auto& c : cases)
        for (const unsigned jobs : {1u, 4u}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(jobs) + " jobs");
            // At 100000 bytes a read, a line over the limit arrives in at least eleven reads, so
            // its excess must be skipped across reads until its end appears.
            const Batch b = run(tapopt, c.text, jobs, 100000);
            EXPECT_EQ(b.errors, c.errors);
            EXPECT_EQ(b.allDesigned, c.errors.empty());
            const std::vector<std::string> lines = designLines(b);
            ASSERT_EQ(lines.size(), c.lines);
            // The good line must give the same design as when it stands alone, so nothing of the
            // refused line may leak into it.
            EXPECT_EQ(lines.back(), designed);
        }
}

// A bad header fails the whole batch through `error`, unlike a bad line, which only adds to
// `errors`. The quote stops after 40 characters and gives the full length, so the message stays
// short.
TEST(BatchStream, AHeaderTooLongOrUnknownIsQuotedShortly) {
    const std::string name(100000, 'Q');
    const Batch unknown = run(xflam, "Ep,B," + name + "\n");
    EXPECT_EQ(unknown.error, "batch header: unknown column '" + std::string(40, 'Q') +
                                 "...' (100000 characters) (the columns are Ep B Ph Di Fr Es1 "
                                 "Es2 Es3 Es4 Es5 Es6 Es7 Is1 Is2 Is3 Is4 Is5 Is6 Is7 $Cu $Fe)");
    const Batch tooLong = run(xflam, "Ep,B," + std::string(2 * kLimit, ' ') + "\n");
    EXPECT_EQ(tooLong.error, "batch header: longer than 1 MiB");
    EXPECT_EQ(tooLong.out, "");
}

// The worker is called directly with numbered lines, which avoids feeding billions of them. Cut to
// 32 bits, 2^32 + 5 would print as 5, and 2^31 + 1 would turn negative in a signed int.
TEST(BatchStream, LineNumbersCountPastThirtyTwoBits) {
    const std::vector<std::string_view> inputs =
        designer::batchInputColumns<autoxf::TapDesign>(autoxf::kTapFileValues);
    const auto header = designer::BatchHeader::read("W,B", inputs);
    ASSERT_TRUE(header);
    designer::BatchWorker<autoxf::TapDesigner, autoxf::kTapFileValues> worker(
        *header, inputs, autoxf::kBalancedDesign);
    designer::BatchSlot slot;
    // The final true marks the line as too long, so it is answered with a message and no design.
    // Messages follow the order within the piece, not the order of the numbers.
    slot.piece.lines.push_back({(std::uint64_t{1} << 32) + 5, 0, 0, true});
    slot.piece.lines.push_back({(std::uint64_t{1} << 31) + 1, 0, 0, true});
    worker(slot);
    EXPECT_EQ(slot.errors, "line 4294967301: longer than 1 MiB\n"
                           "line 2147483649: longer than 1 MiB\n");
    EXPECT_FALSE(slot.allDesigned);
}

// An output kept in a buffer, as standard output through a pipe is, that
// counts the lines that left it (flushed or pushed out), from any thread.
class CountingOutput : public std::streambuf {
  public:
    CountingOutput() { setp(buffer_, buffer_ + sizeof buffer_); }
    std::size_t lines() const { return lines_; }

  protected:
    // Counts the line ends waiting in the buffer, then empties it; the text itself is dropped.
    // Lines written but not yet flushed are therefore missing from lines().
    int sync() override {
        lines_ += static_cast<std::size_t>(std::count(pbase(), pptr(), '\n'));
        setp(buffer_, buffer_ + sizeof buffer_);
        return 0;
    }
    // Called when the buffer is full. It must be emptied before sputc stores the character, or
    // sputc would call overflow again without end.
    int_type overflow(int_type c) override {
        sync();
        if (c != traits_type::eof())
            sputc(static_cast<char>(c));
        return traits_type::not_eof(c);
    }

  private:
    char buffer_[1 << 16];
    // Atomic because the reading callback polls it while another thread may be writing.
    std::atomic<std::size_t> lines_ = 0;
};

TEST(BatchStream, EachLineIsAnsweredBeforeTheNextComes) {
    const std::string line = "500,10,1.2,3,50,220,240,0,0,0,0,0,0,10,2\n";
    for (const unsigned jobs : {1u, 4u}) {
        SCOPED_TRACE(std::to_string(jobs) + " jobs");
        CountingOutput counted;
        std::ostream out(&counted);
        std::ostringstream errors;
        int given = 0;
        bool answered = true;
        // As through a pipe: the next line is written only once the lines
        // before have their designs (the header's line included).
        const designer::BatchRead read = [&](char* into, std::size_t) -> std::ptrdiff_t {
            // Each read waits at most ten seconds, so a batch that holds back its output fails the
            // test instead of hanging it.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (counted.lines() < static_cast<std::size_t>(given) &&
                   std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Needs exact equality: fewer lines mean an answer was held back, more mean something
            // extra was written. One miss keeps `answered` false for good.
            answered = answered && counted.lines() == static_cast<std::size_t>(given);
            // After the header and four designs, a read of 0 bytes ends the input.
            if (given == 5)
                return 0;
            const std::string& next = given++ == 0 ? kHeader : line;
            std::memcpy(into, next.data(), next.size());
            return static_cast<std::ptrdiff_t>(next.size());
        };
        const auto designed = tapopt(read, out, errors, jobs);
        ASSERT_TRUE(designed);
        EXPECT_TRUE(*designed);
        EXPECT_TRUE(answered);
        EXPECT_EQ(counted.lines(), 5u);
    }
}

} // namespace
