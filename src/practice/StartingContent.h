#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace practice {

// One analyte of the starting conversions table. `factor` turns an SI value into the
// gravimetric one (gravimetric = SI × factor); `toSi` is the published factor the other way
// (SI = gravimetric × toSi), kept beside it so the pair can be checked against each other.
struct ConversionSeed {
    const char *aspect;
    const char *si;
    const char *gravimetric;
    double factor;
    double toSi;
};

const QList<ConversionSeed> &startingConversions();

// Fills a freshly created database: the single rows of Protocols and NeoProtocols with the
// values the pages read when they load, no practice details, no vets, and the conversions.
// Returns the driver's message on failure, or an empty string.
QString insertStartingContent(QSqlDatabase &db);

}  // namespace practice
