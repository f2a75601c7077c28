#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include <cairo-pdf.h>
#include <cairo.h>

#include "PdfModule.h"

namespace designer {
namespace {

// A4 in points, and what the page keeps clear around the sheet.
constexpr double kPageWidth = 595.276, kPageHeight = 841.890;
constexpr double kMargin = 42;
constexpr double kContentWidth = kPageWidth - 2 * kMargin;
constexpr const char* kFontFamily = "DejaVu Sans";

constexpr double kTitleSize = 14, kSectionTitleSize = 10.5, kValueSize = 8.5, kTableSize = 8;
// Rows further apart than a line of the font is tall, so that no two words touch.
constexpr double kLineFactor = 1.45;
constexpr double kGap = 7;         // between a label, its value and the columns of a table
constexpr double kSectionGap = 10; // after each section
constexpr double kColumnGap = 18;  // between the columns of values of a section

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

bool isNumberText(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789.-e+") == std::string::npos;
}

// Text and lines on the page, y growing downwards from the top.
class Page {
  public:
    explicit Page(cairo_t* cr) : cr_(cr) {}

    void font(double size, bool bold = false) {
        cairo_select_font_face(cr_, kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                               bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr_, size);
        size_ = size;
    }
    double size() const { return size_; }
    double width(const std::string& text) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr_, text.c_str(), &extents);
        return extents.x_advance;
    }
    void text(double x, double baseline, const std::string& text) {
        cairo_move_to(cr_, x, baseline);
        cairo_show_text(cr_, text.c_str());
    }
    void textRight(double right, double baseline, const std::string& s) {
        text(right - width(s), baseline, s);
    }
    void textCentred(double centre, double baseline, const std::string& s) {
        text(centre - width(s) / 2, baseline, s);
    }
    void line(double x1, double y1, double x2, double y2, double lineWidth = 0.5) {
        cairo_set_line_width(cr_, lineWidth);
        cairo_move_to(cr_, x1, y1);
        cairo_line_to(cr_, x2, y2);
        cairo_stroke(cr_);
    }
    // A rectangle filled with a grey or colour and outlined in black.
    void box(double x, double y, double w, double h, double r, double g, double b,
             double lineWidth = 0.5) {
        cairo_rectangle(cr_, x, y, w, h);
        cairo_set_source_rgb(cr_, r, g, b);
        cairo_fill_preserve(cr_);
        cairo_set_source_rgb(cr_, 0, 0, 0);
        cairo_set_line_width(cr_, lineWidth);
        cairo_stroke(cr_);
    }
    void dashedLine(double x1, double y1, double x2, double y2) {
        const double dashes[] = {3, 2};
        cairo_set_dash(cr_, dashes, 2, 0);
        line(x1, y1, x2, y2);
        cairo_set_dash(cr_, nullptr, 0, 0);
    }
    cairo_t* context() { return cr_; }

  private:
    cairo_t* cr_;
    double size_ = 0;
};

// A section title over [left, left + width]; returns the top of what follows.
double sectionTitle(Page& page, const std::string& title, double top, double left = kMargin,
                    double width = kContentWidth) {
    if (title.empty())
        return top;
    page.font(kSectionTitleSize, true);
    page.text(left, top + kSectionTitleSize, title);
    page.line(left, top + kSectionTitleSize * 1.35, left + width, top + kSectionTitleSize * 1.35);
    return top + kSectionTitleSize * 1.9;
}

