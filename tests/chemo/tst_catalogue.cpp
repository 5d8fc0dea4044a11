// The protocol catalogue and the page's selection rules, checked against the protocol sheets'
// expectations written out independently here.

#include "chemo/ChemoCatalogue.h"
#include "chemo/ProtocolSelection.h"

#include <QtTest>

using namespace chemo;

namespace {

// "name|strength|strength unit|induction|maintenance|dose unit" for rows 1..5, ";"-separated.
// A missing row is the empty row.
QString rowsText(const std::array<DrugRowTexts, drugRowCount> &rows)
{
    // Flattens each row's six texts in a fixed order, joined with '|', and joins the rows with
    // ';', so a whole variant compares as one string and a failing QCOMPARE shows which field
    // differs. The array always holds drugRowCount rows, so the result always has that many
    // ';'-separated entries, empty rows included.
    QStringList result;
    for (const DrugRowTexts &row : rows)
        result << QStringList{row.name, row.strength, row.strengthUnit, row.induction, row.maintenance, row.doseUnit}
                      .join(QLatin1Char('|'));
    return result.join(QLatin1Char(';'));
}

// Pads the rows a test lists with the empty-row text until there are drugRowCount entries, so a
// data row only spells out the rows a protocol fills. Listing three rows appends the padding text
// until the count is reached. The list is taken by value because it is appended to.
QString expectedRows(QStringList listed)
{
    while (listed.size() < drugRowCount)
        listed << QStringLiteral("None|-|-|0|0|-");
    return listed.join(QLatin1Char(';'));
}

// Encodes each AmountSpec as row number, phase letter (i induction, m maintenance) and basis
// letter, space-separated in list order. For example, {1, Induction, SurfaceArea} becomes "1iS".
// The order of the catalogue's list is therefore part of what is compared.
QString amountsText(const QList<AmountSpec> &amounts)
{
    QStringList result;
    for (const AmountSpec &listed : amounts) {
        // Any basis other than SurfaceArea or Weight yields 'F'. Among the bases these tests use,
        // that is Flat.
        const char basis = listed.basis == AmountBasis::SurfaceArea ? 'S'
                           : listed.basis == AmountBasis::Weight    ? 'W'
                                                                    : 'F';
        result << QStringLiteral("%1%2%3")
                      .arg(listed.row)
                      .arg(listed.phase == Phase::Induction ? 'i' : 'm')
                      .arg(QLatin1Char(basis));
    }
    return result.join(QLatin1Char(' '));
}

}  // namespace

// QtTest runs the private slots in declaration order. Each slot ending in _data supplies rows for
// the slot of the same name, which fetches one row at a time.
class CatalogueTest : public QObject {
    Q_OBJECT

private slots:
    void captionsAndStackingOrder();
    void variants_data();
    void variants();
    void amountFieldsAndWidth();
    void speciesReset();
    void refusals_data();
    void refusals();
    void editsSurviveUntilNextSelection();
};

