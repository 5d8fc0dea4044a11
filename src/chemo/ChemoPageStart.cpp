/*
 * Builds the chemotherapy page's starting values from the stored NeoProtocols row and from the vet
 * list, and reads both even when the first read fails. Each failure adds one line, worded with the
 * database's error text taken right after that call. The lines are then joined into problem.
 */
#include "ChemoPageStart.h"

#include "practice/Database.h"
#include "practice/TableLayout.h"
#include "shell/NumberText.h"

namespace chemo {

ChemoPageStart ChemoPageStart::read(practice::Database &database)
{
    ChemoPageStart start;
    QStringList problems;

    if (const std::optional<QVariantMap> row = database.readSingleRow(practice::neoProtocolsLayout())) {
        const QString units = row->value(QStringLiteral("WtUnits")).toString();
        if (!units.isEmpty())
            start.weightUnits = units;
        start.animalName = row->value(QStringLiteral("AnName")).toString();
        const QVariant weight = row->value(QStringLiteral("Weight"));
        // A null weight leaves the text empty rather than showing 0.
        if (!weight.isNull())
            start.weight = shell::shortestDouble(weight.toDouble());
        start.vet = row->value(QStringLiteral("Vet")).toString();
    } else {
        problems << QStringLiteral("The stored chemotherapy record could not be read: %1").arg(database.error());
    }

    if (const std::optional<QStringList> vets = database.vetNames())
        start.vets = *vets;
    else
        problems << QStringLiteral("The list of vets could not be read: %1").arg(database.error());

    start.problem = problems.join(QLatin1Char('\n'));
    return start;
}

}  // namespace chemo
