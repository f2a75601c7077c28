#pragma once
#include <cstddef>
#include <span>
#include <string_view>

namespace designer {

// How a value typed on the entry screen is checked.
enum class EntryCheck { None, Positive, NotNegative, AbovePrevious };
// A notice shown before each reading of a field.
enum class EntryNotice { None, PowerNeeded, LowestVoltage };

// One field of the entry screen.
struct EntryField {
    int row;                // typed at (row, 8), over its label at (row, 3)
    std::string_view label; // printed again when a value is refused
    float* target;
    EntryCheck check = EntryCheck::None;
    EntryNotice noticeBefore = EntryNotice::None;
    bool clearAfter = false;          // the notice area is cleared once the value is accepted
    bool zeroEndsList = false;        // a 0 ends the run of such fields; the rest of it holds 0
    const float* askedWhen = nullptr; // asked only while that value is not 0; else 0
};

// Whether field `i` takes `value` (AbovePrevious compares with the field before).
inline bool acceptsEntry(std::span<const EntryField> fields, std::size_t i, float value) {
    switch (fields[i].check) {
    case EntryCheck::None:
        return true;
    case EntryCheck::Positive:
        return value > 0;
    case EntryCheck::NotNegative:
        return value >= 0;
    case EntryCheck::AbovePrevious:
        return i > 0 && value > *fields[i - 1].target;
    }
    return false;
}

// Fills the fields in order by the entry screen's rules, whatever gives the
// values: a field asked only when another value is not 0 (else it holds 0), a
// 0 that ends a list (the rest of it holds 0), the check of each value.
// `read(i)` gives the value for field i; `refused(i)` hears of a value the
// check refuses and says whether to read that field again (true) or give up
// (then false is returned); `taken(i)` runs once field i is settled by a value.
template <class Read, class Refused, class Taken>
bool takeEntryFields(std::span<const EntryField> fields, Read&& read, Refused&& refused,
                     Taken&& taken) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const EntryField& f = fields[i];
        if (f.askedWhen && *f.askedWhen == 0) {
            *f.target = 0;
            continue;
        }
        for (;;) {
            const float value = read(i);
            if (f.zeroEndsList && value == 0) {
                std::size_t j = i;
                for (; j < fields.size() && fields[j].zeroEndsList; ++j)
                    *fields[j].target = 0;
                taken(i);
                i = j - 1;
                break;
            }
            if (acceptsEntry(fields, i, value)) {
                *f.target = value; // a refused value is never stored
                taken(i);
                break;
            }
            if (!refused(i))
                return false;
        }
    }
    return true;
}

} // namespace designer
