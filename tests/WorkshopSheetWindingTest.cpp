// What the workshop sheet gives a winder, on the designs of the examples and
// on random designs of the four designers and of the archive: the tap turns,
// the enamelled wire, the layers, the coil's fit and the secondaries on load,
// each checked against the figures printed beside it.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EnamelledWire.h"
#include "NumberText.h"
#include "RandomDesigns.h"
#include "TapArchive.h"
#include "TapDesignFile.h"
#include "TapDesignSheet.h"
#include "TapScripts.h"
#include "WorkshopSheetText.h"
#include "XfDesignSheet.h"

using testing_support::runScript;
using TableRow = std::vector<std::string>;

namespace {

// Matches the whole label and leaves out the unit. A prefix would not do here, because "Ancho de
// la ventana" also begins "Ancho de la ventana ocupado".
std::string valueOf(const designer::SheetSection& section, const std::string& label) {
    for (const designer::SheetValue& v : section.values)
        if (v.label == label)
            return v.value;
    return "(no " + label + ")";
}

// Throws when the row is missing or holds a dash, so it is for sheets whose coil could be laid.
double numberOf(const designer::SheetSection& section, const std::string& label) {
    return std::stod(valueOf(section, label));
}

// The column of a table by its heading.
std::size_t column(const designer::SheetTable& table, const std::string& heading) {
    // An unknown heading is recorded as a failure without stopping, and 0 is returned so that the
    // caller still has an index to use.
    for (std::size_t c = 0; c < table.headings.size(); ++c)
        if (table.headings[c] == heading)
            return c;
    ADD_FAILURE() << "no column " << heading;
    return 0;
}

// Four significant digits printed from a value exact to about 1e-7 of
// itself: the printed value within half a unit of its last digit.
double printedTolerance(double value) {
    // The exponent of the leading digit less 3 is the place of the fourth digit. For 7.953 that is
    // 0.001, so the tolerance is 0.00051; for 62.62 it is 0.0051. The 0.51 in place of 0.5 leaves
    // room for the value's own error. Zero has no logarithm and gets a fixed tolerance.
    return value == 0 ? 1e-9 : std::pow(10, std::floor(std::log10(std::fabs(value))) - 3) * 0.51;
}

// Every rule the winder relies on, from the printed sheet and its source.
void expectWindingPartsHold(const designer::WorkshopSheet& sheet,
                            const designer::SheetSource& source) {
    // The expected values are worked out again from the printed strings and the bobbin sizes in
    // the source, so a sheet whose figures disagree with each other fails. The source must be the
    // one the sheet was made from.
    const designer::SheetTable& windings = sheet.windings;
    const designer::SheetTable& layers = sheet.layers;
    // Layers and windings are read below with the same index. A failed assertion leaves this
    // function only, not the test that called it.
    ASSERT_EQ(layers.rows.size(), windings.rows.size());
    const std::size_t whole = column(windings, "Enteras"), bare = column(windings, "Diámetro"),
                      enamelled = column(windings, "Esmaltado");

    // Taps: the running sums of the whole turns printed.
    if (sheet.taps) {
        ASSERT_EQ(sheet.taps->rows.size(), windings.rows.size());
        long sum = 0;
        for (std::size_t i = 0; i < windings.rows.size(); ++i) {
            // Whole turns are summed because the winder counts those: 823, then 823 + 75 = 898.
            sum += std::stol(windings.rows[i][whole]);
            EXPECT_EQ(sheet.taps->rows[i][0], windings.rows[i][0]);
            EXPECT_EQ(sheet.taps->rows[i][2], std::to_string(sum));
            // An exact comparison, so tap voltages must pass through the four printed figures
            // unchanged. With a tap table present, the source must hold a tap voltage for each
            // winding.
            EXPECT_EQ(std::stod(sheet.taps->rows[i][1]), *source.windings[i].tapVoltage);
        }
    }

    // Layers: enough for the turns, and not one more than needed.
    double builds = 0;
    // Becomes false once a winding has no turn that fits in a layer. The coil then has no total
    // build to check.
    bool laid = true;
    for (std::size_t i = 0; i < layers.rows.size(); ++i) {
        SCOPED_TRACE(windings.rows[i][0]);
        const TableRow& row = layers.rows[i];
        // Columns of a layer row: winding, whole turns, enamelled diameter, turns per layer,
        // layers, build.
        const long turns = std::stol(row[1]), perLayer = std::stol(row[3]);
        EXPECT_EQ(row[1], windings.rows[i][whole]);
        EXPECT_EQ(row[2], windings.rows[i][enamelled]);
        const double bareDiameter = std::stod(windings.rows[i][bare]);
        // The printed overall diameter has to leave at least the minimum enamel over the printed
        // bare wire, as 0.352 does for 0.3.
        EXPECT_GE(std::stod(row[2]), bareDiameter + designer::minimumEnamelIncrease(bareDiameter));
        // With zero turns per layer the number of layers is undefined and prints as a dash. The
        // remaining windings are still checked.
        if (perLayer == 0) {
            EXPECT_EQ(row[4], "-");
            laid = false;
            continue;
        }
        const long count = std::stol(row[4]);
        // Together these two say that the count is the quotient rounded up: 99 x 9 = 891 holds 823
        // turns, while 99 x 8 = 792 does not.
        EXPECT_GE(perLayer * count, turns);
        EXPECT_GT(turns, perLayer * (count - 1));
        const double build = std::stod(row[5]), diameter = std::stod(row[2]);
        // Insulation goes between layers, so there is one fewer than the layers. The guard keeps a
        // count of zero from giving a negative gap.
        const double expected =
            count * diameter + (count > 1 ? count - 1 : 0) * source.bobbin.layerInsulation;
        // The rounding error of the printed diameter is multiplied by the number of layers; the
        // build's own rounding is added once.
        EXPECT_NEAR(build, expected,
                    count * printedTolerance(diameter) + printedTolerance(build) * 1.01);
        builds += build;
    }

    // The verdict from the builds printed.
    const std::string verdict = valueOf(sheet.fit, "Bobina en la ventana");
    // Without a full set of layers there is no coil to draw and the remaining figures may be
    // dashes, so the checks end here.
    if (!laid) {
        EXPECT_EQ(verdict, "NO CABE");
        EXPECT_FALSE(sheet.coil);
        return;
    }
    const double n = static_cast<double>(layers.rows.size());
    // The wall counts once in the build, and the insulation once between neighbouring windings:
    // 3.568 + 3.235 + 0.15 + 1 = 7.953 mm.
    const double coil = builds + (n - 1) * source.bobbin.windingInsulation + source.bobbin.wall;
    const double printedCoil = numberOf(sheet.fit, "Espesor de la bobina");
    // Each build added in brings its own rounding error, hence a tolerance that grows with the
    // number of windings.
    EXPECT_NEAR(printedCoil, coil, printedTolerance(coil) * (n + 2));
    const double width = numberOf(sheet.fit, "Ancho de la ventana");
    const double usable = numberOf(sheet.fit, "Ancho disponible");
    EXPECT_NEAR(usable, width - source.bobbin.clearance, printedTolerance(width) * 2);
    // Printed figures that round to the same value leave the verdict open.
    if (std::fabs(printedCoil - usable) > printedTolerance(usable) * 2) {
        // A coil exactly as thick as the room available counts as fitting.
        EXPECT_EQ(verdict, printedCoil <= usable ? "cabe" : "NO CABE");
    }
    // The row's label changes with the verdict while its value stays positive. Looking up the
    // wrong label would throw, so this also checks that label and verdict agree.
    const std::string spareLabel = verdict == "cabe" ? "Sobra en el ancho" : "Falta en el ancho";
    EXPECT_NEAR(numberOf(sheet.fit, spareLabel), std::fabs(usable - printedCoil),
                printedTolerance(usable) + printedTolerance(printedCoil) +
                    printedTolerance(std::fabs(usable - printedCoil)));
    // The share is taken of the full window width, before the clearance: 7.953 / 12.7 = 62.62 %.
    // The relative errors of the two printed figures add up in the quotient.
    const double share = printedCoil / width * 100;
    EXPECT_NEAR(
        numberOf(sheet.fit, "Ancho de la ventana ocupado"), share,
        share * (printedTolerance(printedCoil) / printedCoil + printedTolerance(width) / width) +
            printedTolerance(share));
    // A coil that is too thick is still drawn, with one band per winding; only its flag differs.
    ASSERT_TRUE(sheet.coil);
    EXPECT_EQ(sheet.coil->fits, verdict == "cabe");
    EXPECT_EQ(sheet.coil->bands.size(), layers.rows.size());

    // On load: the formula in double from the design's values, to four figures.
    if (source.secondariesOnLoad) {
        ASSERT_TRUE(sheet.onLoad);
        // The primary comes first in the source, so the secondary at index k has row k - 1 of the
        // table.
        const designer::SheetWinding& primary = source.windings[0];
        for (std::size_t k = 1; k < source.windings.size(); ++k) {
            const designer::SheetWinding& s = source.windings[k];
            const double es = *s.voltage;
            // The primary's resistive drop lowers the secondary voltage in proportion, and the
            // secondary's own drop is then subtracted. The casts make the products double; the
            // texts are compared exactly, so rounding in float could change the fourth figure.
            const double onLoad = es * (1 - static_cast<double>(*primary.current) *
                                                primary.resistance / *primary.voltage) -
                                  static_cast<double>(*s.current) * s.resistance;
            const TableRow& row = sheet.onLoad->rows[k - 1];
            EXPECT_EQ(row[1], console::formatSignificant(es));
            EXPECT_EQ(row[2], console::formatSignificant(onLoad));
            // At zero or below, the percentage of the loaded voltage has no useful meaning, so the
            // text printed then is not checked.
            if (onLoad > 0) {
                EXPECT_EQ(row[3], console::formatSignificant((es - onLoad) / onLoad * 100));
            }
        }
    } else {
        EXPECT_FALSE(sheet.onLoad);
    }
}

// The verdicts of the random designs, to see both kinds come up.
struct Verdicts {
    // Any verdict other than "cabe" counts as not fitting.
    int fit = 0, notFit = 0;
    void count(const designer::WorkshopSheet& sheet) {
        (valueOf(sheet.fit, "Bobina en la ventana") == "cabe" ? fit : notFit) += 1;
    }
};

// Counts the sheet even when its checks failed, as a failed assertion inside the helper returns
// only from the helper.
void expectHolds(const designer::SheetSource& source, Verdicts& verdicts) {
    const designer::WorkshopSheet sheet = designer::workshopSheet(source);
    expectWindingPartsHold(sheet, source);
    verdicts.count(sheet);
}

// The 500 W autotransformer: 823 and 75 turns, taps at turns 823 and 898.
TEST(WorkshopSheetWinding, TheBalancedAutotransformer) {
    const auto run = runScript(makeTapopt, k500WDesign);
    const designer::SheetSource source =
        autoxf::tapSheetSource(designOf(run), autoxf::kBalancedDesign);
    const designer::WorkshopSheet sheet = designer::workshopSheet(source);
    ASSERT_TRUE(sheet.taps);
    EXPECT_EQ(sheet.taps->headings, (TableRow{"Toma", "Tensión", "Espira"}));
    EXPECT_EQ(sheet.taps->rows,
              (std::vector<TableRow>{{"Ee1", "220", "823"}, {"Ee2", "240", "898"}}));
    EXPECT_FALSE(sheet.onLoad);
    EXPECT_EQ(sheet.layers.rows,
              (std::vector<TableRow>{{"Ee1", "823", "0.352", "99", "9", "3.568"},
                                     {"Ee2", "75", "1.045", "33", "3", "3.235"}}));
    // Pins the number of rows, so one added to the section fails here although the lookups below
    // would miss it.
    EXPECT_EQ(sheet.fit.values.size(), 8u);
    // The useful length takes two walls and two end margins from the height: 38.1 - 2 x 1 - 2 x
    // 0.5 = 35.1 mm. The room is the width less the clearance, 12.7 - 1 = 11.7 mm, which leaves
    // 11.7 - 7.953 = 3.747 mm.
    for (const auto& [label, value] :
         std::vector<std::pair<std::string, std::string>>{{"Alto de la ventana", "38.1"},
                                                          {"Ancho de la ventana", "12.7"},
                                                          {"Largo útil de una capa", "35.1"},
                                                          {"Espesor de la bobina", "7.953"},
                                                          {"Ancho disponible", "11.7"},
                                                          {"Sobra en el ancho", "3.747"},
                                                          {"Ancho de la ventana ocupado", "62.62"},
                                                          {"Bobina en la ventana", "cabe"}})
        EXPECT_EQ(valueOf(sheet.fit, label), value) << label;
    // These are the bobbin values in force when the source is left as it comes.
    for (const auto& [label, value] : std::vector<std::pair<std::string, std::string>>{
             {"Pared del carrete (tubo y alas)", "1"},
             {"Margen en cada extremo de capa", "0.5"},
             {"Aislación entre capas", "0.05"},
             {"Aislación entre bobinados", "0.15"},
             {"Holgura en el ancho de la ventana", "1"},
             {"Diámetro esmaltado", "grado 2, máximo"}})
        EXPECT_EQ(valueOf(sheet.assumptions, label), value) << label;
    ASSERT_TRUE(sheet.coil);
    EXPECT_EQ(sheet.coil->bands[0].buildText, "3.568 mm");
    EXPECT_EQ(sheet.coil->freeText, "sobra 3.747 mm");
    EXPECT_EQ(sheet.coil->verdictText, "ocupa 62.62 % del ancho: cabe");
    expectWindingPartsHold(sheet, source);
}

// 200 W on a standard lamination at 1 A/mm2: the copper fills 70 % of the
// window and the coil is 27.81 mm for 26 mm of room.
TEST(WorkshopSheetWinding, ALargeCopperFillDoesNotFit) {
    const auto run = runScript(makeTaplam, "200\n12\n1.5\n1\n50\n110\n220\n0\n10\n2\n");
    const designer::SheetSource source =
        autoxf::tapSheetSource(designOf(run), autoxf::kStandardLaminationDesign);
    const designer::WorkshopSheet sheet = designer::workshopSheet(source);
    // The shortfall is 27.81 - 26 = 1.81 mm, printed as a positive number under its own label.
    EXPECT_EQ(valueOf(sheet.fit, "Espesor de la bobina"), "27.81");
    EXPECT_EQ(valueOf(sheet.fit, "Ancho disponible"), "26");
    EXPECT_EQ(valueOf(sheet.fit, "Falta en el ancho"), "1.81");
    EXPECT_EQ(valueOf(sheet.fit, "Bobina en la ventana"), "NO CABE");
    ASSERT_TRUE(sheet.coil);
    EXPECT_FALSE(sheet.coil->fits);
    EXPECT_EQ(sheet.coil->freeText, "falta 1.81 mm");
    // The leading spaces and the line end make this match the complete line of the text.
    EXPECT_NE(designer::workshopSheetText(sheet).find("  Bobina en la ventana         NO CABE\n"),
              std::string::npos);
    expectWindingPartsHold(sheet, source);
}

// The bobbin assumptions change the fit: thicker walls take from the layer
// and the build alike.
TEST(WorkshopSheetWinding, TheAssumptionsChangeTheFit) {
    const auto run = runScript(makeTapopt, k500WDesign);
    designer::SheetSource source = autoxf::tapSheetSource(designOf(run), autoxf::kBalancedDesign);
    // Filled by position: wall, end margin, insulation between layers, insulation between
    // windings, clearance. Reordering those fields would change the meaning without an error. The
    // windings now need 10 and 3 layers, and 4.42 + 3.335 + 0.5 + 3 = 11.255 mm is more than the
    // 10.7 available, so the coil that fitted before no longer does.
    source.bobbin = {3, 1, 0.1f, 0.5f, 2};
    const designer::WorkshopSheet sheet = designer::workshopSheet(source);
    EXPECT_EQ(valueOf(sheet.fit, "Largo útil de una capa"), "30.1"); // 38.1 - 6 - 2
    EXPECT_EQ(valueOf(sheet.assumptions, "Pared del carrete (tubo y alas)"), "3");
    EXPECT_EQ(valueOf(sheet.fit, "Ancho disponible"), "10.7");
    expectWindingPartsHold(sheet, source);
}

// A file's lamination the catalogue does not have gives no window to fit.
TEST(WorkshopSheetWinding, ALaminationWithoutDimensionsHasNoWindow) {
    const auto run = runScript(makeTapopt, k500WDesign);
    auto saved = autoxf::readTapDesignFile(autoxf::tapDesignFileText(designOf(run)));
    ASSERT_TRUE(saved);
    // Only the lamination number is changed; the turns and wires of the file stay as they were.
    saved->core.laminationNumber = 999;
    const designer::WorkshopSheet sheet =
        designer::workshopSheet(autoxf::TapfilesProgram::sheetSource(*saved, "X", "X.ARF"));
    // The shortfall row is asked for and not the spare one, as a coil without a window counts as
    // not fitting.
    for (const char* label : {"Alto de la ventana", "Ancho de la ventana", "Largo útil de una capa",
                              "Espesor de la bobina", "Ancho disponible", "Falta en el ancho",
                              "Ancho de la ventana ocupado"})
        EXPECT_EQ(valueOf(sheet.fit, label), "-") << label;
    EXPECT_EQ(valueOf(sheet.fit, "Bobina en la ventana"), "NO CABE");
    // No window height means zero turns per layer, while the turns and the wire diameter are still
    // printed.
    EXPECT_EQ(sheet.layers.rows[0], (TableRow{"Ee1", "823", "0.352", "0", "-", "-"}));
    EXPECT_FALSE(sheet.coil);
    ASSERT_TRUE(sheet.taps); // the taps need no window
    EXPECT_EQ(sheet.taps->rows[1], (TableRow{"Ee2", "240", "898"}));
}

TEST(WorkshopSheetWinding, RandomAutotransformersOfBothDesignersAndTheArchive) {
    const auto designs = samples::randomTapDesigns(26, 1000);
    Verdicts verdicts;
    for (std::size_t i = 0; i < designs.size(); ++i) {
        SCOPED_TRACE("design " + std::to_string(i + 1));
        for (const auto* variant : {&autoxf::kBalancedDesign, &autoxf::kStandardLaminationDesign}) {
            // A fresh copy for each variant, because the calculation changes the design in place.
            autoxf::TapDesign d = designs[i];
            designer::computeFrom<autoxf::TapFamily>(d, designer::DesignStep::Power, *variant);
            // Balancing starts from a computed design, so it comes second, and only for the
            // variant that asks for it.
            if (variant->balancesLosses)
                designer::balanceDesign<autoxf::TapFamily>(d, *variant, {}, {});
            expectHolds(autoxf::tapSheetSource(d, *variant), verdicts);
            // The same design goes through the file text and is checked again as the archive shows
            // it, with the archive's own window. Both sheets add to the verdicts.
            const auto saved = autoxf::readTapDesignFile(autoxf::tapDesignFileText(d));
            ASSERT_TRUE(saved);
            expectHolds(autoxf::TapfilesProgram::sheetSource(*saved, "R", "R.ARF"), verdicts);
        }
    }
    // Guards against samples that all fit or all fail, which would leave one side of the checks
    // untried.
    EXPECT_GT(verdicts.fit, 100);
    EXPECT_GT(verdicts.notFit, 10);
}

TEST(WorkshopSheetWinding, RandomTransformersOfBothDesigners) {
    const auto designs = samples::randomXfDesigns(26, 1000);
    Verdicts verdicts;
    for (std::size_t i = 0; i < designs.size(); ++i) {
        SCOPED_TRACE("design " + std::to_string(i + 1));
        for (const auto* variant :
             {&designer::kBalancedDesign, &designer::kStandardLaminationDesign}) {
            // Copied for the same reason as the autotransformers: computing and balancing
            // overwrite it.
            xformer::XfDesign d = designs[i];
            designer::computeFrom<xformer::XfFamily>(d, designer::DesignStep::Power, *variant);
            if (variant->balancesLosses)
                designer::balanceDesign<xformer::XfFamily>(d, *variant, {}, {});
            // These sources have secondaries, so here the formula for the voltage on load is tried
            // over many designs.
            expectHolds(xformer::xfSheetSource(d, *variant), verdicts);
        }
    }
    // Both outcomes have to come up often enough here too, counted apart from the
    // autotransformers.
    EXPECT_GT(verdicts.fit, 100);
    EXPECT_GT(verdicts.notFit, 10);
}

} // namespace
