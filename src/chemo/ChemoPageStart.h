#pragma once

#include <QString>
#include <QStringList>

namespace practice {
class Database;
}

namespace chemo {

// What the chemotherapy page starts with from the database: the specifics of the last preview
// and the practice's vets. A missing row, null fields or an unreadable vet list give empty
// texts and lists, with the problem worded for the user in `problem`.
struct ChemoPageStart {
    QString weightUnits = QStringLiteral("kg");  // kept when the stored unit is null or empty
    QString animalName;
    QString weight;
    QString vet;
    QStringList vets;
    QString problem;  // empty when everything was read

    static ChemoPageStart read(practice::Database &database);
};

}  // namespace chemo
