/*
 * Runs the designer programs on scripted answers, turns each finished design into a sheet source
 * and then a workshop sheet, and compares the printed strings with known figures. Design values
 * reach the sheet only through the source, so a test can set the name, file or date between the
 * two steps. The same 500 W design is checked three ways: live, as full text, and after a round
 * trip through the design file as the archive shows it. Two further tests cover the nearest wire
 * gauge and the local date text, the latter changing the process time zone and putting it back.
 */
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TapArchive.h"
#include "TapDesignFile.h"
#include "TapDesignSheet.h"
#include "TapScripts.h"
#include "WireGauge.h"
#include "WorkshopSheetText.h"
#include "XfDesignSheet.h"
#include "XfProgram.h"

using testing_support::runScript;
using TableRow = std::vector<std::string>;

namespace {

// The value of the row whose label starts with `label`.
std::string valueOf(const designer::SheetSection& section, const std::string& label) {
    // The first row whose label begins with the text wins, so a trailing space matters. "Potencia
    // de la carga" stands before "Pot  potencia total": asking for "Pot" would give 500 W, while
    // "Pot " gives 47.88 W. A missing row returns a readable marker, which lets a test also assert
    // that a row is absent.
    for (const designer::SheetValue& v : section.values)
        if (v.label.rfind(label, 0) == 0)
            return v.value + (v.unit.empty() ? "" : " " + v.unit);
    return "(no " + label + ")";
}

// One expected row: a label prefix as valueOf takes it, and the value with its unit after one
// space.
struct ValueCase {
    const char* label;
    const char* expected;
};

// Checks just the rows named, in whatever order they are given; further rows in the section go
// unnoticed. A row that is missing fails as a mismatch against "(no ...)", and the trace names the
// label.
void expectValues(const designer::SheetSection& section, const std::vector<ValueCase>& cases) {
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(valueOf(section, c.label), c.expected);
    }
}

// The sheet is built while the program run is still alive and returned by value, so callers need
// not keep the run.
designer::WorkshopSheet balanced500WSheet() {
    const auto run = runScript(makeTapopt, k500WDesign);
    return designer::workshopSheet(autoxf::tapSheetSource(designOf(run), autoxf::kBalancedDesign));
}