void CatalogueTest::captionsAndStackingOrder()
{
    // Checks that each entry's index equals its position, so looking a protocol up by position or
    // by its index gives the same entry.
    const QList<ProtocolEntry> &all = ChemoCatalogue::protocols();
    QCOMPARE(all.size(), ChemoCatalogue::protocolCount);
    for (int i = 0; i < all.size(); ++i)
        QCOMPARE(all[i].index, i);
    // The stacking order is a permutation of 0..12 in which each index appears once, and it
    // differs from index order. For example, 8 (CLL Ver 2) comes right after 0 (CLL Ver 1) and 9
    // right after 1.
    QCOMPARE(ChemoCatalogue::stackingOrder(), (QList<int>{0, 8, 1, 9, 2, 3, 5, 6, 7, 4, 10, 11, 12}));

    // Captions are compared character for character, including the runs of spaces before "Ver" and
    // the trailing space in caption 5.
    QCOMPARE(ChemoCatalogue::protocol(0)->caption, QStringLiteral("Chronic Lymphocytic Leukaemia    Ver 1"));
    QCOMPARE(ChemoCatalogue::protocol(1)->caption, QStringLiteral("Chronic Granulocytic Leukaemia    Ver 1"));
    // Built from pieces with counted runs of 27, 12 and 33 spaces, so a change in the padding
    // between the caption's parts is caught.
    QCOMPARE(ChemoCatalogue::protocol(2)->caption,
             QStringLiteral("Lymphosarcoma") + QString(27, QLatin1Char(' ')) +
                 QStringLiteral("Acute Lymphoblastic Leukaemia    Systemic Mast Cell tumour") +
                 QString(12, QLatin1Char(' ')) + QStringLiteral("(stages 3-4)") + QString(33, QLatin1Char(' ')) +
                 QStringLiteral("Ver 1 (COP)"));
    QCOMPARE(ChemoCatalogue::protocol(3)->caption,
             QStringLiteral("Lymphosarcoma") + QString(27, QLatin1Char(' ')) +
                 QStringLiteral("Acute Lymphoblastic Leukaemia Ver 2 (Wisconsin-Madison)"));
    QCOMPARE(ChemoCatalogue::protocol(4)->caption, QStringLiteral("Thyroid / Mammary Carcinoma"));
    QCOMPARE(ChemoCatalogue::protocol(5)->caption, QStringLiteral("Multiple Myeloma - Ver 1 "));
    QCOMPARE(ChemoCatalogue::protocol(6)->caption, QStringLiteral("Multiple Myeloma - Ver 2"));
    QCOMPARE(ChemoCatalogue::protocol(7)->caption, QStringLiteral("Osteosarcoma (adjunct)"));
    QCOMPARE(ChemoCatalogue::protocol(8)->caption, QStringLiteral("Chronic Lymphocytic Leukaemia    Ver 2"));
    QCOMPARE(ChemoCatalogue::protocol(9)->caption, QStringLiteral("Chronic Granulocytic Leukaemia    Ver 2"));
    QCOMPARE(ChemoCatalogue::protocol(10)->caption, QStringLiteral("Head / Neck Carcinoma"));
    QCOMPARE(ChemoCatalogue::protocol(11)->caption, QStringLiteral("Soft Tissue Sarcoma"));
    QCOMPARE(ChemoCatalogue::protocol(12)->caption, QStringLiteral("Mast Cell"));
    // protocol() returns null both past the last index and for a negative one.
    QVERIFY(!ChemoCatalogue::protocol(13));
    QVERIFY(!ChemoCatalogue::protocol(-1));
}

