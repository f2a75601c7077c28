#pragma once
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Balancing.h"
#include "BatchLines.h"
#include "Check.h"
#include "DesignFileValues.h"
#include "EntryField.h"
#include "Expected.h"
#include "InOrderWork.h"
#include "ShortestFloat.h"
#include "WindingCalculation.h"
#include "WindingDesign.h"

namespace designer {

// The batch's input columns: the values of a design file's first two lines,
// the family's inputs, in the order of the file and of the entry fields.
template <class Design>
std::vector<std::string_view> batchInputColumns(std::span<const FileValue<Design>> values) {
    std::vector<std::string_view> names;
    for (const FileValue<Design>& value : values)
        if (value.isInput())
            names.push_back(value.column);
    return names;
}

// A line's cell where reading it tells that it is the text the batch writes
// for its value: its bytes from the line (the cell, then what follows it)
// and its length, 0 where that is not known; and its value's bits.
struct CellText {
    std::uint64_t bytes = 0;
    std::uint32_t length = 0;
    std::uint32_t valueBits = 0;
};

// A batch's header: which input each cell of a line fills; a column the
// header does not name holds 0.
class BatchHeader {
  public:
    // An error for a header that names an unknown column or names one twice.
    // `inputNames` must outlive the header.
    static console::Expected<BatchHeader> read(std::string_view line,
                                               std::span<const std::string_view> inputNames);
    // A line's values, and their cells' texts where known, indexed as the
    // input names; an error names the column and the reason, as "Ph: not a
    // number".
    console::Expected<void> readValues(std::string_view line, std::vector<float>& values,
                                       std::vector<CellText>& texts) const;

  private:
    explicit BatchHeader(std::span<const std::string_view> names) : names_(names) {}

    std::span<const std::string_view> names_;
    std::vector<int> inputOfCell_; // the input each cell of a line fills
};

// Sets the fields from a line's values by the entry screen's rules; an error
// names the first field refused and why, as "Ee2: must be above Ee1".
console::Expected<void> takeBatchEntries(std::span<const EntryField> fields,
                                         std::span<const float> values,
                                         std::span<const std::string_view> names);

// Where a batch design's computation ended and after how many passes.
struct BatchEnd {
    std::string_view name; // "balanced", ..., "direct" for the standard-lamination designs
    long passes;
};
std::string_view balanceEndName(BalanceEnd end);

// Text put together a line at a time, kept from one piece to the next.
struct BatchText {
    std::vector<char> bytes;
    std::size_t size = 0;

    // Room for `length` characters after the text.
    char* room(std::size_t length);
    std::string_view view() const { return {bytes.data(), size}; }
};

// The output lines: a header, then per design the values of its design file
// in their order (its inputs first), its class and how its computation ended.
// Each number is the shortest text that reads back to the same 32-bit value.
class BatchOutput {
  public:
    template <class Design> static std::string header(std::span<const FileValue<Design>> values) {
        std::string header;
        for (const FileValue<Design>& value : values)
            header.append(value.column) += ',';
        return header + "class,end,passes\n";
    }
    // Appends the design's line to `into`, unless a value of its file is
    // not a finite number: then nothing is added, and that value, the first
    // in the order of the file, is given. The family's table is a constant:
    // each value is read from its place in the record as a member would be.
    // `inputs` are the texts of the line's cells, for the first values of the
    // file: a value the record still holds as read is written as its cell.
    template <const auto& values, class Design>
    const FileValue<Design>* design(BatchText& into, const Design& d, const BatchEnd& end,
                                    std::span<const CellText> inputs) {
        char* p = into.room(kLineRoom);
        std::size_t notFinite = values.size();
        [&]<std::size_t... i>(std::index_sequence<i...>) {
            (void)((put<values, i>(p, d, inputs) || (notFinite = i, false)) && ...);
        }
        (std::make_index_sequence<values.size()>{});
        if (notFinite < values.size())
            return &values[notFinite];
        p = number(p, d.coreClass);
        p = text(p, end.name);
        p = integer(p, end.passes);
        p[-1] = '\n';
        into.size = static_cast<std::size_t>(p - into.bytes.data());
        return nullptr;
    }

  private:
    // Writes the i-th value of the table; false when it is not finite.
    template <const auto& values, std::size_t i, class Design>
    bool put(char*& p, const Design& d, std::span<const CellText> inputs) {
        if constexpr (values[i].isLamination()) {
            p = integer(p, d.core.laminationNumber);
            return true;
        } else {
            constexpr auto stored = values[i].stored;
            const float value = stored(d);
            if constexpr (values[i].isInput()) {
                const CellText& cell = inputs[i];
                if ((cell.length != 0) & (cell.valueBits == std::bit_cast<std::uint32_t>(value))) {
                    // Eight bytes from the line, then the separator over what
                    // followed the cell.
                    std::memcpy(p, &cell.bytes, sizeof cell.bytes);
                    p[cell.length] = ',';
                    p += cell.length + 1;
                    return true;
                }
            }
            char* const after = numbers_.writeCell(p, value);
            if (after == nullptr)
                return false;
            p = after;
            return true;
        }
    }
    char* number(char* p, float v);
    char* integer(char* p, long v);
    char* text(char* p, std::string_view t);