// The values of a section in `columns` columns, filled downwards, within
// [left, left + width]: label, then the number right-aligned (a text starts
// where the numbers start), then the unit. The font shrinks until the widest
// row fits its column. Returns the bottom.
double valueColumns(Page& page, const std::vector<SheetValue>& values, double top, double left,
                    double width, int columns) {
    const double columnWidth = (width - (columns - 1) * kColumnGap) / columns;
    double size = kValueSize;
    double labelWidth = 0, numberWidth = 0, unitWidth = 0, textWidth = 0;
    for (int tries = 0; tries < 8; ++tries) {
        page.font(size);
        labelWidth = numberWidth = unitWidth = textWidth = 0;
        for (const SheetValue& v : values) {
            labelWidth = std::max(labelWidth, page.width(v.label));
            double& valueWidth = isNumberText(v.value) ? numberWidth : textWidth;
            valueWidth = std::max(valueWidth, page.width(v.value));
            unitWidth = std::max(unitWidth, page.width(v.unit));
        }
        const double needed =
            labelWidth + kGap + std::max(numberWidth + kGap / 2 + unitWidth, textWidth);
        if (needed <= columnWidth)
            break;
        size *= columnWidth / needed * 0.98;
    }
    const double lineHeight = size * kLineFactor;
    const auto perColumn = (values.size() + columns - 1) / static_cast<std::size_t>(columns);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const SheetValue& v = values[i];
        const double x = left + static_cast<double>(i / perColumn) * (columnWidth + kColumnGap);
        const double baseline = top + static_cast<double>(i % perColumn + 1) * lineHeight;
        const double valueLeft = x + labelWidth + kGap;
        page.text(x, baseline, v.label);
        if (isNumberText(v.value))
            page.textRight(valueLeft + numberWidth, baseline, v.value);
        else
            page.text(valueLeft, baseline, v.value);
        if (!v.unit.empty()) {
            const double unitLeft =
                isNumberText(v.value) ? valueLeft + numberWidth : valueLeft + page.width(v.value);
            page.text(unitLeft + kGap / 2, baseline, v.unit);
        }
    }
    return top + static_cast<double>(perColumn) * lineHeight + lineHeight * 0.35;
}

double section(Page& page, const SheetSection& s, double top, int columns) {
    top = sectionTitle(page, s.title, top);
    return valueColumns(page, s.values, top, kMargin, kContentWidth, columns) + kSectionGap;
}

// A table over [left, left + width]: each column as wide as its widest cell,
// the room left shared out between the columns; the font shrinks when the
// columns do not fit.
double table(Page& page, const SheetTable& t, double top, double left = kMargin,
             double width = kContentWidth) {
    top = sectionTitle(page, t.title, top, left, width);
    const std::size_t n = t.headings.size();
    std::vector<double> widths(n);
    double size = kTableSize;
    for (int tries = 0; tries < 8; ++tries) {
        page.font(size);
        for (std::size_t c = 0; c < n; ++c) {
            widths[c] = std::max(page.width(t.headings[c]), page.width(t.units[c]));
            for (const auto& row : t.rows)
                widths[c] = std::max(widths[c], page.width(row[c]));
        }
        const double needed = std::accumulate(widths.begin(), widths.end(), 0.0) + (n - 1) * kGap;
        if (needed <= width)
            break;
        size *= width / needed * 0.98;
    }
    const double spare =
        width - std::accumulate(widths.begin(), widths.end(), 0.0) - (n - 1) * kGap;
    // A narrow table is not spread out to the edge.
    const double gap = kGap + std::clamp(spare / static_cast<double>(n - 1), 0.0, 3 * kGap);
    const double lineHeight = size * kLineFactor;
    double baseline = top;
    auto row = [&](const std::vector<std::string>& cells) {
        baseline += lineHeight;
        double x = left;
        for (std::size_t c = 0; c < n; ++c) {
            if (c == 0)
                page.text(x, baseline, cells[c]);
            else
                page.textRight(x + widths[c], baseline, cells[c]);
            x += widths[c] + gap;
        }
    };
    row(t.headings);
    row(t.units);
    page.line(left, baseline + size * 0.45, left + width, baseline + size * 0.45);
    baseline += size * 0.3;
    for (const auto& cells : t.rows)
        row(cells);
    return baseline + lineHeight * 0.5 + kSectionGap;
}