// The final balanced design of the 500 W autotransformer, to four figures.
TEST(WorkshopSheet, TheBalancedAutotransformer) {
    // Nothing is set on the source here, so the heading falls back to "sin nombre" and has no file
    // row.
    const designer::WorkshopSheet sheet = balanced500WSheet();
    EXPECT_EQ(sheet.title, "AUTOTRANSFORMADOR CON TOMAS - HOJA DE TALLER");
    expectValues(sheet.heading, {{"Diseño", "sin nombre"}, {"Programa", "tapopt"}});
    // Just the class letter is compared here; the wording after it is pinned by the full text
    // test.
    EXPECT_EQ(valueOf(sheet.heading, "Clase").substr(0, 2), "A ");
    EXPECT_EQ(valueOf(sheet.heading, "Archivo"), "(no Archivo)"); // not saved
    expectValues(sheet.inputs, {{"W ", "500 W"},
                                {"B ", "10 kgauss"},
                                {"Ph", "1.2 W/kg"},
                                {"Di", "3 A/mm2"},
                                {"Fr", "50 Hz"},
                                {"Ee1", "220 V"},
                                {"Ee2", "240 V"},
                                {"$Cu", "10 $/kg"},
                                {"$Fe", "2 $/kg"}});
    // The script gives two taps, so there must be no third row.
    EXPECT_EQ(valueOf(sheet.inputs, "Ee3"), "(no Ee3)");
    // An assertion, not an expectation, because the rows are indexed next. Section 2 carries only
    // the step between taps: 240 - 220 = 20 V, at 500 / 240 = 2.083 A. Its 74.84 computed turns
    // round to 75 whole ones, and the 823.3 of section 1 to 823.
    ASSERT_EQ(sheet.windings.rows.size(), 2u);
    // Section 1 at Ee1 with the primary current, section 2 at the step with the top current.
    // The enamelled diameters: 0.3 mm is 0.352 overall, 0.95 mm 1.045.
    EXPECT_EQ(sheet.windings.rows[0], (TableRow{"Ee1", "220", "0.2115", "823.3", "823", "0.3", "29",
                                                "0.352", "0.05", "120.8", "53.98", "29.92"}));
    EXPECT_EQ(sheet.windings.rows[1], (TableRow{"Ee2", "20", "2.083", "74.84", "75", "0.95", "19",
                                                "1.045", "0.7", "11.53", "71.55", "0.2847"}));
    // The figures tie together. The core section is a times the stack: 2.54 x 4.734 = 12.02 cm2.
    // SCu agrees with turns times the squared bare diameter: 823.3 x 0.3 x 0.3 + 74.84 x 0.95 x
    // 0.95 = 141.6 mm2, so it is more than the sum of the round wire sections.
    expectValues(sheet.core, {{"LAM.Nro", "111"},
                              {"a ", "2.54 cm"},
                              {"b ", "1.27 cm"},
                              {"c ", "3.81 cm"},
                              {"d ", "7.62 cm"},
                              {"e ", "6.35 cm"},
                              {"APILADO", "4.734 cm"},
                              {"SFe", "12.02 cm2"},
                              {"SCu", "141.6 mm2"},
                              {"Superficie de la ventana", "483.9 mm2"},
                              {"Relleno", "29.27 %"}}); // 141.6427 / (1.27 x 3.81 x 100)
    // The drawing is optional and is read on the next lines, so the test has to stop here if it is
    // absent.
    ASSERT_TRUE(sheet.drawing);
    // In the order a, b, c, d, e, with the same figures as the core rows but without units.
    EXPECT_EQ(sheet.drawing->dimensions,
              (std::array<std::string, 5>{"2.54", "1.27", "3.81", "7.62", "6.35"}));
    // Iron loss is weight times Ph: 2.071 x 1.2 = 2.485 W. KCu is the sum of the two windings'
    // copper: 53.98 + 71.55 g = 0.1255 kg. The total cost comes from unrounded parts, which is why
    // it reads 5.398 although the two printed costs add up to 5.397.
    expectValues(sheet.performance, {{"Perd.Fe", "2.485 W"},
                                     {"Perd.Cu", "2.575 W"},
                                     {"Pérdidas totales", "5.06 W"},
                                     {"Potencia de la carga", "500 W"},
                                     {"Pot ", "47.88 W"},
                                     {"Rendimiento", "99 %"}, // 500 / 505.0602
                                     {"Relación", "1.036"},
                                     {"KFe", "2.071 kg"},
                                     {"KCu", "0.1255 kg"},
                                     {"Costo del hierro", "4.142 $"},
                                     {"Costo del cobre", "1.255 $"},
                                     {"COSTO", "5.398 $"}});
}

