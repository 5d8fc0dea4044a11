/*
 * Reads what the endocrine page starts with, from the stored protocols row and the list of vets.
 * Each failure adds a line to one problem text instead of stopping the read, and whatever could be
 * read is still filled in.
 */
#include "EndocrinePageStart.h"

#include "practice/Database.h"
#include "practice/TableLayout.h"
#include "shell/NumberText.h"

namespace endocrine {

namespace {

// A stored whole number within 0..highest, or -1.
int storedWhole(const QVariant &value, int highest)
{
    // A null, non-numeric, negative, too high or fractional value gives -1. For an hour, 23 gives
    // 23, while 12.5 or 24 gives -1.
    if (value.isNull())
        return -1;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || number < 0 || number > highest || number != static_cast<int>(number))
        return -1;
    return static_cast<int>(number);
}

}  // namespace

EndocrinePageStart EndocrinePageStart::read(practice::Database &database)
{
    EndocrinePageStart start;
    QStringList problems;

    if (const std::optional<QVariantMap> row = database.readSingleRow(practice::protocolsLayout())) {
        const QString units = row->value(QStringLiteral("WtUnits")).toString();
        // Empty stored units keep the default the struct starts with.
        if (!units.isEmpty())
            start.weightUnits = units;
        start.name = row->value(QStringLiteral("Name")).toString();
        const QVariant weight = row->value(QStringLiteral("Weight"));
        // The weight is set only when one is stored, and then in its shortest text.
        if (!weight.isNull())
            start.weight = shell::shortestDouble(weight.toDouble());
        start.vet = row->value(QStringLiteral("Vet")).toString();
        const int hour = storedWhole(row->value(QStringLiteral("LastBloodsHr")), 23);
        const int minute = storedWhole(row->value(QStringLiteral("LastBloodsMin")), 59);
        // The hour and the minute must both be valid; if either is missing, latestBloods stays
        // invalid, which means unknown.
        if (hour >= 0 && minute >= 0)
            start.latestBloods = QTime(hour, minute);
        else
            problems << QStringLiteral("The practice's latest time for blood samples is not set; every timed test "
                                       "will ask before it is prepared. Set it in the practice details.");
    } else {
        problems << QStringLiteral("The stored test record could not be read: %1").arg(database.error());
    }

    // The vet list is read even when the row failed, so one failure does not hide the other.
    if (const std::optional<QStringList> vets = database.vetNames())
        start.vets = *vets;
    else
        problems << QStringLiteral("The list of vets could not be read: %1").arg(database.error());

    start.problem = problems.join(QLatin1Char('\n'));
    return start;
}

}  // namespace endocrine