// An E over an I, schematic (tongue 2, windows 1 x 3, outer legs 1 units),
// with its five dimension lines named and valued, inside the box given.
void laminationDrawing(Page& page, const SheetLaminationDrawing& drawing, double left, double top,
                       double width, double height) {
    page.font(kValueSize);
    const std::array<std::string, 5> labels = {
        "a = " + drawing.dimensions[0], "b = " + drawing.dimensions[1],
        "c = " + drawing.dimensions[2], "d = " + drawing.dimensions[3],
        "e = " + drawing.dimensions[4]};
    double widest = 0;
    for (const std::string& label : labels)
        widest = std::max(widest, page.width(label));
    const double lineHeight = kValueSize * kLineFactor;
    // Room for c on the left, e on the right, b above, d and the caption below.
    const double roomLeft = widest + 14, roomRight = widest + 16;
    const double roomTop = lineHeight + 8, roomBottom = 2 * lineHeight + 14;
    const double unit =
        std::min((width - roomLeft - roomRight) / 6, (height - roomTop - roomBottom) / 5);
    const double x0 = left + roomLeft, y0 = top + roomTop;
    auto X = [&](double u) { return x0 + u * unit; };
    auto Y = [&](double u) { return y0 + u * unit; };

    cairo_t* cr = page.context();
    cairo_set_line_width(cr, 1.2);
    static constexpr double kE[][2] = {{0, 0}, {6, 0}, {6, 4}, {5, 4}, {5, 1}, {4, 1},
                                       {4, 4}, {2, 4}, {2, 1}, {1, 1}, {1, 4}, {0, 4}};
    cairo_move_to(cr, X(kE[0][0]), Y(kE[0][1]));
    for (const auto& p : kE)
        cairo_line_to(cr, X(p[0]), Y(p[1]));
    cairo_close_path(cr);
    cairo_rectangle(cr, X(0), Y(4.15), 6 * unit, 1 * unit);
    cairo_stroke(cr);

    const double tick = 3;
    auto horizontal = [&](double u1, double u2, double v) {
        page.line(X(u1), Y(v), X(u2), Y(v));
        page.line(X(u1), Y(v) - tick, X(u1), Y(v) + tick);
        page.line(X(u2), Y(v) - tick, X(u2), Y(v) + tick);
    };
    auto vertical = [&](double u, double v1, double v2) {
        page.line(X(u), Y(v1), X(u), Y(v2));
        page.line(X(u) - tick, Y(v1), X(u) + tick, Y(v1));
        page.line(X(u) - tick, Y(v2), X(u) + tick, Y(v2));
    };
    const double outside = 8 / unit; // dimension lines 8 points off the figure
    // b over the left window and a over the tongue, chained above the E, with
    // the lines that carry the window's and the tongue's edges up to them.
    for (const double u : {1.0, 2.0, 4.0})
        page.line(X(u), Y(0) - 2, X(u), Y(-outside) - tick);
    horizontal(1, 2, -outside);
    page.textRight(X(2) - 3, Y(-outside) - 5, labels[1]);
    horizontal(2, 4, -outside);
    page.textCentred(X(3), Y(-outside) - 5, labels[0]);
    // c: the window's height, left of the E.
    vertical(-outside, 1, 4);
    page.textRight(X(-outside) - 5, Y(2.5) + kValueSize / 3, labels[2]);
    // d: the overall width, under the I.
    horizontal(0, 6, 5.15 + outside);
    page.textCentred(X(3), Y(5.15 + outside) + lineHeight, labels[3]);
    // e: the overall height, right of the E and I.
    vertical(6 + outside, 0, 5.15);
    page.text(X(6 + outside) + 5, Y(2.6) + kValueSize / 3, labels[4]);
    page.textCentred(X(3), Y(5.15 + outside) + 2 * lineHeight + 2, "Medidas en cm");
}

double coreSection(Page& page, const WorkshopSheet& sheet, double top) {
    top = sectionTitle(page, sheet.core.title, top);
    if (!sheet.drawing)
        return valueColumns(page, sheet.core.values, top, kMargin, kContentWidth, 2) + kSectionGap;
    const double half = (kContentWidth - kColumnGap) / 2;
    const double bottom = valueColumns(page, sheet.core.values, top, kMargin, half, 1);
    const double drawingHeight = std::max(bottom - top, 165.0);
    laminationDrawing(page, *sheet.drawing, kMargin + half + kColumnGap, top, half, drawingHeight);
    return top + drawingHeight + kSectionGap;
}

