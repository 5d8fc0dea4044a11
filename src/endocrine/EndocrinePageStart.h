#pragma once

#include <QString>
#include <QStringList>
#include <QTime>

namespace practice {
class Database;
}

namespace endocrine {

// What the endocrine page starts with from the database: the specifics of the last preview, the
// practice's latest time for blood samples and its vets. A missing row, null fields or an
// unreadable vet list give empty texts and lists (and an unknown latest time), with the problem
// worded for the user in `problem`.
struct EndocrinePageStart {
    QString weightUnits = QStringLiteral("kg");  // kept when the stored unit is null or empty
    QString name;
    QString weight;
    QString vet;
    QTime latestBloods;  // invalid when the stored hour or minute is missing or out of range
    QStringList vets;
    QString problem;  // empty when everything was read

    static EndocrinePageStart read(practice::Database &database);
};

}  // namespace endocrine
