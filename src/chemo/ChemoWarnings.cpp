#include "ChemoWarnings.h"

#include "DoseComputation.h"
#include "PrintedAmount.h"
#include "practice/TableLayout.h"
#include "reports/sheets/SheetFamily.h"
#include "reports/sheets/SheetRenderer.h"
#include "shell/NumberText.h"

#include <QGuiApplication>
#include <cmath>

namespace chemo {

namespace {

// One tablet amount a sheet prints: the row's required amount of a phase, times `share` for
// the reduced doses printed beside it.
struct TabletLine {
    int row;
    char phase;  // 'i' or 'm'
    double share = 1.0;
};

// Every tablet amount each chemotherapy sheet prints, legends and reduced doses included, by
// template. A sheet whose tablet lines change changes here too (the sheet tests read the
// templates and compare).
const QList<QPair<QString, QList<TabletLine>>> &tabletLines()
{
    static const QList<QPair<QString, QList<TabletLine>>> lines{
        {QStringLiteral("CGL_1"), {{1, 'i'}, {1, 'm'}}},
        {QStringLiteral("CGL_2"), {{1, 'i'}}},
        {QStringLiteral("CLL_1"), {{1, 'i'}, {2, 'i'}, {1, 'm'}, {2, 'm'}, {2, 'm', 0.5}}},
        {QStringLiteral("CLL_2"), {{1, 'i'}, {2, 'i'}}},
        {QStringLiteral("Lympho_1"), {{2, 'i'}, {3, 'i'}, {2, 'm'}, {3, 'm'}}},
        {QStringLiteral("Lympho_2"), {{4, 'i'}, {4, 'i', 0.75}, {4, 'i', 0.5}, {4, 'i', 0.25}}},
        {QStringLiteral("MCT"), {{2, 'i'}, {2, 'm'}}},
        {QStringLiteral("MultiMyelo_1"), {{1, 'i'}, {2, 'i'}, {3, 'i'}, {1, 'm'}, {2, 'm'}}},
        {QStringLiteral("MultiMyelo_2"), {{1, 'i'}, {2, 'i'}, {3, 'i'}, {1, 'm'}, {2, 'm'}, {3, 'm'}}},
        {QStringLiteral("MultiMyelo_2_Cat"), {{1, 'i'}, {2, 'i'}, {1, 'm'}, {2, 'm'}}},
        {QStringLiteral("ThyMam"), {{2, 'i'}}},
    };
    return lines;
}

// An amount the sheet prints next to its maximum: "(max dose = <numerator / PrepN> ml}".
struct MaximumLine {
    QString templateName;
    int row;
    char phase;
    double numerator;
    QString unit;
};

const QList<MaximumLine> &maximumLines()
{
    static const QList<MaximumLine> lines{{QStringLiteral("Lympho_2"), 5, 'i', 10000.0, QStringLiteral("ml")}};
    return lines;
}

QVariant valueOf(const practice::FieldValues &values, const QString &field)
{
    for (const auto &[name, value] : values)
        if (name == field)
            return value;
    return QVariant();
}

QString drugName(const PageInputs &page, int row)
{
    const QString name = page.rows[row - 1].name.trimmed();
    return name.isEmpty() ? QStringLiteral("The drug of row %1").arg(row) : name;
}

QString templateOf(const QString &code)
{
    const reports::SheetFamily *family = reports::SheetFamily::ofCode(code);
    if (!family)
        return QString();
    const std::optional<reports::CatalogueEntry> entry = family->find(code);
    return entry ? entry->templateName : QString();
}

QString lineName(const TabletLine &line)
{
    const QString phase = line.phase == 'i' ? QStringLiteral("induction") : QStringLiteral("maintenance");
    if (line.share == 1.0)
        return phase;
    return QStringLiteral("%1 % of the %2 dose").arg(shell::shortestDouble(line.share * 100.0), phase);
}

QVariantMap recordMap(const practice::FieldValues &values)
{
    QVariantMap map;
    for (const auto &[name, value] : values)
        map.insert(name, value);
    return map;
}

}  // namespace

QList<ChemoWarning> ChemoWarnings::namesCutOn(const QString &templateName, const PageInputs &page,
                                              const practice::FieldValues &values)
{
    // The sheet itself decides: its title boxes shrink a long name as far as they may, and the
    // layout names every box whose text it still had to cut. Any paper gives the same widths.
    // Text is measured with the fonts of a GUI application; without one no sheet can be laid
    // out at all, so none can cut a name.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    reports::Document document;
    QString error;
    if (templateName.isEmpty() || !reports::buildSheet(templateName, recordMap(values), &document, &error,
                                                       reports::PageSetup::forPaper(reports::PaperSize::A4)))
        return {};  // the report window says why the sheet cannot be built
    QList<ChemoWarning> warnings;
    const QString cut = QStringLiteral("%1 \"%2\" is too long to show whole on one line of the sheet, even in its "
                                       "smallest print: the sheet will cut it short (the text export keeps it whole).");
    if (document.cutObjects.contains(QStringLiteral("Title")))
        warnings << ChemoWarning{cut.arg(QStringLiteral("The patient's name"), page.animalName),
                                 QStringLiteral("NName")};
    if (document.cutObjects.contains(QStringLiteral("Vet")))
        warnings << ChemoWarning{cut.arg(QStringLiteral("The vet's name"), page.vet), QStringLiteral("VetList")};
    return warnings;
}

QStringList ChemoWarnings::tabletAmountsOf(const QString &templateName)
{
    QStringList amounts;
    for (const auto &[name, lines] : tabletLines())
        if (name == templateName)
            for (const TabletLine &line : lines)
                amounts << practice::requiredField(line.row, QLatin1Char(line.phase)) +
                               (line.share == 1.0 ? QString() : QLatin1Char('*') + shell::shortestDouble(line.share));
    return amounts;
}

QString ChemoWarnings::startDayWarning(const QString &startDay)
{
    if (DoseComputation::weekDayNamed(startDay))
        return QString();
    return QStringLiteral("The start day \"%1\" names no week day: the schedule will have no day headings, "
                          "so the owner cannot tell on which day a dose falls.")
        .arg(startDay);
}

QList<ChemoWarning> ChemoWarnings::of(const PageInputs &page, const ComposedRecord &record)
{
    QList<ChemoWarning> warnings;
    const QString startDay = startDayWarning(page.startDay);
    if (!startDay.isEmpty())
        warnings << ChemoWarning{startDay, QStringLiteral("StartDay")};

    const double weight = valueOf(record.values, QStringLiteral("Weight")).toDouble();
    const bool dog = page.species == Species::Canine;
    const double heaviest = dog ? heaviestDog : heaviestCat;
    if (weight > heaviest)
        warnings << ChemoWarning{
            QStringLiteral("A weight of %1 %2 is implausible for a %3 (more than %4 kg). Every dose on the sheet "
                           "is worked out from it: check the weight.")
                .arg(shell::shortestDouble(weight), page.weightUnits,
                     dog ? QStringLiteral("dog") : QStringLiteral("cat"), shell::shortestDouble(heaviest)),
            QStringLiteral("Weight")};

    const QString sheet = templateOf(record.code);
    warnings << namesCutOn(sheet, page, record.values);

    for (const MaximumLine &line : maximumLines()) {
        if (line.templateName != sheet)
            continue;
        const QString field = practice::requiredField(line.row, QLatin1Char(line.phase));
        const double amount = PrintedAmount::value(valueOf(record.values, field).toDouble());
        const double strength = valueOf(record.values, QStringLiteral("Prep%1").arg(line.row)).toDouble();
        const double maximum = PrintedAmount::value(line.numerator / strength);
        // NaN (no printed maximum) compares false: nothing to warn about.
        if (amount > maximum)
            warnings << ChemoWarning{
                QStringLiteral("%1: %2 %3 is above the maximum dose of %4 %3 printed beside it: check the "
                               "weight, the dose rate and the preparation.")
                    .arg(drugName(page, line.row), PrintedAmount::text(amount), line.unit,
                         PrintedAmount::text(maximum)),
                QStringLiteral("DR%1%2").arg(line.row).arg(QLatin1Char(line.phase))};
    }

    for (const auto &[name, lines] : tabletLines()) {
        if (name != sheet)
            continue;
        for (int row = 1; row <= drugRowCount; ++row) {
            QStringList small;
            for (const TabletLine &line : lines) {
                if (line.row != row)
                    continue;
                const double stored =
                    valueOf(record.values, practice::requiredField(row, QLatin1Char(line.phase))).toDouble();
                // No dose at all is not a tablet too large.
                if (stored == 0.0)
                    continue;
                const double printed = PrintedAmount::value(stored * line.share);
                if (printed < smallestTabletPart)
                    small << QStringLiteral("%1 tablets (%2)")
                                 .arg(PrintedAmount::text(stored * line.share), lineName(line));
            }
            if (!small.isEmpty())
                warnings << ChemoWarning{
                    QStringLiteral("%1: %2 on the sheet is less than a quarter of a tablet. The tablet strength is "
                                   "too large for this patient: consider a smaller tablet.")
                        .arg(drugName(page, row), small.join(QStringLiteral(", "))),
                    QStringLiteral("Prep%1").arg(row)};
        }
    }
    return warnings;
}

}  // namespace chemo