// The coil in its window to scale, lying on its side: the centre leg below,
// the window's height across and its width upwards, the bobbin's tube along
// the centre leg and its flanges at the ends, each winding a band of its
// build named on the right, the clearance dashed; the window and its verdict
// below. A coil that does not fit rises through the outer leg, as far as
// half the window's width again.
void coilDrawing(Page& page, const SheetCoilDrawing& coil, double left, double top, double width,
                 double height) {
    const double iron = 6; // points of iron drawn around the window
    // The labels on the right: each band's, then the space left.
    std::vector<std::string> labels;
    for (const SheetCoilBand& band : coil.bands)
        labels.push_back(band.name + "  " + band.buildText);
    labels.push_back(coil.freeText);
    const double lineHeight = kValueSize * kLineFactor;
    const double roomBelow = iron + 3 * lineHeight + 4;
    const double drawnHeight = height - roomBelow - iron - 2;
    // Labels smaller when more of them than lines in the drawing's height.
    const double labelSize =
        std::min(kValueSize, drawnHeight / kLineFactor / static_cast<double>(labels.size()));
    const double labelLine = labelSize * kLineFactor;
    page.font(labelSize);
    double labelsWidth = 0;
    for (const std::string& label : labels)
        labelsWidth = std::max(labelsWidth, page.width(label));

    const double reach =
        std::max<double>(coil.windowWidth, std::min(coil.coilBuild, coil.windowWidth * 1.5f));
    const double scale =
        std::min((width - 2 * iron - labelsWidth - 16) / coil.windowHeight, drawnHeight / reach);
    const double x0 = left + iron, x1 = x0 + coil.windowHeight * scale;
    // The centre leg's face: under the drawing, and low enough for the
    // labels to stand a line apart between the top and the leg's iron.
    const double labelsHeight =
        labelSize + static_cast<double>(labels.size() - 1) * labelLine - 2 * iron - 2;
    const double base = top + iron + 2 + std::max(reach * scale, labelsHeight);
    const double roof = base - coil.windowWidth * scale; // the outer leg's face
    auto up = [&](double mm) { return base - mm * scale; };

    // The iron around the window, and the bobbin.
    const double grey = 0.82;
    page.box(x0 - iron, base, x1 - x0 + 2 * iron, iron, grey, grey, grey);
    page.box(x0 - iron, roof - iron, x1 - x0 + 2 * iron, iron, grey, grey, grey);
    page.box(x0 - iron, roof, iron, base - roof, grey, grey, grey);
    page.box(x1, roof, iron, base - roof, grey, grey, grey);
    const double usable = coil.windowWidth - coil.clearance;
    const double wall = coil.wall * scale;
    page.box(x0, up(coil.wall), x1 - x0, wall, 0.93, 0.93, 0.8);
    page.box(x0, up(usable), wall, (usable - coil.wall) * scale, 0.93, 0.93, 0.8);
    page.box(x1 - wall, up(usable), wall, (usable - coil.wall) * scale, 0.93, 0.93, 0.8);

    // The windings, from the tube outwards; the last cut at the drawing's reach.
    const double bandLeft = x0 + (coil.wall + coil.endMargin) * scale;
    const double bandRight = x1 - (coil.wall + coil.endMargin) * scale;
    std::vector<double> middles;
    double from = coil.wall, reached = coil.wall;
    for (std::size_t i = 0; i < coil.bands.size(); ++i) {
        const double to = std::min<double>(from + coil.bands[i].build, reach);
        reached = to;
        const bool even = i % 2 == 0;
        if (to > from)
            page.box(bandLeft, up(to), bandRight - bandLeft, (to - from) * scale,
                     even ? 0.93 : 0.97, even ? 0.66 : 0.8, even ? 0.42 : 0.6);
        middles.push_back(up((from + to) / 2));
        from = std::min<double>(to + coil.windingInsulation, reach);
    }
    if (!coil.fits) {
        // What lies past the room the window leaves, in red.
        cairo_set_source_rgba(page.context(), 0.85, 0, 0, 0.45);
        cairo_rectangle(page.context(), bandLeft, up(reached), bandRight - bandLeft,
                        (reached - usable) * scale);
        cairo_fill(page.context());
    }
    middles.push_back(coil.fits ? up((coil.coilBuild + usable) / 2) : up((usable + reached) / 2));
    cairo_set_source_rgb(page.context(), 0, 0, 0);
    page.line(x0, roof, x1, roof, 1.2);
    page.line(x0, base, x1, base, 1.2);
    page.dashedLine(x0, up(usable), x1, up(usable));

    // The labels by their bands, pushed apart upwards from the lowest.
    std::vector<double> baselines(middles.size());
    double highest = base + iron;
    for (std::size_t i = 0; i < middles.size(); ++i) {
        baselines[i] = std::min(middles[i] + labelSize / 3, highest);
        highest = baselines[i] - labelLine;
    }
    const double shift = std::max(0.0, top + labelSize - baselines.back());
    page.font(labelSize);
    const double labelLeft = x1 + iron + 12;
    for (std::size_t i = 0; i < middles.size(); ++i) {
        const double y = baselines[i] + shift;
        page.line(i < coil.bands.size() ? bandRight : x0 + (x1 - x0) / 2, middles[i], labelLeft - 3,
                  y - labelSize / 3, 0.3);
        page.text(labelLeft, y, labels[i]);
    }

    // Under the window, within the drawing's box whatever the window's width.
    page.font(kValueSize);
    page.textCentred((x0 + x1) / 2, base + iron + lineHeight, "rama central");
    page.text(left, base + iron + 2 * lineHeight, coil.windowText);
    page.font(kValueSize, true);
    if (!coil.fits)
        cairo_set_source_rgb(page.context(), 0.75, 0, 0);
    page.text(left, base + iron + 3 * lineHeight, coil.verdictText);
    cairo_set_source_rgb(page.context(), 0, 0, 0);
}