TEST(WorkshopSheet, TheTextSheetOfASavedDesign) {
    const auto run = runScript(makeTapopt, k500WDesign);
    // Not const, because the name, file and date that a saved design has are filled in by hand
    // below. A fixed date keeps the expected text the same on every run.
    designer::SheetSource source = autoxf::tapSheetSource(designOf(run), autoxf::kBalancedDesign);
    source.designName = "TR1";
    source.fileName = "TR1.ARF";
    source.dateTime = "01/02/2025 10:30";
    // Comparing the whole text pins the order of the sections, the blank lines and the alignment.
    // Padding counts characters and not bytes: "inducción" has a letter of two bytes in UTF-8, yet
    // its 10 ends in the same column as the 500 above it. The layer rows follow from the useful
    // length of 35.1 mm: 35.1 / 0.352 gives 99 turns a layer, 823 turns need 9 layers, and 9 x
    // 0.352 + 8 x 0.05 = 3.568 mm.
    EXPECT_EQ(designer::workshopSheetText(designer::workshopSheet(source)),
              "AUTOTRANSFORMADOR CON TOMAS - HOJA DE TALLER\n"
              "  Diseño    TR1\n"
              "  Programa  tapopt\n"
              "  Clase     A (sección ajustada a máximo rendimiento)\n"
              "  Fecha     01/02/2025 10:30\n"
              "  Archivo   TR1.ARF\n"
              "\n"
              "DATOS DE ENTRADA\n"
              "  W   potencia de la carga   500 W\n"
              "  B   inducción de trabajo    10 kgauss\n"
              "  Ph  pérdidas en el hierro  1.2 W/kg\n"
              "  Di  densidad de corriente    3 A/mm2\n"
              "  Fr  frecuencia              50 Hz\n"
              "  Ee1 tensión de toma        220 V\n"
              "  Ee2 tensión de toma        240 V\n"
              "  $Cu precio del cobre        10 $/kg\n"
              "  $Fe precio del hierro        2 $/kg\n"
              "\n"
              "BOBINADO\n"
              "  Bobinado Tensión Corriente Espiras Enteras Diámetro AWG Esmaltado Sección Largo "
              "Cobre Resistencia\n"
              "                 V         A                       mm            mm     mm2     m"
              "     g         ohm\n"
              "  Ee1          220    0.2115   823.3     823      0.3  29     0.352    0.05 120.8"
              " 53.98       29.92\n"
              "  Ee2           20     2.083   74.84      75     0.95  19     1.045     0.7 11.53"
              " 71.55      0.2847\n"
              "\n"
              "TOMAS\n"
              "  Toma Tensión Espira\n"
              "             V\n"
              "  Ee1      220    823\n"
              "  Ee2      240    898\n"
              "\n"
              "CAPAS\n"
              "  Bobinado Enteras Esmaltado Espiras/capa Capas Espesor\n"
              "                          mm                         mm\n"
              "  Ee1          823     0.352           99     9   3.568\n"
              "  Ee2           75     1.045           33     3   3.235\n"
              "\n"
              "NÚCLEO\n"
              "  LAM.Nro  laminación            111\n"
              "  a  ancho de la rama central   2.54 cm\n"
              "  b  ancho de la ventana        1.27 cm\n"
              "  c  alto de la ventana         3.81 cm\n"
              "  d  ancho total (E e I)        7.62 cm\n"
              "  e  alto total (E e I)         6.35 cm\n"
              "  APILADO  altura de la pila   4.734 cm\n"
              "  SFe  sección del núcleo      12.02 cm2\n"
              "  SCu  superficie de cobre     141.6 mm2\n"
              "  Superficie de la ventana     483.9 mm2\n"
              "  Relleno de la ventana        29.27 %\n"
              "\n"
              "PÉRDIDAS Y RENDIMIENTO\n"
              "  Perd.Fe  pérdidas en el hierro   2.485 W\n"
              "  Perd.Cu  pérdidas en el cobre    2.575 W\n"
              "  Pérdidas totales                  5.06 W\n"
              "  Potencia de la carga               500 W\n"
              "  Pot  potencia total              47.88 W\n"
              "  Rendimiento a plena carga           99 %\n"
              "  Relación Perd.Cu / Perd.Fe       1.036\n"
              "  KFe  peso del hierro             2.071 kg\n"
              "  KCu  peso del cobre             0.1255 kg\n"
              "  Costo del hierro                 4.142 $\n"
              "  Costo del cobre                  1.255 $\n"
              "  COSTO  total                     5.398 $\n"
              "\n"
              "BOBINA EN LA VENTANA\n"
              "  Alto de la ventana            38.1 mm\n"
              "  Ancho de la ventana           12.7 mm\n"
              "  Largo útil de una capa        35.1 mm\n"
              "  Espesor de la bobina         7.953 mm\n"
              "  Ancho disponible              11.7 mm\n"
              "  Sobra en el ancho            3.747 mm\n"
              "  Ancho de la ventana ocupado  62.62 %\n"
              "  Bobina en la ventana         cabe\n"
              "\n"
              "SUPUESTOS\n"
              "  Pared del carrete (tubo y alas)       1 mm\n"
              "  Margen en cada extremo de capa      0.5 mm\n"
              "  Aislación entre capas              0.05 mm\n"
              "  Aislación entre bobinados          0.15 mm\n"
              "  Holgura en el ancho de la ventana     1 mm\n"
              "  Diámetro esmaltado                 grado 2, máximo\n"
              "\n");
}