// One row per protocol and species, 13 protocols × 2 species = 26 rows. Disallowed variants are
// listed too, because they still carry a code, record name and amounts.
void CatalogueTest::variants_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("species");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("recordName");
    QTest::addColumn<QString>("amounts");
    QTest::addColumn<QString>("rows");  // empty: not checked (the page never shows them)

    // The data column holds an int, so species are stored as ints here and turned back with
    // Species(species) when fetched.
    const int dog = int(Species::Canine);
    const int cat = int(Species::Feline);
    const QString cll1 = expectedRows(
        {"Chlorambucil|2|mg|2|2|mg/m2", "Prednisolone|20|mg|30|20|mg/m2", "Vincristine|1|mg/ml|0.7|0|mg/m2"});
    const QString cll2 = expectedRows({"Cyclophosphamide|50|mg|50|50|mg/m2", "Prednisolone|20|mg|20|20|mg/m2"});
    const QString cgl1 = expectedRows({"Busulphan|2|mg|4|3|mg/m2"});
    const QString cgl2 = expectedRows({"Hydroxyurea|500|mg|50|50|mg/kg"});
    const QString mm1 = expectedRows(
        {"Melphalan|2|mg|1.5|0.75|mg/m2", "Prednisolone|20|mg|40|20|mg/m2", "Cyclophosphamide|50|mg|200|0|mg/m2"});
    // The dog and cat variants of protocol 3 share this amount list. Rows 4 and 5 are computed by
    // weight, the others by surface area.
    const QString wisconsin = "1iS 2iS 3iS 4iW 5iW";

    // Row 3 has a maintenance dose of 0 and no 3m entry among its amounts, so only five amounts
    // are computed.
    QTest::newRow("0 dog") << 0 << dog << true << "CLLDog1"
                           << "Chronic Lymphocytic Leukaemia - Ver 1 - Dog"
                           << "1iS 2iS 3iS 1mS 2mS" << cll1;
    QTest::newRow("0 cat") << 0 << cat << true << "CLLCat1"
                           << "Chronic Lymphocytic Leukaemia - Ver 1 - Cat"
                           << "1iS 2iS 3iS 1mS 2mS" << cll1;
    QTest::newRow("8 dog") << 8 << dog << true << "CLLDog2"
                           << "Chronic Lymphocytic Leukaemia - Ver 2 - Dog"
                           << "1iS 2iS 1mS 2mS" << cll2;
    QTest::newRow("8 cat") << 8 << cat << true << "CLLCat2"
                           << "Chronic Lymphocytic Leukaemia - Ver 2 - Cat"
                           << "1iS 2iS 1mS 2mS" << cll2;
    QTest::newRow("1 dog") << 1 << dog << true << "CGLDog1"
                           << "Chronic Granulocytic Leukaemia - Ver 1 - Dog"
                           << "1iS 1mS" << cgl1;
    QTest::newRow("1 cat") << 1 << cat << true << "CGLCat1"
                           << "Chronic Granulocytic Leukaemia - Ver 1 - Cat"
                           << "1iS 1mS" << cgl1;
    QTest::newRow("9 dog") << 9 << dog << true << "CGLDog2"
                           << "Chronic Granulocytic Leukaemia - Ver 2 - Dog"
                           << "1iW" << cgl2;
    QTest::newRow("9 cat") << 9 << cat << true << "CGLCat2"
                           << "Chronic Granulocytic Leukaemia - Ver 2 - Cat"
                           << "1iW" << cgl2;
    // The leading space in " Vincristine" and the lowercase "none" in row 4 are what the catalogue
    // holds, so row 4 is spelled out rather than left to the "None" padding. Dog and cat differ
    // only in row 1's maintenance dose, 0.75 against 0.5.
    QTest::newRow("2 dog") << 2 << dog << true << "LymphoDog1"
                           << "Lymphosarcoma - COP - Dog"
                           << "1iS 2iS 3iS 1mS 2mS 3mS"
                           << expectedRows({" Vincristine|1|mg/ml|0.5|0.75|mg/m2", "Cyclophosphamide|50|mg|50|50|mg/m2",
                                            "Prednisolone|20|mg|40|20|mg/m2", "none|-|-|0|0|-"});
    QTest::newRow("2 cat") << 2 << cat << true << "LymphoCat1"
                           << "Lymphosarcoma - COP - Cat"
                           << "1iS 2iS 3iS 1mS 2mS 3mS"
                           << expectedRows({" Vincristine|1|mg/ml|0.5|0.5|mg/m2", "Cyclophosphamide|50|mg|50|50|mg/m2",
                                            "Prednisolone|20|mg|40|20|mg/m2", "none|-|-|0|0|-"});
    QTest::newRow("3 dog") << 3 << dog << true << "LymphoDog2"
                           << "Lymphosarcoma - Wisconsin-Madison - Dog" << wisconsin
                           << expectedRows({"Doxorubicin|2|mg/ml|30|0|mg/m2", "Vincristine|1|mg/ml|0.7|0|mg/m2",
                                            "Cyclophosphamide|20|mg/ml|250|0|mg/m2", "Prednisolone|20|mg|2|0|mg/kg",
                                            "Asparginase|2000|iu/ml|400|0|iu/kg"});
    // Rows are left empty because the page refuses this choice and never shows them. The code,
    // record name and amounts are still checked, since a composed record can use them.
    QTest::newRow("3 cat") << 3 << cat << false << "LymphoCat2"
                           << "Lymphosarcoma - Wisconsin-Madison - Cat Not Applicable" << wisconsin << QString();
    QTest::newRow("5 dog") << 5 << dog << true << "MMDog1"
                           << "Multiple Myeloma - Ver 1 - Dog"
                           << "1iS 2iS 3iS 1mS 2mS" << mm1;
    QTest::newRow("5 cat") << 5 << cat << true << "MMCat1"
                           << "Multiple Myeloma - Ver 1 - Cat"
                           << "1iS 2iS 3iS 1mS 2mS" << mm1;
    QTest::newRow("6 dog") << 6 << dog << true << "MMDog2"
                           << "Multiple Myeloma - Ver 2 - Dog"
                           << "1iW 2iW 3iS 1mW 2mW 3mS"
                           << expectedRows({"Melphalan|2|mg|0.1|0.05|mg/kg", "Prednisolone|20|mg|0.5|0.5|mg/kg",
                                            "Cyclophosphamide|50|mg|50|50|mg/m2"});
    // The cat variant is flat: doses are in mg and every amount is computed without weight or
    // surface area. It also has only two rows against the dog's three.
    QTest::newRow("6 cat") << 6 << cat << true << "MMCat2"
                           << "Multiple Myeloma - Ver 2 - Cat"
                           << "1iF 2iF 1mF 2mF"
                           << expectedRows({"Melphalan|2|mg|0.5|0.5|mg", "Prednisolone|5|mg|2.5|2.5|mg"});
    QTest::newRow("7 dog") << 7 << dog << true << "OSarc"
                           << "Osteosarcoma (Adjunct) - Dog"
                           << "1iS 1mS" << expectedRows({"Cisplatin|1|mg/ml|70|70|mg/m2"});
    // Protocol 7 for a cat has an empty variant: no code, no name and no amounts, so amountsText
    // yields an empty string.
    QTest::newRow("7 cat") << 7 << cat << false << QString() << QString() << QString() << QString();
    QTest::newRow("4 dog") << 4 << dog << true << "ThyMam"
                           << "Thyroid and Mammary Carcinoma - Dog"
                           << "1iS 2iS"
                           << expectedRows({"Doxorubicin|2|mg/ml|30|0|mg/m2", "Cyclophosphamide|50|mg|100|0|mg/m2"});
    // Both species share the code "ThyMam" but have different record names and a different row-1
    // induction dose (30 against 20).
    QTest::newRow("4 cat") << 4 << cat << true << "ThyMam"
                           << "Thyroid and Mammary Carcinoma - Cat"
                           << "1iS 2iS"
                           << expectedRows({"Doxorubicin|2|mg/ml|20|0|mg/m2", "Cyclophosphamide|50|mg|100|0|mg/m2"});
    QTest::newRow("10 dog") << 10 << dog << false << QString() << QString() << QString() << QString();
    QTest::newRow("10 cat") << 10 << cat << true << "HeadNeckCarc"
                            << "Head and Neck Carcinoma - Cat"
                            << "1iS 2iS" << expectedRows({"Carboplatin|10|mg/ml|200|200|mg/m2"});
    QTest::newRow("11 dog") << 11 << dog << true << "SoftTissDog"
                            << "Soft Tissue Sarcoma - Dog"
                            << "1iS 2iS 3iS"
                            << expectedRows({"Doxorubicin|2|mg/ml|30|0|mg/m2", "Cyclophosphamide|10|mg/ml|125|0|mg/m2",
                                             "Vincristine|1|mg/ml|0.75|0|mg/m2"});
    QTest::newRow("11 cat") << 11 << cat << false << "SoftTissCat"
                            << "Soft Tissue Sarcoma - Cat - None Applicable"
                            << "1iS 2iS 3iS" << QString();
    // Rows 3 and 4 read "None|0|…" with strength "0" rather than the padding "-", so they are
    // listed explicitly. Row 1 is computed only for induction, by surface area, and row 2 by
    // weight in both phases.
    QTest::newRow("12 dog") << 12 << dog << true << "MCT"
                            << "Mast Cell Tumour - Dog"
                            << "1iS 2iW 2mW"
                            << expectedRows({"Vinblastine|1|mg/ml|2|0|mg/m2", "Prednisolone|20|mg|2|1|mg/kg",
                                             "None|0|-|0|0|-", "None|0|-|0|0|-"});
    QTest::newRow("12 cat") << 12 << cat << false << "MCT"
                            << "Mast Cell Tumour - Cat - None Applicable"
                            << "1iS 2iW 2mW" << QString();
}