    // A line is far shorter: 64 values of at most 16 characters and the end.
    static constexpr std::size_t kLineRoom = 1 << 12;
    console::ShortestFloatWriter numbers_{','};
};

// A design from a batch line's inputs, as the designer computes it after the
// data entry: the whole chain, then the balancing search when the variant
// balances the losses.
template <class Family>
BatchEnd designFromInputs(typename Family::Design& d, const DesignVariant& variant) {
    const bool fits = computeFrom<Family>(d, DesignStep::Power, variant);
    if (!variant.balancesLosses)
        return {fits ? "direct" : balanceEndName(BalanceEnd::NoLaminationFits), 1};
    const BalanceResult result = balanceDesign<Family>(d, variant, {});
    return {balanceEndName(result.end), result.passes};
}

// A piece of a batch's lines, and what designing them gave.
struct BatchSlot {
    BatchPiece piece;
    BatchText out;
    std::string errors; // "line N: FIELD: reason", a line each
    bool allDesigned = true;
};

// Designs the lines of a piece, one after another, into its output: what one
// thread of a batch does. It keeps a record of its own, which its entry fields
// point into, so it is made in place and never moved. `values` is the
// family's table of the values of its design file.
template <class Designer, const auto& values> class BatchWorker {
  public:
    using Design = typename Designer::Design;

    BatchWorker(const BatchHeader& header, std::span<const std::string_view> inputs,
                const DesignVariant& variant)
        : header_(header), inputs_(inputs), variant_(variant), fields_(Designer::entryFields(d_)),
          cells_(fields_.size()), texts_(fields_.size()) {
        // The entry fields are the inputs of the file's table, in its order,
        // and its first values (an input's cell is found by its place).
        SUITE_CHECK(fields_.size() == inputs_.size());
        for (std::size_t i = 0; i < fields_.size(); ++i)
            SUITE_CHECK(fields_[i].target == &values[i].in(d_));
        for (std::size_t i = 0; i < values.size(); ++i)
            SUITE_CHECK(values[i].isInput() == (i < fields_.size()));
    }
    BatchWorker(const BatchWorker&) = delete;
    BatchWorker& operator=(const BatchWorker&) = delete;

    void operator()(BatchSlot& slot) {
        slot.out.size = 0;
        slot.errors.clear();
        slot.allDesigned = true;
        for (const BatchPiece::Line& line : slot.piece.lines) {
            const auto designed = design(slot.piece, line, slot.out);
            if (!designed) {
                slot.errors.append("line ")
                    .append(std::to_string(line.number))
                    .append(": ")
                    .append(designed.error().message)
                    .append("\n");
                slot.allDesigned = false;
            }
        }
    }

  private:
    console::Expected<void> design(const BatchPiece& piece, const BatchPiece::Line& line,
                                   BatchText& out) {
        if (line.tooLong)
            return console::Error{"longer than " + std::string(BatchLines::kLineLimitText)};
        d_ = blank_;
        if (auto taken = header_.readValues(piece.textOf(line), cells_, texts_); !taken)
            return taken;
        if (auto taken = takeBatchEntries(fields_, cells_, inputs_); !taken)
            return taken;
        const BatchEnd end = designFromInputs<Designer>(d_, variant_);
        // What the screens refuse to save is no design either.
        if (const auto* value = output_.design<values>(out, d_, end, texts_))
            return console::Error{std::string(value->column) + ": not a finite number"};
        return {};
    }

    const BatchHeader& header_;
    std::span<const std::string_view> inputs_;
    const DesignVariant& variant_;
    const Design blank_{};
    Design d_;
    std::vector<EntryField> fields_; // they point into d_
    std::vector<float> cells_;
    std::vector<CellText> texts_;
    BatchOutput output_;
};

// How many lines a piece of a batch holds at most, and how much text: enough
// for a thread to work on a while, little enough for memory.
inline constexpr std::size_t kBatchPieceLines = 256, kBatchPieceBytes = 1 << 16;

// The header of a batch: the first line that holds anything.
console::Expected<BatchHeader> readBatchHeader(BatchLines& lines,
                                               std::span<const std::string_view> inputNames);

// Designs every line of a batch as it is read (see BatchHeader and
// BatchOutput) on `jobs` threads, each design's line written in the order of
// the input as soon as it and those before it are done. A bad line is
// reported on `errors` as "line N: FIELD: reason" and the rest goes on.
// Returns whether every line was designed, or an error for a bad header (then
// nothing is designed or written) or an input that cannot be read; once `out`
// fails, nothing more is read. The designer gives its entry fields
// (`entryFields(Design&)`, the inputs of `values`, its table of the values of
// its design file, in their order) and calculation (see computeFrom).
template <class Designer, const auto& values>
console::Expected<bool> runBatch(const BatchRead& read, const DesignVariant& variant,
                                 std::ostream& out, std::ostream& errors, unsigned jobs) {
    using Design = typename Designer::Design;
    const std::vector<std::string_view> inputs = batchInputColumns<Design>(values);
    BatchLines lines(read);
    const auto header = readBatchHeader(lines, inputs);
    if (!header)
        return header.error();
    out << BatchOutput::header<Design>(values) << std::flush;
    std::optional<console::Error> readError;
    bool allDesigned = true;
    std::atomic<bool> outputFailed = false;
    runInOrder<BatchSlot>(
        jobs,
        [&](BatchSlot& slot) {
            // Once the output fails, what follows would be lost: nothing more is read.
            if (outputFailed)
                return false;
            const auto more = lines.next(slot.piece, kBatchPieceLines, kBatchPieceBytes);
            if (!more)
                readError = more.error();
            return more && *more;
        },
        [&] { return BatchWorker<Designer, values>(*header, inputs, variant); },
        [&](BatchSlot& slot) {
            const std::string_view text = slot.out.view();
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            if (!out.flush())
                outputFailed = true;
            errors << slot.errors;
            allDesigned = allDesigned && slot.allDesigned;
        });
    if (readError)
        return *readError;
    return allDesigned;
}

} // namespace designer