// The balanced transformer of one 12 V 2 A secondary: the load is Es1 x Is1.
TEST(WorkshopSheet, TheBalancedTransformer) {
    // The answers are fed to the program in the order it asks for them, so adding or moving a
    // question there shifts the meaning of all that follow.
    const auto run = runScript(
        [](console::Console& c,
           const std::filesystem::path& dir) -> std::unique_ptr<console::Program> {
            return std::make_unique<xformer::XfProgram>(c, designer::kBalancedDesign, dir);
        },
        "220\n12\n1.5\n3\n50\n12\n0\n2\n2\n1\n");
    // The run holds the program by its base type. The cast is unchecked and is valid because the
    // factory above makes an XfProgram.
    const auto& d = static_cast<const xformer::XfProgram&>(*run.program).design();
    const designer::WorkshopSheet sheet =
        designer::workshopSheet(xformer::xfSheetSource(d, designer::kBalancedDesign));
    EXPECT_EQ(sheet.title, "TRANSFORMADOR - HOJA DE TALLER");
    expectValues(sheet.heading, {{"Programa", "xfopt"}});
    expectValues(sheet.inputs, {{"Ep", "220 V"}, {"Es1", "12 V"}, {"Is1", "2 A"}});
    EXPECT_EQ(valueOf(sheet.inputs, "Es2"), "(no Es2)");
    ASSERT_EQ(sheet.windings.rows.size(), 2u);
    const TableRow& primary = sheet.windings.rows[0];
    const TableRow& secondary = sheet.windings.rows[1];
    // Two iterators in braces select the range constructor and copy the first nine columns, up to
    // the wire section. The length and the copper weight are left out, and the resistance in
    // column 11 is compared on its own.
    EXPECT_EQ((TableRow{primary.begin(), primary.begin() + 9}),
              (TableRow{"Prim", "220", "0.1235", "1107", "1107", "0.25", "30", "0.302", "0.05"}));
    EXPECT_EQ(primary[11], "46.42");
    EXPECT_EQ((TableRow{secondary.begin(), secondary.begin() + 9}),
              (TableRow{"Sec1", "12", "2", "60.36", "60", "0.9", "19", "0.9933", "0.65"}));
    EXPECT_EQ(secondary[11], "0.2052");
    // On load: 12 x (1 - 0.1235 x 46.42 / 220) - 2 x 0.2052, as computed.
    EXPECT_FALSE(sheet.taps);
    // A transformer has the table of loaded voltages where an autotransformer has its taps.
    ASSERT_TRUE(sheet.onLoad);
    EXPECT_EQ(sheet.onLoad->headings, (TableRow{"Bobinado", "Nominal", "En carga", "Regulación"}));
    // Regulation is the drop over the loaded voltage, not over the nominal one: about 0.723 /
    // 11.28 = 6.41 %, where dividing by 12 would give 6.03 %.
    EXPECT_EQ(sheet.onLoad->rows, (std::vector<TableRow>{{"Sec1", "12", "11.28", "6.413"}}));
    // 1107 turns at 102 a layer need 11 layers: 11 x 0.302 + 10 x 0.05 = 3.822 mm. The secondary's
    // 60 turns at 31 a layer need 2, with one insulation between them.
    EXPECT_EQ(sheet.layers.rows,
              (std::vector<TableRow>{{"Prim", "1107", "0.302", "102", "11", "3.822"},
                                     {"Sec1", "60", "0.9933", "31", "2", "2.037"}}));
    // Both builds, 0.15 mm between the windings and 1 mm of bobbin wall: 3.822 + 2.037 + 0.15 + 1
    // = 7.009 mm.
    expectValues(sheet.fit,
                 {{"Espesor de la bobina", "7.009 mm"}, {"Bobina en la ventana", "cabe"}});
    expectValues(sheet.core, {{"LAM.Nro", "77"}, {"SFe", "7.456 cm2"}, {"APILADO", "3.389 cm"}});
    // The cost follows from the last two answers of the script, copper at 2 and iron at 1: 0.1026
    // x 2 + 0.9907 x 1 = 1.196.
    expectValues(sheet.performance, {{"Perd.Fe", "1.486 W"},
                                     {"Perd.Cu", "1.529 W"},
                                     {"Potencia de la carga", "24 W"},
                                     {"Pot ", "27.88 W"},
                                     {"Rendimiento", "88.84 %"}, // 24 / 27.01514
                                     {"Relación", "1.029"},
                                     {"KFe", "0.9907 kg"},
                                     {"KCu", "0.1026 kg"},
                                     {"COSTO", "1.196 $"}});
}