// First checks the catalogue's variant fields. Then, for allowed variants, it checks that a fresh
// page given the species and then the protocol accepts the choice (selectProtocol returns an empty
// message) and copies exactly the catalogue's rows.
void CatalogueTest::variants()
{
    QFETCH(int, protocol);
    QFETCH(int, species);
    QFETCH(bool, allowed);
    QFETCH(QString, code);
    QFETCH(QString, recordName);
    QFETCH(QString, amounts);
    QFETCH(QString, rows);

    // Every data row uses an index in 0..12, for which captionsAndStackingOrder shows protocol()
    // is non-null.
    const SpeciesVariant &variant = ChemoCatalogue::protocol(protocol)->variant(Species(species));
    QCOMPARE(variant.allowed, allowed);
    QCOMPARE(variant.code, code);
    QCOMPARE(variant.recordName, recordName);
    QCOMPARE(amountsText(variant.amounts), amounts);
    if (!rows.isEmpty())
        QCOMPARE(rowsText(variant.rows), rows);

    // What the page shows after a click is the catalogue's rows, and the choice counts.
    if (allowed) {
        // The species is selected before the protocol because selecting a species clears any
        // chosen protocol, as speciesReset shows.
        PageInputs page;
        ProtocolSelection::selectSpecies(page, Species(species));
        QCOMPARE(ProtocolSelection::selectProtocol(page, protocol), QString());
        QCOMPARE(page.protocol, protocol);
        QVERIFY(page.protocolChosen);
        QCOMPARE(rowsText(page.rows), rows);
    }
}

