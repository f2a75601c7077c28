/*
 * Turns a finished `WorkshopSheet` into plain text for a fixed-width font, appending each part to
 * one string. Sections and tables first measure their widest cells, then pad to them, and each
 * ends with a blank line. Values arrive already formatted and are only aligned here.
 */
#include <algorithm>

#include "WorkshopSheetText.h"

namespace designer {
namespace {

// Characters, not bytes, of UTF-8 text.
std::size_t width(const std::string& text) {
    // UTF-8 continuation bytes have the form 10xxxxxx; skipping them makes "Tensión", 8 bytes
    // long, count as 7.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string padRight(std::string text, std::size_t to) {
    const std::size_t w = width(text);
    // Text already wide enough is returned whole, not cut; the test also keeps the unsigned `to -
    // w` from wrapping.
    return w < to ? text.append(to - w, ' ') : text;
}

std::string padLeft(const std::string& text, std::size_t to) {
    const std::size_t w = width(text);
    return w < to ? std::string(to - w, ' ') + text : text;
}

void appendSection(std::string& out, const SheetSection& section) {
    if (!section.title.empty())
        out += section.title + "\n";
    // A lone "-" passes as a number, so missing values line up with the figures.
    auto isText = [](const SheetValue& v) {
        return v.value.find_first_not_of("0123456789.-e+") != std::string::npos;
    };
    std::size_t labels = 0, values = 0;
    for (const SheetValue& v : section.values) {
        labels = std::max(labels, width(v.label));
        // Texts are not measured, or a long one such as "grado 2, máximo" would push the numbers
        // far to the right.
        if (!isText(v))
            values = std::max(values, width(v.value));
    }
    for (const SheetValue& v : section.values) {
        // Numbers line up at the right, texts start where the numbers do.
        const bool text = isText(v);
        std::string row =
            "  " + padRight(v.label, labels) + "  " + (text ? v.value : padLeft(v.value, values));
        if (!v.unit.empty())
            row += " " + v.unit;
        out += row + "\n";
    }
    out += "\n";
}

void appendTable(std::string& out, const SheetTable& table) {
    out += table.title + "\n";
    std::vector<std::size_t> widths(table.headings.size());
    for (std::size_t c = 0; c < widths.size(); ++c) {
        // Units and rows are indexed by heading, so each needs as many cells as there are
        // headings.
        widths[c] = std::max(width(table.headings[c]), width(table.units[c]));
        for (const auto& row : table.rows)
            widths[c] = std::max(widths[c], width(row[c]));
    }
    auto line = [&](const std::vector<std::string>& cells) {
        std::string row = " ";
        for (std::size_t c = 0; c < cells.size(); ++c)
            row += " " + (c == 0 ? padRight(cells[c], widths[c]) : padLeft(cells[c], widths[c]));
        // An empty last cell, like the unit of "Espira", would otherwise leave its padding at the
        // end of the line.
        while (!row.empty() && row.back() == ' ')
            row.pop_back();
        out += row + "\n";
    };
    line(table.headings);
    line(table.units);
    for (const auto& row : table.rows)
        line(row);
    out += "\n";
}

} // namespace

std::string workshopSheetText(const WorkshopSheet& sheet) {
    std::string out = sheet.title + "\n";
    appendSection(out, sheet.heading);
    appendSection(out, sheet.inputs);
    appendTable(out, sheet.windings);
    // The braces copy both optionals into a list that lives as long as the loop.
    for (const auto& table : {sheet.taps, sheet.onLoad})
        if (table)
            appendTable(out, *table);
    appendTable(out, sheet.layers);
    appendSection(out, sheet.core);
    appendSection(out, sheet.performance);
    appendSection(out, sheet.fit);
    appendSection(out, sheet.assumptions);
    return out;
}

} // namespace designer