// Two tables side by side, each in half the page; returns the lower bottom.
double tablesSideBySide(Page& page, const std::optional<SheetTable>& leftTable,
                        const SheetTable& rightTable, double top) {
    const double half = (kContentWidth - kColumnGap) / 2;
    double bottom = table(page, rightTable, top, kMargin + half + kColumnGap, half);
    if (leftTable)
        bottom = std::max(bottom, table(page, *leftTable, top, kMargin, half));
    return bottom;
}

// The fit and its assumptions on the left, the coil drawn on the right, at
// least as high as `height`.
double coilSection(Page& page, const WorkshopSheet& sheet, double top, double height) {
    const double half = (kContentWidth - kColumnGap) / 2;
    top = sectionTitle(page, sheet.fit.title, top);
    double bottom = valueColumns(page, sheet.fit.values, top, kMargin, half, 1) + kSectionGap / 2;
    bottom = sectionTitle(page, sheet.assumptions.title, bottom, kMargin, half);
    bottom = valueColumns(page, sheet.assumptions.values, bottom, kMargin, half, 1);
    const double drawingHeight = std::max(bottom - top, height);
    if (sheet.coil)
        coilDrawing(page, *sheet.coil, kMargin + half + kColumnGap, top, half, drawingHeight);
    return top + drawingHeight;
}

// The whole sheet from the top of the page; `coilHeight` is the least height
// of the coil's drawing. Returns the bottom of what was laid out.
double layOut(Page& page, const WorkshopSheet& sheet, double coilHeight) {
    cairo_set_source_rgb(page.context(), 0, 0, 0);
    page.font(kTitleSize, true);
    double top = kMargin;
    page.text(kMargin, top + kTitleSize, sheet.title);
    top += kTitleSize * 1.9;
    top = section(page, sheet.heading, top, 2);
    top = section(page, sheet.inputs, top, sheet.inputs.values.size() > 12 ? 3 : 2);
    top = table(page, sheet.windings, top);
    top = tablesSideBySide(page, sheet.taps ? sheet.taps : sheet.onLoad, sheet.layers, top);
    top = coreSection(page, sheet, top);
    top = section(page, sheet.performance, top, 2);
    return coilSection(page, sheet, top, coilHeight);
}

constexpr double kLeastCoilHeight = 150;

// The page: laid out once unseen to know its height; the coil's drawing then
// takes the room left at the bottom, or the whole is made smaller to keep to
// one page.
void layOutPage(cairo_t* cr, const WorkshopSheet& sheet) {
    double bottom = 0;
    {
        const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> unseen(
            cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr),
            cairo_surface_destroy);
        const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> measure(cairo_create(unseen.get()),
                                                                         cairo_destroy);
        Page page(measure.get());
        bottom = layOut(page, sheet, kLeastCoilHeight);
    }
    const double room = kPageHeight - kMargin;
    Page page(cr);
    if (bottom <= room) {
        layOut(page, sheet, kLeastCoilHeight + (room - bottom));
        return;
    }
    const double scale = (room - kMargin) / (bottom - kMargin);
    cairo_translate(cr, kMargin + kContentWidth * (1 - scale) / 2, kMargin);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -kMargin, -kMargin);
    layOut(page, sheet, kLeastCoilHeight);
}

} // namespace

std::optional<std::string> pdfPage(const WorkshopSheet& sheet) {
    std::string pdf;
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_pdf_surface_create_for_stream(appendToString, &pdf, kPageWidth, kPageHeight),
        cairo_surface_destroy);
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, sheet.title.c_str());
    {
        const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                                    cairo_destroy);
        layOutPage(cr.get(), sheet);
        cairo_show_page(cr.get());
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
            return std::nullopt;
    }
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    return pdf;
}

} // namespace designer

bool suiteWriteSheetPdf(const designer::WorkshopSheet& sheet, std::string& pdf) {
    auto page = designer::pdfPage(sheet);
    if (page)
        pdf = std::move(*page);
    return page.has_value();
}
