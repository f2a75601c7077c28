#pragma once
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Balancing.h"
#include "Check.h"
#include "DesignFileValues.h"
#include "EntryField.h"
#include "Expected.h"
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
        if (value.line <= 2)
            names.push_back(value.column);
    return names;
}

// A batch's input text read line by line: the header says which input each
// cell of a line fills; a column the header does not name holds 0.
class BatchInput {
  public:
    // An error for a header that names an unknown column, names one twice, or
    // is missing.
    static console::Expected<BatchInput> open(std::string_view text,
                                              std::span<const std::string_view> inputNames);
    // Goes to the next line that holds anything; false at the end.
    bool next();
    int lineNumber() const { return lineNumber_; }
    // The line's values, indexed as the input names; an error names the
    // column and the reason, as "Ph: not a number".
    console::Expected<void> readValues(std::vector<float>& values) const;

  private:
    BatchInput(std::string_view text, std::span<const std::string_view> names)
        : rest_(text), names_(names) {}

    std::string_view rest_, line_;
    std::span<const std::string_view> names_;
    std::vector<int> inputOfCell_; // the input each cell of a line fills
    int lineNumber_ = 0;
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

// The output lines: a header, then per design the values of its design file
// in their order (its inputs first), its class and how its computation ended.
// Each number is the shortest text that reads back to the same 32-bit value.
class BatchOutput {
  public:
    template <class Design>
    BatchOutput(std::ostream& out, std::span<const FileValue<Design>> values) : out_(out) {
        std::vector<std::string_view> names;
        for (const FileValue<Design>& value : values)
            names.push_back(value.column);
        writeHeader(names);
    }
    ~BatchOutput() { flush(); }
    template <class Design>
    void design(const Design& d, std::span<const FileValue<Design>> values, const BatchEnd& end) {
        for (const FileValue<Design>& value : values) {
            if (value.isLamination())
                integer(d.core.laminationNumber);
            else
                number(value.of(d));
        }
        number(d.coreClass);
        text(end.name);
        integer(end.passes);
        endLine();
    }
    void flush();

  private:
    // The values' columns, then the class, the end and the passes.
    void writeHeader(std::span<const std::string_view> valueColumns);
    void number(float v);
    void integer(long v);
    void text(std::string_view t);
    void endLine();

    // Lines are put together here and written in blocks; a line is far
    // shorter than the room kept beyond the block.
    static constexpr std::size_t kBlock = 1 << 16, kLineRoom = 1 << 14;
    std::ostream& out_;
    std::vector<char> buffer_ = std::vector<char>(kBlock + kLineRoom);
    char* end_ = buffer_.data();
    console::ShortestFloatWriter numbers_;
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

// Designs every line of a batch (see BatchInput and BatchOutput). A bad line
// is reported on `errors` as "line N: FIELD: reason" and the rest goes on.
// Returns whether every line was designed, or an error for a bad header (then
// nothing is designed or written). The designer gives its entry fields
// (`entryFields(Design&)`, the inputs of `values` in their order) and
// calculation (see computeFrom).
template <class Designer>
console::Expected<bool>
runBatch(std::string_view text, std::span<const FileValue<typename Designer::Design>> values,
         const DesignVariant& variant, std::ostream& out, std::ostream& errors) {
    using Design = typename Designer::Design;
    const std::vector<std::string_view> inputs = batchInputColumns(values);
    auto input = BatchInput::open(text, inputs);
    if (!input)
        return input.error();
    Design d;
    const std::vector<EntryField> fields = Designer::entryFields(d); // they point into d
    SUITE_CHECK(fields.size() == inputs.size());
    for (std::size_t i = 0; i < fields.size(); ++i)
        SUITE_CHECK(fields[i].target == &values[i].in(d));
    std::vector<float> cells(fields.size());
    BatchOutput output(out, values);
    bool allDesigned = true;
    while (input->next()) {
        d = Design{};
        auto taken = input->readValues(cells);
        if (taken)
            taken = takeBatchEntries(fields, cells, inputs);
        if (!taken) {
            errors << "line " << input->lineNumber() << ": " << taken.error().message << "\n";
            allDesigned = false;
            continue;
        }
        const BatchEnd end = designFromInputs<Designer>(d, variant);
        output.design(d, values, end);
    }
    return allDesigned;
}

} // namespace designer