TEST(WorkshopSheet, AColumnCoreGivesItsWindowAndNoDrawing) {
    // A load of 70000 W takes the design to a column core in place of a numbered lamination.
    const auto run = runScript(makeTapopt, "70000\n10\n1.2\n3\n50\n220\n380\n0\n10\n2\n");
    const autoxf::TapDesign& d = designOf(run);
    const designer::WorkshopSheet sheet =
        designer::workshopSheet(autoxf::tapSheetSource(d, autoxf::kBalancedDesign));
    EXPECT_FALSE(sheet.drawing);
    EXPECT_EQ(valueOf(sheet.core, "LAM.Nro"), "NUCLEO a COLUMNAS");
    // std::to_string gives the sheet's text only for a whole number of millimetres; a floating
    // value would come out with six decimals.
    EXPECT_EQ(valueOf(sheet.core, "h "), std::to_string(d.core.windowHeight) + " mm");
    EXPECT_EQ(valueOf(sheet.core, "w "), "(no w )");
    // The window height is sqrt(3.5 SCu) and the width a 3.5th of it: about full.
    const double fill = std::stod(valueOf(sheet.core, "Relleno"));
    EXPECT_NEAR(fill, 100, 2);
}

// The archive gives what the design file holds, with its own dimension rows.
TEST(WorkshopSheet, TheArchivedDesign) {
    // Declared outside the block so that the design read back outlives the program it came from.
    autoxf::TapDesign saved;
    {
        const auto run = runScript(makeTapopt, k500WDesign);
        // The design is written as file text and read again, so the sheet below can rest only on
        // what the file keeps. The reader returns an optional, checked here before it is
        // dereferenced.
        ASSERT_TRUE(autoxf::readTapDesignFile(autoxf::tapDesignFileText(designOf(run))));
        saved = *autoxf::readTapDesignFile(autoxf::tapDesignFileText(designOf(run)));
    }
    const designer::WorkshopSheet sheet =
        designer::workshopSheet(autoxf::TapfilesProgram::sheetSource(saved, "TR1", "TR1.ARF"));
    expectValues(
        sheet.heading,
        {{"Diseño", "TR1"}, {"Programa", "tapfiles (diseño de tapopt)"}, {"Archivo", "TR1.ARF"}});
    ASSERT_EQ(sheet.windings.rows.size(), 2u);
    // A dash stands where the archive's source gives no value: the wire length and copper weight
    // of both windings, and the current of the second.
    EXPECT_EQ(sheet.windings.rows[0], (TableRow{"Ee1", "220", "0.2115", "823.3", "823", "0.3", "29",
                                                "0.352", "0.05", "-", "-", "29.92"}));
    EXPECT_EQ(sheet.windings.rows[1], (TableRow{"Ee2", "20", "-", "74.84", "75", "0.95", "19",
                                                "1.045", "0.7", "-", "-", "0.2847"}));
    // The taps from the file's turns, the fit in the archive's window of 111
    // (14.3 mm wide).
    ASSERT_TRUE(sheet.taps);
    EXPECT_EQ(sheet.taps->rows,
              (std::vector<TableRow>{{"Ee1", "220", "823"}, {"Ee2", "240", "898"}}));
    // The window is as high as before, 544.83 / 14.3 = 38.1 mm, so the layers and the 7.953 mm
    // build do not change. Only the share does: 7.953 / 14.3 = 55.62 %.
    expectValues(sheet.fit, {{"Ancho de la ventana", "14.3 mm"},
                             {"Espesor de la bobina", "7.953 mm"},
                             {"Ancho de la ventana ocupado", "55.62 %"},
                             {"Bobina en la ventana", "cabe"}});
    expectValues(sheet.core, {{"b ", "1.43 cm"}, {"Relleno", "26 %"}}); // 141.6427 / 544.83
    expectValues(sheet.performance, {{"Costo del hierro", "4.142 $"},
                                     {"Costo del cobre", "1.255 $"},
                                     {"COSTO", "5.398 $"},
                                     {"Rendimiento", "99 %"}});

    // A lamination number of 0 stands for a column core, whose rows are w and h. The archive gives
    // both, unlike the live sheet, and in its own proportion: 99.98 / 21.97 is about 4.55, not
    // 3.5.
    autoxf::TapDesign columns = saved;
    columns.core.laminationNumber = 0;
    columns.copperArea = 1000;
    const designer::WorkshopSheet column =
        designer::workshopSheet(autoxf::TapfilesProgram::sheetSource(columns, "C", "C.ARF"));
    expectValues(column.core, {{"w ", "21.97 mm"}, {"h ", "99.98 mm"}});
}

