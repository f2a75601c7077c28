#pragma once
#include <cmath>
#include <optional>
#include <span>
#include <string>

#include "DesignFileValues.h"
#include "Expected.h"
#include "Files.h"
#include "WindingDesign.h"

namespace designer {

// A design file: seven CR LF lines of numbers in the free form, the values of
// the family's table (`FileValue`) in its order and then the class: lines 1
// and 2 hold the family's inputs; then the turns, wire diameters and wire
// sections of rows 1 to 8, the results (Ipr, Pot, KFe, KCu, SCu, SFe, APILADO,
// COSTO, Perd.Fe, Perd.Cu), and the lamination number, the resistances of
// rows 1 to 8 and the class.
template <class Design>
std::string designFileText(const Design& d, std::span<const FileValue<Design>> values) {
    console::TextWriter out;
    int line = 1;
    for (const FileValue<Design>& value : values) {
        if (value.line != line) {
            out.endLine();
            line = value.line;
        }
        out.number(value.isLamination() ? d.core.laminationNumber : value.of(d));
    }
    out.number(d.coreClass);
    out.endLine();
    return out.content();
}

// The first value of the design file that is not a finite number (a result
// that overflowed, for instance); none when every value is one.
template <class Design>
const FileValue<Design>* firstNonFiniteValue(const Design& d,
                                             std::span<const FileValue<Design>> values) {
    for (const FileValue<Design>& value : values)
        if (!value.isLamination() && !std::isfinite(value.of(d)))
            return &value;
    return nullptr;
}

// How far a design file was read into a record.
struct DesignFileRead {
    int itemsRead = 0;                    // of the values before the class, counted from 1
    bool classRead = false;               // the file held a class after them
    std::optional<console::Error> damage; // why the reading stopped early
};

// The items of a design file read one by one, as far as the file is sound:
// once an item is damaged, nothing more is taken.
class DesignFileItems {
  public:
    // A file that does not end with its line end was cut: a number it ends
    // inside is not read, and it is reported damaged at the end.
    explicit DesignFileItems(std::string content);
    void take(float& v);
    void takeLamination(std::int16_t& number);
    // Any numbers after the values are classes; the last one stands.
    DesignFileRead finish(float& coreClass);

  private:
    void damaged(std::string why);

    bool cut_; // before in_, which takes the content it leaves
    console::TextReader in_;
    DesignFileRead read_;
};

// Reads a design file into `d` item by item, in the order of the file: each
// value read replaces the record's, the others keep theirs (the class too,
// when the file has none), so a damaged file leaves what it held before the
// damage in the record.
template <class Design>
DesignFileRead readDesignItems(std::string content, Design& d,
                               std::span<const FileValue<Design>> values) {
    DesignFileItems items(std::move(content));
    for (const FileValue<Design>& value : values) {
        if (value.isLamination())
            items.takeLamination(d.core.laminationNumber);
        else
            items.take(value.in(d));
    }
    return items.finish(d.coreClass);
}

// Reads a whole design file back into `d`: every value and, when present,
// the class (else 0). An error names the item that is missing or damaged.
template <class Design>
console::Expected<void> readDesignFile(std::string content, Design& d,
                                       std::span<const FileValue<Design>> values) {
    const DesignFileRead read = readDesignItems(std::move(content), d, values);
    if (read.damage)
        return *read.damage;
    if (!read.classRead)
        d.coreClass = 0;
    return {};
}

} // namespace designer
