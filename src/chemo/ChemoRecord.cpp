/*
 * Converts a PageInputs snapshot into the ordered NeoProtocols field values, or into a Refused
 * outcome that names the control to focus. compose checks, in order: a chosen protocol whose
 * variant may be previewed, a positive finite weight, and text lengths against the table layout.
 * Then, for each computed amount, it checks for a nonzero strength under a nonzero dose and for a
 * finite result. Only after all of these does it list the fields, appending the computed amounts
 * and a zero for every other Required field. protocolNamesOf searches the same catalogue from a
 * report code back to record names.
 */
#include "ChemoRecord.h"

#include "ChemoCatalogue.h"
#include "DoseComputation.h"
#include "practice/TableLayout.h"
#include "shell/NumberText.h"

#include <algorithm>
#include <cmath>

namespace chemo {

namespace {

// Builds control and field names: ("Prep", 3) gives "Prep3", and ("DR", 2, "i") gives "DR2i".
QString rowControl(const char *prefix, int row, const char *suffix = "")
{
    return QString::fromLatin1(prefix) + QString::number(row) + QString::fromLatin1(suffix);
}

int widthOf(const QString &field)
{
    const practice::FieldDef *def = practice::neoProtocolsLayout().field(field);
    // A field missing from the layout gives 0, which checkLengths treats as unlimited.
    return def ? def->maxChars : 0;
}

}  // namespace

QString ChemoRecord::noProtocolMessage()
{
    return QStringLiteral("You must first select a protocol");
}

QString ChemoRecord::weightMessage()
{
    return QStringLiteral("You must enter a none zero weight");
}

QString ChemoRecord::strengthMessage()
{
    return QStringLiteral("You must enter a none zero prparation value");
}

PreviewOutcome ChemoRecord::refusal(const QString &message, const QString &focusControl)
{
    PreviewOutcome outcome;
    // Only status, message and focusControl are set; an empty focusControl names no control.
    outcome.status = PreviewOutcome::Status::Refused;
    outcome.message = message;
    outcome.focusControl = focusControl;
    return outcome;
}

// A text longer than its field cannot be stored; storing the rest would leave the previous
// patient's text in that field of this patient's sheet, so the whole preview is refused.
QString ChemoRecord::checkLengths(const PageInputs &page, const std::array<QString, 7> &days, QString *focusControl)
{
    struct Text {
        QString field;
        QString value;
        QString label;
        QString control;
    };
    // The texts are checked in this order and the first one over its width is reported, so a long
    // animal name is reported before a long drug name. Only the first of the seven start days is
    // checked.
    QList<Text> texts{
        {QStringLiteral("AnName"), page.animalName, QStringLiteral("Animal's Name"), QStringLiteral("NName")},
        {QStringLiteral("Vet"), page.vet, QStringLiteral("Vet"), QStringLiteral("VetList")},
        {QStringLiteral("StartDay0"), days[0], QStringLiteral("Start Day"), QStringLiteral("StartDay")},
        {QStringLiteral("WtUnits"), page.weightUnits, QStringLiteral("The weight unit"), QStringLiteral("Weight")},
    };
    for (int row = 1; row <= drugRowCount; ++row)
        texts << Text{practice::drugField(row), page.rows[row - 1].name,
                      QStringLiteral("The drug name of row %1").arg(row), rowControl("Prep", row)};

    for (const Text &text : texts) {
        const int width = widthOf(text.field);
        if (width > 0 && text.value.size() > width) {
            *focusControl = text.control;
            return QStringLiteral("%1 may be at most %2 characters long").arg(text.label).arg(width);
        }
    }
    return QString();
}

std::variant<ComposedRecord, PreviewOutcome> ChemoRecord::compose(const PageInputs &page)
{
    // The protocol index is used only when protocolChosen is set, and an index outside 0..12 also
    // ends here as no protocol.
    const ProtocolEntry *entry = page.protocolChosen ? ChemoCatalogue::protocol(page.protocol) : nullptr;
    if (!entry)
        return refusal(noProtocolMessage());
    const SpeciesVariant &variant = entry->variant(page.species);
    // The cat side of Osteosarcoma, for example, stops here with "not for use in cats!".
    if (!variant.previewRefusal.isEmpty())
        return refusal(variant.previewRefusal);

    // No weight, or one that is not a positive number, would put zero or negative doses on the
    // sheet.
    const double weightRead = shell::leadingNumber(page.weight);
    // The weight is narrowed to float, as the amounts use it. NaN fails the > test, and infinity
    // fails the isfinite test. A value too large for float, such as 1e40, becomes infinity here
    // and is refused along with zero and negative weights.
    const float weight = static_cast<float>(weightRead);
    if (!(weight > 0.0f) || !std::isfinite(weight))
        return refusal(weightMessage(), QStringLiteral("Weight"));

    const std::array<QString, 7> days = DoseComputation::Days(page.startDay);
    QString focus;
    const QString tooLong = checkLengths(page, days, &focus);
    if (!tooLong.isEmpty())
        return refusal(tooLong, focus);

    const float constant = DoseComputation::speciesConstant(page.species);
    // When no surface area is given, the value is 0, and 0 is what gets stored as SA.
    const float surfaceArea = static_cast<float>(DoseComputation::SADogCat(weight, constant).value_or(0.0));

    practice::FieldValues amounts;
    for (const AmountSpec &listed : variant.amounts) {
        // Catalogue rows run from 1, so row n reads the page's row at index n - 1.
        const DrugRowTexts &row = page.rows[listed.row - 1];
        const bool induction = listed.phase == Phase::Induction;
        const double dose = shell::leadingNumber(induction ? row.induction : row.maintenance);
        const double strength = shell::leadingNumber(row.strength);
        // A zero strength under a real dose has no amount; storing one would print a dose the
        // vet never saw computed.
        if (dose != 0.0 && strength == 0.0)
            return refusal(strengthMessage(), rowControl("Prep", listed.row));
        // The basis comes from the catalogue, never from the unit captions the page shows.
        const double exact = DoseComputation::amount(listed.basis, surfaceArea, weight, dose, strength);
        // Every amount but Required5i is rounded through float to match its 32-bit field. A value
        // above the float range, such as 1e39, becomes infinity in that cast and is refused below.
        const double stored = listed.storedWide() ? exact : static_cast<double>(static_cast<float>(exact));
        if (!std::isfinite(stored))
            return refusal(QStringLiteral("The amount of row %1 is too large to compute; check its "
                                          "dose rate and preparation value")
                               .arg(listed.row),
                           rowControl("DR", listed.row, induction ? "i" : "m"));
        amounts << qMakePair(listed.fieldName(), QVariant(stored));
    }

    ComposedRecord record;
    record.code = variant.code;
    practice::FieldValues &values = record.values;
    values << qMakePair(QStringLiteral("WtUnits"), QVariant(page.weightUnits))
           << qMakePair(QStringLiteral("AnName"), QVariant(page.animalName))
           << qMakePair(QStringLiteral("Weight"), QVariant(weightRead));
    for (int row = 1; row <= drugRowCount; ++row)
        values << qMakePair(practice::drugField(row), QVariant(page.rows[row - 1].name));
    for (int row = 1; row <= drugRowCount; ++row)
        values << qMakePair(rowControl("Prep", row), QVariant(shell::leadingNumber(page.rows[row - 1].strength)));
    for (int row = 1; row <= drugRowCount; ++row)
        values << qMakePair(rowControl("Dose Rate ", row, "i"),
                            QVariant(shell::leadingNumber(page.rows[row - 1].induction)));
    for (int row = 1; row <= drugRowCount; ++row)
        values << qMakePair(rowControl("Dose Rate ", row, "m"),
                            QVariant(shell::leadingNumber(page.rows[row - 1].maintenance)));
    for (int day = 0; day < 7; ++day)
        values << qMakePair(QStringLiteral("StartDay%1").arg(day), QVariant(days[day]));
    values << qMakePair(QStringLiteral("Vet"), QVariant(page.vet))
           << qMakePair(QStringLiteral("SA"), QVariant(static_cast<double>(surfaceArea)))
           << qMakePair(QStringLiteral("ProtoName"), QVariant(variant.recordName));
    // The computed amounts follow the fixed fields, in the catalogue's writing order.
    values << amounts;
    // Every amount this protocol does not use is written as 0: the one stored row would otherwise
    // keep the previous patient's amounts in those fields, and the history would file them under
    // this patient.
    for (int row = 1; row <= drugRowCount; ++row)
        for (const QChar phase : {u'i', u'm'}) {
            const QString field = practice::requiredField(row, phase);
            // CGL Ver 2, for example, computes only Required1i, so the other nine of the ten
            // Required fields get 0.0.
            const bool computed = std::any_of(amounts.cbegin(), amounts.cend(),
                                              [&field](const auto &amount) { return amount.first == field; });
            if (!computed)
                values << qMakePair(field, QVariant(0.0));
        }
    return record;
}

QStringList ChemoRecord::protocolNamesOf(const QString &code)
{
    QStringList names;
    // Codes can repeat: "ThyMam" yields both the dog and the cat record names, and "MCT" yields
    // two Mast Cell names. Duplicate names are dropped and empty names are skipped.
    for (const ProtocolEntry &entry : ChemoCatalogue::protocols())
        for (const SpeciesVariant *variant : {&entry.canine, &entry.feline})
            if (variant->code == code && !variant->recordName.isEmpty() && !names.contains(variant->recordName))
                names << variant->recordName;
    return names;
}

}  // namespace chemo