TEST(WireGauge, NearestAwgByDiameter) {
    // Published AWG diameters: 18 1.024, 19 0.912, 22 0.644, 24 0.511, 28 0.321,
    // 29 0.286, 30 0.255, 44 0.0508, 4/0 11.68 mm.
    const struct {
        // Bare diameter in mm, and the gauge expected for it. An empty gauge means the diameter
        // lies outside the table, as 20 and 0.01 do. For 0.95 the choice is 19, which is 0.038
        // away, over 18, which is 0.074 away.
        float diameter;
        std::optional<int> gauge;
    } cases[] = {{0.3f, 29}, {0.95f, 19}, {0.25f, 30},  {0.9f, 19},   {1.0f, 18}, {0.65f, 22},
                 {0.5f, 24}, {0.05f, 44}, {11.68f, -3}, {0.321f, 28}, {20, {}},   {0.01f, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.diameter);
        EXPECT_EQ(designer::nearestAwg(c.diameter), c.gauge);
    }
    // Gauges of zero and below are written as a count of zeros, 1 minus the gauge: -3 gives 1 + 3
    // = 4, so "4/0".
    EXPECT_EQ(designer::awgText(-3), "4/0");
    EXPECT_EQ(designer::awgText(0), "1/0");
    EXPECT_EQ(designer::awgText(28), "28");
}

TEST(WorkshopSheet, DateAndTimeInLocalTime) {
    // The text is copied at once, since setenv may invalidate the pointer that getenv returned.
    // After that the pointer only tells whether TZ was set at all.
    const char* saved = std::getenv("TZ");
    const std::string old = saved ? saved : "";
    setenv("TZ", "UTC", 1);
    // Makes the C library read the changed TZ; the same call is needed again after restoring it.
    tzset();
    EXPECT_EQ(designer::sheetDateTime(0), "01/01/1970 00:00");
    // The day comes first: this is 1 February 2025.
    EXPECT_EQ(designer::sheetDateTime(1738405800), "01/02/2025 10:30");
    // An unset TZ is not the same as an empty one, so it is removed rather than set to "". The
    // checks above are expectations, which let the test go on to this point even when they fail.
    if (saved)
        setenv("TZ", old.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

} // namespace