// The field name is "Required" + row + 'i' or 'm'. The basis does not appear in it, so Weight and
// Flat specs name their fields alike. Of the specs checked, only row 5 induction is stored wide.
void CatalogueTest::amountFieldsAndWidth()
{
    QCOMPARE((AmountSpec{1, Phase::Induction, AmountBasis::Weight}).fieldName(), QStringLiteral("Required1i"));
    QCOMPARE((AmountSpec{3, Phase::Maintenance, AmountBasis::Flat}).fieldName(), QStringLiteral("Required3m"));
    QVERIFY((AmountSpec{5, Phase::Induction, AmountBasis::Weight}).storedWide());
    QVERIFY(!(AmountSpec{4, Phase::Induction, AmountBasis::Weight}).storedWide());
    QVERIFY(!(AmountSpec{5, Phase::Maintenance, AmountBasis::Weight}).storedWide());
}

// Choosing a protocol and then a species clears the choice: the protocol becomes noProtocol and
// every row is reset to "-" names and units, "0" numbers and an empty dose unit. This reset
// pattern differs from the catalogue's "None" padding rows.
void CatalogueTest::speciesReset()
{
    PageInputs page;
    ProtocolSelection::selectProtocol(page, 6);
    QVERIFY(page.protocolChosen);
    ProtocolSelection::selectSpecies(page, Species::Feline);
    QCOMPARE(page.species, Species::Feline);
    QCOMPARE(page.protocol, noProtocol);
    QVERIFY(!page.protocolChosen);
    for (const DrugRowTexts &row : page.rows) {
        QCOMPARE(row.name, QStringLiteral("-"));
        QCOMPARE(row.strengthUnit, QStringLiteral("-"));
        QCOMPARE(row.strength, QStringLiteral("0"));
        QCOMPARE(row.induction, QStringLiteral("0"));
        QCOMPARE(row.maintenance, QStringLiteral("0"));
        QCOMPARE(row.doseUnit, QString());
    }
}

// Each row gives a protocol refused for a species, the message returned, the species the page
// switches to, and row 1's maintenance dose the page then shows. Cat refusals switch to dog and
// show 0.75; the dog refusal switches to cat and shows 0.5.
void CatalogueTest::refusals_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("species");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("speciesAfter");
    QTest::addColumn<QString>("row1Maintenance");

    const int dog = int(Species::Canine);
    const int cat = int(Species::Feline);
    QTest::newRow("3 cat") << 3 << cat << "Canine protocol only" << dog << "0.75";
    QTest::newRow("11 cat") << 11 << cat << "Canine protocol only" << dog << "0.75";
    QTest::newRow("12 cat") << 12 << cat << "Canine protocol only" << dog << "0.75";
    QTest::newRow("7 cat") << 7 << cat << "Canine adjunct therapy only" << dog << "0.75";
    QTest::newRow("10 dog") << 10 << dog << "Feline protocol only" << cat << "0.5";
}

// A refusal is not a plain no-op. It flips the species, puts the page back on startingProtocol
// without marking it chosen, and loads rows whose row 1 matches protocol 2's variant for the new
// species in variants_data.
void CatalogueTest::refusals()
{
    QFETCH(int, protocol);
    QFETCH(int, species);
    QFETCH(QString, message);
    QFETCH(int, speciesAfter);
    QFETCH(QString, row1Maintenance);

    PageInputs page;
    ProtocolSelection::selectSpecies(page, Species(species));
    QCOMPARE(ProtocolSelection::selectProtocol(page, protocol), message);
    QCOMPARE(int(page.species), speciesAfter);
    QCOMPARE(page.protocol, ChemoCatalogue::startingProtocol);
    QVERIFY(!page.protocolChosen);
    QCOMPARE(page.rows[0].name, QStringLiteral(" Vincristine"));
    QCOMPARE(page.rows[0].maintenance, row1Maintenance);
}

// Selecting even the same protocol again reloads the catalogue rows, so row 2's edited induction
// of 25 goes back to 30. The weight is not part of the rows and keeps the typed 10.
void CatalogueTest::editsSurviveUntilNextSelection()
{
    PageInputs page;
    ProtocolSelection::selectProtocol(page, 0);
    page.rows[1].induction = QStringLiteral("25");
    page.weight = QStringLiteral("10");
    ProtocolSelection::selectProtocol(page, 0);
    QCOMPARE(page.rows[1].induction, QStringLiteral("30"));
    QCOMPARE(page.weight, QStringLiteral("10"));
}

// Builds a main() that runs the tests without a GUI application. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
