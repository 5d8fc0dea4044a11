/*
 * Holds the fixed table of thirteen neoplastic protocols, built once by makeCatalogue and handed
 * out by reference through protocols() and protocol(). Each entry pairs a canine and a feline
 * SpeciesVariant, made by allowed, notAllowed or neverPreviewed. A variant's default drug rows
 * come from drug() and rows(), and its computed amounts from ind() and mnt(). ChemoRecord::compose
 * looks an entry up by Test button index and walks the chosen variant's amounts in order.
 * stackingOrder, emptyRow, clearedRow and weekDays supply the button order, the row fillers and
 * the day names.
 */
#include "ChemoCatalogue.h"

#include "practice/TableLayout.h"

#include <QStringList>

namespace chemo {

namespace {

// These one-letter aliases keep each amount list in the table below short: ind(4, W), for example,
// is the row 4 induction amount by weight.
constexpr AmountBasis S = AmountBasis::SurfaceArea;
constexpr AmountBasis W = AmountBasis::Weight;
constexpr AmountBasis F = AmountBasis::Flat;

// Shorthand for a row's induction amount; mnt below does the same for maintenance.
AmountSpec ind(int row, AmountBasis basis)
{
    return {row, Phase::Induction, basis};
}
AmountSpec mnt(int row, AmountBasis basis)
{
    return {row, Phase::Maintenance, basis};
}

// Builds one default drug row from six literals, converting each from UTF-8 in the order the
// arguments are given.
DrugRowTexts drug(const char *name, const char *strength, const char *strengthUnit, const char *induction,
                  const char *maintenance, const char *doseUnit)
{
    return {QString::fromUtf8(name),      QString::fromUtf8(strength),    QString::fromUtf8(strengthUnit),
            QString::fromUtf8(induction), QString::fromUtf8(maintenance), QString::fromUtf8(doseUnit)};
}

// The listed rows first, then empty rows up to row 5.
std::array<DrugRowTexts, drugRowCount> rows(std::initializer_list<DrugRowTexts> listed)
{
    // Every slot starts as emptyRow, so rows({}) gives five empty rows; listed rows then overwrite
    // the slots from index 0 in order. Callers list at most drugRowCount rows, and
    // Wisconsin-Madison, with five, lists the most.
    std::array<DrugRowTexts, drugRowCount> result;
    result.fill(ChemoCatalogue::emptyRow());
    int n = 0;
    for (const DrugRowTexts &row : listed)
        result[n++] = row;
    return result;
}

SpeciesVariant allowed(const char *code, const char *recordName, std::array<DrugRowTexts, drugRowCount> defaults,
                       QList<AmountSpec> amounts)
{
    // allowed is true and previewRefusal is empty, so compose goes on to compute the listed
    // amounts under this code and record name.
    return {true,
            QString(),
            QString::fromUtf8(code),
            QString::fromUtf8(recordName),
            std::move(defaults),
            std::move(amounts)};
}

// A pair the page refuses on selection. Should a preview still arrive for it, it computes the
// other species' amounts under its own record name; the drug rows are whatever the page shows.
SpeciesVariant notAllowed(const char *code, const char *recordName, QList<AmountSpec> amounts)
{
    // The empty previewRefusal is what lets compose proceed for this pair; every default row is
    // emptyRow.
    return {false, QString(), QString::fromUtf8(code), QString::fromUtf8(recordName), rows({}), std::move(amounts)};
}

// A pair the page refuses on selection and the preview refuses as well.
SpeciesVariant neverPreviewed(const char *previewRefusal)
{
    // Code and record name stay empty and no amounts are listed, so protocolNamesOf never reports
    // such a variant, and compose refuses it before it looks at the weight.
    return {false, QString::fromUtf8(previewRefusal), QString(), QString(), rows({}), {}};
}

// The catalogue is laid out as a table, one protocol a block; keep it so.
// clang-format off
QList<ProtocolEntry> makeCatalogue()
{
    // An empty refusal text means the protocol is offered to both species.
    const QString bothSpecies;  // no refusal
    const QString canineOnly = QStringLiteral("Canine protocol only");

    // Row and amount lists that both species of a protocol use are built once and copied into each
    // variant.
    const auto cll1 = rows({drug("Chlorambucil", "2", "mg", "2", "2", "mg/m2"),
                            drug("Prednisolone", "20", "mg", "30", "20", "mg/m2"),
                            drug("Vincristine", "1", "mg/ml", "0.7", "0", "mg/m2")});
    // Row 3 (Vincristine) has no maintenance amount listed, so compose writes its Required3m as 0.
    const QList<AmountSpec> cll1Amounts{ind(1, S), ind(2, S), ind(3, S), mnt(1, S), mnt(2, S)};

    const auto cll2 = rows({drug("Cyclophosphamide", "50", "mg", "50", "50", "mg/m2"),
                            drug("Prednisolone", "20", "mg", "20", "20", "mg/m2")});
    const QList<AmountSpec> cll2Amounts{ind(1, S), ind(2, S), mnt(1, S), mnt(2, S)};

    const auto cgl1 = rows({drug("Busulphan", "2", "mg", "4", "3", "mg/m2")});
    const auto cgl2 = rows({drug("Hydroxyurea", "500", "mg", "50", "50", "mg/kg")});

    // The leading blank of " Vincristine" and the lower-case "none" are as the sheets expect.
    const DrugRowTexts copRow2 = drug("Cyclophosphamide", "50", "mg", "50", "50", "mg/m2");
    const DrugRowTexts copRow3 = drug("Prednisolone", "20", "mg", "40", "20", "mg/m2");
    const DrugRowTexts copRow4 = drug("none", "-", "-", "0", "0", "-");
    // Row 4, the "none" row, computes nothing, so compose zero-fills both of its Required fields.
    const QList<AmountSpec> copAmounts{ind(1, S), ind(2, S), ind(3, S), mnt(1, S), mnt(2, S), mnt(3, S)};

    // Rows 4 and 5 are weight-based, matching their mg/kg and iu/kg defaults. Row 5 induction is
    // the one amount that AmountSpec::storedWide keeps at full double precision.
    const QList<AmountSpec> wisconsinAmounts{ind(1, S), ind(2, S), ind(3, S), ind(4, W), ind(5, W)};

    const auto mm1 = rows({drug("Melphalan", "2", "mg", "1.5", "0.75", "mg/m2"),
                           drug("Prednisolone", "20", "mg", "40", "20", "mg/m2"),
                           drug("Cyclophosphamide", "50", "mg", "200", "0", "mg/m2")});
    const QList<AmountSpec> mm1Amounts{ind(1, S), ind(2, S), ind(3, S), mnt(1, S), mnt(2, S)};

    const DrugRowTexts thyMamRow2 = drug("Cyclophosphamide", "50", "mg", "100", "0", "mg/m2");
    // Only rows 1 and 2 of induction are computed. Dog and cat share this list and the code
    // "ThyMam", and differ in Doxorubicin's induction dose (30 against 20 mg/m2).
    const QList<AmountSpec> thyMamAmounts{ind(1, S), ind(2, S)};

    const QList<AmountSpec> softTissueAmounts{ind(1, S), ind(2, S), ind(3, S)};
    // Row 1 induction is computed by area, and row 2 induction and maintenance by weight. Row 1
    // maintenance and the two "None" rows are zero-filled.
    const QList<AmountSpec> mastCellAmounts{ind(1, S), ind(2, W), mnt(2, W)};

    // Indexed by Test button. Captions keep their runs of blanks: they make the text wrap
    // inside the button.
    return {
        {0, QStringLiteral("Chronic Lymphocytic Leukaemia    Ver 1"), bothSpecies, Species::Canine,
         allowed("CLLDog1", "Chronic Lymphocytic Leukaemia - Ver 1 - Dog", cll1, cll1Amounts),
         allowed("CLLCat1", "Chronic Lymphocytic Leukaemia - Ver 1 - Cat", cll1, cll1Amounts)},
        {1, QStringLiteral("Chronic Granulocytic Leukaemia    Ver 1"), bothSpecies, Species::Canine,
         allowed("CGLDog1", "Chronic Granulocytic Leukaemia - Ver 1 - Dog", cgl1, {ind(1, S), mnt(1, S)}),
         allowed("CGLCat1", "Chronic Granulocytic Leukaemia - Ver 1 - Cat", cgl1, {ind(1, S), mnt(1, S)})},
        {2, QStringLiteral("Lymphosarcoma                           Acute Lymphoblastic Leukaemia    Systemic Mast Cell tumour            (stages 3-4)                                 Ver 1 (COP)"),
         bothSpecies, Species::Canine,
         allowed("LymphoDog1", "Lymphosarcoma - COP - Dog",
                 rows({drug(" Vincristine", "1", "mg/ml", "0.5", "0.75", "mg/m2"), copRow2, copRow3, copRow4}),
                 copAmounts),
         allowed("LymphoCat1", "Lymphosarcoma - COP - Cat",
                 rows({drug(" Vincristine", "1", "mg/ml", "0.5", "0.5", "mg/m2"), copRow2, copRow3, copRow4}),
                 copAmounts)},
        {3, QStringLiteral("Lymphosarcoma                           Acute Lymphoblastic Leukaemia Ver 2 (Wisconsin-Madison)"),
         canineOnly, Species::Canine,
         allowed("LymphoDog2", "Lymphosarcoma - Wisconsin-Madison - Dog",
                 rows({drug("Doxorubicin", "2", "mg/ml", "30", "0", "mg/m2"),
                       drug("Vincristine", "1", "mg/ml", "0.7", "0", "mg/m2"),
                       drug("Cyclophosphamide", "20", "mg/ml", "250", "0", "mg/m2"),
                       drug("Prednisolone", "20", "mg", "2", "0", "mg/kg"),
                       drug("Asparginase", "2000", "iu/ml", "400", "0", "iu/kg")}),
                 wisconsinAmounts),
         notAllowed("LymphoCat2", "Lymphosarcoma - Wisconsin-Madison - Cat Not Applicable", wisconsinAmounts)},
        {4, QStringLiteral("Thyroid / Mammary Carcinoma"), bothSpecies, Species::Canine,
         allowed("ThyMam", "Thyroid and Mammary Carcinoma - Dog",
                 rows({drug("Doxorubicin", "2", "mg/ml", "30", "0", "mg/m2"), thyMamRow2}), thyMamAmounts),
         allowed("ThyMam", "Thyroid and Mammary Carcinoma - Cat",
                 rows({drug("Doxorubicin", "2", "mg/ml", "20", "0", "mg/m2"), thyMamRow2}), thyMamAmounts)},
        {5, QStringLiteral("Multiple Myeloma - Ver 1 "), bothSpecies, Species::Canine,
         allowed("MMDog1", "Multiple Myeloma - Ver 1 - Dog", mm1, mm1Amounts),
         allowed("MMCat1", "Multiple Myeloma - Ver 1 - Cat", mm1, mm1Amounts)},
        {6, QStringLiteral("Multiple Myeloma - Ver 2"), bothSpecies, Species::Canine,
         allowed("MMDog2", "Multiple Myeloma - Ver 2 - Dog",
                 rows({drug("Melphalan", "2", "mg", "0.1", "0.05", "mg/kg"),
                       drug("Prednisolone", "20", "mg", "0.5", "0.5", "mg/kg"),
                       drug("Cyclophosphamide", "50", "mg", "50", "50", "mg/m2")}),
                 {ind(1, W), ind(2, W), ind(3, S), mnt(1, W), mnt(2, W), mnt(3, S)}),
         allowed("MMCat2", "Multiple Myeloma - Ver 2 - Cat",
                 rows({drug("Melphalan", "2", "mg", "0.5", "0.5", "mg"),
                       drug("Prednisolone", "5", "mg", "2.5", "2.5", "mg")}),
                 {ind(1, F), ind(2, F), mnt(1, F), mnt(2, F)})},
        {7, QStringLiteral("Osteosarcoma (adjunct)"), QStringLiteral("Canine adjunct therapy only"),
         Species::Canine,
         allowed("OSarc", "Osteosarcoma (Adjunct) - Dog",
                 rows({drug("Cisplatin", "1", "mg/ml", "70", "70", "mg/m2")}), {ind(1, S), mnt(1, S)}),
         neverPreviewed("not for use in cats!")},
        {8, QStringLiteral("Chronic Lymphocytic Leukaemia    Ver 2"), bothSpecies, Species::Canine,
         allowed("CLLDog2", "Chronic Lymphocytic Leukaemia - Ver 2 - Dog", cll2, cll2Amounts),
         allowed("CLLCat2", "Chronic Lymphocytic Leukaemia - Ver 2 - Cat", cll2, cll2Amounts)},
        {9, QStringLiteral("Chronic Granulocytic Leukaemia    Ver 2"), bothSpecies, Species::Canine,
         allowed("CGLDog2", "Chronic Granulocytic Leukaemia - Ver 2 - Dog", cgl2, {ind(1, W)}),
         allowed("CGLCat2", "Chronic Granulocytic Leukaemia - Ver 2 - Cat", cgl2, {ind(1, W)})},
        {10, QStringLiteral("Head / Neck Carcinoma"), QStringLiteral("Feline protocol only"), Species::Feline,
         neverPreviewed("Felines only!"),
         allowed("HeadNeckCarc", "Head and Neck Carcinoma - Cat",
                 rows({drug("Carboplatin", "10", "mg/ml", "200", "200", "mg/m2")}), {ind(1, S), ind(2, S)})},
        {11, QStringLiteral("Soft Tissue Sarcoma"), canineOnly, Species::Canine,
         allowed("SoftTissDog", "Soft Tissue Sarcoma - Dog",
                 rows({drug("Doxorubicin", "2", "mg/ml", "30", "0", "mg/m2"),
                       drug("Cyclophosphamide", "10", "mg/ml", "125", "0", "mg/m2"),
                       drug("Vincristine", "1", "mg/ml", "0.75", "0", "mg/m2")}),
                 softTissueAmounts),
         notAllowed("SoftTissCat", "Soft Tissue Sarcoma - Cat - None Applicable", softTissueAmounts)},
        {12, QStringLiteral("Mast Cell"), canineOnly, Species::Canine,
         allowed("MCT", "Mast Cell Tumour - Dog",
                 rows({drug("Vinblastine", "1", "mg/ml", "2", "0", "mg/m2"),
                       drug("Prednisolone", "20", "mg", "2", "1", "mg/kg"),
                       drug("None", "0", "-", "0", "0", "-"), drug("None", "0", "-", "0", "0", "-")}),
                 mastCellAmounts),
         notAllowed("MCT", "Mast Cell Tumour - Cat - None Applicable", mastCellAmounts)},
    };
}
// clang-format on

}  // namespace

// The phase picks the suffix letter, so row 5 induction becomes "Required5i" and row 2 maintenance
// becomes "Required2m".
QString AmountSpec::fieldName() const
{
    return practice::requiredField(row, phase == Phase::Induction ? u'i' : u'm');
}

const QList<ProtocolEntry> &ChemoCatalogue::protocols()
{
    // The list is built on the first call only, and C++ makes this function-local static
    // initialisation thread-safe. Every caller shares one list, so the returned reference and the
    // pointers from protocol() stay valid until the program exits.
    static const QList<ProtocolEntry> catalogue = makeCatalogue();
    return catalogue;
}

const ProtocolEntry *ChemoCatalogue::protocol(int index)
{
    const QList<ProtocolEntry> &all = protocols();
    // Any index outside 0..12 yields nullptr, and compose turns that into the no-protocol refusal.
    if (index < 0 || index >= all.size())
        return nullptr;
    return &all[index];
}

const QList<int> &ChemoCatalogue::stackingOrder()
{
    // This is a permutation of 0..12 with each index once. Ver 2 of CLL (8) and of CGL (9) sit
    // under their Ver 1, and Thyroid / Mammary (4) moves below Osteosarcoma (7).
    static const QList<int> order{0, 8, 1, 9, 2, 3, 5, 6, 7, 4, 10, 11, 12};
    return order;
}

DrugRowTexts ChemoCatalogue::emptyRow()
{
    // Filler for the rows a protocol does not list; ChemoRecord stores its texts like those of any
    // other row.
    return {QStringLiteral("None"), QStringLiteral("-"), QStringLiteral("-"),
            QStringLiteral("0"),    QStringLiteral("0"), QStringLiteral("-")};
}

DrugRowTexts ChemoCatalogue::clearedRow()
{
    // Differs from emptyRow in its name "-", its strength "0" and its empty dose unit.
    return {QStringLiteral("-"), QStringLiteral("0"), QStringLiteral("-"),
            QStringLiteral("0"), QStringLiteral("0"), QString()};
}

QStringList ChemoCatalogue::weekDays()
{
    // Seven names, Monday first.
    return {QStringLiteral("Monday"),   QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
            QStringLiteral("Thursday"), QStringLiteral("Friday"),  QStringLiteral("Saturday"),
            QStringLiteral("Sunday")};
}

}  // namespace chemo
